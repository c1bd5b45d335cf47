#pragma once

#include <functional>

namespace tide::framework {

// What the framework needs from the host that publishes the game: its music and sound-effect
// volumes (0 silent to 1 full), a way to hear when the host changes them, and the report that
// the player has started loading a saved game. The system installs an implementation with
// PersistentServices::hostServices(); without one the framework plays at full volume.
class HostServices {
 public:
  virtual ~HostServices() = default;

  virtual float MusicVolume() = 0;
  virtual void MusicVolume(float volume) = 0;
  virtual float SoundFxVolume() = 0;
  virtual void SoundFxVolume(float volume) = 0;
  // Replaces whatever handler the host had; it is called with the host's master volume.
  virtual void InstallVolumeHandler(std::function<void(float)> handler) = 0;
  // Called when the player picks a slot to load, before the load starts.
  virtual void ReportLoad() = 0;
};

}  // namespace tide::framework
