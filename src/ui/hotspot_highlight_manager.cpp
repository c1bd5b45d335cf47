/*
 * Turns a spawn request into a timed copy of a template, checking first the shared manager and
 * then its template list.
 */
#include "ui/hotspot_highlight_manager.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/world.h"

namespace tide {

engine::Handle<HotspotHighlightManager> HotspotHighlightManager::Instance;

engine::SceneObject* HotspotHighlightManager::Spawn(engine::World& world, int iconId, const engine::Vector3& position) {
  // The game copies the template at index 2 for every icon number.
  constexpr std::size_t kTemplate = 2;
  HotspotHighlightManager* manager = Instance.get();
  // A manager awaiting destruction can still be reached through the handle, so it is ruled out
  // separately.
  if (!manager || manager->destroyPending()) {
    world.log().Error(fmt::format("HotspotHighlightManager cannot spawn highlight {}: there is no manager", iconId));
    return nullptr;
  }
  // The size test runs first and guards the index: two templates fail, three pass if the third is
  // not null.
  if (manager->highlights.size() <= kTemplate || !manager->highlights[kTemplate]) {
    manager->world().log().Error(
        fmt::format(
            "HotspotHighlightManager cannot spawn highlight {}: it needs a third highlight template, and has {}",
            iconId, manager->highlights.size()),
        &manager->sceneObject());
    return nullptr;
  }
  engine::SceneObject& copy = engine::MakeCopy(manager->world(), *manager->highlights[kTemplate], position);
  // The copy removes itself, so callers must not rely on the returned pointer beyond
  // kHighlightLife.
  engine::DestroyAfter(copy, kHighlightLife);
  return &copy;
}

}  // namespace tide
