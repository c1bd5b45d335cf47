#pragma once

namespace tide::engine {

// Game time. The frame loop advances it once per frame with the caller's explicit time step;
// game time is that step scaled by timeScale, unscaled time is the step itself.
class Time {
 public:
  float frameTime() const { return frameTime_; }
  float realFrameTime() const { return realFrameTime_; }
  double time() const { return time_; }
  double realTime() const { return realTime_; }
  float timeScale() const { return timeScale_; }
  void timeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  float physicsStep() const { return physicsStep_; }
  void physicsStep(float step) { physicsStep_ = step > 0.0f ? step : physicsStep_; }
  long frameNumber() const { return frameNumber_; }
  // The time step of the update now running: the physics step inside a physics step, the
  // frame time otherwise.
  float updateStep() const { return inPhysicsStep_ ? physicsStep_ : frameTime_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }
  void inPhysicsStep(bool inside) { inPhysicsStep_ = inside; }

  // Called by the frame loop at the start of a frame.
  void Advance(float step) {
    if (step < 0.0f) step = 0.0f;
    realFrameTime_ = step;
    frameTime_ = step * timeScale_;
    realTime_ += step;
    time_ += frameTime_;
    ++frameNumber_;
  }

 private:
  float frameTime_ = 0.0f;
  float realFrameTime_ = 0.0f;
  double time_ = 0.0;
  double realTime_ = 0.0;
  float timeScale_ = 1.0f;
  float physicsStep_ = 0.02f;
  long frameNumber_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace tide::engine
