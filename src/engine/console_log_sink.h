#pragma once

#include "engine/log_sink.h"

namespace tide::engine {

// Prints "[info] message" lines to standard output, with " (context)" when one is attached.
class ConsoleLogSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
};

}  // namespace tide::engine
