#pragma once

#include <string_view>

#include "engine/component.h"
#include "framework/services/service_locator.h"

namespace tide {

// Sits on every scene's game-engine object and decides, as the scene loads, whether the scene
// is the main one, whose services it wakes and starts, or one opened beside it, which becomes
// a SubScene record instead.
class MultiSceneChecker : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MultiSceneChecker";
  template <class V>
  void Fields(V&) {}

  // Found when the main scene is created; stays empty in a sub-scene.
  engine::Handle<framework::ServiceLocator> ownServiceLocator;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
};

}  // namespace tide
