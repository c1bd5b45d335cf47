#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/resources.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

// The eight kinds of manager asset the framework is configured by.
enum class ManagerKind { Actions, Scenes, Settings, Inventory, Variables, Speech, Cursors, Menus };
inline constexpr int kManagerKindCount = 8;

class ManagerAsset : public engine::Asset {
 public:
  explicit ManagerAsset(ManagerKind kind) : kind_(kind) {}
  ManagerKind kind() const { return kind_; }

 private:
  ManagerKind kind_;
};

// How the player moves the player character. The numbers are stored with the game's data.
enum class MovementMethod { PointAndClick = 0, Direct = 1, FirstPerson = 2, Drag = 3, None = 4, StraightToCursor = 5 };

// How the framework sets its volumes: on each sound's source, or on mixer groups.
enum class VolumeControl { AudioSources, AudioMixerGroups };

// The settings manager: project-wide framework settings.
class Settings : public ManagerAsset {
 public:
  Settings() : ManagerAsset(ManagerKind::Settings) {}

  bool useAsyncLoading = false;
  bool is2D = false;  // the game's cameras and characters work in 2D
  std::string hotspotLayer = "Default";
  std::string navMeshLayer = "NavMesh";
  std::string backgroundImageLayer = "BackgroundImage";
  std::string deactivatedLayer = "Ignore Raycast";

  MovementMethod movementMethod = MovementMethod::PointAndClick;

  VolumeControl volumeControl = VolumeControl::AudioSources;
  std::shared_ptr<engine::AudioMixer> mixer;
  std::string musicMixerParameter = "MusicVolume";
  std::string sfxMixerParameter = "SFXVolume";
  std::string speechMixerParameter = "SpeechVolume";
};

// The references asset through which the framework finds its managers: one slot per kind.
class References : public engine::Asset {
 public:
  static constexpr const char* kResourceName = "References";

  std::array<std::shared_ptr<ManagerAsset>, kManagerKindCount> slots;

  std::shared_ptr<ManagerAsset>& slot(ManagerKind kind) { return slots[static_cast<size_t>(kind)]; }
  const std::shared_ptr<ManagerAsset>& slot(ManagerKind kind) const { return slots[static_cast<size_t>(kind)]; }

  // The resource asset "References", or nothing when there is none.
  static std::shared_ptr<References> Find(engine::World& world);
};

}  // namespace tide::framework
