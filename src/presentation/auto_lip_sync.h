#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/quaternion.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "framework/characters/character.h"

namespace tide {

// Opens and closes a jaw bone in time with whatever the object's audio source plays: the mean
// level of the latest output block, smoothed, offsets one component of the jaw's rotation.
class AutoLipSync : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "AutoLipSync";
  template <class V>
  void Fields(V& v) {
    v("jawBone", jawBone);
    v("coordinateToAffect", coordinateToAffect, {"W", "X", "Y", "Z"});
    v("rotationFactor", rotationFactor);
    v("isAdditive", isAdditive);
  }

  enum class Coordinate { W = 0, X = 1, Y = 2, Z = 3 };

  engine::Handle<engine::SceneObject> jawBone;
  Coordinate coordinateToAffect = Coordinate::W;
  float rotationFactor = 10;
  bool isAdditive = true;

  float volume = 0;
  // Fixed, not settings: the smallest change of level taken up, and the samples read a frame.
  static constexpr float bin = 0.04f;
  static constexpr int width = 64;
  float output = 0;
  std::vector<float> array;
  engine::Quaternion jawRotation = engine::QuaternionIdentity();

  // The lip-sync step; the frame loop runs it after all frame updates.
  void LipSync();

 protected:
  void OnCreated() override;
  void OnLateFrame() override { LipSync(); }

 private:
  float SpeechVolume() const;

  engine::Handle<engine::AudioSource> _audio;
  engine::Quaternion originalRotation = engine::QuaternionIdentity();
  engine::Handle<framework::Character> _character;
};

}  // namespace tide
