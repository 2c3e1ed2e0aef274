#include "platform/time/DelayedCalls.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

// Inlined in both ways in: most calls land in a bucket with a free slot, which costs a few
// instructions. The key is written there field by field: built first and copied, it would
// be stored and loaded back in wider pieces, which the processor cannot forward and waits for.
[[gnu::always_inline]] inline void DelayedCalls::Add(Component& c, const MethodInfo& method, double due, uint32_t arg) {
    ++c._pendingCalls;
    ++_pending;
    const uint32_t seq = NextSeq();  // first: renumbering reads every key counted in a bucket
    const int64_t index = std::max(BucketOf(due), _cursor);
    const size_t b = SlotOf(index);
    if (index - _ringStart < kRingSize && !_slots.empty() && _counts[b] < kInSlots) [[likely]] {
        Key& key = _slots[b].keys[_counts[b]++];
        key.due = due;
        key.seq = seq;
        key.component = &c;
        key.method = &method;
        key.arg = arg;
        return;
    }
    AddOutsideSlots(Key{due, &c, &method, seq, arg});
}

void DelayedCalls::Schedule(Component& c, const MethodInfo& method, double due) { Add(c, method, due, kNoArg); }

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
    Add(c, method, due, slot);
}

void DelayedCalls::AddOutsideSlots(const Key& key) {
    if (_slots.empty()) MakeRing();
    Place(key);
}

void DelayedCalls::MakeRing() {
    // The slots of neighbouring buckets sit side by side: a frame reads its due keys in one sweep.
    _counts.assign(static_cast<size_t>(kRingSize), 0);
    _slots.resize(static_cast<size_t>(kRingSize));
    _spilled.resize(static_cast<size_t>(kRingSize));
}

void DelayedCalls::Place(const Key& key) {
    int64_t index = std::max(BucketOf(key.due), _cursor);
    if (index - _ringStart >= kRingSize) [[unlikely]] {
        PlaceLater(key);
        return;
    }
    // A bucket of a few keys takes them as they come (reading its last key would cost a cache
    // miss on every call) and is sorted when due.
    const size_t b = SlotOf(index);
    const uint32_t n = _counts[b];
    if (n < kInSlots) [[likely]] {
        _slots[b].keys[n] = key;
        _counts[b] = n + 1;
        return;
    }
    PlaceInVector(b, key);
}

void DelayedCalls::Renumber() {
    // Since the last numbering, numbers only grew: sorted by them, the keys are in the order
    // they were asked for. Keys move nowhere, so this is safe while due calls run.
    std::vector<Key*> keys;
    keys.reserve(_pending);
    ForEachKey([&](Key& key) { keys.push_back(&key); });
    std::sort(keys.begin(), keys.end(), [](const Key* a, const Key* b) { return a->seq < b->seq; });
    _seq = 0;
    for (Key* key : keys) key->seq = _seq++;
}

void DelayedCalls::PlaceInVector(size_t b, const Key& key) {
    // A larger bucket is put in order as keys come, which the bucket's memory is already read
    // for, so that it is about sorted when due. While due calls run, keys are only appended:
    // the due keys of the bucket of `now` are read by index, and a key put among them would
    // run at once or push a due one out.
    auto& bucket = _spilled[b];
    const size_t n = _counts[b];
    if (n == kInSlots) bucket.assign(_slots[b].keys, _slots[b].keys + kInSlots);
    const bool inOrder = n >= kAppendedUpTo && n < kSortedUpTo && !_running;
    if (inOrder && n == kAppendedUpTo) SortSpilled(b);
    bucket.push_back(key);
    _counts[b] = static_cast<uint32_t>(n + 1);
    if (!inOrder) return;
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
    for (size_t b = 0; b < _counts.size(); ++b) {
        Key* keys = KeysOf(b);
        for (uint32_t i = 0; i < _counts[b]; ++i) f(keys[i]);
    }
    for (auto& key : _later) f(key);
    for (auto& key : _longFrame) f(key);
}

