#include "world/script_command.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/number_text.h"
#include "engine/platform/outside_text.h"

namespace woolisaurs::script {

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict for a literal in front of a
// temporary.
std::string Shown(std::string_view argument) {
  std::string out(1, '\'');
  out.append(engine::PrintablePreview(argument)).push_back('\'');
  return out;
}

float NumberArgument(std::string_view text, std::string_view usage) {
  // Read as a double and then narrowed: a float parse calls 1e-50 out of range, though it
  // is a number whose float is 0.
  double v = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = engine::FromChars(text.data(), end, v);
  if (ec == std::errc::result_out_of_range && ptr == end) {
    throw ScriptError("number out of range: " + Shown(text) + " (usage: " + std::string(usage) + ")");
  }
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) {
    throw ScriptError("not a number: " + Shown(text) + " (usage: " + std::string(usage) + ")");
  }
  if (std::abs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
    throw ScriptError("number out of range: " + Shown(text) + " (usage: " + std::string(usage) + ")");
  }
  return static_cast<float>(v);
}

}  // namespace woolisaurs::script
