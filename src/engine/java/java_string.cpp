/*
 * Converts text between UTF-8 and UTF-16 and uses that to make and read Java strings. Both
 * directions go through whole code points and put U+FFFD in place of what they cannot decode, so
 * bad input never stops a conversion.
 */
#include "engine/java/java_string.h"

#include "engine/java/java_exception.h"

namespace tide::engine {

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input, as no UTF-8 sequence yields more UTF-16 units than it has bytes.
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  // True when `n` more bytes exist after the lead byte and each has the form 10xxxxxx; the length
  // test keeps the reads inside the text.
  auto continuation = [&](int n) {
    if (end - p <= n) return false;
    for (int k = 1; k <= n; ++k)
      if ((p[k] & 0xC0) != 0x80) return false;
    return true;
  };
  while (p < end) {
    unsigned char c = *p;
    // The default for a bad lead byte or a broken sequence: one U+FFFD, and decoding resumes at
    // the very next byte.
    char32_t cp = 0xFFFD;
    int length = 1;
    if (c < 0x80) {
      cp = c;
    } else if (c >= 0xC2 && c < 0xE0 && continuation(1)) {
      cp = ((c & 0x1F) << 6) | (p[1] & 0x3F);
      length = 2;
    } else if (c >= 0xE0 && c < 0xF0 && continuation(2)) {
      cp = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
      length = 3;
      if (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;  // overlong or a lone surrogate
    } else if (c >= 0xF0 && c < 0xF5 && continuation(3)) {
      cp = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
      length = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    p += length;
    if (cp >= 0x10000) {
      // Splits the remaining 20 bits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and
      // DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // Reverses that split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
      // increment skips the low half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

LocalRef<jstring> NewJavaString(JNIEnv* env, std::string_view text) {
  std::u16string wide = Utf8ToUtf16(text);
  // The length is passed explicitly, so embedded zeros survive.
  LocalRef<jstring> s(env,
                      env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size())));
  ThrowIfJavaException(env);
  return s;
}

std::string JavaStringText(JNIEnv* env, jstring text) {
  if (!text) return {};
  jsize length = env->GetStringLength(text);
  std::u16string wide(static_cast<size_t>(length), u'\0');
  // Copies the units into our own buffer, so nothing has to be released afterwards.
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(wide.data()));
  ThrowIfJavaException(env);
  return Utf16ToUtf8(wide);
}

}  // namespace tide::engine
