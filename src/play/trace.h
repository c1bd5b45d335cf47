#pragma once

#include <memory>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/log_sink.h"
#include "play/frame_clock.h"

namespace tide::play {


// Where a line of the trace comes from.
enum class Source {
  Engine,     // the engine log
  Framework,  // the framework's debug log ("Adventure: " lines, through the engine log)
  Facade,     // a call of the publisher facade
  Host,       // an answer of the platform's host, as the timeline delivers it
  Analytics,  // an event the engine's analytics service sent
  Save,       // a saved game written or read
  Input,      // what the session received: pointer, gamepad
  Inspect,    // what the timeline asked to look at
  Scene,      // a scene opened or made active
  Store,      // what the desktop stores' hooks were asked (no store client runs)
  Content,    // a content file changed while the game ran: reloaded, or why not
};

std::string_view SourceName(Source source);

enum class TraceFormat { Text, JsonLines };

// What a session saw, one line per thing, each with its frame number and source. Lines come
// from the main thread and, on Android, from the host's threads; the session's host driving
// waits for those before the next frame, so the order is the same on every run. Engine and
// framework lines below `minimum` are left out.
class Trace {
 public:
  Trace(TraceFormat format, engine::LogLevel minimum) : format_(format), minimum_(minimum) {}

  // Every line goes to each output set (either may be null).
  void Outputs(std::FILE* first, std::FILE* second) {
    first_ = first;
    second_ = second;
  }
  // Lines are stamped with the frame of `clock` (the session's); 0 before there is one.
  void StampWith(std::shared_ptr<const FrameClock> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
  }
  // The frame lines are stamped with now.
  int frame() const {
    std::lock_guard lock(mutex_);
    return clock_ ? clock_->frame() : 0;
  }

  void Add(Source source, std::string_view text);
  // A line of the engine log; one written while the game had the log off is marked so (a star
  // after its source, or "logOff" in JSON lines).
  void Add(const engine::LogLine& line);

  // Also hands every line, as written, to `watcher` (the window's overlay keeps the last few).
  // Called under the trace's lock: it must not write to the trace.
  void Watch(std::function<void(std::string_view)> watcher) {
    std::lock_guard lock(mutex_);
    watcher_ = std::move(watcher);
  }

  // The error (an errno) of the first line an output did not take, 0 when it took every one.
  int WriteError(std::FILE* output) {
    std::lock_guard lock(mutex_);
    return output == first_ ? firstError_ : output == second_ ? secondError_ : 0;
  }

 private:
  void Emit(Source source, const engine::LogLevel* level, bool switchedOff, std::string_view text,
            std::string_view context);

  TraceFormat format_;
  engine::LogLevel minimum_;
  std::shared_ptr<const FrameClock> clock_;
  mutable std::mutex mutex_;
  std::FILE* first_ = nullptr;
  std::FILE* second_ = nullptr;
  int firstError_ = 0;
  int secondError_ = 0;
  std::function<void(std::string_view)> watcher_;
};

// The engine log's tap: every line, beneath the game's switch.
class TraceLogTap : public engine::LogSink {
 public:
  explicit TraceLogTap(Trace& trace) : trace_(trace) {}
  void Write(const engine::LogLine& line) override { trace_.Add(line); }

 private:
  Trace& trace_;
};

}  // namespace tide::play
