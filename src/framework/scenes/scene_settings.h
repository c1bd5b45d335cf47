#pragma once

#include <string_view>

#include "engine/object.h"
#include "framework/actions/action_list.h"
#include "framework/scenes/marker.h"
#include "framework/services/scene_service.h"

namespace tide::framework {

// The scene's settings: its start-up cutscene, its player start and how it sets up cameras.
class SceneSettings : public SceneService {
 public:
  static constexpr std::string_view kTypeName = "SceneSettings";
  template <class V>
  void Fields(V& v) {
    v("cutsceneOnStart", cutsceneOnStart);
    v("defaultPlayerStart", defaultPlayerStart);
    v("overrideCameraPerspective", overrideCameraPerspective);
  }

  engine::Handle<ActionList> cutsceneOnStart;
  engine::Handle<Marker> defaultPlayerStart;
  bool overrideCameraPerspective = false;

  bool OverridesCameraPerspective() const { return overrideCameraPerspective; }
  // Starting the scene plays its start-up cutscene.
  void StartUp() override;
  void PlayStartCutscene();
};

}  // namespace tide::framework
