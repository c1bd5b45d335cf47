/*
 * Moves a pending Java exception into a C++ one and formats errors for logs. TakeJavaException
 * first takes the throwable off the thread, then asks Java for its class name, message and printed
 * stack trace through method IDs cached in one static table. Each of those questions may itself
 * fail; the failure is cleared and a default stays in place, so describing an error yields a
 * JavaException even when parts are missing. ErrorText and ErrorStackTrace later read those parts
 * back.
 */
#include "engine/java/java_exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/java/java_ref.h"
#include "engine/java/java_string.h"

namespace tide::engine {

namespace {

// `hasMessage` keeps a null message apart from an empty one: a null one gives "T", an empty one
// "T: ".
std::string OneLine(const std::string& type, const std::string& message, bool hasMessage) {
  return hasMessage ? type + ": " + message : type;
}

// Method IDs for describing a throwable, looked up once. java.lang and java.io classes are never
// unloaded, so the IDs stay valid; the two classes we construct are kept as global references.
struct ThrowableMethods {
  jmethodID getClass = nullptr;
  jmethodID getName = nullptr;
  jmethodID getMessage = nullptr;
  jmethodID toString = nullptr;
  jmethodID printStackTrace = nullptr;
  jclass stringWriter = nullptr;
  jmethodID stringWriterInit = nullptr;
  jmethodID stringWriterToString = nullptr;
  jclass printWriter = nullptr;
  jmethodID printWriterInit = nullptr;
  jmethodID printWriterFlush = nullptr;
};

jclass GlobalClass(JNIEnv* env, const char* name) {
  jclass local = env->FindClass(name);
  if (!local) return nullptr;
  // A local reference is valid only on its own thread and for a limited time, while the table
  // holding this class is static and serves every thread.
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

// C++ runs the initializer of a local static once, even when several threads arrive together, so
// later calls only read the finished table.
const ThrowableMethods* Methods(JNIEnv* env) {
  // Made on first use with no exception pending; never freed (JVM threads outlive statics).
  static const ThrowableMethods* methods = [env] {
    auto* m = new ThrowableMethods;
    jclass object = env->FindClass("java/lang/Object");
    jclass cls = env->FindClass("java/lang/Class");
    jclass throwable = env->FindClass("java/lang/Throwable");
    m->stringWriter = GlobalClass(env, "java/io/StringWriter");
    m->printWriter = GlobalClass(env, "java/io/PrintWriter");
    m->getClass = env->GetMethodID(object, "getClass", "()Ljava/lang/Class;");
    m->getName = env->GetMethodID(cls, "getName", "()Ljava/lang/String;");
    m->getMessage = env->GetMethodID(throwable, "getMessage", "()Ljava/lang/String;");
    m->toString = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
    m->printStackTrace = env->GetMethodID(throwable, "printStackTrace", "(Ljava/io/PrintWriter;)V");
    m->stringWriterInit = env->GetMethodID(m->stringWriter, "<init>", "()V");
    m->stringWriterToString = env->GetMethodID(m->stringWriter, "toString", "()Ljava/lang/String;");
    m->printWriterInit = env->GetMethodID(m->printWriter, "<init>", "(Ljava/io/Writer;)V");
    m->printWriterFlush = env->GetMethodID(m->printWriter, "flush", "()V");
    env->DeleteLocalRef(object);
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(throwable);
    if (env->ExceptionCheck()) env->ExceptionClear();
    return m;
  }();
  return methods;
}

// A string-returning call on `target`; false when it fails (its exception is dropped) or gives null.
bool CallText(JNIEnv* env, jobject target, jmethodID method, std::string& out) {
  // `out` is written only on success, so a caller can preset a default and ignore the result.
  LocalRef<jstring> s(env, static_cast<jstring>(env->CallObjectMethod(target, method)));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return false;
  }
  if (!s) return false;
  try {
    out = JavaStringText(env, s.get());
  } catch (const JavaException&) {
    return false;
  }
  return true;
}

// Falls back to the raw type name when demangling fails. The demangled buffer comes from malloc,
// hence the free, which accepts null too.
std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && raw) ? raw : type.name();
  std::free(raw);
  return name;
}

}  // namespace

