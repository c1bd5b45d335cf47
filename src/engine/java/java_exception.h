#pragma once

#include <jni.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace tide::engine {

// A Java exception that crossed into C++. what() is Java's own one-line form ("type: message");
// fullText() adds the stack trace as Java prints it.
class JavaException : public std::runtime_error {
 public:
  JavaException(std::string type, std::string message, bool hasMessage, std::string stackTrace);

  const std::string& javaType() const { return type_; }
  const std::string& javaMessage() const { return message_; }
  // The "\tat ..." lines (and any "Caused by:" sections), without the first line.
  const std::string& stackTrace() const { return stackTrace_; }
  std::string fullText() const;

 private:
  std::string type_;
  std::string message_;
  std::string stackTrace_;
};

// Takes the pending Java exception off the thread and turns it into a JavaException.
// Only call with an exception pending.
JavaException TakeJavaException(JNIEnv* env);

// Throws the pending Java exception, if there is one, as a JavaException.
inline void ThrowIfJavaException(JNIEnv* env) {
  if (env->ExceptionCheck()) throw TakeJavaException(env);
}

// The full text of an error for a log line: type, message and, where there is one, the stack
// trace ("java.lang.IllegalStateException: no\n\tat ...", "std::runtime_error: no").
std::string ErrorText(const std::exception& error);

// The stack trace of an error where it has one (a Java exception), else "".
std::string ErrorStackTrace(const std::exception& error);

}  // namespace tide::engine
