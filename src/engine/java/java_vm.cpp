#include "engine/java/java_vm.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "engine/java/java_exception.h"
#include "engine/java/java_proxy.h"

namespace tide::engine {

namespace {

std::atomic<JavaVm*> g_current{nullptr};
std::mutex g_installMutex;

// JVM threads run on through static destruction at exit, so what they may reach is never freed.
std::function<void(std::string_view)>* g_output = nullptr;

jint JNICALL PrintHook(FILE* stream, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char small[512];
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return n;
  std::string text;
  if (static_cast<size_t>(n) < sizeof small) {
    text.assign(small, static_cast<size_t>(n));
  } else {
    text.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(n));
  }
  if (g_output && *g_output) {
    (*g_output)(text);
  } else {
    std::fputs(text.c_str(), stream ? stream : stderr);
  }
  return n;
}

// The calling thread's environment, cached: it is fixed for the life of an attached thread.
struct ThreadEnv {
  JNIEnv* env = nullptr;
  bool attachedHere = false;
  ~ThreadEnv() {
    if (attachedHere)
      if (JavaVm* vm = g_current.load(std::memory_order_acquire)) vm->vm()->DetachCurrentThread();
  }
};
thread_local ThreadEnv t_env;

}  // namespace

JNIEnv* JavaEnv() {
  if (t_env.env) return t_env.env;
  JavaVm* current = g_current.load(std::memory_order_acquire);
  if (!current) throw std::logic_error("No Java VM: create one (JavaVm::Create) or hand one in (JavaVm::Adopt)");
  JNIEnv* env = nullptr;
  jint status = current->vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10);
  if (status == JNI_EDETACHED) {
    JavaVMAttachArgs args{JNI_VERSION_10, const_cast<char*>("tide-native"), nullptr};
    if (current->vm()->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK)
      throw std::runtime_error("This thread could not be attached to the Java VM");
    t_env.attachedHere = true;
  } else if (status != JNI_OK) {
    throw std::runtime_error("The Java VM refused this thread's environment (error " + std::to_string(status) + ")");
  }
  t_env.env = env;
  return env;
}

JavaVm::JavaVm(JavaVM* vm) : vm_(vm) {}

JavaVm* JavaVm::Current() { return g_current.load(std::memory_order_acquire); }

std::string JavaVm::DefaultClassPath() {
#ifdef TIDE_JAVA_CLASS_PATH
  return TIDE_JAVA_CLASS_PATH;
#else
  return {};
#endif
}

JavaVm& JavaVm::Create(const JavaVmOptions& options) {
  std::lock_guard lock(g_installMutex);
  jsize existing = 0;
  if (g_current.load() || (JNI_GetCreatedJavaVMs(nullptr, 0, &existing) == JNI_OK && existing > 0))
    throw std::runtime_error("A Java VM exists already; a process can hold only one");

  std::vector<std::string> texts;
  std::string classPath = options.classPath.empty() ? DefaultClassPath() : options.classPath;
  if (!classPath.empty()) texts.push_back("-Djava.class.path=" + classPath);
  texts.insert(texts.end(), options.options.begin(), options.options.end());

  std::vector<JavaVMOption> jvmOptions;
  for (auto& text : texts) jvmOptions.push_back(JavaVMOption{text.data(), nullptr});
  if (options.output) {
    g_output = new std::function<void(std::string_view)>(options.output);
    jvmOptions.push_back(JavaVMOption{const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&PrintHook)});
  }

  JavaVMInitArgs args{};
  args.version = JNI_VERSION_10;
  args.nOptions = static_cast<jint>(jvmOptions.size());
  args.options = jvmOptions.data();
  args.ignoreUnrecognized = JNI_FALSE;

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
  if (status != JNI_OK) throw std::runtime_error("The Java VM could not start (error " + std::to_string(status) + ")");
  return Install(vm, env);
}

JavaVm& JavaVm::Adopt(JavaVM* vm) {
  std::lock_guard lock(g_installMutex);
  if (g_current.load()) throw std::runtime_error("A Java VM exists already; a process can hold only one");
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10) != JNI_OK)
    throw std::runtime_error("JavaVm::Adopt must run on a thread attached to that Java VM");
  return Install(vm, env);
}

JavaVm& JavaVm::Install(JavaVM* vm, JNIEnv* env) {
  auto* installed = new JavaVm(vm);  // lives as long as the process
  g_current.store(installed, std::memory_order_release);
  t_env.env = env;
  RegisterJavaProxyNatives(env);
  return *installed;
}

}  // namespace tide::engine
