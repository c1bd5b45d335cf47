#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/vectors.h"
#include "engine/object.h"
#include "engine/template.h"

namespace tide {

// Holds the highlight templates and spawns a short-lived highlight at a position. The first
// live manager of the run is the one Spawn uses.
class HotspotHighlightManager : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "HotspotHighlightManager";
  template <class V>
  void Fields(V& v) {
    v("highlights", highlights);
  }

  static constexpr float kHighlightLife = 0.75f;

  // Empty once that manager has been destroyed.
  static engine::Handle<HotspotHighlightManager> Instance;

  // A scene setting.
  std::vector<std::shared_ptr<engine::Template>> highlights;

  // Copies the third template (whatever the icon) at `position`, unrotated, for 0.75 seconds.
  // The copy goes into the manager's world. Without a live manager (reported to `world`), or
  // with fewer than three templates, logs an error and spawns nothing. Returns the copy, or
  // nullptr.
  static engine::SceneObject* Spawn(engine::World& world, int iconId, const engine::Vector3& position);

 protected:
  void OnCreated() override {
    if (!Instance) Instance = engine::Handle<HotspotHighlightManager>(this);
  }
};

}  // namespace tide
