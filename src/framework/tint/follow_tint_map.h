#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/save/save_records.h"
#include "framework/tint/tint_map.h"

namespace tide::framework {

// Tints its object's sprites from a tint map: the scene's default one, or one of its own.
class FollowTintMap : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "FollowTintMap";
  template <class V>
  void Fields(V& v) {
    v("useDefaultTintMap", useDefaultTintMap);
    v("tintMap", tintMap);
  }

  bool useDefaultTintMap = true;
  engine::Handle<TintMap> tintMap;

  // Takes up the current setting at once: the scene's default tint map when useDefaultTintMap
  // is set, otherwise tintMap.
  void ResetTintMap();
  // The tint map followed since the last reset; none before the first.
  TintMap* followed() const { return followed_.get(); }
  // Heads for `intensity` over `fadeTime` seconds of game time (0: at once).
  void SetIntensity(float intensity, float fadeTime = 0);

  float intensity() const { return intensity_; }
  float targetIntensity() const { return target_; }
  int resets() const { return resets_; }

  // Writes the three tint fields of a visibility record, and applies them.
  void SaveData(VisibilityData& data) const;
  void LoadData(const VisibilityData& data);

 protected:
  void OnFrame() override;

 private:
  float intensity_ = 1;
  float target_ = 1;
  float start_ = 1;
  float fadeTime_ = 0;
  double fadeElapsed_ = 0;  // summed without a float's drift, so a fade of whole frames ends on its last
  int resets_ = 0;
  engine::Handle<TintMap> followed_;
};

}  // namespace tide::framework
