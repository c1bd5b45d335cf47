// A scene of the size the game's scenes have, and the same arithmetic done over plain arrays.
// Shared by the reference-scene benchmark and the allocation test of its steady frame.
//
// At scale s: 1,000 s idle and 100 s moving moveables, 200 s interpolation helpers in use,
// 50 s visibility limiters over two cameras, 10 s lip syncs talking; and, once, four gamepads,
// a drag camera being dragged, a background shaking and an action list waiting.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/gamepad_input_manager.h"
#include "engine/input/pointer_input.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_runner.h"
#include "framework/camera/game_camera.h"
#include "framework/camera/main_camera.h"
#include "framework/input/player_input.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"
#include "framework/settings/references.h"
#include "framework/settings/settings.h"
#include "motion/lerp_utils.h"
#include "motion/moveable.h"
#include "presentation/auto_lip_sync.h"
#include "presentation/background_image.h"
#include "presentation/game_camera_2d_drag.h"
#include "presentation/limit_visibility.h"

namespace tide::bench {

// Both scenes advance by this step: ReferenceScene hands it to World::Step, while
// BareReferenceScene adds it to its own clock and scales its blends by it. A change here reaches
// both sides of the comparison.
inline constexpr float kFrameStep = 0.02f;
inline constexpr int kPads = 4;
// Samples of the talking clip: it loops, so the lip syncs never fall silent.
inline constexpr int kClipFrames = 22050;

// A helper in use: carried towards a target that flips whenever it is reached.
class FloatLerpUser : public engine::Component {
 public:
  LerpUtils::FloatLerp lerp;
  float value = 0;
  float target = 1;
  explicit FloatLerpUser(const engine::Time& time) : lerp(time) {}

 protected:
  void OnFrame() override {
    // The flip comes after Update, in the same frame that isRunning goes false, so the next frame
    // already starts a run the other way. The target alternates between 1 and 0, and the helper is
    // never left idle for long.
    value = lerp.Update(value, target, 1.0f);
    if (!lerp.isRunning) target = 1 - target;
  }
};
class VectorLerpUser : public engine::Component {
 public:
  LerpUtils::Vector3Lerp lerp;
  engine::Vector3 value{0};
  engine::Vector3 target{1, 2, 3};
  explicit VectorLerpUser(const engine::Time& time) : lerp(time, true) {}

