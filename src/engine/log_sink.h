#pragma once

#include "engine/log.h"

namespace tide::engine {

// Where the engine log's lines go. Write may be called from several threads at once (the
// Android host's threads log too); a sink that keeps or prints lines keeps each line whole.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

}  // namespace tide::engine
