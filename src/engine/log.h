#pragma once

#include <fmt/format.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tide::engine {

class Object;

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  std::string context;  // name of the object the line is about, empty when none
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// Prints "[info] message" lines to standard output, with " (context)" when one is attached.
class ConsoleLogSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
};

// Keeps every line, for tests.
class CaptureLogSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override { entries.push_back(entry); }

  std::vector<std::string> Messages() const;
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(std::string_view message) const;
  int Count(std::string_view message) const;
  void Clear() { entries.clear(); }

  std::vector<LogEntry> entries;
};

// The engine log. Switching it off silences every line, errors included. Lines may come from
// host threads as well as the main thread; one lock keeps the sinks' output whole. Lines written
// before the first sink is attached (the preference store's, as the world is made) are kept, up
// to kEarlyLines, and handed to that first sink.
class Log {
 public:
  void Info(std::string_view message, const Object* context = nullptr) { Write(LogLevel::Info, message, context); }
  void Warning(std::string_view message, const Object* context = nullptr) {
    Write(LogLevel::Warning, message, context);
  }
  void Error(std::string_view message, const Object* context = nullptr) { Write(LogLevel::Error, message, context); }
  void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  static constexpr size_t kEarlyLines = 64;

  bool enabled() const { return enabled_.load(std::memory_order_relaxed) || alwaysOn_.load(std::memory_order_relaxed); }
  void enabled(bool on) { enabled_.store(on, std::memory_order_relaxed); }
  // A developer's switch: keeps the log writing whatever the game asks of enabled().
  void alwaysOn(bool on) { alwaysOn_.store(on, std::memory_order_relaxed); }

  void AddSink(std::shared_ptr<LogSink> sink);
  void RemoveSink(const std::shared_ptr<LogSink>& sink);

 private:
  std::atomic<bool> enabled_{true};
  std::atomic<bool> alwaysOn_{false};
  std::mutex mutex_;
  std::vector<std::shared_ptr<LogSink>> sinks_;
  std::vector<LogEntry> early_;
  bool hadSink_ = false;
};

// Numbers in the log print in their shortest round-trip form: 0.2f prints "0.2", 1.0f "1".
inline std::string NumberText(float value) { return fmt::format("{}", value); }
inline std::string NumberText(double value) { return fmt::format("{}", value); }

}  // namespace tide::engine
