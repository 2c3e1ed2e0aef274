// DelayedCalls: the engine's queue of calls by method name asked for with a delay
// (Component::InvokeLater). Calls run in order of due time, then in the order they were
// asked for; a call asked for while due calls run waits for the next frame.
//
// Keys live in a ring of time buckets (1/1024 s wide, 2 s ahead); later ones wait in a heap
// and move into the ring as it comes near. A bucket holds its first few keys in its own slots
// of one flat store, and all of them in a vector of its own past that; its count sits in a
// small array apart, so that asking for a call reads a count that stays in cache and writes a
// key. A bucket of a few keys takes them as they come; a larger one is kept in order as they
// come (up to a size); each is checked and, if need be, sorted when due, then runs in place,
// in turn. So a call costs an append (or a short move) when asked for and a read (or its
// share of one sort) when it runs.
// The keys carry the call itself; only an argument sits apart, in a slot reused once its
// call is gone.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace platform {

class Component;
class ObjectHost;

class DelayedCalls {
public:
    // Calls are numbered in the order asked for from `firstNumber` (a test starts near where
    // the numbers wrap).
    explicit DelayedCalls(ObjectHost& host, uint32_t firstNumber = 0) : _host(host), _seq(firstNumber) {}

    // Asks for `method` on `c` at frame time `due`, without an argument or with `arg`.
    void Schedule(Component& c, const MethodInfo& method, double due);
    void Schedule(Component& c, const MethodInfo& method, double due, Value&& arg);
    // Drops the pending calls of `c` (of one method when given).
    void Cancel(Component& c, const MethodInfo* method);
    bool Has(const Component& c, const MethodInfo* method) const;
    // Forgets the calls of components being destroyed (their keys are dropped when due).
    void DropDestroyed();
    // Runs every call due at `now`, in order; the ones asked for meanwhile wait.
    void Run(double now);
    size_t Pending() const { return _pending; }
    // The earliest due time of a pending call (a cancelled one may still count), or infinity
    // when none is pending. Reads every pending key: for a front end deciding how long to sleep.
    double NextDue() const;

private:
    static constexpr uint32_t kNoArg = UINT32_MAX;
    // 32 bytes with 64-bit pointers (24 with 32-bit ones), so that a bucket's slots fill whole
    // cache lines. The order asked in is a 32-bit
    // number: before it would wrap, the pending keys are numbered again from 0 in their order.
    struct Key {
        double due;
        Component* component;  // null once cancelled or its component is destroyed
        const MethodInfo* method;
        uint32_t seq;
        uint32_t arg;  // index into _args, kNoArg for a call without an argument
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
        bool operator>(const Key& o) const { return o < *this; }
    };
    static_assert(sizeof(Key) == 16 + 2 * sizeof(void*));
    // A bucket's keys up to this many sit in its slots, which fill two cache lines of their own.
    static constexpr size_t kInSlots = 4;
    struct alignas(64) Slots {
        Key keys[kInSlots];
    };
    static constexpr double kBucketsPerSecond = 1024;
    static constexpr int64_t kRingSize = 2048;  // a power of two: 2 s ahead
    static constexpr size_t kAppendedUpTo = 8;  // buckets up to this size take keys unsorted
    static constexpr size_t kSortedUpTo = 128;  // larger ones are put in order up to this size

    static int64_t BucketOf(double due) { return static_cast<int64_t>(due * kBucketsPerSecond); }
    static size_t SlotOf(int64_t index) { return static_cast<size_t>(index & (kRingSize - 1)); }
    // The keys of the bucket at ring slot `b`, in its slots or in its own vector by its count.
    Key* KeysOf(size_t b) { return _counts[b] <= kInSlots ? _slots[b].keys : _spilled[b].data(); }
    template <class F>
    void ForEachKey(F&& f);
    void MakeRing();
    uint32_t NextSeq() {
        if (_seq == UINT32_MAX) [[unlikely]]
            Renumber();
        return _seq++;
    }
    void Renumber();
    void Add(Component& c, const MethodInfo& method, double due, uint32_t arg);
    [[gnu::noinline]] void AddOutsideSlots(const Key& key);
    void Place(const Key& key);
    void PlaceInVector(size_t b, const Key& key);
    void PlaceLater(const Key& key);
    void PullFromLater();
    void FreeArg(uint32_t arg);
    // Runs one due key: Fire takes the common call (no argument, a live target) in line and
    // leaves the rest to FireRare.
    void Fire(const Key& key);
    [[gnu::noinline]] void FireRare(const Key& key);
    // Puts bucket `b` in order: in line for keys in its slots, by SortSpilled for its vector.
    void SortBucket(size_t b);
    void SortSpilled(size_t b);
    static void InsertInOrder(Key* keys, size_t from, size_t n);
    void SortLarge(std::vector<Key>& bucket);
    void FirePartial(size_t b, size_t count);
    void ClearBucket(size_t b);
    void DropFront(size_t b, size_t count);
    // A bucket whose vector holds kInSlots keys or fewer moves them back into its slots.
    void BackIntoSlots(size_t b);
    template <class Pred>
    void DropIf(size_t b, Pred&& pred);
    void RunLongFrame(double now, int64_t last);

    ObjectHost& _host;
    // The ring, made on the first call: each bucket's count, its slots, and its own vector,
    // which holds all its keys while it has more than kInSlots (and is empty otherwise).
    std::vector<uint32_t> _counts;
    std::vector<Slots> _slots;
    std::vector<std::vector<Key>> _spilled;
    int64_t _cursor = 0;           // buckets before this one are empty
    int64_t _ringStart = 0;        // the ring holds buckets _ringStart.. (+ kRingSize)
    std::vector<Key> _later;       // min-heap of keys past the ring
    std::vector<Key> _longFrame;   // the due keys of a frame longer than the ring
    std::vector<Key> _spread;      // a large bucket being sorted; swapped with it
    std::vector<size_t> _runEnds;  // where each run of a large bucket ends
    bool _running = false;         // due calls are running: cancelling leaves the keys
    std::vector<Value> _args;      // arguments of pending calls that have one
    std::vector<uint32_t> _freeArgs;
    uint32_t _seq;
    size_t _pending = 0;  // keys in the ring, the heap and a long frame
};

}  // namespace platform
