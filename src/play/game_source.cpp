#include "play/game_source.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <map>

#include "engine/content/types.h"
#include "framework/content/game_content.h"
#include "play/built_in_slice.h"

namespace tide::play {

namespace {

constexpr const char* kTimelineFile = "timeline.txt";

// Hands on what the content reads, and keeps each file's bytes for the digest.
class DigestingSource : public framework::ContentSource {
 public:
  explicit DigestingSource(const framework::ContentSource& source) : source_(source) {}
  bool Read(const std::string& file, std::string& text, std::string& problem) const override {
    tried_.emplace(file, std::string());
    if (!source_.Read(file, text, problem)) return false;
    read_[file] = text;
    return true;
  }
  // FNV-1a over each file's name, size and bytes, in name order: the same files give the same
  // digest whether they come from a folder or from the bytes built in.
  std::string Digest() const {
    uint64_t hash = kStart;
    for (const auto& [name, bytes] : read_) {
      Add(hash, name);
      Add(hash, std::to_string(bytes.size()));
      Add(hash, bytes);
    }
    return fmt::format("fnv1a64:{:016x}", hash);
  }
  // Every file tried, each read one with the digest of its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files = tried_;
    for (const auto& [name, bytes] : read_) {
      uint64_t hash = kStart;
      Add(hash, bytes);
      files[name] = fmt::format("{}:{:016x}", bytes.size(), hash);
    }
    return files;
  }

 private:
  static constexpr uint64_t kStart = 14695981039346656037ull;
  static void Add(uint64_t& hash, std::string_view bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  }

  const framework::ContentSource& source_;
  mutable std::map<std::string, std::string> read_;
  mutable std::map<std::string, std::string> tried_;
};

}  // namespace

bool ReadGame(const std::string& folder, PlayableGame& game, std::vector<std::string>& faults,
              std::shared_ptr<const engine::Types> types) {
  std::unique_ptr<framework::ContentSource> source;
  if (!folder.empty()) {
    source = std::make_unique<framework::FolderSource>(folder);
  } else {
    std::map<std::string, std::string> files;
    for (const EmbeddedFile& file : BuiltInSlice()) files.emplace(file.path, file.bytes);
    source = std::make_unique<framework::MemorySource>(std::move(files));
  }
  game.timelineName = kTimelineFile;
  const DigestingSource digesting(*source);
  game.content = ReadContent(digesting, faults, std::move(types), &game.namesOnly);
  game.contentDigest = digesting.Digest();
  game.files = digesting.Files();
  // A folder may come without a timeline (one is given with --timeline); a timeline that is
  // there but cannot be read is a fault.
  std::string problem;
  game.hasTimeline = source->Read(kTimelineFile, game.timelineText, problem);
  if (!game.hasTimeline && problem.find("does not exist") == std::string::npos)
    faults.push_back(fmt::format("{}: {}", kTimelineFile, problem));
  if (!game.content) return false;
  game.firstScene = game.content->firstScene();
  return faults.empty();
}

std::string UnreadableGameLine(const std::string& folder) {
  if (folder.empty()) return "tidewater: the built-in content does not read";
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::path(folder) / "game.json", error))
    return fmt::format(
        "tidewater: {} holds no game.json, so it is not a content folder (tidewater content export DIR writes one "
        "to start from)",
        folder);
  return fmt::format("tidewater: the content in {} does not read", folder);
}

void InstallGame(const PlayableGame& game, engine::World& world) { game.content->Install(world); }

}  // namespace tide::play
