#pragma once

#include <string>

namespace tide::framework {

// A component whose state the framework keeps when the player leaves its scene and hands back
// when the player returns. The save-data components implement it.
class StateRecorder {
 public:
  virtual ~StateRecorder() = default;
  // The constant ID the record is filed under; 0 keeps nothing.
  virtual int RecordId() const = 0;
  virtual std::string SaveRecord() = 0;
  virtual void LoadRecord(const std::string& record) = 0;
};

}  // namespace tide::framework
