// What the content fuzz targets share: a content folder's files held in memory, one of them
// replaced by the input (its first byte picks which), read and checked whole; content read with
// no fault is installed in a world and its scenes opened, a few frames each.

#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/content/types.h"
#include "engine/file_reader.h"
#include "engine/world.h"
#include "framework/content/game_content.h"
#include "scenes/orvana_host_services.h"

namespace tide::fuzz {

// The folder's files, read once; a file that cannot be read ends the run.
inline std::map<std::string, std::string> ReadFolder(const std::filesystem::path& folder,
                                                     std::span<const char* const> names) {
  std::map<std::string, std::string> out;
  for (const char* name : names) {
    const auto read = engine::ReadFileChecked(folder / name);
    if (!read.read) std::abort();
    out[name] = read.text;
  }
  return out;
}

enum class Opens { FirstScene, EveryScene };

inline int PlayWithOneFileReplaced(std::map<std::string, std::string> files, std::span<const char* const> names,
                                   const uint8_t* data, size_t size, Opens opens) {
  static const std::shared_ptr<const engine::Types> types = ContentTypes();
  if (size == 0) return 0;
  files[names[data[0] % names.size()]] = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> faults;
  const auto content = framework::GameContent::Read(framework::MemorySource(std::move(files)), types, faults);
  if (!content) {
    if (faults.empty()) std::abort();  // refused without a reason
    return 0;
  }
  if (!faults.empty()) std::abort();  // read, yet with faults
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  InstallOrvanaHostServices(world);
  content->Install(world);
  auto open = [&world](const std::string& scene) {
    if (world.OpenScene(scene))
      for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
  };
  if (opens == Opens::FirstScene)
    open(content->firstScene());
  else
    for (const framework::SceneEntry& scene : content->scenes()) open(scene.name);
  return 0;
}

}  // namespace tide::fuzz
