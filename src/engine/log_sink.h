#pragma once

#include "engine/log.h"

namespace tide::engine {

// Where the engine log's lines go.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

}  // namespace tide::engine
