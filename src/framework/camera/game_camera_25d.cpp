/*
 * Changes a scene's backdrop by turning the other switches off before its own on.
 */
#include "framework/camera/game_camera_25d.h"

#include <vector>

#include "engine/scene.h"

namespace tide::framework {

void GameCamera25D::SetActiveBackground() {
  // Null when the component is no BackgroundSwitch; then every background goes off and none comes
  // on.
  auto* own = dynamic_cast<BackgroundSwitch*>(backgroundImage.get());
  std::vector<BackgroundSwitch*> all;
  for (const auto& root : scene().roots())
    if (!root->destroyPending()) root->FindAllBelow<BackgroundSwitch>(all, true);
  for (BackgroundSwitch* background : all)
    if (background != own) background->TurnOff();
  if (own) own->TurnOn();
}

}  // namespace tide::framework
