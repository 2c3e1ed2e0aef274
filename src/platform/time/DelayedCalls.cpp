#include "platform/time/DelayedCalls.h"

#include <algorithm>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

void DelayedCalls::Schedule(Component& c, const MethodInfo& method, double due, Value&& arg) {
    uint32_t slot = kNoArg;
    if (!arg.IsNone()) {
        if (!_freeArgs.empty()) {
            slot = _freeArgs.back();
            _freeArgs.pop_back();
            _args[slot] = std::move(arg);
        } else {
            slot = static_cast<uint32_t>(_args.size());
            _args.push_back(std::move(arg));
        }
    }
    ++c._pendingCalls;
    ++_pending;
    if (_ring.empty()) [[unlikely]]
        MakeRing();
    Place(Key{due, _seq++, &c, &method, slot});
}

void DelayedCalls::MakeRing() {
    // Room for a few keys per bucket, taken in one sweep, so that neighbouring buckets sit side
    // by side in memory instead of wherever the heap had a gap.
    _ring.resize(static_cast<size_t>(kRingSize));
    for (auto& bucket : _ring) bucket.reserve(2);
}

void DelayedCalls::Place(const Key& key) {
    int64_t index = std::max(BucketOf(key.due), _cursor);
    if (index - _ringStart >= kRingSize) [[unlikely]] {
        PlaceLater(key);
        return;
    }
    // A bucket of a few keys takes them as they come (reading its last key would cost a cache
    // miss on every call) and is sorted when due. A larger one is put in order as keys come,
    // which the bucket's memory is already read for, so that it is about sorted when due.
    // While due calls run, keys are only appended: the due keys of the bucket of `now` are
    // read by index, and a key put among them would run at once or push a due one out.
    auto& bucket = Bucket(index);
    const size_t n = bucket.size();
    if (n < kAppendedUpTo || n >= kSortedUpTo || _running) [[likely]] {
        bucket.push_back(key);
        return;
    }
    if (n == kAppendedUpTo) SortBucket(bucket);
    bucket.push_back(key);
    Key* keys = bucket.data();
    size_t at = n;
    while (at > 0 && key < keys[at - 1]) {
        keys[at] = keys[at - 1];
        --at;
    }
    keys[at] = key;
}

void DelayedCalls::PlaceLater(const Key& key) {
    _later.push_back(key);
    std::push_heap(_later.begin(), _later.end(), std::greater<>());
}

void DelayedCalls::PullFromLater() {
    while (!_later.empty() && BucketOf(_later.front().due) - _ringStart < kRingSize) {
        std::pop_heap(_later.begin(), _later.end(), std::greater<>());
        Key key = _later.back();
        _later.pop_back();
        Place(key);
    }
}

void DelayedCalls::FreeArg(uint32_t arg) {
    if (arg == kNoArg) return;
    _args[arg] = Value();
    _freeArgs.push_back(arg);
}

template <class F>
void DelayedCalls::ForEachKey(F&& f) {
    for (auto& bucket : _ring)
        for (auto& key : bucket) f(key);
    for (auto& key : _later) f(key);
    for (auto& key : _longFrame) f(key);
}

