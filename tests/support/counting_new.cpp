/*
 * Routes each form of global new to malloc and each form of delete to free, adding one to an
 * atomic counter for a request made while the flag is on. The array form of new calls the single
 * form, so a request counts once. Turning the flag off keeps the total, so compare readings taken
 * before and after.
 */
#include "tests/support/counting_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which operator new would report as bad_alloc, so zero bytes become
  // one.
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

namespace testing_support {
void CountAllocations(bool on) { counting.store(on, std::memory_order_relaxed); }
long CountedAllocations() { return allocations.load(std::memory_order_relaxed); }
}  // namespace testing_support

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
