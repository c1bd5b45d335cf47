#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "play/trace.h"

namespace tide::engine {
class World;
}

namespace tide::play {

// The host did not answer in time, or could not be driven at all: the run stops (the frame it
// stopped at is the trace's).
struct HostFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Plays the platform host's side when the timeline says: an ad is over, the host changes its
// volume, its answer to a review request or to an experiment. Each back-end's host answers
// in its own way; the trace shows what was delivered.
class HostDriver {
 public:
  virtual ~HostDriver() = default;
  // Before the first frame: the host waits for the timeline instead of its own clock.
  virtual void Start() {}
  virtual void AdComplete() = 0;
  virtual void Volume(float music, float soundFx) = 0;
  virtual void Review(bool relevant) = 0;
  virtual void Experiment(const std::string& id, const std::string& variant) = 0;
  // Whether the host has an interstitial of its own on screen (the window shows it while so).
  // The desktop's ad is the back-end's GUI button instead, so its host has none.
  virtual bool AdShowing() { return false; }
};

std::unique_ptr<HostDriver> MakeHostDriver(tide::engine::World& world, Trace& trace);

}  // namespace tide::play
