#include "framework/camera/background_display.h"

#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace tide::framework {

namespace {

// The display last found, per thread (a world lives on one): a shake asks for it every step,
// and a walk of the kept-across-loads scene comparing names each time is wasted work. The
// handle reads empty once the display is gone, and a new world at an old one's address has
// none of its objects.
struct FoundDisplay {
  const engine::World* world = nullptr;
  engine::Handle<BackgroundDisplay> display;
};
thread_local FoundDisplay found;

bool StillTheOne(engine::World& world, const BackgroundDisplay* display) {
  if (!display || found.world != &world || display->destroyPending()) return false;
  const engine::SceneObject& object = display->sceneObject();
  return !object.destroyPending() && object.parent() == nullptr && object.scene() == &world.persistentScene() &&
         object.name() == BackgroundDisplay::kObjectName;
}

}  // namespace

BackgroundDisplay& BackgroundDisplay::Get(engine::World& world) {
  if (BackgroundDisplay* display = found.display.get(); StillTheOne(world, display)) return *display;
  BackgroundDisplay* display = nullptr;
  for (const auto& root : world.persistentScene().roots())
    if (!root->destroyPending() && root->name() == kObjectName)
      if ((display = root->Find<BackgroundDisplay>())) break;
  if (!display) display = &world.persistentScene().CreateObject(kObjectName).Add<BackgroundDisplay>();
  found = {&world, display};
  return *display;
}

void BackgroundDisplay::AddDrawItems(const engine::DrawView& view, std::vector<engine::DrawItem>& items) const {
  if (!texture_ || texture_ == emptyTexture) return;
  const float width = view.screenWidth * scale(), height = view.screenHeight * scale();
  engine::DrawItem item;
  item.texture = texture_.get();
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
