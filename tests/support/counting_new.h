#pragma once
// Counts heap allocations made through operator new while counting is on, so a test can
// hold a frame to its promise of no allocation. Linking counting_new.cpp into a test
// binary replaces its global operator new and delete (every form, so that each block
// comes from malloc and goes back to free, as sanitizers check).

namespace testing_support {

// Starts (true) or stops (false) counting; starting does not reset the count.
void CountAllocations(bool on);
// Allocations counted so far.
long CountedAllocations();

}  // namespace testing_support
