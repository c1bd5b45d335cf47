#include "engine/number_text.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace tide::engine {

namespace {

// fast_float gives infinity for a number too large and zero for one too small where
// std::from_chars reports them out of range; the text tells which it was.
template <class F>
bool OutOfRange(const char* first, const char* stop, F parsed) {
  if (first != stop && *first == '-') ++first;
  if (std::isinf(parsed)) return first == stop || (*first != 'i' && *first != 'I');
  if (parsed != 0) return false;
  for (const char* at = first; at != stop && *at != 'e' && *at != 'E'; ++at)
    if (*at >= '1' && *at <= '9') return true;
  return false;
}

template <class F>
std::from_chars_result Read(const char* first, const char* last, F& value) {
  F parsed = 0;
  const auto result = fast_float::from_chars(first, last, parsed);
  if (result.ec != std::errc()) return {result.ptr, result.ec};
  if (OutOfRange(first, result.ptr, parsed)) return {result.ptr, std::errc::result_out_of_range};
  value = parsed;
  return {result.ptr, std::errc()};
}

}  // namespace

std::from_chars_result ReadFloat(const char* first, const char* last, float& value) {
  return Read(first, last, value);
}

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
  return Read(first, last, value);
}

bool ReadWholeFloat(std::string_view text, float& value) {
  const char* end = text.data() + text.size();
  float parsed = 0;
  const auto [stop, error] = ReadFloat(text.data(), end, parsed);
  if (error != std::errc() || stop != end) return false;
  value = parsed;
  return true;
}

namespace float_writers {

std::to_chars_result WriteNotFinite(char* first, char* last, float value) {
  std::string_view text = std::isnan(value) ? "-nan" : "-inf";
  if (!std::signbit(value)) text.remove_prefix(1);
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// fmt's "{}" gives the same shortest digits as std::to_chars but lays them out by its own
// rule ("100000" where std::to_chars writes "1e+05"), so only the digits and the exponent are
// taken from it and laid out here as std::to_chars does.
std::to_chars_result WithFmt(char* first, char* last, float value) {
  if (!std::isfinite(value)) return WriteNotFinite(first, last, value);
  char text[40];
  const char* const textEnd = fmt::format_to_n(text, sizeof text, "{}", value).out;
  const bool negative = std::signbit(value);
  // The significant digits, and where the decimal point falls among them.
  char digits[40];
  int count = 0;
  int point = 0;
  bool pointSeen = false;
  int exponent = 0;
  for (const char* at = text; at != textEnd; ++at) {
    if (*at >= '0' && *at <= '9') {
      if (count == 0 && *at == '0') {
        if (pointSeen) --point;
        continue;
      }
      digits[count++] = *at;
    } else if (*at == '.') {
      point = count;
      pointSeen = true;
    } else if (*at == 'e') {
      int sign = 1;
      for (++at; at != textEnd; ++at) {
        if (*at == '-') sign = -1;
        else if (*at >= '0' && *at <= '9') exponent = exponent * 10 + (*at - '0');
      }
      exponent *= sign;
      break;
    }
  }
  // Without a point, it stands after the digits fmt wrote, trailing zeros included. Leading
  // zeros after the point were counted off above, so it may stand before the first digit.
  if (!pointSeen) point = count;
  while (count > 0 && digits[count - 1] == '0') --count;
  if (count == 0) {
    const std::string_view zero = negative ? "-0" : "0";
    if (static_cast<std::size_t>(last - first) < zero.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, zero.data(), zero.size());
    return {first + zero.size(), std::errc()};
  }
  // value = 0.digits x 10^(point + exponent) = d.ddd x 10^scientific = digits x 10^low
  const int scientific = point + exponent - 1;
  const int low = scientific - (count - 1);
  const bool plain = count == 1 ? (low >= -3 && low <= 4) : (low >= -(count + 3) && low <= 5);

  char out[kFloatTextMax + 8];
  char* at = out;
  if (negative) *at++ = '-';
  if (plain && low > 0) {
    // A whole number with zeros after its shortest digits: std::to_chars writes its exact
    // value, which has as many digits.
    const auto whole = static_cast<std::uint64_t>(std::fabs(value));
    at = std::to_chars(at, out + sizeof out, whole).ptr;
  } else if (plain && scientific >= 0) {
    for (int i = 0; i < count; ++i) {
      if (i == scientific + 1) *at++ = '.';
      *at++ = digits[i];
    }
  } else if (plain) {
    *at++ = '0';
    *at++ = '.';
    for (int i = 0; i < -scientific - 1; ++i) *at++ = '0';
    for (int i = 0; i < count; ++i) *at++ = digits[i];
  } else {
    *at++ = digits[0];
    if (count > 1) {
      *at++ = '.';
      for (int i = 1; i < count; ++i) *at++ = digits[i];
    }
    *at++ = 'e';
    *at++ = scientific < 0 ? '-' : '+';
    const int magnitude = scientific < 0 ? -scientific : scientific;
    if (magnitude < 10) *at++ = '0';
    at = std::to_chars(at, out + sizeof out, magnitude).ptr;
  }
  const std::size_t size = static_cast<std::size_t>(at - out);
  if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
  std::memcpy(first, out, size);
  return {first + size, std::errc()};
}

}  // namespace float_writers

namespace {

// A template, so that the branch the library cannot build is never compiled.
template <class F>
std::to_chars_result Write(char* first, char* last, F value) {
  if constexpr (float_writers::StdWrites<F>) {
    return float_writers::WithStd(first, last, value);
  } else {
    return float_writers::WithFmt(first, last, value);
  }
}

}  // namespace

std::to_chars_result WriteFloat(char* first, char* last, float value) { return Write(first, last, value); }

void AppendFloat(float value, std::string& out) {
  char buffer[kFloatTextMax];
  out.append(buffer, WriteFloat(buffer, buffer + sizeof buffer, value).ptr);
}

std::string FloatText(float value) {
  std::string out;
  AppendFloat(value, out);
  return out;
}

}  // namespace tide::engine
