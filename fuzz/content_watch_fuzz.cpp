// A content file changed while the game plays, as the hot reload's watch sees it: the first
// byte picks which file of the built-in slice (game.json, a scene, a picture, the timeline) the
// rest of the input replaces, the second the frame at which it is written. The watch reads the
// folder again once the change settles and takes in what it may (an open scene rebuilt in place
// with its state kept, a picture given its new pixels), or reports the faults; the game plays on
// through saves, loads and the slice's own walk whatever the change was, and its recording,
// the reload's mark and all, reads back as a timeline.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "play/built_in_slice.h"
#include "play/play.h"
#include "play/recording.h"
#include "play/timeline.h"
#include "play_once.h"

namespace {

const char* const kFiles[] = {"game.json",   "scenes/harbour.json", "scenes/cellar.json", "scenes/lighthouse.json",
                              "images/bell.png", "images/parrot.png", "timeline.txt"};

// The slice's walk from the harbour to the lighthouse and back, with a save and a load on the
// way and the pause menu's load list opened (it reads each slot's info).
constexpr std::string_view kWalk =
    "1 press Bell\n2 release\n10 press ExitDoor\n11 release\n20 host ad-complete\n30 save 1\n"
    "40 press Stairs\n41 release\n50 inspect Keeper\n60 press CellarHatch\n61 release\n80 press Parrot\n"
    "81 release\n90 press Logbook\n91 release\n100 save 2\n101 load 1\n102 pause\n103 choose next\n"
    "104 choose next\n105 choose click\n106 choose next\n107 choose click\n108 choose cancel\n109 choose cancel\n"
    "110 load 2\n115 press Parrot\n116 release\n";
constexpr int kFrames = 130;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  if (size < 2) return 0;
  const fs::path scratch = tide::fuzz::FreshScratch();
  const fs::path content = scratch / "content";
  for (const tide::play::EmbeddedFile& file : tide::play::BuiltInSlice())
    tide::fuzz::WriteFile(content / fs::path(file.path), std::string(file.bytes));
  const fs::path changed = content / kFiles[data[0] % std::size(kFiles)];
  const int at = 3 + data[1] % (kFrames - 10);
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

  tide::play::PlayOptions options;
  options.content = content.string();
  options.timeline = (scratch / "walk.txt").string();
  tide::fuzz::WriteFile(options.timeline, std::string(kWalk));
  options.frames = kFrames;
  options.quiet = true;
  options.traceFile = (scratch / "trace.txt").string();
  options.saveDir = (scratch / "saves").string();
  options.record = (scratch / "session.txt").string();
  options.watchContent = true;
  options.watchEvery = 1;
  options.beforeFrame = [&](int frame) {
    if (frame != at) return;
    // Emptied and written again: a size and a time the watch sees change, whatever the bytes.
    tide::fuzz::WriteFile(changed, "");
    tide::fuzz::WriteFile(changed, bytes);
  };
  if (tide::play::Play(options) != 0) std::abort();  // a change of content never ends the game

  std::ifstream in(options.record, std::ios::binary);
  const std::string recording(std::istreambuf_iterator<char>(in), {});
  std::vector<std::string> faults;
  if (!tide::play::ParseTimeline(recording, "session.txt", faults)) std::abort();
  if (const auto reload = tide::play::FirstReload(recording); reload && (reload->frame <= at || reload->frame > kFrames))
    std::abort();
  return 0;
}
