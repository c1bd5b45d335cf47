#pragma once

#include <memory>
#include <string_view>

#include "engine/component.h"
#include "engine/render/texture.h"
#include "framework/camera/background_switch.h"

namespace tide {

// The pre-rendered backdrop of a 2.5D camera view. The framework's 2.5D camera turns it on when
// it becomes active and every other one off; on, it sits on the background layer and its
// texture fills the background display. It can shake, with an intensity that falls linearly.
class BackgroundImage : public engine::Component, public framework::BackgroundSwitch {
 public:
  static constexpr std::string_view kTypeName = "BackgroundImage";
  template <class V>
  void Fields(V& v) {
    v("backgroundTexture", backgroundTexture);
    v("shakeDuration", shakeDuration);
    v("startShakeIntensity", startShakeIntensity);
    v("shakeIntensity", shakeIntensity);
  }

  std::shared_ptr<engine::Texture> backgroundTexture;

  // Run-time state of the current shake, not saved.
  float shakeDuration = 0;
  float startTime = 0;
  float startShakeIntensity = 0;
  float shakeIntensity = 0;

  void TurnOn() override;
  void TurnOff() override;
  void SetBackgroundCameraFarClipPlane(float value);
  void Shake(float _shakeIntensity, float _duration);

  const std::shared_ptr<engine::Texture>& GetBackgroundTexture() const { return backgroundTexture; }
  // Neither changes what shows until the next TurnOn.
  void SetImage(std::shared_ptr<engine::Texture2D> _texture) { backgroundTexture = std::move(_texture); }
  void SetBackgroundTexture(std::shared_ptr<engine::Texture> _texture) { backgroundTexture = std::move(_texture); }

 protected:
  // A shake cut short (the background disabled, or gone with its scene) still ends at rest.
  void OnDisabled() override;

 private:
  // One step of the shake; false once it has come to rest.
  bool ShakeStep();

  bool shaking_ = false;  // a shake routine runs
};

}  // namespace tide
