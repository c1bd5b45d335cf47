#pragma once

#include <fmt/format.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reader_gate.h"

namespace tide::engine {

class Object;

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// A line as a sink sees it: views into the writer's text, valid only during LogSink::Write, so
// that a line no sink keeps costs no copy. A sink that keeps lines keeps a LogEntry.
struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string_view message;
  std::string_view context;  // name of the object the line is about, empty when none
  bool switchedOff = false;  // written while the log was off: only the tap sees it
};

// A line kept after it was written.
struct LogEntry {
  LogEntry() = default;
  LogEntry(LogLevel l, std::string m, std::string c = {}) : level(l), message(std::move(m)), context(std::move(c)) {}
  explicit LogEntry(const LogLine& line) : level(line.level), message(line.message), context(line.context) {}
  LogLine line() const { return {level, message, context}; }

  LogLevel level = LogLevel::Info;
  std::string message;
  std::string context;
};

class LogSink;

// The engine log. Switching it off silences every line, errors included. Lines may come from
// host threads as well as the main thread, and reach the sinks without a lock (see LogSink).
// Lines written before the first sink is attached (the preference store's, as the world is
// made) are kept, up to kEarlyLines, and handed to that first sink.
class Log {
 public:
  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  ~Log();

  void Info(std::string_view message, const Object* context = nullptr) { Write(LogLevel::Info, message, context); }
  void Warning(std::string_view message, const Object* context = nullptr) {
    Write(LogLevel::Warning, message, context);
  }
  void Error(std::string_view message, const Object* context = nullptr) { Write(LogLevel::Error, message, context); }
  void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  static constexpr size_t kEarlyLines = 64;

  bool enabled() const { return enabled_.load(std::memory_order_relaxed) || alwaysOn_.load(std::memory_order_relaxed); }
  // Whether a line written now would reach anything: callers that build a line check first.
  // Before the first sink, lines are kept for it while there is room; after, only a sink
  // reads them. A tap reads every line.
  bool wanted() const { return tap_.load(std::memory_order_relaxed) != nullptr || reachesSinks(); }
  void enabled(bool on) { enabled_.store(on, std::memory_order_relaxed); }
  // A developer's switch: keeps the log writing whatever the game asks of enabled().
  void alwaysOn(bool on) { alwaysOn_.store(on, std::memory_order_relaxed); }

  // A sink beneath the switch: it sees every line, the log on or off (LogLine::switchedOff),
  // as a trace of a shipped game must. Set it before lines can come from other threads and
  // clear it (nullptr) after the last; the log does not own it.
  void Tap(LogSink* tap) { tap_.store(tap, std::memory_order_release); }

  // Once RemoveSink returns, no line reaches that sink any more.
  void AddSink(std::shared_ptr<LogSink> sink);
  void RemoveSink(const std::shared_ptr<LogSink>& sink);

 private:
  using Sinks = std::vector<std::shared_ptr<LogSink>>;
  bool reachesSinks() const {
    return enabled() && (sinkCount_.load(std::memory_order_relaxed) > 0 ||
                         (!hadSink_.load(std::memory_order_relaxed) && !earlyFull_.load(std::memory_order_relaxed)));
  }
  // Swaps in a new list of sinks; the old one goes once no line is still being handed to it.
  void Publish(std::unique_ptr<const Sinks> sinks);

  std::atomic<bool> enabled_{true};
  std::atomic<bool> alwaysOn_{false};
  std::atomic<size_t> sinkCount_{0};
  std::atomic<bool> hadSink_{false};
  std::atomic<LogSink*> tap_{nullptr};
  // Set once the early lines are all kept: from then on a line with no sink is dropped
  // without the lock, so host threads writing to a log nobody reads share nothing.
  std::atomic<bool> earlyFull_{false};
  // Writers read the list through the gate; changes to it, and the early lines, take the lock.
  ReaderGate readers_;
  std::atomic<const Sinks*> sinks_{nullptr};
  std::mutex mutex_;
  std::unique_ptr<const Sinks> ownedSinks_;
  std::vector<LogEntry> early_;
};

// Numbers in the log print in their shortest round-trip form: 0.2f prints "0.2", 1.0f "1".
inline std::string NumberText(float value) { return fmt::format("{}", value); }
inline std::string NumberText(double value) { return fmt::format("{}", value); }

}  // namespace tide::engine
