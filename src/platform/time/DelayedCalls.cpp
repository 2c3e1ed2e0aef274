#include "platform/time/DelayedCalls.h"

#include <algorithm>
#include <functional>

#include "platform/engine/Engine.h"

namespace platform {

void DelayedCalls::Schedule(Component& c, const MethodInfo& method, double due, Value arg) {
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
        _slots[slot] = Slot{&c, &method, std::move(arg)};
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.push_back(Slot{&c, &method, std::move(arg)});
    }
    ++c._pendingCalls;
    if (_ring.empty()) _ring.resize(static_cast<size_t>(kRingSize));
    Place(Key{due, _seq++, slot});
    ++_pending;
}

void DelayedCalls::Place(const Key& key) {
    int64_t index = std::max(BucketOf(key.due), _cursor);
    if (index - _cursor < kRingSize) {
        Bucket(index).push_back(key);
    } else {
        _later.push_back(key);
        std::push_heap(_later.begin(), _later.end(), std::greater<>());
    }
}

void DelayedCalls::PullFromLater() {
    while (!_later.empty() && BucketOf(_later.front().due) - _cursor < kRingSize) {
        std::pop_heap(_later.begin(), _later.end(), std::greater<>());
        Key key = _later.back();
        _later.pop_back();
        Place(key);
    }
}

void DelayedCalls::FreeSlot(uint32_t slot) {
    _slots[slot] = Slot{nullptr, nullptr, Value()};
    _freeSlots.push_back(slot);
}

void DelayedCalls::Cancel(Component& c, const MethodInfo* method) {
    if (c._pendingCalls == 0) return;
    // Cancelling is rare: drop the keys and free the slots in one pass.
    // Due keys already taken out for this frame stay; their slots are left without a target.
    for (size_t i = _firingAt; i < _firing.size(); ++i) {
        Slot& slot = _slots[_firing[i].slot];
        if (slot.component != &c || (method != nullptr && slot.method != method)) continue;
        slot.component = nullptr;
        --c._pendingCalls;
    }
    auto cancelled = [&](const Key& key) {
        Slot& slot = _slots[key.slot];
        if (slot.component != &c || (method != nullptr && slot.method != method)) return false;
        FreeSlot(key.slot);
        --c._pendingCalls;
        --_pending;
        return true;
    };
    for (auto& bucket : _ring)
        if (!bucket.empty()) std::erase_if(bucket, cancelled);
    if (std::erase_if(_later, cancelled) > 0) std::make_heap(_later.begin(), _later.end(), std::greater<>());
}

bool DelayedCalls::Has(const Component& c, const MethodInfo* method) const {
    if (c._pendingCalls == 0) return false;
    for (auto& slot : _slots)
        if (slot.component == &c && slot.method == method) return true;
    return false;
}

void DelayedCalls::DropDestroyed() {
    for (auto& slot : _slots)
        if (slot.component != nullptr && slot.component->_destroying) slot.component = nullptr;
}

void DelayedCalls::Run(double now) {
    if (_pending == 0) return;
    // Take every due key out first: calls asked for while these run land in the buckets and
    // wait for the next frame.
    std::vector<Key>& firing = _firing;
    const int64_t last = BucketOf(now);
    const int64_t end = std::min(last, _cursor + kRingSize - 1);
    for (int64_t index = _cursor; index <= end; ++index) {
        auto& bucket = Bucket(index);
        if (bucket.empty()) continue;
        if (index < last) {
            firing.insert(firing.end(), bucket.begin(), bucket.end());
            bucket.clear();
            continue;
        }
        // The bucket of `now` holds some keys due a little later.
        size_t keep = 0;
        for (const Key& key : bucket) {
            if (key.due <= now)
                firing.push_back(key);
            else
                bucket[keep++] = key;
        }
        bucket.resize(keep);
    }
    while (!_later.empty() && _later.front().due <= now) {
        std::pop_heap(_later.begin(), _later.end(), std::greater<>());
        firing.push_back(_later.back());
        _later.pop_back();
    }
    _cursor = std::max(_cursor, last);
    PullFromLater();
    _pending -= firing.size();
    // Keys come mostly in order already (one bucket, one due time): sort only when not.
    if (!std::is_sorted(firing.begin(), firing.end())) std::sort(firing.begin(), firing.end());
    for (_firingAt = 0; _firingAt < firing.size(); ++_firingAt) {
        const Key key = firing[_firingAt];
        Slot call = std::move(_slots[key.slot]);
        FreeSlot(key.slot);
        Component* c = call.component;
        if (c == nullptr) continue;
        --c->_pendingCalls;
        if (c->_destroying) continue;
        _engine.GuardCall(*c, call.method->name, [&] { call.method->Call(*c, call.arg); });
    }
    firing.clear();
    _firingAt = 0;
}

}  // namespace platform
