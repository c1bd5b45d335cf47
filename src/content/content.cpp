/*
 * Carries a content folder between disk, memory and the checker. A type table is built once from
 * the registrations and then handed, shared and read-only, to the framework, which does the
 * checking and reading. Going the other way, files held in memory are written out one at a time
 * under a target folder, and the first failure stops the work with its reason.
 */
#include "content/content.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "content/system_types.h"

namespace tide {

std::shared_ptr<const engine::Types> BuildContentTypes(const RegisterGameTypes& game) {
  // The table can be changed only in here: it leaves as a pointer to const, so registrations must
  // be finished before anyone shares it.
  auto made = std::make_shared<engine::Types>();
  RegisterAllTypes(*made);
  if (game) game(*made);
  return made;
}

std::shared_ptr<const engine::Types> ContentTypes() {
  // A function-local static is initialised once, even with several threads calling, and later
  // calls share the same table.
  static const std::shared_ptr<const engine::Types> types = BuildContentTypes();
  return types;
}

std::vector<std::string> CheckContentFolder(const std::filesystem::path& folder,
                                            std::shared_ptr<const engine::Types> types) {
  return framework::CheckContent(folder, std::move(types));
}

std::shared_ptr<const framework::GameContent> ReadContent(const framework::ContentSource& source,
                                                          std::vector<std::string>& faults,
                                                          std::shared_ptr<const engine::Types> types,
                                                          std::shared_ptr<const framework::GameContent>* namesOnly) {
  return framework::GameContent::Read(source, std::move(types), faults, namesOnly);
}

bool WriteContentFolder(const framework::MemorySource& files, const std::filesystem::path& folder,
                        std::string& problem) {
  for (const auto& [name, text] : files.files()) {
    // Normalising first makes one look at the front enough: "a/../../b" becomes "../b" and is
    // refused, while "a/../b" becomes "b" and passes.
    const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
      problem = fmt::format("{}: is not inside the content folder", name);
      return false;
    }
    const std::filesystem::path path = folder / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
      problem = fmt::format("cannot make {}: {}", path.parent_path().string(), error.message());
      return false;
    }
    // Files written before a failure stay on disk.
    if (!WriteTextFile(path, text, problem)) return false;
  }
  return true;
}

bool WriteTextFile(const std::filesystem::path& path, std::string_view text, std::string& problem) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so the test below also sees a write that fails only at that point.
  out.close();
  if (!out) {
    problem = fmt::format("cannot write {}: {}", path.string(), std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace tide
