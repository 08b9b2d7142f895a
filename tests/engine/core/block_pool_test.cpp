// The block pool behind coroutine frames and the physics library's small blocks.

#include "engine/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"

namespace {

using engine::BlockPool;

bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % BlockPool::kAlignment == 0; }

TEST(BlockPool, BlocksOfEverySizeAreAlignedDistinctAndKeepTheirBytes) {
  BlockPool pool;
  // The sizes sit on both sides of 16 and of 1024 and include zero, which must still yield an
  // aligned pointer that Free accepts.
  const std::size_t sizes[] = {0, 1, 15, 16, 17, 100, 1023, 1024, 1025, 5000};
  std::vector<unsigned char*> blocks;
  for (std::size_t size : sizes) {
    auto* p = static_cast<unsigned char*>(pool.Allocate(size));
    ASSERT_TRUE(Aligned(p)) << size;
    // Each block gets its own fill value, its index plus one, so an overlap shows up as a foreign
    // byte when all are read back.
    std::memset(p, static_cast<int>(blocks.size() + 1), size);
    blocks.push_back(p);
  }
  // Writing every block in full disturbed none of the others.
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    for (std::size_t k = 0; k < sizes[i]; ++k) ASSERT_EQ(blocks[i][k], i + 1) << "block of " << sizes[i];
  }
  for (unsigned char* p : blocks) pool.Free(p);
  pool.Free(nullptr);
}

TEST(BlockPool, FreedBlocksServeLaterRequestsOfTheirSizeClass) {
  BlockPool pool;
  void* a = pool.Allocate(40);
  void* b = pool.Allocate(48);  // same class of 16 bytes: 33..48
  // Both blocks are out when this count is taken, so the loop, which holds two at a time, must
  // never raise it.
  const std::size_t made = pool.systemBlocks();
  pool.Free(a);
  pool.Free(b);
  for (int i = 0; i < 100; ++i) {
    void* x = pool.Allocate(33);
    void* y = pool.Allocate(48);
    // Which block comes back first is left open; only reuse and distinctness are required.
    EXPECT_TRUE((x == a || x == b) && (y == a || y == b) && x != y);
    pool.Free(y);
    pool.Free(x);
  }
  EXPECT_EQ(pool.systemBlocks(), made);
  // Another class does not take them.
  void* other = pool.Allocate(64);
  // Both blocks of the 33..48 class are free here, so getting one would mean the classes mix.
  EXPECT_NE(other, a);
  EXPECT_NE(other, b);
  pool.Free(other);
}

class Blinker : public engine::Component {
 public:
  engine::Sequence Blink(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    ++done;
  }
  int done = 0;
};

TEST(BlockPool, SequencesThatComeAndGoReuseTheirFrames) {
  engine::Scene scene;
  auto* blinker = scene.CreateObject("blinker")->AddComponent<Blinker>();
  scene.Load();
  const auto cycle = [&] {
    blinker->StartSequence(blinker->Blink(2));
    blinker->StartSequence(blinker->Blink(1));
    for (int f = 0; f < 3; ++f) scene.Tick(1.0f / 60.0f);
  };
  cycle();
  // The shared pool is process-wide, so the baseline is read after one cycle has stocked it with
  // both frames.
  const std::size_t made = BlockPool::Shared().systemBlocks();
  for (int i = 0; i < 50; ++i) cycle();
  // 51 cycles of two sequences each; three ticks per cycle let even Blink(2) finish.
  EXPECT_EQ(blinker->done, 102);
  EXPECT_EQ(BlockPool::Shared().systemBlocks(), made);
}

}  // namespace
