#pragma once

#include <string_view>

#include "engine/component.h"

namespace tide::framework {

// Fades its object's sprite in or out over game time by its colour's alpha.
class SpriteFader : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SpriteFader";
  template <class V>
  void Fields(V&) {}

  enum class FadeType { FadeIn, FadeOut };

  // Fades from `startAlpha` (below 0: the sprite's current alpha) to 1 (in) or 0 (out).
  void Fade(FadeType type, float time, float startAlpha = -1);
  // Stops a fade where it is.
  void EndFade() { isFading_ = false; }
  void SetAlpha(float alpha);
  float alpha() const;

  bool isFading() const { return isFading_; }
  FadeType fadeType() const { return fadeType_; }
  float fadeTime() const { return fadeTime_; }
  float fadeStartTime() const { return fadeStartTime_; }

 protected:
  void OnFrame() override;

 private:
  bool isFading_ = false;
  FadeType fadeType_ = FadeType::FadeOut;
  float fadeTime_ = 0;
  float fadeStartTime_ = 0;
  float startAlpha_ = 1;
};

}  // namespace tide::framework
