#include "engine/core/block_pool.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define WOOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define WOOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define WOOL_POISON(p, n) ((void)(p), (void)(n))
#define WOOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

// Stands right before every block; kAlignment bytes, so the block keeps the alignment.
struct alignas(BlockPool::kAlignment) BlockPool::Header {
  // Size class index, or kBig for a block taken from the system on its own.
  std::uint32_t sizeClass;
  // Next block of the class's free list while this one is free.
  Header* next;
};

namespace {
constexpr std::uint32_t kBig = 0xffffffffu;
static_assert(BlockPool::kGranule % BlockPool::kAlignment == 0);

// One lock for every pool: they are few and their work is a few pointer swaps.
std::mutex g_lock;

void* SystemBlock(std::size_t bytes) {
  const std::size_t rounded = (bytes + BlockPool::kAlignment - 1) / BlockPool::kAlignment * BlockPool::kAlignment;
  void* p = std::aligned_alloc(BlockPool::kAlignment, rounded);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

BlockPool& BlockPool::Shared() {
  // Never destroyed: blocks may be freed by static destructors that run after it would be.
  static BlockPool* pool = new BlockPool();
  return *pool;
}

BlockPool::~BlockPool() {
  for (Header*& head : free_) {
    while (head) {
      Header* next = head->next;
      std::free(head);
      head = next;
    }
  }
}

void* BlockPool::Allocate(std::size_t size) {
  static_assert(sizeof(Header) == kAlignment);
  if (size > kMaxPooled) {
    auto* h = static_cast<Header*>(SystemBlock(sizeof(Header) + size));
    h->sizeClass = kBig;
    h->next = nullptr;
    return h + 1;
  }
  const std::size_t index = size == 0 ? 0 : (size - 1) / kGranule;
  const std::size_t bytes = (index + 1) * kGranule;
  Header* h = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    h = free_[index];
    if (h) {
      free_[index] = h->next;
    } else {
      ++systemBlocks_;
    }
  }
  if (h) {
    WOOL_UNPOISON(h + 1, bytes);
  } else {
    h = static_cast<Header*>(SystemBlock(sizeof(Header) + bytes));
  }
  h->sizeClass = static_cast<std::uint32_t>(index);
  h->next = nullptr;
  return h + 1;
}

void BlockPool::Free(void* block) noexcept {
  if (!block) return;
  Header* h = static_cast<Header*>(block) - 1;
  if (h->sizeClass == kBig) {
    std::free(h);
    return;
  }
  WOOL_POISON(block, (h->sizeClass + 1) * kGranule);
  std::lock_guard<std::mutex> lock(g_lock);
  h->next = free_[h->sizeClass];
  free_[h->sizeClass] = h;
}

std::size_t BlockPool::systemBlocks() const {
  std::lock_guard<std::mutex> lock(g_lock);
  return systemBlocks_;
}

}  // namespace engine
