/*
 * Dresses the scenes it knows by name each time one loads. The listener hands the scene to
 * DressScene, which lays a backdrop and puts sprites on the objects it finds there; the keeper
 * also gets a voice, a moving jaw and a step that plays his line. Pictures come from the embedded
 * files and are shared through the world's resources. An object that a scene lacks is passed over.
 */
#include "window_art.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "embedded_content.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_file.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_step.h"
#include "framework/camera/main_camera.h"
#include "presentation/auto_lip_sync.h"

namespace tidewater {

namespace {

using tide::engine::Vector2;
using tide::engine::Vector3;

// Backdrops are drawn at 72 pixels a unit of the slice's orthographic cameras (10 units high).
constexpr float kViewHeight = 10;

// The world's resources serve as the cache, so a picture is decoded once per name. A missing or
// unreadable file gives nullptr and is not remembered, so the next call tries again.
std::shared_ptr<tide::engine::Texture> Picture(tide::engine::World& world, const std::string& name) {
  if (auto known = world.resources().Find<tide::engine::Texture>(name)) return known;
  const EmbeddedFile* file = FindEmbedded("images/" + name + ".png");
  if (!file) return nullptr;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file->bytes.data());
  auto texture = tide::engine::DecodePng(std::span(bytes, file->bytes.size()));
  if (!texture) return nullptr;
  texture->source = "images/" + name + ".png";
  world.resources().Add(name, texture);
  return texture;
}

// Takes a null object, so a FindObject result can be passed straight in, and returns nullptr only
// then. A missing picture still leaves a renderer, with no texture.
tide::engine::SpriteRenderer* Dress(tide::engine::SceneObject* object, const std::string& picture, Vector2 size,
                                    Vector2 offset, int order = 0) {
  if (!object) return nullptr;
  auto& sprite = object->Add<tide::engine::SpriteRenderer>();
  sprite.sprite = Picture(object->world(), picture);
  sprite.spriteSize = size;
  sprite.offset = offset;
  sprite.sortingOrder = order;
  return &sprite;
}

void Backdrop(tide::engine::Scene& scene, const std::string& picture, float width) {
  auto& object = scene.CreateObject("Backdrop");
  // The same height as the camera in LookThroughMainCamera, which centres the picture in its view.
  object.transform().localPosition = Vector3(0, 1, 0);
  Dress(&object, picture, {width, kViewHeight}, {0, 0})->sortingLayer = -10;
}

// Where a scene has only the framework's main camera object, it looks through it.
void LookThroughMainCamera(tide::engine::Scene& scene) {
  tide::engine::SceneObject* main = scene.FindObject("MainCamera");
  // A camera the scene set up itself is left as it is.
  if (!main || main->Find<tide::engine::Camera>()) return;
  main->transform().localPosition = Vector3(0, 1, -10);
  auto& camera = main->Add<tide::engine::Camera>();
  camera.orthographic = true;
  // The size is half the height seen: 5 for a view of 10 units.
  camera.orthographicSize = kViewHeight / 2;
}

// The keeper's answer speaks its line: a step of his answer that plays his voice.
struct PlayVoice : tide::framework::ActionStep {
  // A handle, so the step does nothing if the source is gone when the answer runs.
  tide::engine::Handle<tide::engine::AudioSource> voice;
  float Run() override {
    if (auto* source = voice.get()) source->Play();
    return 0;
  }
};

void Keeper(tide::engine::Scene& scene) {
  tide::engine::SceneObject* keeper = scene.FindObject("Keeper");
  if (!keeper) return;
  Dress(keeper, "keeper", {1.6f, 3}, {6, -1.5f}, 1);
  // The voice and its jaw are made switched off, so the lip sync has its settings when it starts.
  auto& voice = keeper->CreateChild("Voice");
  voice.SwitchOn(false);
  auto& jaw = voice.CreateChild("Jaw");
  // The x of 6 is that of the keeper's own sprite offset. The jaw is placed by its transform, with
  // no sprite offset, because the transform is what the lip sync is given to move.
  jaw.transform().localPosition = Vector3(6, -0.55f, 0);
  Dress(&jaw, "keeper_jaw", {1, 0.4f}, {0, 0}, 2);
  auto& audio = voice.Add<tide::engine::AudioSource>();
  // Without the recording the clip stays unset, but the jaw and its sync are still built.
  if (const EmbeddedFile* line = FindEmbedded("sounds/keeper_lamp.wav")) {
    std::string why;
    audio.clip =
        tide::engine::AudioClip::ParseWav(std::vector<unsigned char>(line->bytes.begin(), line->bytes.end()), why);
  }
  auto& sync = voice.Add<tide::AutoLipSync>();
  sync.jawBone = jaw;
  sync.coordinateToAffect = tide::AutoLipSync::Coordinate::Z;
  sync.isAdditive = false;
  sync.rotationFactor = 2;
  // Comes last, once the clip and every sync setting are in place.
  voice.SwitchOn(true);
  // A keeper without an action list keeps his voice and jaw but gets no step to start them.
  if (auto* answer = keeper->Find<tide::framework::ActionList>()) answer->AddStep<PlayVoice>().voice = audio;
}

void DressScene(tide::engine::Scene& scene) {
  const std::string& name = scene.name();
  if (name == "Harbour") {
    LookThroughMainCamera(scene);
    // 10 * 16 / 9 is about 17.8 units, or 1280 by 720 pixels at 72 a unit. The height is a float,
    // so the division keeps its fraction.
    Backdrop(scene, "harbour", kViewHeight * 16 / 9);
    Dress(scene.FindObject("ExitDoor"), "door", {1.6f, 2.6f}, {5.5f, -1.3f});
  } else if (name == "Cellar") {
    LookThroughMainCamera(scene);
    Backdrop(scene, "cellar", kViewHeight * 16 / 9);
    Dress(scene.FindObject("Stairs"), "stairs", {3, 3}, {-5, -1.8f});
  } else if (name == "Lighthouse") {
    // A wider picture: 10 * 640 / 144 is about 44.4 units, or 3200 pixels across. No camera is
    // added for this scene.
    Backdrop(scene, "lighthouse", kViewHeight * 640 / 144);
    Dress(scene.FindObject("CellarHatch"), "hatch", {2, 1}, {-7, -3});
    Dress(scene.FindObject("Parrot"), "parrot", {1.2f, 1.2f}, {3, 3});
    Dress(scene.FindObject("Crate"), "crate", {1.4f, 1.4f}, {-2, -3});
    Keeper(scene);
  }
}

}  // namespace

tide::engine::Subscription DressDefaultSlice(tide::engine::World& world) {
  // The open mode is ignored: a scene is dressed the same however it was opened.
  return world.AddSceneLoadedListener(
      [](tide::engine::Scene& scene, tide::engine::SceneOpenMode) { DressScene(scene); });
}

}  // namespace tidewater