 protected:
  void OnFrame() override {
    value = lerp.Update(value, target, 1.0f);
    // Subtracting from (1, 2, 3) swaps the target between that point and the origin.
    if (!lerp.isRunning) target = engine::Vector3(1, 2, 3) - target;
  }
};

// A step that waits far longer than any run of the benchmark.
class WaitingStep : public framework::ActionStep {
 public:
  float Run() override {
    // The first call marks the step as running and returns a wait of 1e9 seconds; a call while it
    // is running returns 0.
    if (isRunning) return 0;
    isRunning = true;
    return 1e9f;
  }
};

inline std::shared_ptr<engine::AudioClip> TalkingClip() {
  std::vector<float> samples(kClipFrames);
  // At 0.05 radians a sample, one cycle of the sine takes about 126 samples, so a window of 64
  // samples spans about half a cycle.
  for (int i = 0; i < kClipFrames; ++i)
    samples[static_cast<size_t>(i)] = 0.4f * std::sin(static_cast<float>(i) * 0.05f);
  return std::make_shared<engine::AudioClip>(std::move(samples), 1, 22050);
}

class ReferenceScene {
 public:
  // Builds the whole scene and then runs ten frames, so that a caller's first timed frame is
  // already a steady one. A change to the numbers or proportions here needs the same change in
  // BareReferenceScene, or the two no longer do the same work.
  explicit ReferenceScene(int scale) {
    auto settings = std::make_shared<framework::Settings>();
    settings->is2D = true;
    auto references = std::make_shared<framework::References>();
    references->slot(framework::ManagerKind::Settings) = settings;
    // The settings are in the world's resources before the services are first asked for, so a
    // lookup from there on finds is2D already set.
    world.resources().Add(framework::References::kResourceName, references);
    framework::PersistentServices::Get(world);

    auto& gameEngine = world.CreateObject("GameEngine");
    gameEngine.Add<framework::ServiceLocator>();
    input = &gameEngine.Add<framework::PlayerInput>();
    gameEngine.Add<engine::GamepadInputManager>();
    for (int i = 0; i < kPads; ++i) pads.push_back(std::make_unique<engine::VirtualGamepad>());

    auto& mainObject = world.CreateObject("MainCamera");
    mainObject.label(framework::kMainCameraLabel);
    auto& main = mainObject.Add<framework::MainCamera>();
    auto& dragObject = world.CreateObject("DragCamera");
    dragObject.Add<engine::Camera>().orthographic = true;
    drag = &dragObject.Add<GameCamera2DDrag>();
    auto& other = world.CreateObject("CloseUp").Add<framework::GameCamera>();
    // The drag camera is the active one; BareReferenceScene knows it as camera 1 and CloseUp as
    // camera 2.
    main.SetGameCamera(drag);

    for (int i = 0; i < 1000 * scale; ++i) world.CreateObject("Crate").Add<Moveable>();
    for (int i = 0; i < 100 * scale; ++i)
      world.CreateObject("Gull").Add<Moveable>().Move(engine::Vector3(10, 1, 2), framework::MoveMethod::Linear, true,
                                                      1e9f, framework::TransformType::Translate, false, nullptr, false);
    for (int i = 0; i < 100 * scale; ++i) {
      world.CreateObject("Fader").Add<FloatLerpUser>(world.time());
      world.CreateObject("Drifter").Add<VectorLerpUser>(world.time());
    }
    for (int i = 0; i < 50 * scale; ++i) {
      auto& sign = world.CreateObject("Sign");
      sign.Add<engine::SpriteRenderer>();
      auto& limit = sign.Add<LimitVisibility>();
      if (i % 10 == 0) {  // one in ten lights a glow beneath it too
        sign.CreateChild("Glow").Add<engine::SpriteRenderer>();
        limit.affectChildren = true;
      }
      // Even signs list the drag camera and odd ones CloseUp, with CloseUp added again for every
      // fifth. Sign 0 thus lists both cameras, sign 5 lists CloseUp twice and sign 1 lists it
      // once.
      limit.limitToCameras->push_back(i % 2 == 0 ? static_cast<framework::GameCamera*>(drag) : &other);
      if (i % 5 == 0) limit.limitToCameras->push_back(&other);
    }
    auto clip = TalkingClip();
    for (int i = 0; i < 10 * scale; ++i) {
      auto& head = world.CreateObject("Fisher");
      auto& jaw = head.CreateChild("Jaw");
      auto& audio = head.Add<engine::AudioSource>();
      audio.clip = clip;
      audio.loop = true;
      // The head is off while the lip sync is added, so jawBone is already set when the object
      // comes on again. Play follows once the head is on.
      head.SwitchOn(false);
      auto& sync = head.Add<AutoLipSync>();
      sync.jawBone = jaw;
      head.SwitchOn(true);
      audio.Play();
    }
    auto& backdrop = world.CreateObject("Backdrop").Add<BackgroundImage>();
    backdrop.backgroundTexture = std::make_shared<engine::Texture2D>();
    backdrop.TurnOn();
    backdrop.Shake(4, 1e9f);

    auto& list = world.CreateObject("Cutscene").Add<framework::ActionList>();
    list.AddStep<WaitingStep>();
    framework::PersistentServices::Get(world).runner().Run(list);

    // The pointer is put at its starting place before the press, so the movement in Frame counts
    // from there as a drag.
    world.pointer().MoveTo({pointerX, 200});
    world.pointer().Press();
    // First frames, lookups, buffers grown, the drag under way.
    for (int i = 0; i < 10; ++i) Frame();
  }

  // One frame, the pointer dragging back and forth.
  void Frame() {
    pointerX += pointerStep;
    // The step turns round one frame after passing a bound: from 100 the pointer climbs by 3 to
    // 601, then falls to 97 and climbs again. One step back is enough to be inside the bounds, so
    // the direction cannot flip twice in a row.
    if (pointerX > 600 || pointerX < 100) pointerStep = -pointerStep;
    world.pointer().MoveTo({pointerX, 200});
    world.Step(kFrameStep);
  }

