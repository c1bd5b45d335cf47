#include "engine/java/java_vm.h"

#include <dlfcn.h>
#include <glob.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// The two entry points of the JVM's invocation interface; everything else of JNI goes through
// the tables of JavaVM and JNIEnv. They are looked up when a JVM is first needed, so that a
// program using the engine only loads libjvm when it starts the Android back-end.
using CreateJavaVmFn = jint(JNICALL*)(JavaVM**, void**, void*);
using GetCreatedJavaVmsFn = jint(JNICALL*)(JavaVM**, jsize, jsize*);
struct Invocation {
  CreateJavaVmFn create = nullptr;
  GetCreatedJavaVmsFn created = nullptr;
};

bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Where libjvm may be, most specific first: the JDK of JAVA_HOME, the Debian JDK 17, the JDK
// this build was made with.
std::vector<std::string> JvmCandidates() {
  std::vector<std::string> candidates;
  if (const char* home = std::getenv("JAVA_HOME"); home && *home)
    candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
  glob_t found{};
  if (glob("/usr/lib/jvm/java-17-openjdk-*/lib/server/libjvm.so", 0, nullptr, &found) == 0)
    for (size_t i = 0; i < found.gl_pathc; ++i) candidates.emplace_back(found.gl_pathv[i]);
  globfree(&found);
#ifdef TIDE_BUILD_JVM_LIBRARY
  candidates.emplace_back(TIDE_BUILD_JVM_LIBRARY);
#endif
  return candidates;
}

// Loads libjvm once and for all (it can never be unloaded once a JVM ran). Throws
// std::runtime_error, saying where it looked, when there is none.
const Invocation& LoadInvocation() {
  static std::mutex mutex;
  static Invocation invocation;
  std::lock_guard lock(mutex);
  if (invocation.create) return invocation;

  // A JVM already in the process (a Java program that loaded us) comes first.
  void* library = RTLD_DEFAULT;
  if (!dlsym(RTLD_DEFAULT, "JNI_CreateJavaVM")) {
    library = nullptr;
    std::string tried;
    for (const std::string& path : JvmCandidates()) {
      if (!IsFile(path)) {
        tried += (tried.empty() ? "" : ", ") + path;
        continue;
      }
      // Global, as the java launcher loads it: the JDK's own libraries resolve against it.
      library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
      if (library) break;
      const char* why = dlerror();
      tried += (tried.empty() ? "" : ", ") + path + " (" + (why ? why : "cannot be loaded") + ")";
    }
    if (!library)
      throw std::runtime_error("No Java VM library (libjvm.so) found; install a JDK 17 or set JAVA_HOME (tried: " +
                               (tried.empty() ? std::string("nothing") : tried) + ")");
  }
  auto create = reinterpret_cast<CreateJavaVmFn>(dlsym(library, "JNI_CreateJavaVM"));
  auto created = reinterpret_cast<GetCreatedJavaVmsFn>(dlsym(library, "JNI_GetCreatedJavaVMs"));
  if (!create || !created) throw std::runtime_error("The Java VM library has no JNI_CreateJavaVM");
  invocation = {create, created};
  return invocation;
}

#ifdef TIDE_JAR_NAME
// The directory of the running program, "" when it cannot be told.
std::filesystem::path ProgramDirectory() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}
#endif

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

std::vector<std::string> JavaVm::HostJarCandidates() {
  std::vector<std::string> candidates;
#ifdef TIDE_JAR_NAME
  if (std::filesystem::path dir = ProgramDirectory(); !dir.empty()) {
    candidates.push_back((dir / TIDE_JAR_NAME).string());
    candidates.push_back((dir.parent_path() / TIDE_JAR_INSTALL_DIR / TIDE_JAR_NAME).string());
  }
#ifdef TIDE_JAVA_CLASS_PATH
  candidates.emplace_back(TIDE_JAVA_CLASS_PATH);
#endif
  candidates.emplace_back(TIDE_JAR_INSTALLED);
#endif
  return candidates;
}

std::string JavaVm::DefaultClassPath() {
  // A jar named by the environment is taken as it is, so that a wrong setting is reported
  // instead of quietly passed over.
  if (const char* jar = std::getenv(kHostJarVariable); jar && *jar) return jar;
  for (const std::string& path : HostJarCandidates())
    if (IsFile(path)) return path;
  return {};
}

JavaVm& JavaVm::Create(const JavaVmOptions& options) {
  std::lock_guard lock(g_installMutex);
  if (g_current.load()) throw std::runtime_error("A Java VM exists already; a process can hold only one");

  // Before the JVM is loaded: without our classes it would start only to fail later on.
  std::string classPath = options.classPath.empty() ? DefaultClassPath() : options.classPath;
  if (classPath.empty()) {
    std::string looked;
    for (const std::string& path : HostJarCandidates()) looked += (looked.empty() ? "" : ", ") + path;
    throw std::runtime_error(std::string("The Android host jar was not found; set ") + kHostJarVariable +
                             " to its path (looked in: " + (looked.empty() ? "nothing" : looked) + ")");
  }
  std::string missing;
  for (size_t start = 0; start <= classPath.size();) {
    size_t end = classPath.find(':', start);
    if (end == std::string::npos) end = classPath.size();
    std::string entry = classPath.substr(start, end - start);
    std::error_code error;
    if (!entry.empty() && !std::filesystem::exists(entry, error)) missing += (missing.empty() ? "" : ", ") + entry;
    start = end + 1;
  }
  if (!missing.empty()) throw std::runtime_error("The Android host jar is missing: " + missing);

  const Invocation& jvm = LoadInvocation();
  jsize existing = 0;
  if (jvm.created(nullptr, 0, &existing) == JNI_OK && existing > 0)
    throw std::runtime_error("A Java VM exists already; a process can hold only one");

  std::vector<std::string> texts;
  texts.push_back("-Djava.class.path=" + classPath);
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
  jint status = jvm.create(&vm, reinterpret_cast<void**>(&env), &args);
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
