/*
 * Turns a script argument into a float, accepting it only when the whole text is one finite
 * number.
 */
#include "world/script_command.h"

#include <charconv>
#include <cmath>

namespace woolisaurs::script {

float NumberArgument(std::string_view text, std::string_view usage) {
  float v = 0.0f;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // "12x" leaves ptr short of end; "inf" parses but is not finite.
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) {
    throw ScriptError("not a number: '" + std::string(text) + "' (usage: " + std::string(usage) + ")");
  }
  return v;
}

}  // namespace woolisaurs::script
