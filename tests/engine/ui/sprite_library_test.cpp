// SpriteLibrary's drawn sprites: drawn once, on the first lookup and not before; a drawing
// of the wrong size is refused then and the sprite is missing; registering again replaces
// a drawing not yet made.

#include "engine/ui/sprite_library.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

SpritePixels Square(int side, std::uint8_t value) {
  return {side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, value)};
}

class SpriteLibraryTest : public ::testing::Test {
 protected:
  void TearDown() override { SpriteLibrary::Clear(); }
};

TEST_F(SpriteLibraryTest, ADrawnSpriteIsDrawnOnceOnItsFirstLookup) {
  int drawn = 0;
  SpriteLibrary::RegisterDrawn("test/icon", [&drawn] {
    ++drawn;
    return Square(2, 7);
  });
  EXPECT_EQ(drawn, 0);
  const SpritePixels* first = SpriteLibrary::Find("test/icon");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 2);
  EXPECT_EQ(first->rgba[0], 7);
  EXPECT_EQ(SpriteLibrary::Find("test/icon"), first);
  EXPECT_EQ(drawn, 1);
}

TEST_F(SpriteLibraryTest, ADrawingOfTheWrongSizeLeavesTheSpriteMissing) {
  SpriteLibrary::RegisterDrawn("test/bad", [] { return SpritePixels{4, 4, std::vector<std::uint8_t>(3)}; });
  EXPECT_EQ(SpriteLibrary::Find("test/bad"), nullptr);
  EXPECT_EQ(SpriteLibrary::Find("test/bad"), nullptr);
}

TEST_F(SpriteLibraryTest, RegisteringAgainReplacesADrawingNotYetMade) {
  bool oldDrawn = false;
  SpriteLibrary::RegisterDrawn("test/icon", [&oldDrawn] {
    oldDrawn = true;
    return Square(2, 1);
  });
  const std::uint64_t before = SpriteLibrary::revision();
  SpriteLibrary::Register("test/icon", Square(3, 9));
  EXPECT_GT(SpriteLibrary::revision(), before);
  const SpritePixels* now = SpriteLibrary::Find("test/icon");
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->width, 3);
  EXPECT_FALSE(oldDrawn);
}

}  // namespace
}  // namespace engine
