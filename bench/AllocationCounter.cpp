/*
 * Puts counting wrappers in front of the process's C allocation functions: each adds one to a
 * shared atomic counter, then forwards to the C library's allocator. The other aligned calls go
 * through memalign here, so a request counts once. Freeing leaves the counter alone, so it never
 * drops and two readings can be subtracted.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>

// The C library's own entry points, which the wrappers below forward to.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {
// Constant-initialised, so it is ready even when malloc runs before static constructors.
std::atomic<uint64_t> allocations{0};
}

namespace bench {
uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace bench

extern "C" {
void* malloc(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
// Counts one even when the block is resized in place.
void* realloc(void* pointer, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
void* memalign(size_t alignment, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    void* p = memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* pointer) {
    __libc_free(pointer);
}
}
