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

class LogSink;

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
  // Whether a line written now would reach anything: callers that build a line check first.
  // Before the first sink, lines are kept for it; after, only a sink reads them.
  bool wanted() const {
    return enabled() && (sinkCount_.load(std::memory_order_relaxed) > 0 || !hadSink_.load(std::memory_order_relaxed));
  }
  void enabled(bool on) { enabled_.store(on, std::memory_order_relaxed); }
  // A developer's switch: keeps the log writing whatever the game asks of enabled().
  void alwaysOn(bool on) { alwaysOn_.store(on, std::memory_order_relaxed); }

  void AddSink(std::shared_ptr<LogSink> sink);
  void RemoveSink(const std::shared_ptr<LogSink>& sink);

 private:
  std::atomic<bool> enabled_{true};
  std::atomic<bool> alwaysOn_{false};
  std::atomic<size_t> sinkCount_{0};
  std::mutex mutex_;
  std::vector<std::shared_ptr<LogSink>> sinks_;
  std::vector<LogEntry> early_;
  std::atomic<bool> hadSink_{false};
};

// Numbers in the log print in their shortest round-trip form: 0.2f prints "0.2", 1.0f "1".
inline std::string NumberText(float value) { return fmt::format("{}", value); }
inline std::string NumberText(double value) { return fmt::format("{}", value); }

}  // namespace tide::engine
