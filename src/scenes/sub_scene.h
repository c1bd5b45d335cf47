#pragma once

#include <string_view>

#include "engine/object.h"
#include "framework/camera/main_camera.h"
#include "framework/scenes/scene_changer.h"
#include "framework/scenes/scene_settings.h"
#include "framework/scenes/sub_scene_record.h"
#include "framework/services/service_locator.h"
#include "framework/variables/variables.h"

namespace tide {

class MultiSceneChecker;

// The record of a scene opened beside the main one. It lives on its own object inside that
// scene, keeps the scene's duplicate service locator, main camera and player switched off and
// turns the scene into the main one when the scene changer promotes it.
class SubScene : public framework::SubSceneRecord {
 public:
  static constexpr std::string_view kTypeName = "SubScene";
  template <class V>
  void Fields(V& v) {
    SceneInfoFields info{sceneInfo};
    v("sceneInfo", info);
    v("localVariables", localVariables);
    v("sceneSettings", sceneSettings);
    v("serviceLocator", serviceLocator);
    v("mainCamera", mainCamera);
  }

  framework::SceneReference sceneInfo;
  engine::Handle<framework::LocalVariables> localVariables;
  engine::Handle<framework::SceneSettings> sceneSettings;
  engine::Handle<framework::ServiceLocator> serviceLocator;
  engine::Handle<framework::MainCamera> mainCamera;

  void Initialise(MultiSceneChecker& checker);

  const framework::SceneReference& SceneInfo() const override { return sceneInfo; }
  framework::LocalVariables* LocalVariables() const override { return localVariables.get(); }
  framework::SceneSettings* SceneSettings() const override { return sceneSettings.get(); }
  void MakeMain() override;

 private:
  // The scene reference's two parts, as content lists them.
  struct SceneInfoFields {
    framework::SceneReference& reference;
    template <class V>
    void Fields(V& v) {
      v("name", reference.name);
      v("number", reference.number);
    }
  };
};

}  // namespace tide
