#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/rect.h"

namespace tide::engine {
class SceneObject;
class Types;
class World;
}  // namespace tide::engine

namespace tide::window {

// The developer's view of the running game, shown and hidden with F1: frame time, the open
// scenes and their object trees with every component's fields (read from the content type
// table), the variables, and the last lines of the trace.
class DeveloperOverlay {
 public:
  explicit DeveloperOverlay(engine::World& world) : world_(world) {}

  bool visible = false;
  // Without a type table, components show by name only.
  const engine::Types* types = nullptr;
  // The trace's last lines, oldest first; none shown when unset.
  std::function<std::vector<std::string>()> traceLines;
  // What the last change to the game's content files came to while it played (a reload, or
  // the faults that kept it out), shown above the scenes; nothing when unset or `frame` is -1.
  struct ContentNote {
    int frame = -1;
    bool faulty = false;  // the content has faults: the game plays on as it was
    std::vector<std::string> lines;
  };
  std::function<ContentNote()> contentNote;

  // The wall-clock time of the frame just drawn, for the frame-time graph.
  void FrameTook(float seconds);
  // Draws with Dear ImGui; call inside the GUI's pass.
  void Draw();
  // Whether a screen point is on the overlay as it was last drawn (never while it is hidden).
  bool Covers(float x, float y) const { return visible && drawn_ && area_.Contains(x, y); }

 private:
  void DrawObject(engine::SceneObject& object);
  void DrawVariables();
  void DrawContentNote();

  engine::World& world_;
  std::array<float, 120> frameTimes_{};
  size_t next_ = 0;
  size_t seen_ = 0;  // frames measured, up to the graph's length
  engine::Rect area_;
  bool drawn_ = false;
};

}  // namespace tide::window
