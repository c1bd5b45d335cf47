#pragma once

#include <optional>
#include <string>

#include "framework/save/moveable_data.h"

namespace tide::framework {

// The records the save-data components hand the save system. Every record opens with objectID
// and savePrevented; the field names and their order are the save-file format. Fields() lists
// them for the serialiser. An absent text field is left out of the written record. The saved
// names keep their leading underscores; the members drop them, as a leading underscore and a
// capital letter make a name the compiler reserves. A load checks every record against the
// kinds these records give their names (RecordCheck in save_system.cpp): a new record type
// joins that list.

struct ContainerData {
  int objectID = 0;
  bool savePrevented = false;
  std::optional<std::string> linkedIDs;
  std::optional<std::string> counts;
  std::optional<std::string> IDs;

  template <class V>
  constexpr void Fields(V&& v) {
    v("objectID", objectID);
    v("savePrevented", savePrevented);
    v("_linkedIDs", linkedIDs);
    v("_counts", counts);
    v("_IDs", IDs);
  }
};

struct NavMesh2DData {
  int objectID = 0;
  bool savePrevented = false;
  std::optional<std::string> linkedIDs;

  template <class V>
  constexpr void Fields(V&& v) {
    v("objectID", objectID);
    v("savePrevented", savePrevented);
    v("_linkedIDs", linkedIDs);
  }
};

struct VisibilityData {
  int objectID = 0;
  bool savePrevented = false;
  bool isOn = false;
  bool isFading = false;
  bool isFadingIn = false;
  float fadeTime = 0;
  float fadeStartTime = 0;
  float fadeAlpha = 0;
  bool useDefaultTintMap = false;
  int tintMapID = 0;
  float tintIntensity = 0;
  float colourR = 0, colourG = 0, colourB = 0, colourA = 0;

  template <class V>
  constexpr void Fields(V&& v) {
    v("objectID", objectID);
    v("savePrevented", savePrevented);
    v("isOn", isOn);
    v("isFading", isFading);
    v("isFadingIn", isFadingIn);
    v("fadeTime", fadeTime);
    v("fadeStartTime", fadeStartTime);
    v("fadeAlpha", fadeAlpha);
    v("useDefaultTintMap", useDefaultTintMap);
    v("tintMapID", tintMapID);
    v("tintIntensity", tintIntensity);
    v("colourR", colourR);
    v("colourG", colourG);
    v("colourB", colourB);
    v("colourA", colourA);
  }
};

// One local variable of a scene as the per-scene storage keeps it: its ID and its value.
struct LocalVariableData {
  int id = 0;
  int intValue = 0;
  float floatValue = 0;
  std::optional<std::string> textValue;
  float vectorX = 0, vectorY = 0, vectorZ = 0;

  template <class V>
  constexpr void Fields(V&& v) {
    v("id", id);
    v("intValue", intValue);
    v("floatValue", floatValue);
    v("textValue", textValue);
    v("vectorX", vectorX);
    v("vectorY", vectorY);
    v("vectorZ", vectorZ);
  }
};

}  // namespace tide::framework
