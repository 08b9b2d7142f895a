// The session's word: no repeat until the list is used up, then anything.

#include <set>

#include "tests/ancient_painter/painter_fixture.h"

namespace ancient_painter_test {
namespace {

using Words = PainterFixture;

TEST_F(Words, NoWordRepeatsUntilTheListIsUsedUpAndAnyMayComeAfter) {
  words->words = {"sol", "luna", "nube"};
  for (int seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(static_cast<std::uint64_t>(seed));
    words->usedWords.clear();
    for (int i = 0; i < 3; ++i) words->PickRandomWord();
    EXPECT_EQ(std::set<std::string>(words->usedWords.begin(), words->usedWords.end()).size(), 3u) << seed;
    words->PickRandomWord();
    EXPECT_EQ(words->usedWords.size(), 4u);
    EXPECT_EQ(words->activeWord, words->usedWords.back());
  }
  // Past the list's length every word is drawn now and then, repeats included.
  std::set<std::string> later;
  for (int i = 0; i < 60; ++i) {
    words->PickRandomWord();
    later.insert(words->activeWord);
  }
  EXPECT_EQ(later.size(), 3u);
}

TEST_F(Words, ConsecutiveSessionsGetDifferentWordsFromTheShippedList) {
  Register(3);
  for (int i = 1; i < static_cast<int>(Shipped().words.size()); ++i) manager->OnButtonTouched(ButtonID::ResetGame);
  EXPECT_EQ(std::set<std::string>(words->usedWords.begin(), words->usedWords.end()).size(), Shipped().words.size());
}

TEST_F(Words, AListWithARepeatedWordStillDraws) {
  // The content reader refuses repeats; a list set by hand must still not draw forever.
  words->words = {"sol", "sol"};
  for (int i = 0; i < 3; ++i) words->PickRandomWord();
  EXPECT_EQ(words->usedWords, (std::vector<std::string>{"sol", "sol", "sol"}));
}

}  // namespace
}  // namespace ancient_painter_test
