// Recycled heap blocks for the many small objects a scene makes and frees together (scene
// objects and components through Lifetime's operator new and delete, event bindings through
// Allocator): a freed block waits on a free list of its size and is handed out again to the
// next object of that size, so loading a scene after unloading one costs no trip through the
// general heap. Blocks are ordinary heap blocks: any thread may make or free an object. The
// thread that first uses the pool (the main thread) has lists of its own, used without a
// lock; other threads share lists under one lock. A list keeps a bounded number of blocks;
// beyond that a block goes back to the heap.
//
// Under the address and thread sanitizers every block is a plain new and delete, so the
// sanitizer still sees each object's life.
#pragma once

#include <cstddef>
#include <new>

namespace platform::pool {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PLATFORM_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PLATFORM_BLOCK_POOL 0
#endif
#endif
#ifndef PLATFORM_BLOCK_POOL
#define PLATFORM_BLOCK_POOL 1
#endif

// Blocks up to this size are recycled, in steps of kStep bytes; larger ones are plain new.
constexpr size_t kStep = 16;
constexpr size_t kLargest = 1024;

// A block of at least `size` bytes, aligned to `align` (a power of two, at most 64).
void* Take(size_t size, size_t align);
// Gives back a block from Take with the same size and alignment.
void Give(void* block, size_t size, size_t align) noexcept;

// A standard allocator over Take and Give, for the small vectors a scene's objects own.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(Take(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, size_t n) noexcept { Give(p, n * sizeof(T), alignof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const {
        return true;
    }
};

}  // namespace platform::pool