double DelayedCalls::NextDue() const {
    double next = std::numeric_limits<double>::infinity();
    if (_pending == 0) return next;
    for (size_t b = 0; b < _counts.size(); ++b) {
        const Key* keys = _counts[b] <= kInSlots ? _slots[b].keys : _spilled[b].data();
        for (uint32_t i = 0; i < _counts[b]; ++i) next = std::min(next, keys[i].due);
    }
    for (const auto& key : _later) next = std::min(next, key.due);
    for (const auto& key : _longFrame) next = std::min(next, key.due);
    return next;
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
    for (size_t b = 0; b < _counts.size(); ++b)
        if (_counts[b] > 0) DropIf(b, cancelled);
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

namespace {
const Value kNoValue;
}

// The common call, without an argument and to a live component, inlined in the loops that
// run due keys: a call out and back per key cost as much as the call itself.
[[gnu::always_inline]] inline void DelayedCalls::Fire(const Key& key) {
    Component* c = key.component;
    if (key.arg != kNoArg || c == nullptr || c->_destroying) [[unlikely]] {
        FireRare(key);
        return;
    }
    const MethodInfo* method = key.method;
    --_pending;
    --c->_pendingCalls;
    _host.GuardCall(*c, method->name, [&] { method->Call(*c, kNoValue); });
}

void DelayedCalls::FireRare(const Key& key) {
    // Everything is read from the key first: the call may move the bucket it sits in.
    Component* c = key.component;
    const MethodInfo* method = key.method;
    --_pending;
    Value arg;
    if (key.arg != kNoArg) {
        arg = std::move(_args[key.arg]);
        FreeArg(key.arg);
    }
    if (c == nullptr) return;
    --c->_pendingCalls;
    if (c->_destroying) return;
    _host.GuardCall(*c, method->name, [&] { method->Call(*c, arg); });
}

template <class Pred>
void DelayedCalls::DropIf(size_t b, Pred&& pred) {
    const size_t n = _counts[b];
    Key* keys = KeysOf(b);
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
        if (!pred(keys[i])) keys[kept++] = keys[i];
    if (n > kInSlots) {
        _spilled[b].resize(kept);
        BackIntoSlots(b);
    }
    _counts[b] = static_cast<uint32_t>(kept);
}

void DelayedCalls::BackIntoSlots(size_t b) {
    auto& bucket = _spilled[b];
    if (bucket.size() > kInSlots) return;
    std::copy(bucket.begin(), bucket.end(), _slots[b].keys);
    bucket.clear();
}

void DelayedCalls::ClearBucket(size_t b) {
    if (_counts[b] > kInSlots) _spilled[b].clear();
    _counts[b] = 0;
}

void DelayedCalls::DropFront(size_t b, size_t count) {
    const size_t n = _counts[b];
    if (count == 0) return;
    if (n <= kInSlots) {
        Key* keys = _slots[b].keys;
        std::copy(keys + count, keys + n, keys);
    } else {
        auto& bucket = _spilled[b];
        bucket.erase(bucket.begin(), bucket.begin() + static_cast<long>(count));
        BackIntoSlots(b);
    }
    _counts[b] = static_cast<uint32_t>(n - count);
}

// Insertion sort of keys[0, n), whose keys before `from` are in order already.
[[gnu::always_inline]] inline void DelayedCalls::InsertInOrder(Key* keys, size_t from, size_t n) {
    for (size_t i = from; i < n; ++i) {
        if (!(keys[i] < keys[i - 1])) continue;
        const Key key = keys[i];
        size_t at = i;
        do {
            keys[at] = keys[at - 1];
        } while (--at > 0 && key < keys[at - 1]);
        keys[at] = key;
    }
}

void DelayedCalls::SortSpilled(size_t b) {
    // Checked first: a bucket kept in order as its keys came is sorted already.
    const size_t n = _counts[b];
    Key* keys = KeysOf(b);
    size_t firstOut = 1;
    while (firstOut < n && !(keys[firstOut] < keys[firstOut - 1])) ++firstOut;
    if (firstOut >= n) return;
    if (n > kSortedUpTo) {
        SortLarge(_spilled[b]);
        return;
    }
    InsertInOrder(keys, firstOut, n);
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

// Nearly every bucket holds a few keys in its slots: those are sorted in line, where the call
// out and back cost more than the few comparisons (a bucket of one key, only its count read).
[[gnu::always_inline]] inline void DelayedCalls::SortBucket(size_t b) {
    const uint32_t n = _counts[b];
    if (n > kInSlots) [[unlikely]] {
        SortSpilled(b);
        return;
    }
    InsertInOrder(_slots[b].keys, 1, n);
}

void DelayedCalls::FirePartial(size_t b, size_t count) {
    // Indexed, not iterated: a call asked for meanwhile may land in the bucket of `now` and
    // move its keys into its vector; a call cancelled meanwhile loses its target in place.
    for (size_t i = 0; i < count; ++i) Fire(KeysOf(b)[i]);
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
        const size_t partial = SlotOf(last);
        SortBucket(partial);
        const Key* partialKeys = KeysOf(partial);
        const size_t partialDue =
            static_cast<size_t>(std::upper_bound(partialKeys, partialKeys + _counts[partial], now,
                                                 [](double t, const Key& k) { return t < k.due; }) -
                                partialKeys);
        for (int64_t index = first; index < last; ++index) {
            const size_t b = SlotOf(index);
            if (_counts[b] == 0) continue;
            SortBucket(b);
            // No call lands in a bucket before `last` meanwhile: its keys stay where they are.
            const Key* keys = KeysOf(b);
            for (size_t i = 0, n = _counts[b]; i < n; ++i) Fire(keys[i]);
            ClearBucket(b);
        }
        FirePartial(partial, partialDue);
        DropFront(partial, partialDue);
        _ringStart = _cursor;
        PullFromLater();
    }
    _running = false;
}

void DelayedCalls::RunLongFrame(double now, int64_t last) {
    // A frame longer than the ring: every key of the ring and the heap's due ones, sorted.
    std::vector<Key>& due = _longFrame;
    for (size_t b = 0; b < _counts.size(); ++b) {
        due.insert(due.end(), KeysOf(b), KeysOf(b) + _counts[b]);
        ClearBucket(b);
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
    for (size_t i = 0; i < due.size(); ++i) Fire(due[i]);
    due.clear();
}

}  // namespace platform
