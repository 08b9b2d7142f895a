#pragma once
// Numbers to and from text with std::from_chars / std::to_chars's rules (no locale, no
// leading blanks or '+', the whole input or a clear error), for floating point too:
// standard libraries without the floating-point overloads (libc++ 13, as the browser's
// toolchain ships it) get an equivalent built on the C library. Integers go straight to
// std::from_chars, which every library has.

#include <charconv>
#include <system_error>
#include <type_traits>

namespace engine {

// std::from_chars for float and double, general format: `ptr` past the number read,
// `ec` invalid_argument when none starts at `first` (out untouched), result_out_of_range
// when it is beyond the type's range, underflow included (out untouched).
std::from_chars_result FromChars(const char* first, const char* last, float& out);
std::from_chars_result FromChars(const char* first, const char* last, double& out);

// std::from_chars for the integer types, base 10.
template <class T>
  requires std::is_integral_v<T>
std::from_chars_result FromChars(const char* first, const char* last, T& out) {
  return std::from_chars(first, last, out);
}

// The shortest text that reads back as exactly `value` ("0.1", "1e+30", "-inf", "nan"),
// as std::to_chars without a format writes it; value_too_large when [first, last) is too
// short (nothing written then is meaningful).
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);

// std::to_chars for the integer types, base 10.
template <class T>
  requires std::is_integral_v<T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  return std::to_chars(first, last, value);
}

namespace number_text {
// The C-library versions behind the above where the standard library lacks its own; always
// built, so tests hold them to the standard library's answers wherever that has them.
std::from_chars_result FromCharsFallback(const char* first, const char* last, float& out);
std::from_chars_result FromCharsFallback(const char* first, const char* last, double& out);
std::to_chars_result ToCharsFallback(char* first, char* last, float value);
std::to_chars_result ToCharsFallback(char* first, char* last, double value);
}  // namespace number_text

}  // namespace engine
