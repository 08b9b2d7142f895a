#pragma once
// Counts heap allocations, so a benchmark can show that a steady-state frame allocates
// nothing. Linking alloc_counter.cpp replaces the C allocator's entry points (malloc,
// calloc, realloc and the aligned forms): operator new, Bullet's btAlignedAlloc and every
// library that allocates through malloc are all counted, once per block.

#include <cstdint>

// Allocations since the program started (realloc counts as one).
std::uint64_t AllocationCount();

// Brackets a stretch that should not allocate (a steady frame). With the environment
// variable WOOL_ALLOC_BACKTRACE set, every allocation inside it prints its call stack to
// standard error, to find the culprit; otherwise it costs nothing.
void WatchAllocations(bool on);
