#pragma once
// What every fuzz target holds its outputs to; a broken promise aborts, which libFuzzer
// reports with the input that broke it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// Stops the run with `what` when `holds` is false.
inline void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
  std::abort();
}

// A message about outside input: at most maxBytes, no line break, no raw control byte
// (C0, DEL, C1).
inline void ExpectShortPrintableLine(std::string_view message, std::size_t maxBytes) {
  Expect(message.size() <= maxBytes, "a message about outside input is short");
  for (std::size_t i = 0; i < message.size(); ++i) {
    const auto byte = static_cast<unsigned char>(message[i]);
    Expect(byte >= 0x20 && byte != 0x7F, "a message has no raw control byte");
    if (byte == 0xC2 && i + 1 < message.size()) {
      const auto next = static_cast<unsigned char>(message[i + 1]);
      Expect(next < 0x80 || next > 0x9F, "a message has no raw C1 control");
    }
  }
}

}  // namespace fuzz
