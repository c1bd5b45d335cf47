#pragma once

#include <cstddef>
#include <string_view>

namespace tide::engine {

// The length of the well-formed UTF-8 sequence at the start of `in`, or 0 when `in` is empty or
// starts with a byte that begins none (an overlong form, a surrogate, past U+10FFFF, cut short).
inline std::size_t Utf8SequenceLength(std::string_view in) {
  if (in.empty()) return 0;
  const auto c = static_cast<unsigned char>(in[0]);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (in.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(in[k]);
    if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return 0;
  }
  return length;
}

}  // namespace tide::engine
