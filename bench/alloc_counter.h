#pragma once
// Counts heap allocations made through global operator new, so a benchmark can show that
// a steady-state frame allocates nothing. Linking alloc_counter.cpp replaces operator new.

#include <cstdint>

// Allocations since the program started.
std::uint64_t AllocationCount();
