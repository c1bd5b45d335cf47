#pragma once

#include <jni.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/java/java_exception.h"
#include "engine/java/java_ref.h"
#include "engine/java/java_string.h"
#include "engine/java/java_vm.h"

namespace tide::engine {

namespace java_detail {

// The JNI type code of a C++ type that crosses the bridge. Objects (jobject) take their class
// from the list given when the method is looked up.
template <class T>
struct TypeCode;
template <>
struct TypeCode<void> {
  static constexpr std::string_view code = "V";
};
template <>
struct TypeCode<bool> {
  static constexpr std::string_view code = "Z";
};
template <>
struct TypeCode<int32_t> {
  static constexpr std::string_view code = "I";
};
template <>
struct TypeCode<int64_t> {
  static constexpr std::string_view code = "J";
};
template <>
struct TypeCode<float> {
  static constexpr std::string_view code = "F";
};
template <>
struct TypeCode<double> {
  static constexpr std::string_view code = "D";
};
template <>
struct TypeCode<std::string> {
  static constexpr std::string_view code = "Ljava/lang/String;";
};
template <>
struct TypeCode<std::vector<std::string>> {
  static constexpr std::string_view code = "[Ljava/lang/String;";
};
template <>
struct TypeCode<jobject> {
  static constexpr std::string_view code = "";
};
template <>
struct TypeCode<LocalRef<jobject>> {
  static constexpr std::string_view code = "";
};

// "a.b.C$D" -> "La/b/C$D;"
std::string ObjectCode(std::string_view className);

template <class T>
void AppendCode(std::string& out, const std::string_view*& objectClass, const std::string_view* end) {
  if constexpr (TypeCode<T>::code.empty()) {
    if (objectClass == end) {
      out += "Ljava/lang/Object;";
    } else {
      out += ObjectCode(*objectClass++);
    }
  } else {
    out += TypeCode<T>::code;
  }
}

// Builds "(...)R"; object types take their classes, in order, from `objectClasses` (arguments
// first, then the result), java.lang.Object when the list runs out.
template <class R, class... A>
std::string Signature(std::initializer_list<std::string_view> objectClasses) {
  const std::string_view* next = objectClasses.begin();
  std::string out = "(";
  (AppendCode<A>(out, next, objectClasses.end()), ...);
  out += ")";
  AppendCode<R>(out, next, objectClasses.end());
  return out;
}

struct Arg {
  jvalue value{};
  LocalRef<jobject> local;
};

inline void ToJava(JNIEnv*, bool v, Arg& a) { a.value.z = v ? JNI_TRUE : JNI_FALSE; }
inline void ToJava(JNIEnv*, int32_t v, Arg& a) { a.value.i = v; }
inline void ToJava(JNIEnv*, int64_t v, Arg& a) { a.value.j = v; }
inline void ToJava(JNIEnv*, float v, Arg& a) { a.value.f = v; }
inline void ToJava(JNIEnv*, double v, Arg& a) { a.value.d = v; }
inline void ToJava(JNIEnv*, jobject v, Arg& a) { a.value.l = v; }
inline void ToJava(JNIEnv* env, const std::string& v, Arg& a) {
  LocalRef<jstring> s = NewJavaString(env, v);
  a.value.l = s.get();
  a.local = LocalRef<jobject>(env, s.release());
}

std::vector<std::string> StringArray(JNIEnv* env, jobjectArray array);

template <class R>
R CallClassMethod(JNIEnv* env, jclass c, jmethodID m, const jvalue* v) {
  if constexpr (std::is_same_v<R, void>) {
    env->CallStaticVoidMethodA(c, m, v);
    ThrowIfJavaException(env);
  } else if constexpr (std::is_same_v<R, bool>) {
    jboolean r = env->CallStaticBooleanMethodA(c, m, v);
    ThrowIfJavaException(env);
    return r == JNI_TRUE;
  } else if constexpr (std::is_same_v<R, int32_t>) {
    jint r = env->CallStaticIntMethodA(c, m, v);
    ThrowIfJavaException(env);
    return r;
  } else if constexpr (std::is_same_v<R, int64_t>) {
    jlong r = env->CallStaticLongMethodA(c, m, v);
    ThrowIfJavaException(env);
    return r;
  } else if constexpr (std::is_same_v<R, float>) {
    jfloat r = env->CallStaticFloatMethodA(c, m, v);
    ThrowIfJavaException(env);
    return r;
  } else if constexpr (std::is_same_v<R, double>) {
    jdouble r = env->CallStaticDoubleMethodA(c, m, v);
    ThrowIfJavaException(env);
    return r;
  } else if constexpr (std::is_same_v<R, std::string>) {
    LocalRef<jstring> r(env, static_cast<jstring>(env->CallStaticObjectMethodA(c, m, v)));
    ThrowIfJavaException(env);
    return JavaStringText(env, r.get());
  } else if constexpr (std::is_same_v<R, std::vector<std::string>>) {
    LocalRef<jobjectArray> r(env, static_cast<jobjectArray>(env->CallStaticObjectMethodA(c, m, v)));
    ThrowIfJavaException(env);
    return StringArray(env, r.get());
  } else {
    static_assert(std::is_same_v<R, LocalRef<jobject>>, "no conversion for this result type");
    LocalRef<jobject> r(env, env->CallStaticObjectMethodA(c, m, v));
    ThrowIfJavaException(env);
    return r;
  }
}

}  // namespace java_detail

template <class Signature>
class StaticMethod;

// A static Java method, looked up once; each call converts its arguments and result and turns a
// Java exception into a JavaException. It keeps its class open.
template <class R, class... A>
class StaticMethod<R(A...)> {
 public:
  StaticMethod() = default;
  StaticMethod(std::shared_ptr<const GlobalRef<jclass>> owner, jmethodID method)
      : keep_(std::move(owner)), class_(keep_->get()), method_(method) {}

