// The slice built into the library is sound by the library's own check, once written out as a
// content folder: every type it names is in the one table, whoever reads it.

#include "play/built_in_slice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/content.h"
#include "framework/content/game_content.h"
#include "play/game_source.h"

namespace tide::play {
namespace {

namespace fs = std::filesystem;

struct BuiltInSliceTest : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("tide_slice_" + std::to_string(::getpid()));
  ~BuiltInSliceTest() override { fs::remove_all(folder); }
};

TEST_F(BuiltInSliceTest, WrittenOutItIsSoundByTheLibrarysCheck) {
  std::map<std::string, std::string> files;
  for (const EmbeddedFile& file : BuiltInSlice()) files.emplace(file.path, file.bytes);
  ASSERT_TRUE(files.contains("game.json"));
  std::string problem;
  ASSERT_TRUE(WriteContentFolder(framework::MemorySource(files), folder, problem)) << problem;

  EXPECT_EQ(CheckContentFolder(folder), std::vector<std::string>{});
  // And the session's reader, from the folder and from the bytes built in, agrees.
  for (const std::string& from : {folder.string(), std::string()}) {
    PlayableGame game;
    std::vector<std::string> faults;
    EXPECT_TRUE(ReadGame(from, game, faults)) << (from.empty() ? "built in" : from);
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_EQ(game.firstScene, "Harbour");
  }
}

}  // namespace
}  // namespace tide::play
