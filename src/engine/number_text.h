#pragma once

// Floats as text, the one way every part of the program reads and writes them. Reading goes
// through fast_float, which every C++ library can use (some lack std::from_chars for floats);
// writing gives std::to_chars's shortest text byte for byte, from std::to_chars where the
// library has it for floats and from fmt's shortest digits where it does not, so saved games
// and traces read the same whichever library built the program.

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace tide::engine {

// Room enough for any float's text.
inline constexpr int kFloatTextMax = 16;

// As std::from_chars(first, last, value) reads a float in the general format: an optional
// minus sign (no plus, no white space), digits with an optional point and exponent, or
// "inf", "infinity" or "nan". A number too large for a float, or one that is not zero but
// rounds to zero, is out of range. Unless the result is success, `value` is left as it was.
std::from_chars_result ReadFloat(const char* first, const char* last, float& value);
// The same for a double.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value);

// The whole of `text` as one float; false (and `value` untouched) for anything else.
bool ReadWholeFloat(std::string_view text, float& value);

// The shortest text that reads back as `value`, as std::to_chars(first, last, value) writes it:
// plain digits or the exponent form, whichever is shorter ("0.001", "1e-05", "123456",
// "1e+06"). Needs kFloatTextMax chars at most.
std::to_chars_result WriteFloat(char* first, char* last, float value);

void AppendFloat(float value, std::string& out);
std::string FloatText(float value);

namespace float_writers {

// Whether the C++ library writes floats with std::to_chars.
template <class F>
concept StdWrites = requires(char* at, F value) { std::to_chars(at, at, value); };
inline constexpr bool kStdWritesFloats = StdWrites<float>;

// The two ways WriteFloat can be built, each usable on its own so that both can be checked
// against the same texts. fmt's is always there.
std::to_chars_result WithFmt(char* first, char* last, float value);

// "inf", "-inf", "nan" and "-nan", whatever the bits of a NaN; libc++'s std::to_chars writes
// "nan(snan)" or "-nan(ind)" for some.
std::to_chars_result WriteNotFinite(char* first, char* last, float value);

template <StdWrites F>
std::to_chars_result WithStd(char* first, char* last, F value) {
  if (!std::isfinite(value)) return WriteNotFinite(first, last, value);
  return std::to_chars(first, last, value);
}

}  // namespace float_writers

}  // namespace tide::engine