  // Declared first and so destroyed last: the pads go before the world does. The input and drag
  // pointers below own nothing and point at components inside this world.
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::vector<std::unique_ptr<engine::VirtualGamepad>> pads;
  framework::PlayerInput* input = nullptr;
  GameCamera2DDrag* drag = nullptr;
  float pointerX = 100;
  float pointerStep = 3;
};

// The same arithmetic for the same objects over plain arrays, with the same SDL pump for the
// pads (it is timed beside a ReferenceScene, whose four gamepads are attached).
class BareReferenceScene {
 public:
  explicit BareReferenceScene(int scale)
      : idle(static_cast<size_t>(1000 * scale)),
        moving(static_cast<size_t>(100 * scale)),
        floats(static_cast<size_t>(100 * scale)),
        vectors(static_cast<size_t>(100 * scale)),
        limits(static_cast<size_t>(50 * scale)),
        syncs(static_cast<size_t>(10 * scale)),
        clip(TalkingClip()->samples()) {
    // Repeats the camera choice of ReferenceScene's signs. The second entry is filled in for each
    // limit, but cameraCount decides whether Frame reads it.
    for (size_t i = 0; i < limits.size(); ++i) {
      limits[i].cameras[0] = i % 2 == 0 ? 1 : 2;
      limits[i].cameraCount = i % 5 == 0 ? 2 : 1;
      limits[i].cameras[1] = 2;
      limits[i].withChild = i % 10 == 0;
    }
    for (int i = 0; i < 10; ++i) Frame();
  }

  void Frame() {
    now += kFrameStep;
    Pads();
    // The change times stay at zero, so this loop only compares. The count is public so that the
    // benchmark can read it, which keeps the comparisons from being optimised away.
    for (const Idle& m : idle)
      if (m.positionChangeTime > 0 || m.rotateChangeTime > 0 || m.scaleChangeTime > 0) ++running;
    for (Moving& m : moving) {
      if (now < m.startTime + m.changeTime) {
        const float t = (now - m.startTime) / m.changeTime;
        m.position = m.start + (m.end - m.start) * (t < 0 ? 0 : t);
      } else {
        m.position = m.end;
      }
    }
    for (FloatLerp& l : floats) {
      l.value = Step(l, l.value, l.target, false);
      if (!l.running) l.target = 1 - l.target;
    }
    for (VectorLerp& l : vectors) {
      l.value = Step(l, l.value, l.target, true);
      if (!l.running) l.target = engine::Vector3(1, 2, 3) - l.target;
    }
    for (Limit& l : limits) {
      bool listed = false;
      for (int c = 0; c < l.cameraCount; ++c) listed = listed || l.cameras[c] == activeCamera;
      l.rendererOn = listed;
      if (l.withChild) l.childOn = listed;
    }
    DragAxis(dragX, 3.0f / 100);
    DragAxis(dragY, 0);
    dragPosition = engine::Vector3(dragX.position, dragY.position, -10);
    for (Sync& s : syncs) {
      // Each frame moves on 0.02 * 22050 = 441 samples, and the mean is taken over the 64 samples
      // before that point: 377 to 440 on the first frame. The position itself is not wrapped, only
      // the index is, by the remainder below.
      const long end = static_cast<long>(s.position += kFrameStep * 22050);
      float sum = 0;
      for (int i = 0; i < 64; ++i) {
        const long frame = (end - 64 + i) % kClipFrames;
        sum += std::abs(frame >= 0 ? clip[static_cast<size_t>(frame)] : 0.0f);
      }
      float a = sum / 64;
      if (std::abs(a - s.volume) > 0.04f)
        s.volume = a;
      else
        a = s.volume;
      // The level is doubled and capped at 1 before the 0.3 factor, so volume stays within 0 to
      // 0.3: a level of 0.25 gives 0.15.
      s.volume = std::min(std::max(2 * a, 0.0f), 1.0f) * 0.3f;
      // Closes a fifth of the gap each frame (0.02 * 10): with volume held at 0.15, output goes 0,
      // 0.03, 0.054.
      s.output += (s.volume - s.output) * kFrameStep * 10;
      // Reset first, so that the offset taken from w does not add up from frame to frame.
      s.jaw = engine::QuaternionIdentity();
      s.jaw.w -= s.output;
    }
    shakeIntensity = 4;
    shakeOffset = {random.Range(-8, 8), random.Range(-8, 8)};
    if (!(now >= waitUntil)) ++waitingFrames;
  }

  long running = 0;
  long waitingFrames = 0;
  engine::Vector3 dragPosition{0};

