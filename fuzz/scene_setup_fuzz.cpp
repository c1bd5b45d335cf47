// A file of the ferry example, the content of one-line scene set-ups and templates: the first
// byte picks which (game.json, where the templates are, or one of its scenes) the rest
// replaces. The content is read and checked whole (a template named within itself, by its own
// children or deeper, is a fault, not a read without end); when it has no fault it is installed
// in a world and each of its scenes opened in turn, made and set up, and a few frames run.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/content/types.h"
#include "engine/file_reader.h"
#include "engine/world.h"
#include "framework/content/game_content.h"
#include "scenes/orvana_host_services.h"

namespace {

const char* const kFiles[] = {"game.json", "scenes/pier.json", "scenes/deck.json", "scenes/island.json"};

const std::map<std::string, std::string>& Ferry() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> out;
    for (const char* name : kFiles) {
      const auto read = tide::engine::ReadFileChecked(std::filesystem::path(TIDE_FERRY_CONTENT) / name);
      if (!read.read) std::abort();
      out[name] = read.text;
    }
    return out;
  }();
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tide;
  static const std::shared_ptr<const engine::Types> types = ContentTypes();
  if (size == 0) return 0;
  auto files = Ferry();
  files[kFiles[data[0] % std::size(kFiles)]] = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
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
  for (const framework::SceneEntry& scene : content->scenes())
    if (world.OpenScene(scene.name))
      for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
  return 0;
}