// The base class is built first, so OneLine reads `type` and `message` before the members below
// move them away.
JavaException::JavaException(std::string type, std::string message, bool hasMessage, std::string stackTrace)
    : std::runtime_error(OneLine(type, message, hasMessage)),
      type_(std::move(type)),
      message_(std::move(message)),
      stackTrace_(std::move(stackTrace)) {}

std::string JavaException::fullText() const {
  std::string text = what();
  if (!stackTrace_.empty()) text += "\n" + stackTrace_;
  return text;
}

JavaException TakeJavaException(JNIEnv* env) {
  LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
  // Must come before the calls below: JNI allows very few functions while an exception is pending.
  // `thrown` still holds the throwable.
  env->ExceptionClear();
  if (!thrown) return JavaException("java.lang.Throwable", "", false, "");
  const ThrowableMethods* m = Methods(env);

  // Stays as the answer when the class name cannot be read.
  std::string type = "java.lang.Throwable";
  {
    LocalRef<jobject> cls(env, env->CallObjectMethod(thrown.get(), m->getClass));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else {
      CallText(env, cls.get(), m->getName, type);
    }
  }
  std::string message;
  bool hasMessage = CallText(env, thrown.get(), m->getMessage, message);

  std::string stackTrace;
  // The trace is printed into a StringWriter in memory through a PrintWriter. If either cannot be
  // made, the trace stays empty while type and message are kept.
  LocalRef<jobject> writer(env, env->NewObject(m->stringWriter, m->stringWriterInit));
  if (env->ExceptionCheck()) env->ExceptionClear();
  if (writer) {
    LocalRef<jobject> printer(env, env->NewObject(m->printWriter, m->printWriterInit, writer.get()));
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (printer) {
      env->CallVoidMethod(thrown.get(), m->printStackTrace, printer.get());
      // Flushes only after a clean print, since no further method may be called with an exception
      // pending; the check below covers both calls.
      if (!env->ExceptionCheck()) env->CallVoidMethod(printer.get(), m->printWriterFlush);
      if (env->ExceptionCheck()) {
        env->ExceptionClear();
      } else {
        std::string printed;
        if (CallText(env, writer.get(), m->stringWriterToString, printed)) {
          // Java prints toString() first (a message may span lines); keep what follows it.
          std::string head;
          // Measures the heading to cut off. For "E: no\n\tat X\n" with head "E: no", `cut` is 5,
          // the newline moves it to 6, and "\tat X" remains once the trailing newline is trimmed.
          // If toString() fails or does not match the print, the first line is cut instead; with
          // no newline at all the trace is empty.
          size_t cut = CallText(env, thrown.get(), m->toString, head) && printed.starts_with(head) ? head.size()
                                                                                                   : printed.find('\n');
          if (cut != std::string::npos && cut < printed.size() && printed[cut] == '\r') ++cut;
          if (cut != std::string::npos && cut < printed.size() && printed[cut] == '\n') ++cut;
          stackTrace = cut == std::string::npos ? std::string() : printed.substr(cut);
          while (!stackTrace.empty() && (stackTrace.back() == '\n' || stackTrace.back() == '\r')) stackTrace.pop_back();
        }
      }
    }
  }
  return JavaException(std::move(type), std::move(message), hasMessage, std::move(stackTrace));
}

std::string ErrorText(const std::exception& error) {
  if (auto* java = dynamic_cast<const JavaException*>(&error)) return java->fullText();
  // typeid on a reference to a polymorphic class names the thrown object's actual type, not
  // std::exception.
  return Demangled(typeid(error)) + ": " + error.what();
}

std::string ErrorStackTrace(const std::exception& error) {
  if (auto* java = dynamic_cast<const JavaException*>(&error)) return java->stackTrace();
  return {};
}

}  // namespace tide::engine
