#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "framework/camera/game_camera.h"
#include "framework/scenes/visibility_lock.h"
#include "framework/services/state_handler.h"

namespace tide::framework {
class MainCamera;
class ServiceLocator;
}  // namespace tide::framework

namespace tide {

// Shows its object only while one of the listed game cameras is active, or is being left during
// a smooth camera change. Locked off, it hides the object once and then leaves it alone.
class LimitVisibility : public engine::Component, public framework::StateUpdated, public framework::VisibilityLock {
 public:
  static constexpr std::string_view kTypeName = "LimitVisibility";
  template <class V>
  void Fields(V& v) {
    v("limitToCamera", limitToCamera);
    // Content always has the list; a missing one (older data) is empty, as Upgrade makes it.
    if (!limitToCameras) limitToCameras.emplace();
    v("limitToCameras", *limitToCameras);
    v("affectChildren", affectChildren);
    v("isLockedOff", isLockedOff);
  }

  engine::Handle<framework::GameCamera> limitToCamera;  // older single-camera setting
  std::optional<std::vector<engine::Handle<framework::GameCamera>>> limitToCameras{std::in_place};
  bool affectChildren = false;
  bool isLockedOff = false;
  bool isVisible = false;  // the visibility last applied

  // Moves the older single camera into the list.
  void Upgrade();
  void FrameUpdate() override;
  void SetVisibility(bool state);
  // The framework's visibility step sets the lock through this.
  void LockedOff(bool lockedOff) override { isLockedOff = lockedOff; }

  ~LimitVisibility() override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;

 private:
  bool Listed(const framework::GameCamera* camera) const;
  framework::MainCamera* mainCamera() const;
  framework::MainCamera* FindMainCamera() const;
  engine::Renderer* renderer();

  // The scene's service locator, looked for again only once it goes or is switched off: a
  // search of every open scene per limiter per frame cost more than the limiter's own work.
  mutable engine::Handle<framework::ServiceLocator> locator_;
  // The state handler it is listed with while live, to leave that one and no other.
  engine::Handle<framework::StateHandler> handler_;
  // The object's first renderer, kept while it lives: components only join at the end of an
  // object's list and leave it only once gone, so no other can come before it.
  engine::Handle<engine::Renderer> renderer_;
  std::vector<engine::Renderer*> renderers_;  // empty between frames
};

}  // namespace tide
