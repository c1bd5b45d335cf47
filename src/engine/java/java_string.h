#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "engine/java/java_ref.h"

namespace tide::engine {

// Java strings are UTF-16; ours are UTF-8. JNI's own "UTF" calls speak a modified UTF-8 that
// garbles characters outside the basic plane and embedded zeros, so the bridge converts itself.
// Malformed UTF-8 becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// A new local Java string. Throws a JavaException when the JVM cannot make it.
LocalRef<jstring> NewJavaString(JNIEnv* env, std::string_view text);
// The text of a Java string; null gives "".
std::string JavaStringText(JNIEnv* env, jstring text);

}  // namespace tide::engine
