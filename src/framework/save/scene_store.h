#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "framework/save/moveable_data.h"
#include "framework/save/state_recorder.h"

namespace tide::engine {
class Scene;
class SceneObject;
}  // namespace tide::engine

namespace tide::framework {

// One kept record: the ID it is filed under and its text, a view into its scene's records.
struct KeptRecord {
  int id = 0;
  std::string_view data;
};

// A scene's records, their texts one after another in one string, so that storing or restoring
// a scene allocates once for all of them rather than once a record.
class SceneRecords {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = KeptRecord;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = KeptRecord;
    iterator() = default;
    iterator(const SceneRecords* records, std::size_t at) : records_(records), at_(at) {}
    KeptRecord operator*() const { return (*records_)[at_]; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator was = *this;
      ++at_;
      return was;
    }
    bool operator==(const iterator& other) const = default;

   private:
    const SceneRecords* records_ = nullptr;
    std::size_t at_ = 0;
  };

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  KeptRecord operator[](std::size_t i) const {
    const Entry& e = entries_[i];
    return KeptRecord{e.id, std::string_view(text_).substr(e.begin, e.end - e.begin)};
  }
  // Checked, like a vector's.
  KeptRecord at(std::size_t i) const { return (*this)[CheckedIndex(i)]; }
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, entries_.size()); }

  // Empties the records, keeping the room they took for the next ones.
  void clear() {
    text_.clear();
    entries_.clear();
  }
  void reserve(std::size_t records, std::size_t bytes) {
    entries_.reserve(records);
    text_.reserve(bytes);
  }
  void Add(int id, std::string_view data) {
    DropOpened();
    const std::size_t begin = text_.size();
    text_.append(data);
    entries_.push_back(Entry{id, begin, text_.size()});
  }
  // Adds a record whose text `write` appends to the string it is given.
  template <class Write>
  void AddWritten(int id, Write&& write) {
    DropOpened();
    const std::size_t begin = text_.size();
    write(text_);
    entries_.push_back(Entry{id, begin, text_.size()});
  }
  // A text written in place, for a reader that unescapes a record as it reads it: `room`
  // bytes are made ready after the records' texts and their start returned. The text becomes a
  // record with AddOpened or is dropped with DropOpened (or by opening another).
  char* Open(std::size_t room) {
    const std::size_t begin = RecordsEnd();
    text_.resize(begin + room);
    return text_.data() + begin;
  }
  void AddOpened(int id, std::size_t length) {
    const std::size_t begin = RecordsEnd();
    text_.resize(begin + length);
    entries_.push_back(Entry{id, begin, begin + length});
  }
  void DropOpened() { text_.resize(RecordsEnd()); }
  // The bytes all the records' texts take.
  std::size_t bytes() const { return text_.size(); }
  // Gives back room far beyond what the records take (a text reserved for a whole saved game
  // that held more than this scene, or a list reserved for more records than came).
  void Trim() {
    if (text_.capacity() > 2 * text_.size() + 256) text_.shrink_to_fit();
    if (entries_.capacity() > 2 * entries_.size() + 16) entries_.shrink_to_fit();
  }

 private:
  struct Entry {
    int id;
    std::size_t begin, end;
  };
  std::size_t CheckedIndex(std::size_t i) const;
  // Where the records' texts end, and an opened text starts: they lie end to end.
  std::size_t RecordsEnd() const { return entries_.empty() ? 0 : entries_.back().end; }

  std::string text_;
  std::vector<Entry> entries_;
};

// Per-scene storage: the scene changer stores the records of a scene it leaves with
// save-current-scene and restores them when that scene opens again; saved games store and
// restore every scene kept here. The scene's local variables are kept beside its records and
// restored after them, so a record's LoadData sees the variables as they were before the restore.
class SceneStore : public engine::Component {
 public:
  using Record = KeptRecord;

  // Replaces whatever was kept for that scene.
  void SaveScene(const engine::Scene& scene);
  // Hands the kept records to the scene's recorders with the same IDs, then puts back the local
  // variables; false when nothing was kept. `checked`, when it holds an entry for every kept
  // record, gives each record's fields as a saved game's check read them, in the records' order.
  bool RestoreScene(const engine::Scene& scene, std::span<const MoveableData> checked = {});
  // The records kept for the scene with this name, or nullptr.
  const SceneRecords* Find(const std::string& sceneName) const;
  // The local variables kept for the scene, one record string a variable, or nullptr.
  const std::vector<std::string>* FindLocals(const std::string& sceneName) const;
  // Forgets everything kept; the records' lists go to `room` when given, emptied, so that a
  // reader can fill them again.
  void Clear(std::vector<SceneRecords>* room = nullptr) {
    if (room)
      for (auto& [name, records] : scenes_) {
        records.clear();
        room->push_back(std::move(records));
      }
    scenes_.clear();
    locals_.clear();
    ++changes_;
  }
  // Keeps these records for the scene, replacing what was kept (a saved game being loaded).
  void Put(std::string sceneName, SceneRecords records, std::vector<std::string> locals = {}) {
    locals_.insert_or_assign(sceneName, std::move(locals));
    scenes_.insert_or_assign(std::move(sceneName), std::move(records));
    ++changes_;
  }
  // Forgets what was kept for the scene with this name.
  void Forget(std::string_view sceneName) {
    if (auto it = scenes_.find(sceneName); it != scenes_.end()) scenes_.erase(it);
    if (auto it = locals_.find(sceneName); it != locals_.end()) locals_.erase(it);
    ++changes_;
  }
  // Counts every change to what is kept, so that a caller can tell the records it put are still
  // the ones kept.
  std::uint64_t changes() const { return changes_; }
  const std::map<std::string, SceneRecords, std::less<>>& scenes() const { return scenes_; }

 private:
  std::map<std::string, SceneRecords, std::less<>> scenes_;
  std::map<std::string, std::vector<std::string>, std::less<>> locals_;
  // Reused between saves and restores, so that a steady round of them allocates little; a
  // restore started from inside another (a record that opens a scene) uses lists of its own.
  SceneRecords spare_;
  std::vector<StateRecorder*> recorders_;
  std::vector<engine::SceneObject*> objects_;  // the object of each of `recorders_`
  std::vector<std::pair<int, std::size_t>> byId_;
  bool busy_ = false;
  std::uint64_t changes_ = 0;
};

// Every recorder of a scene, inactive objects included, depth first in root order.
std::vector<StateRecorder*> FindRecorders(const engine::Scene& scene);
// The same, into `out` (emptied first), and into `objects`, when given, the object of each.
void FindRecorders(const engine::Scene& scene, std::vector<StateRecorder*>& out,
                   std::vector<engine::SceneObject*>* objects = nullptr);

}  // namespace tide::framework
