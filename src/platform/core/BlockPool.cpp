#include "platform/core/BlockPool.h"

#include <atomic>
#include <thread>

namespace platform::pool {

#if PLATFORM_BLOCK_POOL

namespace {

constexpr size_t kLineAlign = 64;  // blocks for a type aligned to a cache line

// Free blocks of one size, as a stack of pointers: taking one reads nothing of the block
// itself, which is cold by then.
struct FreeList {
    void** slots = nullptr;  // room for kKeep, made with the first block given back
    size_t count = 0;
};

// Blocks of the default alignment in steps of kStep, and cache-line aligned ones in steps of
// 64 (a type aligned to 64 has a size that is a multiple of it). Constant-initialised and
// never torn down: objects may still be freed while other statics are destroyed.
struct Lists {
    std::atomic<bool> locked{false};
    FreeList plain[kLargest / kStep];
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
        size_t i = (size - 1) / kStep;
        size = (i + 1) * kStep;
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

void Release(void* block, size_t size, size_t align) noexcept {
    if (align <= alignof(std::max_align_t))
        ::operator delete(block, size);
    else
        ::operator delete (block, size, std::align_val_t{align});
}

}  // namespace

void* Take(size_t size, size_t align) {
    FreeList* list = ListFor(size, align);
    if (list == nullptr) return Fresh(size, align);
    {
        Hold hold;
        if (list->count > 0) return list->slots[--list->count];
    }
    return Fresh(size, align);
}

void Give(void* block, size_t size, size_t align) noexcept {
    if (block == nullptr) return;
    FreeList* list = ListFor(size, align);
    if (list != nullptr) {
        Hold hold;
        if (list->slots == nullptr) list->slots = new (std::nothrow) void*[kKeep];
        if (list->slots != nullptr && list->count < kKeep) {
            list->slots[list->count++] = block;
            return;
        }
    }
    Release(block, size, align);
}

#else

void* Take(size_t size, size_t align) {
    if (align <= alignof(std::max_align_t)) return ::operator new(size);
    return ::operator new (size, std::align_val_t{align});
}

void Give(void* block, size_t size, size_t align) noexcept {
    if (align <= alignof(std::max_align_t))
        ::operator delete(block, size);
    else
        ::operator delete (block, size, std::align_val_t{align});
}

#endif

}  // namespace platform::pool
