#pragma once

namespace tide::engine {

// Game time. The frame loop advances it once per frame with the caller's explicit time step;
// game time is that step scaled by timeScale, unscaled time is the step itself.
class Time {
 public:
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void timeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void fixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0f ? step : fixedDeltaTime_; }
  long frameCount() const { return frameCount_; }

  // Called by the frame loop at the start of a frame.
  void Advance(float step) {
    if (step < 0.0f) step = 0.0f;
    unscaledDeltaTime_ = step;
    deltaTime_ = step * timeScale_;
    unscaledTime_ += step;
    time_ += deltaTime_;
    ++frameCount_;
  }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  long frameCount_ = 0;
};

}  // namespace tide::engine
