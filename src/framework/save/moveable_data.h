/*
 * Holds a moveable object's saved state as plain values and lists them, name by name, to a visitor
 * that can read or fill them.
 */
#pragma once

namespace tide::framework {

// The saved placement, interactivity and drag-track position of a moveable object. The field
// names are the save-file format.
struct MoveableData {
  int objectID = 0;
  bool savePrevented = false;
  bool isOn = false;
  float trackValue = 0;
  int revolutions = 0;
  float LocX = 0, LocY = 0, LocZ = 0;
  bool doEulerRotation = false;
  float RotW = 0;
  float RotX = 0, RotY = 0, RotZ = 0;
  float ScaleX = 0, ScaleY = 0, ScaleZ = 0;
  bool inWorldSpace = false;

  template <class V>
  constexpr void Fields(V&& v);
};

// The visitor gets references into this record, and RecordSerialiser keeps their addresses, so the
// record must outlive its table. A renamed field would be skipped in older saves and keep its
// default.
template <class V>
constexpr void MoveableData::Fields(V&& v) {
  MoveableData& d = *this;
  v("objectID", d.objectID);
  v("savePrevented", d.savePrevented);
  v("isOn", d.isOn);
  v("trackValue", d.trackValue);
  v("revolutions", d.revolutions);
  v("LocX", d.LocX);
  v("LocY", d.LocY);
  v("LocZ", d.LocZ);
  v("doEulerRotation", d.doEulerRotation);
  v("RotW", d.RotW);
  v("RotX", d.RotX);
  v("RotY", d.RotY);
  v("RotZ", d.RotZ);
  v("ScaleX", d.ScaleX);
  v("ScaleY", d.ScaleY);
  v("ScaleZ", d.ScaleZ);
  v("inWorldSpace", d.inWorldSpace);
}

}  // namespace tide::framework
