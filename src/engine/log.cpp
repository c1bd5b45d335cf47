/*
 * Carries a line to the tap first, if one is set, and then to the attached sinks. Until the first
 * sink arrives, lines collect in early_ under mutex_; AddSink replays them to it, and later lines
 * pass through the reader gate without that lock. AddSink and RemoveSink leave the list in use
 * untouched: they change a copy and hand it to Publish.
 */
#include "engine/log.h"

#include <algorithm>

#include "engine/log_sink.h"
#include "engine/object.h"

namespace tide::engine {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

Log::~Log() = default;

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  LogLine line{level, message, context ? std::string_view(context->name()) : std::string_view()};
  if (LogSink* tap = tap_.load(std::memory_order_acquire)) {
    line.switchedOff = !enabled();
    tap->Write(line);
    line.switchedOff = false;
  }
  if (!reachesSinks()) return;
  if (!hadSink_.load(std::memory_order_acquire)) {
    std::lock_guard lock(mutex_);
    // Tested again under the lock: AddSink may have finished while this writer waited for it, and
    // the line must then go on to the sinks, not into a list that nobody will replay.
    if (!hadSink_.load(std::memory_order_relaxed)) {
      if (early_.size() < kEarlyLines) early_.emplace_back(line);
      if (early_.size() >= kEarlyLines) earlyFull_.store(true, std::memory_order_relaxed);
      return;
    }
  }
  // A sink that throws leaves the gate too, or the next sink change would wait for ever.
  ReaderGate::Reading reading(readers_);
  if (const Sinks* sinks = sinks_.load())
    for (const auto& sink : *sinks) sink->Write(line);
}

void Log::Publish(std::unique_ptr<const Sinks> sinks) {
  sinkCount_.store(sinks->size(), std::memory_order_relaxed);
  // New writers must find the new list before the wait begins, and the old one is freed only by
  // the assignment after it. Freed sooner, it could vanish under a writer still looping over it.
  sinks_.store(sinks.get());
  readers_.WaitForReaders();
  ownedSinks_ = std::move(sinks);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(mutex_);
  if (!hadSink_.load(std::memory_order_relaxed)) {
    for (const auto& entry : early_) sink->Write(entry.line());
    early_ = {};
  }
  auto sinks = std::make_unique<Sinks>(ownedSinks_ ? *ownedSinks_ : Sinks());
  sinks->push_back(std::move(sink));
  Publish(std::move(sinks));
  // After the list: a writer that sees a sink attached finds it there.
  hadSink_.store(true, std::memory_order_release);
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(mutex_);
  if (!ownedSinks_) return;
  auto sinks = std::make_unique<Sinks>(*ownedSinks_);
  std::erase(*sinks, sink);
  Publish(std::move(sinks));
}

}  // namespace tide::engine
