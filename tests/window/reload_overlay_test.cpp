// A session of a content folder drawn off screen, its lighthouse file broken while it plays: the
// developer overlay opens on the faults, in their own colour, and the picture of the last frame
// shows them; with the file left alone it stays shut.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "play/built_in_slice.h"
#include "play/play.h"
#include "play_window/window_view.h"
#include "window/png_file.h"

namespace tide::play {
namespace {

// The pixels of the overlay's fault colour, (1, 0.45, 0.4), where a glyph covers them whole.
int FaultPixels(const window::Picture& picture) {
  int count = 0;
  for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4)
    if (picture.pixels[i] == 255 && picture.pixels[i + 1] == 115 && picture.pixels[i + 2] == 102) ++count;
  return count;
}

TEST(ReloadOverlay, AFileBrokenWhileTheGamePlaysOpensTheOverlayOnItsFaults) {
  for (const bool broken : {true, false}) {
    SCOPED_TRACE(broken ? "broken" : "left alone");
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("tide_reload_overlay_" + std::to_string(::getpid()) + (broken ? "_b" : "_a"));
    const std::filesystem::path content = root / "content";
    for (const EmbeddedFile& file : BuiltInSlice()) {
      const auto path = content / std::filesystem::path(file.path);
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary) << file.bytes;
    }
    std::ofstream(root / "timeline.txt")
        << "10 press ExitDoor\n11 release\n20 host ad-complete\n40 press Stairs\n41 release\n60 press CellarHatch\n"
           "61 release\n";
    PlayOptions options;
    options.content = content.string();
    options.timeline = (root / "timeline.txt").string();
    options.saveDir = (root / "saves").string();
    options.traceFile = (root / "trace.txt").string();
    options.quiet = true;
    options.frames = 130;
    options.screenshot = (root / "last.png").string();
    options.watchContent = true;
    options.watchEvery = 10;
    options.beforeFrame = [&](int frame) {
      if (broken && frame == 81) std::ofstream(content / "scenes/lighthouse.json") << "{\"objects\": 3}";
    };
    ASSERT_EQ(Play(options, OpenWindowView), 0);
    window::Picture picture;
    std::string why;
    ASSERT_TRUE(window::ReadPng(root / "last.png", picture, &why)) << why;
    if (broken)
      EXPECT_GT(FaultPixels(picture), 20);
    else
      EXPECT_EQ(FaultPixels(picture), 0);
    std::filesystem::remove_all(root);
  }
}

}  // namespace
}  // namespace tide::play
