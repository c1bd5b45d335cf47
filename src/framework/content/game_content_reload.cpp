/*
 * Brings changed content into a world where the game is already installed. A scene gets a fresh
 * builder in the registry, and a picture gets new pixels inside the texture the world already
 * holds. Both paths find the world's existing assets by name instead of making new ones, so
 * objects that share an asset go on sharing it.
 */
#include <fmt/format.h>

#include <cstdint>
#include <span>

#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "engine/resources.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/content/game_content.h"

namespace tide::framework {

bool GameContent::RegisterScene(engine::World& world, std::string_view name) const {
  for (size_t i = 0; i < documents_.size(); ++i) {
    if (documents_[i].entry.name != name) continue;
    // The world's own assets, under the names the asset index gives them: the game installed
    // them, and a scene built now shares them with the scenes built before.
    auto assets = std::make_shared<std::map<std::string, std::shared_ptr<engine::Asset>, std::less<>>>();
    if (auto list = game_.find("assets"); list != game_.end() && list->is_array())
      for (const engine::Json& entry : *list)
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
          const std::string& asset = entry["name"].get_ref<const std::string&>();
          // A name the world has no asset for is left out of the map.
          if (auto found = world.resources().Find<engine::Asset>(asset)) assets->emplace(asset, std::move(found));
        }
    // The builder may run long after this call, so it holds the content alive along with the
    // document it reads; this needs a content object already owned by a shared_ptr.
    auto self = shared_from_this();
    world.sceneRegistry().Register(
        documents_[i].entry.name, documents_[i].entry.buildNumber,
        [self, i, assets](engine::Scene& scene) { self->BuildScene(scene, self->documents_[i], *assets); });
    return true;
  }
  return false;
}

std::vector<std::string> GameContent::RefreshPictures(engine::World& world, std::string_view file) const {
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : assetFiles_) {
    auto picture = world.resources().Find<engine::Texture>(name);
    // Several assets may be drawn from one file, so the loop goes on after a match.
    if (!picture || picture->source != file) continue;
    // Checked when this content was read.
    const auto decoded = engine::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!decoded) continue;
    picture->width = decoded->width;
    picture->height = decoded->height;
    picture->pixels = decoded->pixels;
    // Comes after size and pixels are all replaced, so that the texture is never announced half
    // changed.
    picture->PixelsChanged();
    changed.push_back(name);
  }
  return changed;
}

}  // namespace tide::framework
