#include "engine/core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

namespace number_text {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
  for (; *word; ++p, ++word) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

// The length of the number std::from_chars would read at `p` (general format, after an
// optional '-' already skipped), or 0 when there is none. strtod alone would also take
// blanks, a '+', hexadecimal and "infinity" spelled in ways from_chars refuses or reads
// shorter, so the pattern is measured here and only that much handed to the C library.
std::size_t PatternLength(const char* p, const char* last) {
  if (StartsWithNoCase(p, last, "infinity")) return 8;
  if (StartsWithNoCase(p, last, "inf")) return 3;
  if (StartsWithNoCase(p, last, "nan")) {
    // "nan(chars)" with letters, digits and '_' inside; a bracket left open is not part of it.
    const char* q = p + 3;
    if (q != last && *q == '(') {
      const char* r = q + 1;
      while (r != last && (IsDigit(*r) || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || *r == '_')) ++r;
      if (r != last && *r == ')') return static_cast<std::size_t>(r + 1 - p);
    }
    return 3;
  }
  const char* q = p;
  bool digits = false;
  while (q != last && IsDigit(*q)) ++q, digits = true;
  if (q != last && *q == '.') {
    ++q;
    while (q != last && IsDigit(*q)) ++q, digits = true;
  }
  if (!digits) return 0;
  if (q != last && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    if (e != last && IsDigit(*e)) {
      while (e != last && IsDigit(*e)) ++e;
      q = e;
    }
  }
  return static_cast<std::size_t>(q - p);
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& out) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const std::size_t length = PatternLength(p, last);
  if (length == 0) return {first, std::errc::invalid_argument};
  const char* end = p + length;
  // A copy that ends where the pattern does: strtod reads up to a NUL, and the caller's
  // text need not have one.
  const std::string text(first, end);
  errno = 0;
  char* stop = nullptr;
  T value{};
  if constexpr (std::is_same_v<T, float>) {
    value = std::strtof(text.c_str(), &stop);
  } else {
    value = std::strtod(text.c_str(), &stop);
  }
  if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
  // ERANGE: beyond the largest value, or so small it rounds to zero or loses precision
  // as a subnormal; from_chars reports a range error only for the first two.
  if (errno == ERANGE && (std::isinf(value) || value == T(0))) return {end, std::errc::result_out_of_range};
  out = value;
  return {end, std::errc()};
}

template <class T>
std::to_chars_result Format(char* first, char* last, T value) {
  char text[64];
  int written = 0;
  if (std::isnan(value)) {
    written = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    written = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
  } else {
    // The fewest significant digits that read back as the same value, then the shorter of
    // the plain and the exponent spelling, as to_chars chooses.
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
      written = std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
      T back{};
      if constexpr (std::is_same_v<T, float>) {
        back = std::strtof(text, nullptr);
      } else {
        back = std::strtod(text, nullptr);
      }
      if (back == value) break;
    }
    // text is "d.ddde±XX": its digits and exponent give the plain spelling.
    char mantissa[32];
    std::size_t count = 0;
    const char* e = std::strchr(text, 'e');
    for (const char* c = text; c != e; ++c) {
      if (IsDigit(*c)) mantissa[count++] = *c;
    }
    const int exponent = std::atoi(e + 1);
    char plain[400];
    int n = 0;
    const bool negative = std::signbit(value);
    if (negative) plain[n++] = '-';
    const int decimalPoint = exponent + 1;  // digits before the point
    if (decimalPoint > 0 && static_cast<std::size_t>(decimalPoint) > count) {
      // A whole number wider than its significant digits: to_chars spells it exactly, not
      // padded with zeros (the same width, so the choice below does not change).
      n += std::snprintf(plain + n, sizeof plain - static_cast<std::size_t>(n), "%.0f",
                         std::fabs(static_cast<double>(value)));
    } else if (decimalPoint <= 0) {
      plain[n++] = '0';
      plain[n++] = '.';
      for (int i = 0; i < -decimalPoint; ++i) plain[n++] = '0';
      for (std::size_t i = 0; i < count; ++i) plain[n++] = mantissa[i];
    } else {
      for (int i = 0; i < decimalPoint; ++i) plain[n++] = mantissa[i];
      if (static_cast<std::size_t>(decimalPoint) < count) {
        plain[n++] = '.';
        for (std::size_t i = static_cast<std::size_t>(decimalPoint); i < count; ++i) plain[n++] = mantissa[i];
      }
    }
    // The exponent spelling: "d[.ddd]e±XX", the exponent with at least two digits.
    char scientific[64];
    int m = 0;
    if (negative) scientific[m++] = '-';
    scientific[m++] = mantissa[0];
    if (count > 1) {
      scientific[m++] = '.';
      for (std::size_t i = 1; i < count; ++i) scientific[m++] = mantissa[i];
    }
    m += std::snprintf(scientific + m, sizeof scientific - static_cast<std::size_t>(m), "e%c%02d",
                       exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    // to_chars takes the plain spelling on a tie.
    const char* chosen = n <= m ? plain : scientific;
    written = n <= m ? n : m;
    if (last - first < written) return {last, std::errc::value_too_large};
    std::memcpy(first, chosen, static_cast<std::size_t>(written));
    return {first + written, std::errc()};
  }
  if (last - first < written) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(written));
  return {first + written, std::errc()};
}

}  // namespace

std::from_chars_result FromCharsFallback(const char* first, const char* last, float& out) {
  return Parse(first, last, out);
}
std::from_chars_result FromCharsFallback(const char* first, const char* last, double& out) {
  return Parse(first, last, out);
}
std::to_chars_result ToCharsFallback(char* first, char* last, float value) { return Format(first, last, value); }
std::to_chars_result ToCharsFallback(char* first, char* last, double value) { return Format(first, last, value); }

}  // namespace number_text

// libstdc++ announces its floating-point overloads with __cpp_lib_to_chars; libc++ 13 has
// neither them nor the macro.
#if defined(__cpp_lib_to_chars)
std::from_chars_result FromChars(const char* first, const char* last, float& out) {
  return std::from_chars(first, last, out);
}
std::from_chars_result FromChars(const char* first, const char* last, double& out) {
  return std::from_chars(first, last, out);
}
std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
#else
std::from_chars_result FromChars(const char* first, const char* last, float& out) {
  return number_text::FromCharsFallback(first, last, out);
}
std::from_chars_result FromChars(const char* first, const char* last, double& out) {
  return number_text::FromCharsFallback(first, last, out);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
  return number_text::ToCharsFallback(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value) {
  return number_text::ToCharsFallback(first, last, value);
}
#endif

}  // namespace engine
