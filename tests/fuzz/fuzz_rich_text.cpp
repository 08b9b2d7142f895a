// The rich-text parser and escaping: any text parses without a crash, and a player's text
// put into marked-up text through EscapeRichText shows literally, whatever it holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/rich_text.h"
#include "tests/fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // As markup: the runs, the count and the plain text agree.
  const auto runs = engine::ParseRichText(text);
  std::string joined;
  for (const engine::TextRun& run : runs) joined += run.text;
  fuzz::Expect(joined == engine::VisibleText(text), "the runs make up the visible text");
  engine::ParseRichText(text, engine::Color::White(), static_cast<int>(size % 17));

  // As a player's text between markup of the game's own.
  const std::string escaped = engine::EscapeRichText(text);
  const std::string phrase = "<color=#00FF00>Hola, </color>" + escaped + "<b>!</b>";
  fuzz::Expect(engine::VisibleText(phrase) == "Hola, " + std::string(text) + "!", "an escaped text shows literally");
  for (const engine::TextRun& run : engine::ParseRichText(escaped)) {
    fuzz::Expect(run.color == engine::Color::White() && !run.bold && !run.italic, "an escaped text takes no style");
  }
  return 0;
}
