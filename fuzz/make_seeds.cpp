// Writes the seed corpora of the fuzz targets, each from what the system itself writes: a slot
// file and its info file saved by the harbour (fresh and disturbed), each component's record,
// ID lists, and a preference file the store saved; the example content's files and the
// ferry's, the runner's timeline, the gamepad's walk and the runner's content files changed as
// the hot reload's watch sees them.
// Usage: make_fuzz_seeds <corpus folder>.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/preferences.h"
#include "framework/save/record_serialiser.h"
#include "framework/save/save_records.h"
#include "framework/save/save_slots.h"
#include "framework/save/save_system.h"
#include "framework/save/scene_store.h"
#include "framework/services/persistent_services.h"
#include "harbour.h"
#include "motion/remember_container.h"
#include "motion/remember_moveable.h"
#include "motion/remember_nav_mesh_2d.h"
#include "motion/remember_visibility.h"

namespace fs = std::filesystem;

namespace {

void Put(const fs::path& folder, const std::string& name, const std::string& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds <corpus folder>\n");
    return 2;
  }
  const fs::path corpus = argv[1];
  const fs::path scratch = corpus / "scratch";
  fs::remove_all(scratch);

  for (bool disturbed : {false, true}) {
    tide::fuzz::Harbour harbour;
    if (disturbed) harbour.Disturb();
    harbour.saves().saveFolder = scratch;
    if (!harbour.saves().SaveGame(1)) return 1;
    const std::string name = disturbed ? "disturbed" : "fresh";
    Put(corpus / "saved_game", name + ".json", Slurp(scratch / "save_1.json"));
    Put(corpus / "save_tool", name + ".json", Slurp(scratch / "save_1.json"));
    // The slot's info as the save and load lists save it: the view's picture and all.
    if (!tide::framework::SaveSlots::Get(harbour.world()).Save(2)) return 1;
    Put(corpus / "slot_info", name + ".slot", Slurp(scratch / "save_2.slot"));

    // Each component's record with the byte that picks it, and the local variables' records.
    const tide::framework::SaveDataComponent* components[] = {&harbour.crate(), &harbour.drawer(), &harbour.chest(),
                                                              &harbour.floor(), &harbour.ghost()};
    for (std::size_t i = 0; i < std::size(components); ++i)
      Put(corpus / "record", name + "-" + std::to_string(i),
          std::string(1, static_cast<char>(i)) +
              const_cast<tide::framework::SaveDataComponent*>(components[i])->SaveData());
    auto& store = tide::framework::PersistentServices::Get(harbour.world()).sceneStore();
    store.SaveScene(*harbour.world().activeScene());
    int n = 0;
    if (const auto* locals = store.FindLocals("Harbour"))
      for (const std::string& local : *locals)
        Put(corpus / "record", name + "-local-" + std::to_string(n++), "\5" + local);
  }

  const std::vector<std::vector<int>> lists = {{}, {0}, {1, 7, 12}, {-2147483647 - 1, 2147483647}};
  for (std::size_t i = 0; i < lists.size(); ++i)
    Put(corpus / "id_list", std::to_string(i), tide::framework::WriteIdList(lists[i]));

  {
    tide::engine::Log log;
    const fs::path file = scratch / "preferences.json";
    tide::engine::PreferenceStore store(log, file);
    store.SetText("orv.editor.cheatmode", "true");
    store.SetInteger("slot", 2);
    store.SetNumber("volume", 0.75f);
    store.SetText("name", "Jos\xc3\xa9 \"the keeper\"");
    Put(corpus / "preferences", "saved.json", Slurp(file));
    // Deeper than a preference nests: damaged, not written back through every level.
    Put(corpus / "preferences", "deep.json", "{\"a\": " + std::string(20000, '[') + std::string(20000, ']') + "}");
  }
  // The example content's files, each with the byte that picks it.
  const char* const contentFiles[] = {"game.json", "scenes/harbour.json", "scenes/cellar.json"};
  for (std::size_t i = 0; i < std::size(contentFiles); ++i)
    Put(corpus / "content", std::to_string(i),
        std::string(1, static_cast<char>(i)) + Slurp(fs::path(TIDE_EXAMPLE_CONTENT) / contentFiles[i]));

  // Long inputs the reader once failed on, each under 256 KB: a scene whose first key holds a
  // value 60,000 lists deep, and one with 20,000 keys of its own.
  Put(corpus / "content", "deep-scene",
      "\1{\"x\":" + std::string(60000, '[') + std::string(60000, ']') + ",\"objects\":[]}");
  std::string wide = "\1{\"objects\":[],\"x\":{";
  for (int i = 0; i < 20000; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  Put(corpus / "content", "wide-scene", wide + "}}");

  // The runner's own timeline.
  Put(corpus / "timeline", "default.txt", Slurp(fs::path(TIDE_RUNNER_CONTENT) / "timeline.txt"));
  // A long one, under 256 KB: a line a frame up to the last a timeline may name.
  std::string lines;
  for (int frame = 0; frame <= 1'000'000; frame += 80) lines += std::to_string(frame) + " move 10 20\n";
  Put(corpus / "timeline", "long.txt", lines);

  // The ferry's files, each with the byte that picks it: scenes set up in one line, an object
  // made from a template and one written over it.
  const char* const ferryFiles[] = {"game.json", "scenes/pier.json", "scenes/deck.json", "scenes/island.json"};
  for (std::size_t i = 0; i < std::size(ferryFiles); ++i)
    Put(corpus / "scene_setup", std::to_string(i),
        std::string(1, static_cast<char>(i)) + Slurp(fs::path(TIDE_FERRY_CONTENT) / ferryFiles[i]));

  // The timeline again, to be played; the gamepad's walk of the slice.
  Put(corpus / "session", "default.txt", Slurp(fs::path(TIDE_RUNNER_CONTENT) / "timeline.txt"));
  Put(corpus / "pad_script", "walk.txt", Slurp(TIDE_WALK_PAD));

  // The hot reload's changes: each file of the runner's content as the watch's target picks it
  // (its first byte), written at frame 45 (the lighthouse open beside the cellar) or 3 (the
  // harbour alone), with a line end more (a change, and content as sound as before).
  const char* const watched[] = {"game.json",        "scenes/harbour.json", "scenes/cellar.json", "scenes/lighthouse.json",
                                 "images/bell.png", "images/parrot.png",   "timeline.txt"};
  for (std::size_t i = 0; i < std::size(watched); ++i)
    for (const char frame : {'\x2a', '\0'})
      Put(corpus / "content_watch", std::to_string(i) + (frame ? "-lighthouse" : "-harbour"),
          std::string(1, static_cast<char>(i)) + frame + Slurp(fs::path(TIDE_RUNNER_CONTENT) / watched[i]) + "\n");

  fs::remove_all(scratch);
  return 0;
}
