// DelayedCalls: the engine's queue of calls by method name asked for with a delay
// (Component::InvokeLater). Calls run in order of due time, then in the order they were
// asked for; a call asked for while due calls run waits for the next frame.
//
// Keys live in a ring of time buckets (1/1024 s wide, 2 s ahead); later ones wait in a heap
// and move into the ring as it comes near. A bucket is sorted when it comes due and runs in
// place, in turn, so a call costs an append when asked for and its share of one sort when it
// runs.
// The keys carry the call itself; only an argument sits apart, in a slot reused once its
// call is gone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace platform {

class Component;
class ObjectHost;

class DelayedCalls {
public:
    explicit DelayedCalls(ObjectHost& host) : _host(host) {}

    // Asks for `method` on `c` at frame time `due`.
    void Schedule(Component& c, const MethodInfo& method, double due, Value&& arg);
    // Drops the pending calls of `c` (of one method when given).
    void Cancel(Component& c, const MethodInfo* method);
    bool Has(const Component& c, const MethodInfo* method) const;
    // Forgets the calls of components being destroyed (their keys are dropped when due).
    void DropDestroyed();
    // Runs every call due at `now`, in order; the ones asked for meanwhile wait.
    void Run(double now);
    size_t Pending() const { return _pending; }

private:
    static constexpr uint32_t kNoArg = UINT32_MAX;
    struct Key {
        double due;
        uint64_t seq;
        Component* component;  // null once cancelled or its component is destroyed
        const MethodInfo* method;
        uint32_t arg;  // index into _args, kNoArg for a call without an argument
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
        bool operator>(const Key& o) const { return o < *this; }
    };
    static constexpr double kBucketsPerSecond = 1024;
    static constexpr int64_t kRingSize = 2048;  // a power of two: 2 s ahead
    static constexpr size_t kAppendedUpTo = 8;  // buckets up to this size take keys unsorted
    static constexpr size_t kSortedUpTo = 128;  // larger ones are put in order up to this size

    static constexpr uint32_t kFirstRoom = 2;  // keys each bucket holds in the shared block

    // The keys of one time bucket. The first few sit in one block shared by the whole ring,
    // side by side with the next bucket's (a call then touches memory its neighbours keep
    // warm, the same wherever the heap has gaps); a bucket that outgrows them takes its own.
    class Bucket {
    public:
        Bucket() = default;
        Bucket(const Bucket&) = delete;
        Bucket& operator=(const Bucket&) = delete;
        ~Bucket() {
            if (_capacity > kFirstRoom) delete[] _keys;
        }
        void Lend(Key* room) { _keys = room, _capacity = kFirstRoom; }
        size_t size() const { return _size; }
        bool empty() const { return _size == 0; }
        Key* begin() const { return _keys; }
        Key* end() const { return _keys + _size; }
        Key& operator[](size_t i) const { return _keys[i]; }
        void push_back(const Key& key) {
            if (_size == _capacity) [[unlikely]]
                Grow();
            _keys[_size++] = key;
        }
        void clear() { _size = 0; }
        // Keeps the first `n` keys.
        void Shorten(size_t n) { _size = static_cast<uint32_t>(n); }
        void DropFront(size_t n) {
            std::copy(_keys + n, end(), _keys);
            _size -= static_cast<uint32_t>(n);
        }

    private:
        void Grow() {
            Key* grown = new Key[_capacity * 2];
            std::copy(begin(), end(), grown);
            if (_capacity > kFirstRoom) delete[] _keys;
            _keys = grown;
            _capacity *= 2;
        }
        Key* _keys = nullptr;
        uint32_t _size = 0;
        uint32_t _capacity = 0;
    };

    static int64_t BucketOf(double due) { return static_cast<int64_t>(due * kBucketsPerSecond); }
    Bucket& BucketAt(int64_t index) { return _ring[static_cast<size_t>(index & (kRingSize - 1))]; }
    template <class F>
    void ForEachKey(F&& f);
    void MakeRing();
    void Place(const Key& key);
    void PlaceLater(const Key& key);
    void PullFromLater();
    void FreeArg(uint32_t arg);
    void Fire(const Key& key);
    void SortBucket(Bucket& bucket);
    void SortLarge(Bucket& bucket);
    template <class Keys>
    void FireKeys(const Keys& keys, size_t count);
    void RunLongFrame(double now, int64_t last);

    ObjectHost& _host;
    std::unique_ptr<Bucket[]> _ring;     // made on the first call
    std::unique_ptr<Key[]> _firstRooms;  // kFirstRoom keys for each bucket, lent to them
    int64_t _cursor = 0;                 // buckets before this one are empty
    int64_t _ringStart = 0;              // the ring holds buckets _ringStart.. (+ kRingSize)
    std::vector<Key> _later;             // min-heap of keys past the ring
    std::vector<Key> _longFrame;         // the due keys of a frame longer than the ring
    std::vector<Key> _spread;            // a large bucket being sorted
    std::vector<size_t> _runEnds;        // where each run of a large bucket ends
    bool _running = false;               // due calls are running: cancelling leaves the keys
    std::vector<Value> _args;            // arguments of pending calls that have one
    std::vector<uint32_t> _freeArgs;
    uint64_t _seq = 0;
    size_t _pending = 0;  // keys in the ring, the heap and a long frame
};

}  // namespace platform
