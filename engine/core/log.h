#pragma once
// The diagnostic log: a few fixed lines the game writes ("tracking lost"...), plus the
// engine's own warnings. Lines go to standard error unless a sink is installed (the
// headless runner installs one that writes them into its trace).

#include <functional>
#include <string>
#include <string_view>

namespace engine::Log {

using Sink = std::function<void(std::string_view line)>;

// Writes one diagnostic line of the game.
void Write(std::string_view line);
// Writes one warning of the engine itself (recoverable misuse); never seen by the trace.
void Warn(std::string_view line);
// Warns with `line` unless `warned` is set, and sets it: a misuse that may repeat every
// frame is told once (per flag: a static for once per process, a member for once per
// object).
void WarnOnce(bool& warned, std::string_view line);
// The kinds of warning one object has given already, one bit per kind, for objects that
// tell each misuse once.
class WarnedKinds {
 public:
  // True the first time it is asked for `kind` (a single bit).
  bool First(unsigned kind) {
    const bool first = (bits_ & kind) == 0;
    bits_ |= kind;
    return first;
  }

 private:
  unsigned bits_ = 0;
};
// Replaces where game lines go; an empty sink restores standard error. Returns the old one.
Sink SetSink(Sink sink);

}  // namespace engine::Log
