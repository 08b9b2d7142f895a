/*
 * Sends game lines to the installed sink or, while that is empty, to standard error; engine
 * warnings bypass the sink.
 */
#include "engine/core/log.h"

#include <iostream>
#include <utility>

namespace engine::Log {

namespace {
Sink& CurrentSink() {
  static Sink sink;
  return sink;
}
}  // namespace

void Write(std::string_view line) {
  if (auto& sink = CurrentSink()) {
    sink(line);
  } else {
    std::cerr << line << '\n';
  }
}

void Warn(std::string_view line) { std::cerr << "[engine] " << line << '\n'; }

void WarnOnce(bool& warned, std::string_view line) {
  if (warned) return;
  warned = true;
  Warn(line);
}

Sink SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace engine::Log
