#include "platform/core/BlockPool.h"

#include <atomic>
#include <thread>

namespace platform::pool {

#if PLATFORM_BLOCK_POOL

namespace {

constexpr size_t kLineAlign = 64;  // blocks for a type aligned to a cache line
// Free blocks kept per size: enough for the scenes of the game to be recycled whole. More
// would leave a large scene's objects scattered over recycled blocks, which costs its
// teardown more than the pool saves.
constexpr size_t kKeep = 2048;

// Free blocks of one size, as a stack of pointers: taking one reads nothing of the block
// itself, which is cold by then.
struct FreeList {
    void** slots = nullptr;  // room for kKeep, made with the first block given back
    // A shared list's count changes under the lock. It is read without it first, as a hint: a
    // list that is empty (or full) is passed by without the lock, whose barrier would stall a
    // long run of allocations (or a large teardown) behind each one.
    std::atomic<size_t> count{0};
};

// Blocks of the default alignment in steps of kStep, and cache-line aligned ones in steps of
// 64 (a type aligned to 64 has a size that is a multiple of it).
constexpr size_t kPlainClasses = kLargest / kStep + 1;
constexpr size_t kClasses = kPlainClasses + kLargest / kLineAlign;

// One free list per class. Constant-initialised and never torn down: objects may still be
// freed while other statics are destroyed.
struct Lists {
    FreeList byClass[kClasses];
};

// The lists every thread shares, under the lock, and those of the owner: the first thread to
// take or give a block (the main thread, whose statics come first), which makes and frees
// nearly every object and so uses its own lists without the lock. The owner falls back on
// the shared lists; a block may be given back on any thread.
constinit Lists gShared;
constinit Lists gOwn;
std::atomic<bool> gLocked{false};
std::atomic<bool> gOwnerTaken{false};
constinit thread_local signed char tOwner = -1;  // unknown yet, then 1 for the owner, 0 else

bool IsOwner() {
    if (tOwner < 0) {
        bool expected = false;
        tOwner = gOwnerTaken.compare_exchange_strong(expected, true) ? 1 : 0;
    }
    return tOwner == 1;
}

// Guards the shared lists: held for a few instructions, so a thread that finds it taken yields.
class Hold {
public:
    Hold() {
        while (gLocked.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
    }
    ~Hold() { gLocked.store(false, std::memory_order_release); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

// The class of a block, and the size and alignment every block of it has; -1 when the block
// is not recycled.
int ClassOf(size_t& size, size_t& align) {
    if (size == 0 || size > kLargest || align > kLineAlign) return -1;
    if (align <= alignof(std::max_align_t)) {
        // Sizes 8, 24, 40, ...: the heap adds 8 bytes to a block and rounds to 16, so every
        // size of a step takes a heap block of the same size (no more memory than plain new).
        size_t i = (size + 7) / kStep;
        size = (i + 1) * kStep - 8;
        return static_cast<int>(i);
    }
    size_t i = (size - 1) / kLineAlign;
    size = (i + 1) * kLineAlign;
    align = kLineAlign;
    return static_cast<int>(kPlainClasses + i);
}

void* Fresh(size_t size, size_t align) {
    if (align <= alignof(std::max_align_t)) return ::operator new(size);
    return ::operator new (size, std::align_val_t{align});
}

void Release(void* block, size_t align) noexcept {
    if (align <= alignof(std::max_align_t))
        ::operator delete(block);
    else
        ::operator delete (block, std::align_val_t{align});
}

// A block from `list` (whose count only the caller changes meanwhile), or null.
void* Pop(FreeList& list) {
    size_t n = list.count.load(std::memory_order_relaxed);
    if (n == 0) return nullptr;
    list.count.store(n - 1, std::memory_order_relaxed);
    return list.slots[n - 1];
}

// Puts `block` on `list` (as Pop); false when the list is full.
bool Push(FreeList& list, void* block) {
    size_t n = list.count.load(std::memory_order_relaxed);
    if (n >= kKeep) return false;
    if (list.slots == nullptr) list.slots = new (std::nothrow) void*[kKeep];
    if (list.slots == nullptr) return false;
    list.slots[n] = block;
    list.count.store(n + 1, std::memory_order_relaxed);
    return true;
}

}  // namespace

void* Take(size_t size, size_t align) {
    int k = ClassOf(size, align);
    if (k < 0) return Fresh(size, align);
    if (IsOwner())
        if (void* block = Pop(gOwn.byClass[k])) return block;
    FreeList& shared = gShared.byClass[k];
    if (shared.count.load(std::memory_order_relaxed) > 0) {
        Hold hold;
        if (void* block = Pop(shared)) return block;
    }
    return Fresh(size, align);
}

void Give(void* block, size_t size, size_t align) noexcept {
    if (block == nullptr) return;
    int k = ClassOf(size, align);
    if (k >= 0) {
        // The owner keeps at most kKeep of a class: more would leave a large scene's objects
        // scattered over recycled blocks.
        if (IsOwner()) {
            if (Push(gOwn.byClass[k], block)) return;
        } else if (gShared.byClass[k].count.load(std::memory_order_relaxed) < kKeep) {
            Hold hold;
            if (Push(gShared.byClass[k], block)) return;
        }
    }
    Release(block, align);
}

#else

void* Take(size_t size, size_t align) {
    if (align <= alignof(std::max_align_t)) return ::operator new(size);
    return ::operator new (size, std::align_val_t{align});
}

void Give(void* block, size_t /*size*/, size_t align) noexcept {
    if (align <= alignof(std::max_align_t))
        ::operator delete(block);
    else
        ::operator delete (block, std::align_val_t{align});
}

#endif

}  // namespace platform::pool