  R operator()(const A&... args) const {
    JNIEnv* env = JavaEnv();
    if constexpr (sizeof...(A) == 0) {
      return java_detail::CallClassMethod<R>(env, class_, method_, nullptr);
    } else {
      std::array<java_detail::Arg, sizeof...(A)> slots;
      size_t i = 0;
      (java_detail::ToJava(env, args, slots[i++]), ...);
      std::array<jvalue, sizeof...(A)> values;
      for (size_t k = 0; k < values.size(); ++k) values[k] = slots[k].value;
      return java_detail::CallClassMethod<R>(env, class_, method_, values.data());
    }
  }

  explicit operator bool() const { return method_ != nullptr; }

 private:
  std::shared_ptr<const GlobalRef<jclass>> keep_;
  jclass class_ = nullptr;
  jmethodID method_ = nullptr;
};

// A handle to a Java class, opened by its binary name ("orvana.sdk.Orvana").
class JavaClass {
 public:
  JavaClass() = default;
  // Throws a JavaException (NoClassDefFoundError) when the class is not there.
  explicit JavaClass(std::string_view name);

  jclass get() const { return ref_ ? ref_->get() : nullptr; }
  const std::string& name() const { return name_; }
  explicit operator bool() const { return ref_ != nullptr; }

  // Looks the method up by name and by the signature its C++ types give. Object types
  // (jobject) name their classes in `objectClasses`. Throws a JavaException
  // (NoSuchMethodError) when the class has no such method.
  template <class Sig>
  StaticMethod<Sig> GetStaticMethod(std::string_view method,
                                    std::initializer_list<std::string_view> objectClasses = {}) const {
    return Lookup<Sig>(method, objectClasses, static_cast<Sig*>(nullptr));
  }

 private:
  template <class Sig, class R, class... A>
  StaticMethod<Sig> Lookup(std::string_view method, std::initializer_list<std::string_view> objectClasses,
                           R (*)(A...)) const {
    return StaticMethod<Sig>(ref_, FindStatic(method, java_detail::Signature<R, A...>(objectClasses)));
  }
  jmethodID FindStatic(std::string_view method, const std::string& signature) const;

  std::string name_;
  std::shared_ptr<const GlobalRef<jclass>> ref_;  // shared with the methods looked up here
};

}  // namespace tide::engine
