// Content readers: the first byte picks a reader (the shell's or an activity's), the rest is
// the file. Any input either reads or fails with a ContentError whose message is one short
// printable line; anything else (a crash, a sanitizer report, another exception) is a find.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ancient_painter/ancient_painter_content.h"
#include "falling_rocks/falling_rocks_content.h"
#include "museum/museum_content.h"
#include "shell/content.h"
#include "tests/fuzz/fuzz_checks.h"
#include "velocy_run/velocy_run_content.h"
#include "world/shell_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  namespace content = woolisaurs::content;
  try {
    const content::Document doc = content::Document::Parse(text, "fuzz.json");
    switch (data[0] % 5) {
      case 0:
        woolisaurs::ReadShellContent(doc.Root());
        break;
      case 1:
        woolisaurs::ReadFallingRocksContent(doc.Root());
        break;
      case 2:
        woolisaurs::ReadVelocyRunContent(doc.Root());
        break;
      case 3:
        woolisaurs::ReadAncientPainterContent(doc.Root());
        break;
      default:
        woolisaurs::ReadMuseumContent(doc.Root());
        break;
    }
    doc.RejectUnread();
  } catch (const content::ContentError& e) {
    fuzz::ExpectShortPrintableLine(e.what(), 600);
  }
  return 0;
}