 private:
  struct Idle {
    float positionChangeTime = 0, rotateChangeTime = 0, scaleChangeTime = 0;
  };
  struct Moving {
    float changeTime = 1e9f, startTime = 0;
    engine::Vector3 start{0}, end{10, 1, 2}, position{0};
  };
  // The caller owns value and target; the rest is the state of a run. runTarget is kept apart from
  // target so that Step can notice a target changed midway.
  template <class T>
  struct Lerp {
    T value{0}, target{1}, start{0}, runTarget{0};
    float percentage = 0, speed = 0;
    bool running = false;
  };
  using FloatLerp = Lerp<float>;
  using VectorLerp = Lerp<engine::Vector3>;
  static bool Same(float a, float b) { return a == b; }
  static bool Same(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    // This is the squared distance, so points closer than 1e-5 count as the same, without a square
    // root.
    return glm::dot(d, d) < 1e-10f;
  }
  // Carries current towards target and returns the new value, which the caller must store and pass
  // back next frame. On arrival it returns runTarget itself and clears running, the signal on
  // which Frame flips the target.
  template <class T>
  static T Step(Lerp<T>& l, T current, T target, bool linear) {
    if (Same(target, current)) {
      // Rounding can bring the blend onto the target before percentage reaches 1; the run is then
      // closed here.
      if (l.running) {
        l.running = false;
        return l.runTarget;
      }
      return current;
    }
    // A run starts afresh from the current value when none is under way, or when the target or
    // speed has changed.
    if (!l.running || !Same(l.runTarget, target) || l.speed != 1.0f) {
      l.percentage = 0;
      l.speed = 1.0f;
      l.start = current;
      l.runTarget = target;
      l.running = true;
    }
    float p = l.percentage;
    if (!(p > 1.0f)) {
      // Adds 0.02 * 1 * 0.5 = 0.01 a frame, so a run takes about a hundred frames.
      p += kFrameStep * l.speed * 0.5f;
      l.percentage = p > 1.0f ? 1.0f : p;
    }
    if (p >= 1.0f) {
      l.running = false;
      return l.runTarget;
    }
    // The eased curve starts fast and slows towards the end: at p = 0.5 it gives 0.75, where the
    // linear one gives 0.5.
    const float t = linear ? p : 1.0f - (p - 1.0f) * (p - 1.0f);
    return l.start + (l.runTarget - l.start) * t;
  }
  struct Limit {
    int cameras[2] = {0, 0};
    int cameraCount = 1;
    bool rendererOn = false;
    bool withChild = false, childOn = false;
  };
  struct Axis {
    float delta = 0, position = 0;
  };
  static void DragAxis(Axis& axis, float input) {
    const float target = input * 5;
    const float rate = target != 0 ? 5.0f : 5.0f;
    // The cap of 1 keeps delta from overshooting. At 5 * 0.02 a tenth of the gap closes each
    // frame: an input of 0.03 has a target of 0.15, and delta goes 0.015, then 0.0285.
    axis.delta += (target - axis.delta) * std::min(1.0f, rate * kFrameStep);
    axis.position += axis.delta / 100;
  }
  struct Sync {
    double position = 0;
    float volume = 0, output = 0;
    engine::Quaternion jaw = engine::QuaternionIdentity();
  };
  // The gamepads' share of a frame: SDL's pump, the joystick events taken, the devices counted.
  void Pads() {
    // The pump must come first, as SDL_PeepEvents only looks at what is already queued. The queue
    // belongs to the process, so events taken here are gone for the ReferenceScene timed
    // alongside.
    SDL_PumpEvents();
    SDL_Event batch[16];
    for (;;) {
      const int n = SDL_PeepEvents(batch, 16, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1);
      // A batch that is not full means the range is drained; an error returns a negative number
      // and ends the loop too. Exactly 16 events cost one more call, which finds none.
      if (n < 16) break;
    }
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) knownPads += SDL_JoystickGetDeviceInstanceID(index) >= 0 ? 1 : 0;
  }

  std::vector<Idle> idle;
  std::vector<Moving> moving;
  std::vector<FloatLerp> floats;
  std::vector<VectorLerp> vectors;
  std::vector<Limit> limits;
  std::vector<Sync> syncs;
  std::vector<float> clip;
  Axis dragX, dragY;
  int activeCamera = 1;
  float shakeIntensity = 0;
  engine::Vector2 shakeOffset{0, 0};
  engine::Random random;
  float now = 0;
  float waitUntil = 1e9f;
  long knownPads = 0;
};

}  // namespace tide::bench
