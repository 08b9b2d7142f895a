#pragma once
// Engine-internal: the memory behind coroutine frames and the physics library's small
// blocks; game code never allocates from it.
// BlockPool: recycled memory for small blocks that come and go every frame (coroutine
// frames, the physics library's bookkeeping), so a steady frame never reaches malloc.
//
// Blocks are grouped in size classes of kGranule bytes up to kMaxPooled; a freed block
// goes on its class's free list and is handed out again for the next request of that
// class. Larger requests go straight to the system. Pooled memory is never given back:
// the pool holds at most what was live at the busiest moment. Every block is aligned to
// kAlignment. Thread-safe.
//
// Under AddressSanitizer a block on a free list is poisoned, so a use after free is
// still reported although the memory is not returned.

#include <cstddef>

namespace engine {

class BlockPool {
 public:
  static constexpr std::size_t kAlignment = 16;
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kMaxPooled = 1024;

  // The process-wide pool.
  static BlockPool& Shared();

  // `size` bytes (0 is allowed), aligned to kAlignment; throws std::bad_alloc.
  void* Allocate(std::size_t size);
  // A block from Allocate of this pool, or null.
  void Free(void* block) noexcept;
  // Blocks ever taken from the system for pooled classes (reuse does not add to it).
  std::size_t systemBlocks() const;

  BlockPool() = default;
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

 private:
  struct Header;
  static constexpr std::size_t kClasses = kMaxPooled / kGranule;

  Header* free_[kClasses] = {};
  std::size_t systemBlocks_ = 0;
};

}  // namespace engine
