#include "play/content_watch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/content/types.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "framework/content/game_content.h"
#include "framework/save/scene_store.h"
#include "framework/services/persistent_services.h"
#include "play/game_check.h"
#include "play/session.h"
#include "play/trace.h"

namespace tide::play {

namespace {

// The timeline's bytes, as game_source digests the content's files; "" when there is none.
std::string TimelineDigest(const PlayableGame& game) {
  if (!game.hasTimeline) return {};
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : game.timelineText) hash = (hash ^ c) * 1099511628211ull;
  return fmt::format("{}:{:016x}", game.timelineText.size(), hash);
}

// Each file the game read or tried to read, with its digest. A name the folder refused as not
// inside it (absolute, or going up) is left out: the watch looks only inside the folder.
std::map<std::string, std::string> FilesOf(const PlayableGame& game) {
  std::map<std::string, std::string> files;
  for (const auto& [name, digest] : game.files) {
    const std::filesystem::path path(name);
    bool inside = !path.empty() && path.is_relative() && !path.has_root_name() && !path.has_root_directory();
    for (const auto& part : path) inside = inside && part != "..";
    if (inside) files.emplace(name, digest);
  }
  files[game.timelineName] = TimelineDigest(game);
  return files;
}

}  // namespace

engine::Scene* RebuildKeepingState(engine::World& world, engine::Scene& scene) {
  framework::SceneStore& store = framework::PersistentServices::Get(world).sceneStore();
  const std::string name = scene.name();
  // A rebuild is no leave of the scene: what the store kept for it stays as it was.
  std::optional<std::pair<framework::SceneRecords, std::vector<std::string>>> before;
  if (const framework::SceneRecords* records = store.Find(name)) {
    const std::vector<std::string>* locals = store.FindLocals(name);
    before.emplace(*records, locals ? *locals : std::vector<std::string>());
  }
  const bool main = world.activeScene() == &scene;
  store.SaveScene(scene);
  engine::Scene* fresh = world.ReopenScene(scene);
  // The scene changer restores a main scene as it opens (it hears Replace); one beside the main
  // scene restores here.
  if (fresh && !main) store.RestoreScene(*fresh);
  if (before)
    store.Put(name, std::move(before->first), std::move(before->second));
  else
    store.Forget(name);
  return fresh;
}

ContentWatch::ContentWatch(engine::World& world, Trace& trace, std::filesystem::path folder, const PlayableGame& game,
                           std::shared_ptr<const engine::Types> types, int every)
    : world_(world),
      trace_(trace),
      folder_(std::move(folder)),
      types_(std::move(types)),
      every_(every < 1 ? 1 : every),
      running_(FilesOf(game)) {
  for (const auto& [file, digest] : running_) stamps_[file] = Look(file);
}

ContentWatch::Stamp ContentWatch::Look(const std::string& file) const {
  Stamp stamp;
  std::error_code error;
  const std::filesystem::path path = folder_ / file;
  stamp.time = std::filesystem::last_write_time(path, error);
  if (error) return Stamp{};
  stamp.size = std::filesystem::file_size(path, error);
  if (error) return Stamp{};
  stamp.exists = true;
  return stamp;
}

void ContentWatch::Poll(Session& session) {
  if (session.frame() % every_ != 0) return;
  // A change is read once the files have settled, at the first look that finds them as the last
  // one did: an editor that writes a file in several steps (emptied, then filled) is not caught
  // half way.
  if (FilesChanged()) {
    settling_ = true;
  } else if (settling_) {
    settling_ = false;
    Reload(session);
  }
}

bool ContentWatch::FilesChanged() {
  bool changed = false;
  for (auto& [file, stamp] : stamps_) {
    const Stamp now = Look(file);
    if (now == stamp) continue;
    stamp = now;
    changed = true;
  }
  return changed;
}

