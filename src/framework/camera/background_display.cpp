/*
 * Holds one backdrop image and turns it into a single centred draw item per view. The shake setter
 * stores an intensity and an offset that the next draw reads, so the image moves only as often as
 * the setter is called.
 */
#include "framework/camera/background_display.h"

#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "framework/services/persistent_lookup.h"

namespace tide::framework {

BackgroundDisplay& BackgroundDisplay::Get(engine::World& world) {
  // Found once and then only checked: a shake asks for it on every step.
  if (auto* display = FindOnPersistentRoot<BackgroundDisplay>(world, kObjectName)) return *display;
  return world.persistentScene().CreateObject(kObjectName).Add<BackgroundDisplay>();
}

void BackgroundDisplay::AddDrawItems(const engine::DrawView& view, std::vector<engine::DrawItem>& items) const {
  if (!texture_ || texture_ == emptyTexture) return;
  const float width = view.screenWidth * scale(), height = view.screenHeight * scale();
  engine::DrawItem item;
  item.texture = texture_.get();
  // At intensity 5 the scale is 1.1: a view 1000 wide gives width 1100 and x = -50. That margin of
  // 50 covers the shake, which moves at most 10.
  item.rect = engine::Rect{(view.screenWidth - width) / 2 + offset_.x + view.projectionShift.x,
                           (view.screenHeight - height) / 2 - offset_.y + view.projectionShift.y, width, height};
  item.layer = kDrawLayer;
  items.push_back(item);
}

void BackgroundDisplay::SetShakeIntensity(float intensity) {
  intensity_ = intensity;
  if (intensity <= 0) {
    offset_ = {0, 0};
    return;
  }
  engine::Random& random = world().random();
  const float reach = 2 * intensity;
  offset_.x = random.Range(-reach, reach);
  offset_.y = random.Range(-reach, reach);
}

}  // namespace tide::framework
