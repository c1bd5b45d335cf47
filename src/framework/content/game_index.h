#pragma once

#include <string>
#include <vector>

namespace tide::framework {

// The records of game.json's index that are not types of their own: its scenes and its menus.

// One scene of the game's index.
struct SceneEntry {
  std::string name;
  int buildNumber = -1;
  std::string file;  // relative to the content folder: "scenes/harbour.json"

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("buildNumber", buildNumber);
    v("file", file);
  }
};

// A menu element's labels in one language, slot by slot.
struct MenuLabels {
  int language = 0;
  std::vector<std::string> slots;

  template <class V>
  void Fields(V& v) {
    v("language", language);
    v("slots", slots);
  }
};

struct MenuElementContent {
  std::string title;
  bool isVisible = true;
  bool isClickable = true;
  std::vector<MenuLabels> labels;

  template <class V>
  void Fields(V& v) {
    v("title", title);
    v("isVisible", isVisible);
    v("isClickable", isClickable);
    v("labels", labels);
  }
};

struct MenuContent {
  std::string title;
  bool isVisible = false;
  std::vector<MenuElementContent> elements;

  template <class V>
  void Fields(V& v) {
    v("title", title);
    v("isVisible", isVisible);
    v("elements", elements);
  }
};

}  // namespace tide::framework
