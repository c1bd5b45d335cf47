#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace tide::engine {

class Faults;
class Types;

// What a game's content declares, by which the numbers and names its parts use are checked
// before anything runs: a step that names a scene, a variable, an item or a menu the game does
// not have would otherwise go wrong only when played.
struct DeclaredContent {
  std::set<int> sceneNumbers;
  std::set<std::string, std::less<>> sceneNames;
  std::set<int> globalVariables;
  std::set<int> inventoryItems;
  // Each menu's title, with its elements' titles.
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> menus;
  // The local variables of the scene being read; unknown (not checked) outside a scene.
  bool inScene = false;
  std::set<int> localVariables;
};

// One part of a document being checked (a component, an asset, a step of a list): where it is,
// what the content declares, and the list it belongs to. A type that can be checked says so
// beside its Fields:
//
//   void CheckContent(engine::ContentCheck& check) const;
//
// and the type table calls it once the part's fields are read without a fault.
class ContentCheck {
 public:
  ContentCheck(const Types& types, const DeclaredContent& declared, Faults& faults, std::string file,
               std::string pointer);

  const DeclaredContent& declared() const { return *declared_; }
  const std::string& pointer() const { return pointer_; }

  // A fault of one of this part's fields (a key, or a key path such as "endAction/skipTo").
  void Fault(std::string_view field, std::string_view message) const;
  // The same part one key or index further down.
  ContentCheck Within(std::string_view key) const;
  ContentCheck Within(size_t index) const;

  // The action list the next parts belong to: how many steps it has and its parameters' IDs.
  ContentCheck InList(size_t steps, std::vector<int> parameterIds) const;
  bool inList() const { return inList_; }
  size_t listSteps() const { return steps_; }

  // Runs the check of an item of a registered type (`item` points at its family's base).
  void Item(const void* item, const std::type_info& type) const;

  // The common checks, each a fault of `field` when what it names is not declared.
  void Parameter(std::string_view field, int id) const;  // -1 (or any negative) is none
  void SceneNumber(std::string_view field, int number) const;
  void SceneName(std::string_view field, std::string_view name) const;
  void GlobalVariable(std::string_view field, int id) const;
  void LocalVariable(std::string_view field, int id) const;
  void InventoryItem(std::string_view field, int id) const;
  void Menu(std::string_view field, std::string_view title) const;
  void MenuElement(std::string_view field, std::string_view menu, std::string_view element) const;
  // A step index an outcome goes on with.
  void StepIndex(std::string_view field, int index) const;

 private:
  const Types* types_;
  const DeclaredContent* declared_;
  Faults* faults_;
  std::string file_;
  std::string pointer_;
  bool inList_ = false;
  size_t steps_ = 0;
  std::vector<int> parameterIds_;
};

}  // namespace tide::engine
