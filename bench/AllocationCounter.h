#pragma once
// Counts every heap allocation of the process (malloc, calloc, realloc, aligned and C++ new all
// end in the C library's allocator, which this benchmark binary wraps): SDL's, FreeType's and
// ours alike.
#include <cstdint>

namespace bench {

// Allocations since the process started.
uint64_t AllocationCount();

}  // namespace bench
