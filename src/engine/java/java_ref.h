#pragma once

#include <jni.h>

#include <utility>

namespace tide::engine {

JNIEnv* JavaEnv();  // the calling thread's environment (java_vm.h)

// Owns one local reference and deletes it when it goes. The main thread never returns to Java,
// so a local reference that is not deleted stays for the whole run.
template <class T = jobject>
class LocalRef {
 public:
  LocalRef() = default;
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
  LocalRef& operator=(LocalRef&& other) noexcept {
    if (this != &other) {
      reset();
      env_ = other.env_;
      ref_ = std::exchange(other.ref_, nullptr);
    }
    return *this;
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  ~LocalRef() { reset(); }

  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }
  T release() { return std::exchange(ref_, nullptr); }
  void reset() {
    if (ref_) env_->DeleteLocalRef(std::exchange(ref_, nullptr));
  }

 private:
  JNIEnv* env_ = nullptr;
  T ref_ = nullptr;
};

// Owns one global reference; usable from any thread.
template <class T = jobject>
class GlobalRef {
 public:
  GlobalRef() = default;
  // Makes a new global reference to `ref` (which stays the caller's).
  GlobalRef(JNIEnv* env, T ref) : ref_(ref ? static_cast<T>(env->NewGlobalRef(ref)) : nullptr) {}
  GlobalRef(GlobalRef&& other) noexcept : ref_(std::exchange(other.ref_, nullptr)) {}
  GlobalRef& operator=(GlobalRef&& other) noexcept {
    if (this != &other) {
      reset();
      ref_ = std::exchange(other.ref_, nullptr);
    }
    return *this;
  }
  GlobalRef(const GlobalRef&) = delete;
  GlobalRef& operator=(const GlobalRef&) = delete;
  ~GlobalRef() { reset(); }

  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }
  void reset() {
    if (ref_) JavaEnv()->DeleteGlobalRef(std::exchange(ref_, nullptr));
  }

 private:
  T ref_ = nullptr;
};

}  // namespace tide::engine
