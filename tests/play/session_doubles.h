// What the session's tests hand it in place of a real host and a real file.

#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "play/host_driver.h"

namespace tide::play::doubles {

// A text file in memory that a trace or a recorder writes to.
struct MemoryFile {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* file = open_memstream(&data, &size);
  ~MemoryFile() {
    std::fclose(file);
    std::free(data);
  }
  std::string Text() {
    std::fflush(file);
    return std::string(data, size);
  }
};

// A host that does nothing with what the session tells it.
struct NoHost : HostDriver {
  void AdComplete() override {}
  void Volume(float, float) override {}
  void Review(bool) override {}
  void Experiment(const std::string&, const std::string&) override {}
};

}  // namespace tide::play::doubles
