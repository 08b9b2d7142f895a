#pragma once
// AncientPainterWordsManager: draws each session's secret word. No word comes twice until
// as many words have been drawn as the list holds; after that any word may come.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace woolisaurs {

class AncientPainterWordsManager : public engine::Component {
 public:
  // --- scene-configured ---
  // At least one; the content reader refuses repeats.
  std::vector<std::string> words;

  // Every word drawn while this component lives, in drawing order; never emptied.
  std::vector<std::string> usedWords;
  std::string activeWord;

  // Draws the session's word into activeWord and appends it to usedWords.
  void PickRandomWord();
};

}  // namespace woolisaurs
