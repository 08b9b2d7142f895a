// The command line: NUL-separated arguments. Any line parses or gives one short printable
// error; a path it accepts is never empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/runner/command_line.h"
#include "tests/fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  std::string error;
  const auto line = woolisaurs::runner::ParseCommandLine(args, error);
  if (!line) {
    fuzz::Expect(!error.empty(), "a refused command line says why");
    fuzz::ExpectShortPrintableLine(error, 300);
    return 0;
  }
  fuzz::Expect(!line->script || !line->script->empty(), "a script path is never empty");
  fuzz::Expect(!line->contentFile || !line->contentFile->empty(), "a content path is never empty");
  fuzz::Expect(!line->writeTarget || !line->writeTarget->empty(), "a target path is never empty");
  return 0;
}
