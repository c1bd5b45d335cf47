#pragma once

#include <string>

#include "framework/save/state_recorder.h"
#include "framework/scenes/constant_id.h"

namespace tide::framework {

// A component that keeps part of its object's state across scene changes and saved games. It
// carries the object's constant ID (the record is filed under it; 0 keeps nothing) and a
// save-prevented flag, and turns its state into a record string and back.
class SaveDataComponent : public ConstantId, public StateRecorder {
 public:
  template <class V>
  void Fields(V& v) {
    ConstantId::Fields(v);
    v("savePrevented", savePrevented);
  }

  bool savePrevented = false;

  virtual std::string SaveData() = 0;
  virtual void LoadData(const std::string& stringData) = 0;

  int RecordId() const override { return constantID; }
  std::string SaveRecord() override { return SaveData(); }
  void LoadRecord(const std::string& record) override { LoadData(record); }
};

// What a save-data component that keeps a navigation mesh's holes says about itself, so that
// the mesh can tell whether its hole changes will be saved.
class NavMeshHoleKeeper {
 public:
  virtual ~NavMeshHoleKeeper() = default;
};

}  // namespace tide::framework
