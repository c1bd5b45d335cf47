#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/resources.h"
#include "framework/settings/manager_asset.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

// How the player moves the player character. The numbers are stored with the game's data.
enum class MovementMethod { PointAndClick = 0, Direct = 1, FirstPerson = 2, Drag = 3, None = 4, StraightToCursor = 5 };

// Whether the player may switch between player characters. The numbers are stored with the
// game's data.
enum class PlayerSwitching { Allow = 0, DoNotAllow = 1 };

// How the framework sets its volumes: on each sound's source, or on mixer groups.
enum class VolumeControl { AudioSources, AudioMixerGroups };

// The settings manager: project-wide framework settings.
class Settings : public ManagerAsset {
 public:
  static constexpr std::string_view kTypeName = "Settings";
  template <class V>
  void Fields(V& v) {
    v("useAsyncLoading", useAsyncLoading);
    v("is2D", is2D);
    v("hotspotLayer", hotspotLayer);
    v("navMeshLayer", navMeshLayer);
    v("backgroundImageLayer", backgroundImageLayer);
    v("deactivatedLayer", deactivatedLayer);
    v("movementMethod", movementMethod, {"PointAndClick", "Direct", "FirstPerson", "Drag", "None", "StraightToCursor"});
    v("playerSwitching", playerSwitching, {"Allow", "DoNotAllow"});
    v("shareInventory", shareInventory);
    v("volumeControl", volumeControl, {"AudioSources", "AudioMixerGroups"});
    v("musicMixerParameter", musicMixerParameter);
    v("sfxMixerParameter", sfxMixerParameter);
    v("speechMixerParameter", speechMixerParameter);
  }

  Settings() : ManagerAsset(ManagerKind::Settings) {}

  bool useAsyncLoading = false;
  bool is2D = false;  // the game's cameras and characters work in 2D
  std::string hotspotLayer = "Default";
  std::string navMeshLayer = "NavMesh";
  std::string backgroundImageLayer = "BackgroundImage";
  std::string deactivatedLayer = "Ignore Raycast";

  MovementMethod movementMethod = MovementMethod::PointAndClick;

  PlayerSwitching playerSwitching = PlayerSwitching::DoNotAllow;
  bool shareInventory = false;  // with player switching: one inventory for every player

  VolumeControl volumeControl = VolumeControl::AudioSources;
  std::shared_ptr<engine::AudioMixer> mixer;
  std::string musicMixerParameter = "MusicVolume";
  std::string sfxMixerParameter = "SFXVolume";
  std::string speechMixerParameter = "SpeechVolume";
};

}  // namespace tide::framework
