#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

namespace tide::framework {

// Where content files come from: a folder, or texts kept in memory (the slice built into the
// library).
// Files are named as game.json names them, relative to the content's root.
class ContentSource {
 public:
  virtual ~ContentSource() = default;
  // The file's text; false with the reason in `problem` ("is not inside the content folder").
  virtual bool Read(const std::string& file, std::string& text, std::string& problem) const = 0;
};

// The largest content file read: a scene of about a million objects (the content benchmark's
// scene of 1,000,000 objects is 189 MB, and loads in time near linear in its objects).
inline constexpr std::size_t kContentFileLimit = std::size_t{256} << 20;

// A content folder on disk. A file must stay inside it: a name that is absolute or goes up
// ("..") is refused, and so is one that a link leads out of the folder; so is a file larger
// than the limit.
class FolderSource : public ContentSource {
 public:
  explicit FolderSource(std::filesystem::path root, std::size_t limit = kContentFileLimit)
      : root_(std::move(root)), limit_(limit) {}
  bool Read(const std::string& file, std::string& text, std::string& problem) const override;

 private:
  std::filesystem::path root_;
  std::size_t limit_;  // a file larger than this is refused
};

class MemorySource : public ContentSource {
 public:
  explicit MemorySource(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  bool Read(const std::string& file, std::string& text, std::string& problem) const override;
  const std::map<std::string, std::string>& files() const { return files_; }

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace tide::framework
