/*
 * Turns names and arrays between their C++ and Java forms and looks up classes and static methods
 * for the templates in the header. Each JNI step that can fail is followed by a check that
 * rethrows the Java exception in C++.
 */
#include "engine/java/java_class.h"

#include <algorithm>

namespace tide::engine {

namespace java_detail {

std::string ObjectCode(std::string_view className) {
  std::string code = "L";
  code += className;
  std::replace(code.begin(), code.end(), '.', '/');
  code += ";";
  return code;
}

std::vector<std::string> StringArray(JNIEnv* env, jobjectArray array) {
  std::vector<std::string> out;
  if (!array) return out;
  jsize length = env->GetArrayLength(array);
  out.reserve(static_cast<size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    // Freed on every pass, so a long array holds one element reference at a time; a null element
    // becomes "".
    LocalRef<jstring> item(env, static_cast<jstring>(env->GetObjectArrayElement(array, i)));
    ThrowIfJavaException(env);
    out.push_back(JavaStringText(env, item.get()));
  }
  return out;
}

}  // namespace java_detail

JavaClass::JavaClass(std::string_view name) : name_(name) {
  JNIEnv* env = JavaEnv();
  std::string slashed(name);
  std::replace(slashed.begin(), slashed.end(), '.', '/');
  LocalRef<jclass> local(env, env->FindClass(slashed.c_str()));
  ThrowIfJavaException(env);
  // The local reference dies with this constructor; the global one is shared with the methods
  // looked up.
  ref_ = std::make_shared<const GlobalRef<jclass>>(env, local.get());
}

jmethodID JavaClass::FindStatic(std::string_view method, const std::string& signature) const {
  JNIEnv* env = JavaEnv();
  // The copy supplies the terminating zero that a string_view need not have.
  jmethodID id = env->GetStaticMethodID(get(), std::string(method).c_str(), signature.c_str());
  ThrowIfJavaException(env);
  return id;
}

}  // namespace tide::engine
