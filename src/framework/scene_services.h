#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/action_list.h"
#include "framework/constant_id.h"
#include "framework/player_input.h"
#include "framework/scene_service.h"

namespace tide::framework {

class QuickTimeEvents : public SceneService {};
class Navigation : public SceneService {};
class PlayerMovement : public SceneService {};
// The scene's front to the action-list runner.
class ActionListManager : public SceneService {};

// A character of the game: the player or anyone who speaks.
class Character : public engine::Component {
 public:
  float speechVolume = 1.0f;
};

class Player : public Character {};

// The scene's settings: its start-up cutscene, its player start and how it sets up cameras.
class SceneSettings : public SceneService {
 public:
  engine::Handle<ActionList> cutsceneOnStart;
  engine::Handle<Marker> defaultPlayerStart;
  bool overrideCameraPerspective = false;

  bool OverridesCameraPerspective() const { return overrideCameraPerspective; }
  // Starting the scene plays its start-up cutscene.
  void StartUp() override;
  void PlayStartCutscene();
};

// Speech and the dialogue audio of the scene.
class Dialogue : public SceneService {
 public:
  struct Speech {
    engine::Handle<Character> speaker;
    std::string text;
    bool hasAudio = false;
  };

  // A speech line plays at the host's sound-effect volume.
  void StartSpeech(Character& speaker, std::string text, bool hasAudio);
  void EndSpeech();
  const std::vector<Speech>& speeches() const { return speeches_; }
  // No dialogue audio counts as playing while the host's sound effects are silent.
  bool IsDialogueAudioPlaying() const;

 private:
  std::vector<Speech> speeches_;
};

// A camera the main camera can follow.
class GameCamera : public engine::Component {};

// The label the engine gives the scene's main camera object.
inline constexpr const char* kMainCameraLabel = "MainCamera";

// The camera the player sees through. It follows the active game camera and can cover a
// scene change with the last frame of the scene being left.
class MainCamera : public SceneService {
 public:
  engine::Handle<GameCamera> attachedCamera;

  void SetGameCamera(GameCamera* camera) { attachedCamera = engine::Handle<GameCamera>(camera); }
  GameCamera* activeCamera() const { return attachedCamera.get(); }

  // Captures the current frame; the next scene fades in over it.
  void CaptureOverlay();
  int overlayCaptures() const { return overlayCaptures_; }
  long overlayCapturedOnFrame() const { return overlayFrame_; }

 private:
  int overlayCaptures_ = 0;
  long overlayFrame_ = -1;
};

}  // namespace tide::framework
