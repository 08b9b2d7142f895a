#include "velocy_run/seconds_text.h"

#include <cmath>
#include <cstdlib>

namespace woolisaurs {

std::string SecondsText(float seconds, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  if (!std::isfinite(seconds)) seconds = 0.0f;
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Rounded in whole units of the last decimal, so the text never depends on the C
  // library's rounding of a binary fraction or on the locale's decimal separator.
  const long long units = std::llround(static_cast<double>(seconds) * static_cast<double>(scale));
  const long long whole = std::llabs(units) / scale;
  const long long frac = std::llabs(units) % scale;
  std::string text = units < 0 ? "-" : "";
  text += std::to_string(whole);
  if (decimals > 0) {
    const std::string digits = std::to_string(frac);
    text += '.';
    text.append(static_cast<std::size_t>(decimals) - digits.size(), '0');
    text += digits;
  }
  return text;
}

}  // namespace woolisaurs