bool ContentWatch::RefreshPictures(const PlayableGame& fresh, const std::string& file, Report& report) {
  const std::vector<std::string> pictures = fresh.content->RefreshPictures(world_, file);
  for (const std::string& name : pictures) {
    const auto picture = world_.resources().Find<engine::Texture>(name);
    const std::string line = fmt::format("{} changed: the picture {} shows it ({}x{})", file, name,
                                         picture ? picture->width : 0, picture ? picture->height : 0);
    trace_.Add(Source::Content, line);
    report.lines.push_back(line);
  }
  if (pictures.empty()) return false;
  running_[file] = FilesOf(fresh).at(file);
  return true;
}

void ContentWatch::Reload(Session& session) {
  PlayableGame fresh;
  const std::vector<std::string> faults = CheckGame(folder_.string(), fresh, types_);
  const std::map<std::string, std::string> files = FilesOf(fresh);
  // Files named for the first time (a scene file the index now names, one that is missing) are
  // looked at from now on, so that the change that mends them is seen.
  for (const auto& [file, digest] : files)
    if (!stamps_.count(file)) stamps_[file] = Look(file);

  // What the content now reads that differs from the running game, in name order. A file it no
  // longer reads (another game.json names another, or a fault stopped the read before it) is no
  // change of its own.
  std::vector<std::string> differ;
  for (const auto& [file, digest] : files) {
    const auto was = running_.find(file);
    if ((was == running_.end() ? std::string() : was->second) != digest) differ.push_back(file);
  }

  // Touched, not changed, with nothing waiting from before either: nothing to say.
  if (faults.empty() && differ.empty() && !waiting_) return;
  waiting_ = !faults.empty();
  Report report;
  report.frame = session.frame();
  if (!faults.empty()) {
    report.faulty = true;
    std::string which;
    for (const std::string& file : differ) which += (which.empty() ? "" : ", ") + file;
    trace_.Add(Source::Content, fmt::format("{} changed, but the content has faults; the game plays on as it was",
                                            which.empty() ? std::string("the content") : which));
    for (const std::string& fault : faults) trace_.Add(Source::Content, "fault: " + fault);
    report.lines = faults;
  } else {
    const bool gameChanged = std::find(differ.begin(), differ.end(), framework::GameContent::kGameFile) != differ.end();
    std::vector<std::string> rebuilt;
    for (const std::string& file : differ) {
      const framework::SceneEntry* entry = nullptr;
      for (const framework::SceneEntry& scene : fresh.content->scenes())
        if (scene.file == file) entry = &scene;
      if (!entry && !gameChanged && RefreshPictures(fresh, file, report)) {
        rebuilt.push_back(file);
        continue;
      }
      if (!entry || gameChanged) {
        const std::string line =
            entry ? fmt::format("{} changed: it waits for {}, which a restart applies", file,
                                framework::GameContent::kGameFile)
                  : fmt::format("{} changed: a restart applies it", file);
        trace_.Add(Source::Content, line);
        report.lines.push_back(line);
        waiting_ = true;
        continue;
      }
      // Every scene of the index that this file makes.
      for (const framework::SceneEntry& scene : fresh.content->scenes()) {
        if (scene.file != file) continue;
        fresh.content->RegisterScene(world_, scene.name);
        std::string line;
        if (engine::Scene* open = world_.FindScene(scene.name)) {
          line = RebuildKeepingState(world_, *open)
                     ? fmt::format("{} changed: {} is rebuilt in place, its state kept", file, scene.name)
                     : fmt::format("{} changed: {} could not be rebuilt; it plays on as it was", file, scene.name);
        } else {
          line = fmt::format("{} changed: {} is built from it when it opens", file, scene.name);
        }
        trace_.Add(Source::Content, line);
        report.lines.push_back(line);
      }
      running_[file] = files.at(file);
      rebuilt.push_back(file);
    }
    if (!rebuilt.empty()) session.ContentReloaded(rebuilt, fresh.contentDigest);
    if (differ.empty()) trace_.Add(Source::Content, "the content is as the game plays it again");
  }
  report_ = std::move(report);
  ++reports_;
}

}  // namespace tide::play
