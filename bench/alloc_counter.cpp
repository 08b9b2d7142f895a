#include "alloc_counter.h"

#include <execinfo.h>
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
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_watching{false};
thread_local bool t_inTrace = false;

// With WOOL_ALLOC_BACKTRACE set, each allocation inside a watched stretch prints its call
// stack to standard error (backtrace_symbols_fd writes without allocating; the first
// backtrace() call may load libgcc, so one is made before watching starts).
void Trace() {
  if (t_inTrace) return;
  t_inTrace = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  static const char kHead[] = "-- allocation while watched:\n";
  (void)!write(2, kHead, sizeof kHead - 1);
  backtrace_symbols_fd(frames, n, 2);
  t_inTrace = false;
}

void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_watching.load(std::memory_order_relaxed)) Trace();
}

bool PowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }
}  // namespace

std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void WatchAllocations(bool on) {
  static const bool wanted = [] {
    if (!std::getenv("WOOL_ALLOC_BACKTRACE")) return false;
    void* warm[1];
    backtrace(warm, 1);
    return true;
  }();
  g_watching.store(on && wanted, std::memory_order_relaxed);
}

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
