#pragma once
// Engine-internal: the platform module's own warning lines. Game code writes through
// engine/core/log.h.

#include <iostream>
#include <string>
#include <string_view>

namespace engine::detail {

// Writes one "[engine] "-prefixed line to std::cerr as a single insertion, so lines from
// different threads do not interleave mid-line.
inline void LogLine(std::string_view message) {
  std::string line = "[engine] ";
  line += message;
  line += '\n';
  std::cerr << line << std::flush;
}

}  // namespace engine::detail
