#pragma once

#include <string>
#include <string_view>

namespace tide::framework {

struct MoveableData;

// A component whose state the framework keeps when the player leaves its scene and hands back
// when the player returns. The save-data components implement it.
class StateRecorder {
 public:
  virtual ~StateRecorder() = default;
  // The constant ID the record is filed under; 0 keeps nothing.
  virtual int RecordId() const = 0;
  // Appends the record to `out`, which holds the scene's records so far: a scene's records are
  // kept in one text, not a string each.
  virtual void SaveRecord(std::string& out) = 0;
  // `record` views the kept text and is valid only during the call.
  virtual void LoadRecord(std::string_view record) = 0;
  // A record of a saved game being loaded, with `checked` its fields as the load's check read
  // them, the same as reading `record` as a moveable record gives: a recorder keeping moveable
  // records applies them rather than reading the text a second time.
  virtual void LoadCheckedRecord(std::string_view record, const MoveableData& checked) {
    (void)checked;
    LoadRecord(record);
  }
};

}  // namespace tide::framework
