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
    // Changed under the lock. Read without it first, as a hint: a list that is empty (or full)
    // is passed by without the lock, whose barrier would stall a long run of allocations (or
    // a large teardown) behind each one.
    std::atomic<size_t> count{0};
};

// Blocks of the default alignment in steps of kStep, and cache-line aligned ones in steps of
// 64 (a type aligned to 64 has a size that is a multiple of it). Constant-initialised and
// never torn down: objects may still be freed while other statics are destroyed.
struct Lists {
    std::atomic<bool> locked{false};
    FreeList plain[kLargest / kStep + 1];
    FreeList lined[kLargest / kLineAlign];
};

constinit Lists gLists;

// Guards the lists: held for a few instructions, so a thread that finds it taken yields.
class Hold {
public:
    Hold() {
        while (gLists.locked.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
    }
    ~Hold() { gLists.locked.store(false, std::memory_order_release); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

// The list for a block, and the size and alignment every block on it has; null when the
// block is not recycled.
FreeList* ListFor(size_t& size, size_t& align) {
    if (size == 0 || size > kLargest || align > kLineAlign) return nullptr;
    if (align <= alignof(std::max_align_t)) {
        // Sizes 8, 24, 40, ...: the heap adds 8 bytes to a block and rounds to 16, so every
        // size of a step takes a heap block of the same size (no more memory than plain new).
        size_t i = (size + 7) / kStep;
        size = (i + 1) * kStep - 8;
        return &gLists.plain[i];
    }
    size_t i = (size - 1) / kLineAlign;
    size = (i + 1) * kLineAlign;
    align = kLineAlign;
    return &gLists.lined[i];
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

}  // namespace

void* Take(size_t size, size_t align) {
    FreeList* list = ListFor(size, align);
    if (list == nullptr) return Fresh(size, align);
    if (list->count.load(std::memory_order_relaxed) > 0) {
        Hold hold;
        size_t n = list->count.load(std::memory_order_relaxed);
        if (n > 0) {
            list->count.store(n - 1, std::memory_order_relaxed);
            return list->slots[n - 1];
        }
    }
    return Fresh(size, align);
}

void Give(void* block, size_t size, size_t align) noexcept {
    if (block == nullptr) return;
    FreeList* list = ListFor(size, align);
    if (list != nullptr && list->count.load(std::memory_order_relaxed) < kKeep) {
        Hold hold;
        if (list->slots == nullptr) list->slots = new (std::nothrow) void*[kKeep];
        size_t n = list->count.load(std::memory_order_relaxed);
        if (list->slots != nullptr && n < kKeep) {
            list->slots[n] = block;
            list->count.store(n + 1, std::memory_order_relaxed);
            return;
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
