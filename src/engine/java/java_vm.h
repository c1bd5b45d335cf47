#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tide::engine {

struct JavaVmOptions {
  // Where the JVM finds our Java classes (the host stand-in and the bridge helper). Empty: the
  // jar this build compiled (DefaultClassPath()).
  std::string classPath;
  // Further JVM options, for example "-Xcheck:jni".
  std::vector<std::string> options;
  // Receives everything the JVM itself prints (warnings of -Xcheck:jni among them), from any
  // thread. Empty: it goes to standard error.
  std::function<void(std::string_view)> output;
};

// The process's Java VM. A process can hold only one: on a device the Android runtime makes it
// and hands it in (Adopt); elsewhere Create starts one in-process. Once there, it stays for the
// rest of the process; it is never torn down.
class JavaVm {
 public:
  // Starts the JVM, loading libjvm from JAVA_HOME, the Debian JDK 17 or the build's JDK.
  // Throws std::runtime_error when one exists already, when the class path names a file that
  // is not there, when there is no libjvm or when the JVM cannot start, and a JavaException
  // when the bridge's helper class is not on the class path.
  static JavaVm& Create(const JavaVmOptions& options = {});
  // Takes a JVM that someone else made; call it on a thread attached to that JVM.
  static JavaVm& Adopt(JavaVM* vm);
  // The JVM, or nullptr before Create or Adopt.
  static JavaVm* Current();
  // The jar of hosts/android: the path in TIDEWATER_ANDROID_HOST_JAR when set, else the first
  // of HostJarCandidates() that exists, else "".
  static std::string DefaultClassPath();
  // Where the jar is looked for: beside the program, in <program dir>/../share/tidewater (an
  // installed program), in this build tree and under the configured install prefix.
  static std::vector<std::string> HostJarCandidates();
  static constexpr const char* kHostJarVariable = "TIDEWATER_ANDROID_HOST_JAR";

  JavaVM* vm() const { return vm_; }

 private:
  explicit JavaVm(JavaVM* vm);
  static JavaVm& Install(JavaVM* vm, JNIEnv* env);

  JavaVM* vm_;
};

// The calling thread's JNI environment. A thread the JVM does not know yet is attached (as a
// daemon) and detached again when it ends. Throws std::logic_error when there is no JVM.
JNIEnv* JavaEnv();

}  // namespace tide::engine
