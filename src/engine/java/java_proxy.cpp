#include "engine/java/java_proxy.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/java/java_exception.h"
#include "engine/java/java_string.h"
#include "engine/java/java_vm.h"

namespace tide::engine {

namespace {

constexpr const char* kHelperClass = "tide/bridge/NativeProxy";

// The C++ sides of live Java proxies, by the id their Java handler carries. Java calls in by id,
// so a call that comes after the release finds nothing instead of a freed object. Never freed:
// host threads and the JVM's cleaner may call in while the process exits.
struct Registry {
  std::mutex mutex;
  std::unordered_map<jlong, std::shared_ptr<JavaProxy>> live;
  jlong next = 0;
};
Registry& Proxies() {
  static Registry* registry = new Registry;
  return *registry;
}

jclass g_helper = nullptr;  // global reference, for the life of the process
jmethodID g_create = nullptr;

void ThrowRuntimeException(JNIEnv* env, const std::string& text) {
  if (env->ExceptionCheck()) return;  // a Java exception is on its way already
  LocalRef<jclass> cls(env, env->FindClass("java/lang/RuntimeException"));
  if (!cls) return;
  jmethodID init = env->GetMethodID(cls.get(), "<init>", "(Ljava/lang/String;)V");
  if (!init) return;
  try {
    LocalRef<jstring> message = NewJavaString(env, text);
    LocalRef<jthrowable> error(env, static_cast<jthrowable>(env->NewObject(cls.get(), init, message.get())));
    if (error) env->Throw(error.get());
  } catch (const JavaException&) {
    // Could not even build the exception (out of memory); the caller gets a null result.
  }
}

jobject JNICALL Invoke0(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray args) {
  std::shared_ptr<JavaProxy> proxy;
  {
    auto& registry = Proxies();
    std::lock_guard lock(registry.mutex);
    if (auto it = registry.live.find(id); it != registry.live.end()) proxy = it->second;
  }
  try {
    std::string name = JavaStringText(env, method);
    if (!proxy) throw std::logic_error("The native side of proxy " + std::to_string(id) + " is gone (" + name + ")");
    return proxy->Invoke(env, name, args);
  } catch (const std::exception& e) {
    ThrowRuntimeException(env, ErrorText(e));
  } catch (...) {
    ThrowRuntimeException(env, "unknown C++ error");
  }
  return nullptr;
}

void JNICALL Release0(JNIEnv*, jclass, jlong id) {
  std::shared_ptr<JavaProxy> dropped;  // freed after the lock is let go
  auto& registry = Proxies();
  std::lock_guard lock(registry.mutex);
  if (auto it = registry.live.find(id); it != registry.live.end()) {
    dropped = std::move(it->second);
    registry.live.erase(it);
  }
}

}  // namespace

void RegisterJavaProxyNatives(JNIEnv* env) {
  LocalRef<jclass> helper(env, env->FindClass(kHelperClass));
  ThrowIfJavaException(env);
  JNINativeMethod natives[] = {
      {const_cast<char*>("invoke0"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
       reinterpret_cast<void*>(&Invoke0)},
      {const_cast<char*>("release0"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&Release0)},
  };
  env->RegisterNatives(helper.get(), natives, 2);
  ThrowIfJavaException(env);
  g_create = env->GetStaticMethodID(helper.get(), "create", "(Ljava/lang/Class;J)Ljava/lang/Object;");
  ThrowIfJavaException(env);
  g_helper = static_cast<jclass>(env->NewGlobalRef(helper.get()));
}

LocalRef<jobject> JavaProxy::NewJavaObject() {
  JNIEnv* env = JavaEnv();
  if (!g_helper) throw std::logic_error("The Java bridge's proxy helper is not loaded");
  std::string slashed = interfaceName_;
  std::replace(slashed.begin(), slashed.end(), '.', '/');
  LocalRef<jclass> iface(env, env->FindClass(slashed.c_str()));
  ThrowIfJavaException(env);

  auto& registry = Proxies();
  jlong id;
  {
    std::lock_guard lock(registry.mutex);
    id = ++registry.next;
    registry.live.emplace(id, shared_from_this());
  }
  LocalRef<jobject> object(env, env->CallStaticObjectMethod(g_helper, g_create, iface.get(), id));
  if (env->ExceptionCheck()) {
    JavaException error = TakeJavaException(env);
    Release0(env, nullptr, id);
    throw error;
  }
  return object;
}

size_t JavaProxy::LiveCount() {
  auto& registry = Proxies();
  std::lock_guard lock(registry.mutex);
  return registry.live.size();
}

}  // namespace tide::engine
