#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/content/types.h"

namespace tide::testing {

inline std::filesystem::path ContentDataDir() { return std::filesystem::path(TIDE_TEST_DATA_DIR) / "content"; }

inline std::shared_ptr<const engine::Types> AllTypes() { return ContentTypes(); }

// The publisher settings every game's asset index holds, with the mixer they name.
inline engine::Json PublisherSettingsAssets() {
  return engine::Json::parse(R"([
    {"name": "Mixer", "type": "AudioMixer", "exposedParameters": ["GameMusicAttn", "GameSoundFxAttn"]},
    {"name": "OrvanaSettings", "type": "OrvanaSettings", "mixer": "Mixer"}])");
}

}  // namespace tide::testing
