#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/vectors.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

// The full-screen image behind the scene that shows the active background. One per run, on an
// object kept across scene loads, made on first use. It draws behind every sprite, shaken by
// its shake and moved with the view when the view is panned by an off-centre projection.
class BackgroundDisplay : public engine::Component, public engine::DrawSource {
 public:
  static constexpr const char* kObjectName = "BackgroundDisplay";
  static BackgroundDisplay& Get(engine::World& world);

  // What shows when nothing else does.
  std::shared_ptr<engine::Texture> emptyTexture = std::make_shared<engine::Texture2D>();

  const std::shared_ptr<engine::Texture>& texture() const { return texture_; }
  // A missing texture is ignored.
  void Show(std::shared_ptr<engine::Texture> texture) {
    if (texture) texture_ = std::move(texture);
  }
  // Back to the empty texture, when `texture` is the one showing.
  void ClearIfShowing(const std::shared_ptr<engine::Texture>& texture) {
    if (texture && texture == texture_) texture_ = emptyTexture;
  }

  // Scales the image by 1 + i / 50 and moves it by a fresh random offset of up to 2i on each
  // axis; 0 returns it to rest.
  void SetShakeIntensity(float intensity);
  float shakeIntensity() const { return intensity_; }
  float scale() const { return 1 + intensity_ / 50; }
  engine::Vector2 offset() const { return offset_; }

  // The sorting layer it draws in: behind every sprite.
  static constexpr int kDrawLayer = -1000000;
  void AddDrawItems(const engine::DrawView& view, std::vector<engine::DrawItem>& items) const override;

 private:
  std::shared_ptr<engine::Texture> texture_ = emptyTexture;
  float intensity_ = 0;
  engine::Vector2 offset_{0, 0};
};

}  // namespace tide::framework
