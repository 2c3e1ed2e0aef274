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
        Slot& reused = _slots[slot];
        reused.component = &c;
        reused.method = &method;
        if (!arg.IsNone()) reused.arg = std::move(arg);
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
    if (index - _ringStart < kRingSize) {
        Bucket(index).push_back(key);
    } else {
        _later.push_back(key);
        std::push_heap(_later.begin(), _later.end(), std::greater<>());
    }
}

void DelayedCalls::PullFromLater() {
    while (!_later.empty() && BucketOf(_later.front().due) - _ringStart < kRingSize) {
        std::pop_heap(_later.begin(), _later.end(), std::greater<>());
        Key key = _later.back();
        _later.pop_back();
        Place(key);
    }
}

void DelayedCalls::FreeSlot(uint32_t slot) {
    Slot& s = _slots[slot];
    s.component = nullptr;
    s.method = nullptr;
    if (!s.arg.IsNone()) s.arg = Value();
    _freeSlots.push_back(slot);
}

void DelayedCalls::Cancel(Component& c, const MethodInfo* method) {
    if (c._pendingCalls == 0) return;
    auto matches = [&](const Slot& slot) {
        return slot.component == &c && (method == nullptr || slot.method == method);
    };
    if (_running) {
        // The keys stay where the running frame reads them; their slots lose the target and
        // are freed when the keys come due.
        for (auto& slot : _slots)
            if (matches(slot)) {
                slot.component = nullptr;
                --c._pendingCalls;
            }
        return;
    }
    // Cancelling is rare: drop the keys and free the slots in one pass.
    auto cancelled = [&](const Key& key) {
        if (!matches(_slots[key.slot])) return false;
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

void DelayedCalls::Fire(uint32_t slotIndex) {
    Slot& slot = _slots[slotIndex];
    Component* c = slot.component;
    const MethodInfo* method = slot.method;
    // The argument leaves the slot: calls asked for meanwhile may move the slot array.
    Value arg;
    if (!slot.arg.IsNone()) arg = std::move(slot.arg);
    FreeSlot(slotIndex);
    --_pending;
    if (c == nullptr) return;
    --c->_pendingCalls;
    if (c->_destroying) return;
    _engine.GuardCall(*c, method->name, [&] { method->Call(*c, arg); });
}

void DelayedCalls::SortBucket(std::vector<Key>& bucket) {
    // A bucket is a thousandth of a second: sorted on its own, the buckets in turn give the
    // whole order. Keys of one bucket are appended in the order asked for (those from the heap
    // before any asked for later), so a stable sort by due time alone keeps that order; small
    // buckets, the usual ones, take an insertion sort.
    const size_t n = bucket.size();
    if (n <= 32) {
        for (size_t i = 1; i < n; ++i) {
            Key key = bucket[i];
            size_t j = i;
            for (; j > 0 && key.due < bucket[j - 1].due; --j) bucket[j] = bucket[j - 1];
            bucket[j] = key;
        }
    } else if (!std::is_sorted(bucket.begin(), bucket.end())) {
        std::sort(bucket.begin(), bucket.end());
    }
}

void DelayedCalls::FireKeys(const std::vector<Key>& keys, size_t count) {
    // Indexed, not iterated: a call asked for meanwhile may land in the bucket of `now` and
    // move it. The slots are read in due order: fetch a few ahead.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(&_slots[keys[i + kAhead].slot]);
        Fire(keys[i].slot);
    }
}

void DelayedCalls::Run(double now) {
    if (_pending == 0) return;
    const int64_t last = BucketOf(now);
    _running = true;
    if (last - _cursor >= kRingSize) {
        RunLongFrame(now, last);
    } else {
        // Buckets before `last` are due whole; the bucket of `now` up to `now`. The cursor
        // moves first, so calls asked for while these run land at `last` or later, behind
        // the due keys counted here, and wait for the next frame.
        // The ring still starts at the first bucket run here (_ringStart): a call asked for
        // meanwhile never lands in a bucket not yet run.
        const int64_t first = _cursor;
        _cursor = last;
        // The due part of the bucket of `now` is counted before anything runs.
        auto& partial = Bucket(last);
        SortBucket(partial);
        const size_t partialDue = static_cast<size_t>(
            std::upper_bound(partial.begin(), partial.end(), now, [](double t, const Key& k) { return t < k.due; }) -
            partial.begin());
        for (int64_t index = first; index < last; ++index) {
            auto& bucket = Bucket(index);
            if (bucket.empty()) continue;
            SortBucket(bucket);
            FireKeys(bucket, bucket.size());
            bucket.clear();
        }
        FireKeys(partial, partialDue);
        partial.erase(partial.begin(), partial.begin() + static_cast<long>(partialDue));
        _ringStart = _cursor;
        PullFromLater();
    }
    _running = false;
}

void DelayedCalls::RunLongFrame(double now, int64_t last) {
    // A frame longer than the ring: every key of the ring and the heap's due ones, sorted.
    std::vector<Key> due;
    for (auto& bucket : _ring) {
        due.insert(due.end(), bucket.begin(), bucket.end());
        bucket.clear();
    }
    while (!_later.empty() && _later.front().due <= now) {
        std::pop_heap(_later.begin(), _later.end(), std::greater<>());
        due.push_back(_later.back());
        _later.pop_back();
    }
    std::sort(due.begin(), due.end());
    _cursor = _ringStart = last;
    // Keys due a little after `now` go back to the ring.
    auto later = std::upper_bound(due.begin(), due.end(), now, [](double t, const Key& k) { return t < k.due; });
    for (auto it = later; it != due.end(); ++it) Place(*it);
    PullFromLater();
    FireKeys(due, static_cast<size_t>(later - due.begin()));
}

}  // namespace platform