void DelayedCalls::Cancel(Component& c, const MethodInfo* method) {
    if (c._pendingCalls == 0) return;
    auto matches = [&](const Key& key) { return key.component == &c && (method == nullptr || key.method == method); };
    if (_running) {
        // The keys stay where the running frame reads them, without a target.
        ForEachKey([&](Key& key) {
            if (!matches(key)) return;
            key.component = nullptr;
            --c._pendingCalls;
        });
        return;
    }
    // Cancelling is rare: drop the keys in one pass.
    auto cancelled = [&](const Key& key) {
        if (!matches(key)) return false;
        FreeArg(key.arg);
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
    bool found = false;
    const_cast<DelayedCalls*>(this)->ForEachKey(
        [&](const Key& key) { found = found || (key.component == &c && key.method == method); });
    return found;
}

void DelayedCalls::DropDestroyed() {
    ForEachKey([](Key& key) {
        if (key.component != nullptr && key.component->_destroying) key.component = nullptr;
    });
}

void DelayedCalls::Fire(const Key& key) {
    // Everything is read from the key first: the call may move the bucket it sits in.
    Component* c = key.component;
    const MethodInfo* method = key.method;
    --_pending;
    if (key.arg == kNoArg) {
        if (c == nullptr) return;
        --c->_pendingCalls;
        if (c->_destroying) return;
        static const Value kNoValue;
        _host.GuardCall(*c, method->name, [&] { method->Call(*c, kNoValue); });
        return;
    }
    Value arg = std::move(_args[key.arg]);
    FreeArg(key.arg);
    if (c == nullptr) return;
    --c->_pendingCalls;
    if (c->_destroying) return;
    _host.GuardCall(*c, method->name, [&] { method->Call(*c, arg); });
}

void DelayedCalls::SortBucket(std::vector<Key>& bucket) {
    // Checked first: a bucket kept in order as its keys came is sorted already.
    const size_t n = bucket.size();
    Key* keys = bucket.data();
    size_t firstOut = 1;
    while (firstOut < n && !(keys[firstOut] < keys[firstOut - 1])) ++firstOut;
    if (firstOut >= n) return;
    if (n > kSortedUpTo) {
        SortLarge(bucket);
        return;
    }
    for (size_t i = firstOut; i < n; ++i) {
        if (!(keys[i] < keys[i - 1])) continue;
        const Key key = keys[i];
        size_t at = i;
        do {
            keys[at] = keys[at - 1];
        } while (--at > 0 && key < keys[at - 1]);
        keys[at] = key;
    }
}

void DelayedCalls::SortLarge(std::vector<Key>& bucket) {
    // A bucket over kSortedUpTo keys, found out of order. Sorted on its own, each bucket in
    // turn gives the whole order. The keys are spread over short runs by due time (one pass
    // counts, one places), then each run is sorted alone: about linear in the bucket's size
    // where sorting it whole is not.
    const size_t n = bucket.size();
    double lo = bucket[0].due, hi = lo;
    for (size_t i = 1; i < n; ++i) {
        lo = std::min(lo, bucket[i].due);
        hi = std::max(hi, bucket[i].due);
    }
    const size_t runs = n / 4;
    const double scale = hi > lo ? static_cast<double>(runs) / (hi - lo) : 0;
    auto runOf = [&](double due) { return std::min(static_cast<size_t>((due - lo) * scale), runs - 1); };
    _runEnds.assign(runs, 0);
    for (const Key& key : bucket) ++_runEnds[runOf(key.due)];
    size_t start = 0;
    for (auto& end : _runEnds) {
        size_t count = end;
        end = start;  // where the next key of this run goes, until placing is done
        start += count;
    }
    _spread.resize(n);
    for (const Key& key : bucket) _spread[_runEnds[runOf(key.due)]++] = key;
    start = 0;
    for (size_t end : _runEnds) {
        auto first = _spread.begin() + static_cast<long>(start), last = _spread.begin() + static_cast<long>(end);
        if (end - start > 16) {
            std::sort(first, last);
        } else {
            for (auto it = first; it != last; ++it)
                for (auto at = it; at != first && *at < *(at - 1); --at) std::iter_swap(at, at - 1);
        }
        start = end;
    }
    bucket.swap(_spread);
}

void DelayedCalls::FireKeys(const std::vector<Key>& keys, size_t count) {
    // Indexed, not iterated: a call asked for meanwhile may land in the bucket of `now` and
    // move it; a call cancelled meanwhile loses its target in place.
    for (size_t i = 0; i < count; ++i) Fire(keys[i]);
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
    std::vector<Key>& due = _longFrame;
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
    due.erase(later, due.end());
    PullFromLater();
    FireKeys(due, due.size());
    due.clear();
}

}  // namespace platform
