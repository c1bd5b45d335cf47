#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/java/java_ref.h"

namespace tide::engine {

// The C++ side of a Java-interface proxy: a Java object that implements the named interface
// and forwards each of its calls here (tide.bridge.NativeProxy, on java.lang.reflect.Proxy).
// Java keeps this object alive for as long as it keeps the Java proxy; once the garbage
// collector has taken the Java proxy, the bridge drops its share. Make proxies with
// std::make_shared: NewJavaObject needs a shared owner.
//
// Invoke runs on whatever thread calls the Java proxy, often one of the host's own.
class JavaProxy : public std::enable_shared_from_this<JavaProxy> {
 public:
  explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
  virtual ~JavaProxy() = default;
  JavaProxy(const JavaProxy&) = delete;
  JavaProxy& operator=(const JavaProxy&) = delete;

  const std::string& interfaceName() const { return interfaceName_; }

  // A new Java object that implements interfaceName() and forwards to this proxy. Throws a
  // JavaException when the interface does not exist.
  LocalRef<jobject> NewJavaObject();

  // Java proxies whose C++ side is still held by the bridge (for tests and diagnostics).
  static size_t LiveCount();

  // Called by the Java helper. A C++ exception thrown here reaches the Java caller as a
  // java.lang.RuntimeException with the error's text.
  virtual jobject Invoke(JNIEnv* env, std::string_view method, jobjectArray args) = 0;

 private:
  std::string interfaceName_;
};

// Registers the natives of tide.bridge.NativeProxy; run once, when the JVM is installed.
void RegisterJavaProxyNatives(JNIEnv* env);

}  // namespace tide::engine
