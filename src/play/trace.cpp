#include "play/trace.h"

#include <cerrno>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/terminal_text.h"
#include "framework/debug_log.h"

namespace tide::play {


std::string_view SourceName(Source source) {
  switch (source) {
    case Source::Engine: return "engine";
    case Source::Framework: return "framework";
    case Source::Facade: return "facade";
    case Source::Host: return "host";
    case Source::Analytics: return "analytics";
    case Source::Save: return "save";
    case Source::Input: return "input";
    case Source::Inspect: return "inspect";
    case Source::Scene: return "scene";
    case Source::Store: return "store";
    case Source::Content: return "content";
  }
  return "engine";
}

void Trace::Add(Source source, std::string_view text) { Emit(source, nullptr, false, text, {}); }

void Trace::Add(const engine::LogLine& line) {
  if (static_cast<int>(line.level) < static_cast<int>(minimum_)) return;
  const bool framework = line.message.starts_with(tide::framework::DebugLog::kPrefix);
  Emit(framework ? Source::Framework : Source::Engine, &line.level, line.switchedOff, line.message, line.context);
}

void Trace::Emit(Source source, const engine::LogLevel* level, bool switchedOff, std::string_view text,
                 std::string_view context) {
  std::string out;
  const int number = frame();  // before the lock below, which frame() takes too
  if (format_ == TraceFormat::Text) {
    // "   12 engine*    [info] text (context)": a star marks a line the game had switched off.
    std::string name(SourceName(source));
    if (switchedOff) name += '*';
    out = fmt::format("{:>5} {:<10} ", number, name);
    if (level) out += fmt::format("[{}] ", engine::LogLevelName(*level));
    // Names and texts come from content and hosts: nothing of theirs may command a terminal.
    out += engine::TerminalText(text);
    if (!context.empty()) out += fmt::format(" ({})", engine::TerminalText(context));
  } else {
    nlohmann::ordered_json line;
    line["frame"] = number;
    line["source"] = SourceName(source);
    if (level) line["level"] = engine::LogLevelName(*level);
    if (switchedOff) line["logOff"] = true;
    line["text"] = text;
    if (!context.empty()) line["context"] = context;
    // A host may hand over text that is not UTF-8; it is replaced, never refused.
    out = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // JSON escapes C0 controls; DEL and the C1 controls, which terminals obey too, are escaped
    // here the same way. They can stand only inside the line's texts.
    out = engine::JsonTerminalText(out);
  }
  out += '\n';
  std::lock_guard lock(mutex_);
  // A line an output does not take (a full disk) is noted, and the run reports it at its end.
  auto write = [&out](std::FILE* to, int& error) {
    if (to && std::fwrite(out.data(), 1, out.size(), to) != out.size() && !error) error = errno ? errno : EIO;
  };
  write(first_, firstError_);
  write(second_, secondError_);
  if (watcher_) watcher_(std::string_view(out).substr(0, out.size() - 1));
}

}  // namespace tide::play
