#include "ancient_painter/ancient_painter_words_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace woolisaurs {

void AncientPainterWordsManager::PickRandomWord() {
  if (words.empty()) {
    engine::Log::Warn("AncientPainterWordsManager: no words to draw; give the list at least one");
    return;
  }
  // Drawing again until an unused word comes is the same as drawing among the unused
  // ones, but this way a list with a repeated word cannot draw forever.
  std::vector<std::size_t> candidates;
  if (usedWords.size() < words.size()) {
    for (std::size_t k = 0; k < words.size(); ++k) {
      if (std::find(usedWords.begin(), usedWords.end(), words[k]) == usedWords.end()) candidates.push_back(k);
    }
  }
  std::size_t k;
  if (candidates.empty()) {
    k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(words.size())));
  } else {
    k = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  }
  usedWords.push_back(words[k]);
  activeWord = words[k];
}

}  // namespace woolisaurs
