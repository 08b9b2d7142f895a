/*
 * Counts heap allocations across the process by defining the malloc family here; each allocating
 * call bumps one atomic counter and forwards to glibc. Calls to free are not counted, so the count
 * does not fall when memory is released, and a measurement is the difference between two
 * AllocationCount readings.
 */
#include "alloc_counter.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

// glibc's own allocator under its internal names; defining malloc and friends in the
// executable interposes them for every library, including libstdc++'s operator new.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
// Constant-initialized, so it is ready for allocations made before main.
std::atomic<std::uint64_t> g_allocations{0};

// Must not allocate, or malloc would call itself without end.
void Count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

bool PowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }
}  // namespace

std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

extern "C" {

void* malloc(std::size_t size) noexcept {
  Count();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  Count();
  return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) noexcept {
  Count();
  return __libc_realloc(p, size);
}

void free(void* p) noexcept { __libc_free(p); }

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  // Checked before Count, so a refused request is not counted. With 8-byte pointers, 4 fails and
  // 16 passes.
  if (!PowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  Count();
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  Count();
  return __libc_memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
}

}  // extern "C"
