/*
 * Builds an ImGui panel over a running world, reading the world afresh each time it is drawn.
 * Frame times collect in a ring buffer between draws; Draw unrolls that buffer into a graph, then
 * goes through the content note, the scenes, the variables and the trace. Object trees are walked
 * recursively, and component fields pass through the type table into JSON to be printed. Draw also
 * records the window's rectangle, which later decides which pointer positions belong to the panel.
 */
#include "window/developer_overlay.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>

#include "engine/content/field_json.h"
#include "engine/content/types.h"
#include "engine/object_path.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/services/persistent_services.h"
#include "framework/variables/local_variables.h"
#include "framework/variables/variable_list.h"

namespace tide::window {

namespace {

// Unformatted, so a percent sign in a name or a trace line is printed as it stands and not read as
// a format.
void Text(const std::string& text) { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }

// An empty list returns before TreeNode and so gets no heading. TreeNode needs a TreePop only when
// it returns true, which is why a closed node can simply return.
void ShowVariables(const char* heading, const framework::VariableList& list) {
  if (list.vars.empty() || !ImGui::TreeNode(heading)) return;
  for (const auto& v : list.vars) {
    std::string value;
    switch (v.type) {
      case framework::VariableType::Float: value = fmt::format("{}", v.floatValue); break;
      case framework::VariableType::String: value = v.textValue; break;
      case framework::VariableType::Vector3:
        value = fmt::format("({}, {}, {})", v.vector3Value.x, v.vector3Value.y, v.vector3Value.z);
        break;
      default: value = fmt::format("{}", v.intValue); break;
    }
    Text(fmt::format("{} ({}): {}", v.label, v.id, value));
  }
  ImGui::TreePop();
}

}  // namespace

// Writes into a ring: after slot 119 the next write goes to slot 0 and replaces the oldest time. A
// frame of 0.016 seconds is stored as 16 milliseconds. seen_ stops at 120, which is how Draw knows
// the ring is full.
void DeveloperOverlay::FrameTook(float seconds) {
  frameTimes_[next_] = seconds * 1000;
  next_ = (next_ + 1) % frameTimes_.size();
  if (seen_ < frameTimes_.size()) ++seen_;
}

void DeveloperOverlay::Draw() {
  // Cleared before the visibility test, so a panel that was hidden and is shown again covers
  // nothing until it has been drawn once more.
  drawn_ = false;
  if (!visible) return;
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(460, 560), ImGuiCond_FirstUseEver);
  const bool open = ImGui::Begin("Developer (F1)");
  // Where it is, collapsed or not, for the pointer it takes.
  const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  area_ = engine::Rect{at.x, at.y, size.x, size.y};
  drawn_ = true;
  // ImGui wants an End for every Begin, even when Begin returns false for a collapsed window.
  if (!open) {
    ImGui::End();
    return;
  }
  // The frames measured so far only, oldest first, on a scale that fits them.
  std::array<float, 120> ordered{};
  // Until the ring is full the oldest time is in slot 0; after that it is in the slot to be
  // overwritten next. With a full ring and next_ at 5, the loop reads slots 5 to 119, then 0 to 4.
  const size_t first = seen_ < frameTimes_.size() ? 0 : next_;
  // Starting at 1 keeps the top of the graph at 1.2 ms or more, so very short frames do not fill
  // its height.
  float mean = 0, most = 1;
  for (size_t i = 0; i < seen_; ++i) {
    ordered[i] = frameTimes_[(first + i) % frameTimes_.size()];
    mean += ordered[i];
    most = std::max(most, ordered[i]);
  }
  if (seen_ > 0) mean /= static_cast<float>(seen_);
  Text(fmt::format("frame {}  {:.2f} ms of work (mean of {}, most {:.2f})", world_.time().frameNumber(), mean, seen_,
                   most));
  // The width given outright: this GUI version does not stretch a plot to a negative width.
  ImGui::PlotLines("##frames", ordered.data(), static_cast<int>(std::max<size_t>(seen_, 1)), 0, nullptr, 0,
                   most * 1.2f, ImVec2(ImGui::GetContentRegionAvail().x, 40));

  DrawContentNote();
  if (ImGui::CollapsingHeader("Scenes", ImGuiTreeNodeFlags_DefaultOpen)) {
    auto showScene = [this](engine::Scene& scene, bool active) {
      // ImGui hides what follows ## but counts it in the node's ID, so two scenes with the same
      // name and build index still open separately.
      const std::string heading = fmt::format("{} (build {}){}##{}", scene.name(), scene.buildIndex(),
                                              active ? " active" : "", static_cast<const void*>(&scene));
      if (!ImGui::TreeNode(heading.c_str())) return;
      for (const auto& root : scene.roots())
        if (!root->destroyPending()) DrawObject(*root);
      ImGui::TreePop();
    };
    for (const auto& scene : world_.scenes()) showScene(*scene, scene.get() == world_.activeScene());
    showScene(world_.persistentScene(), false);
  }
  if (ImGui::CollapsingHeader("Variables")) DrawVariables();
  if (traceLines && ImGui::CollapsingHeader("Trace", ImGuiTreeNodeFlags_DefaultOpen)) {
    ImGui::BeginChild("##trace", ImVec2(0, 160), true);
    // Long lines wrap inside the panel rather than run off its edge.
    ImGui::PushTextWrapPos(0.0f);
    for (const std::string& line : traceLines()) Text(line);
    ImGui::PopTextWrapPos();
    // Run on every draw, this keeps the newest line at the bottom of the panel.
    ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
  }
  ImGui::End();
}

// Calls itself for each child inside the open node, so a closed object costs one heading and its
// subtree is not visited. Components and children waiting to be destroyed are left out.
void DeveloperOverlay::DrawObject(engine::SceneObject& object) {
  const std::string heading =
      fmt::format("{}{}##{}", object.name(), object.switchedOn() ? "" : " (off)", static_cast<const void*>(&object));
  if (!ImGui::TreeNode(heading.c_str())) return;
  const auto p = object.transform().localPosition;
  Text(fmt::format("layer {}  at ({}, {}, {})", object.layer, p.x, p.y, p.z));
  for (const auto& component : object.components()) {
    if (component->destroyPending()) continue;
    engine::Component& c = *component;
    // typeid is applied to a reference so that it gives the component's runtime class, not the
    // base class. When the table is unset or has no entry, the name comes from TypeName and the
    // node opens without fields.
    const engine::TypeInfo* type = types ? types->Of(typeid(c)) : nullptr;
    const std::string name = type ? type->name : c.TypeName();
    const std::string node = fmt::format("{}{}##{}", name, c.enabled() ? "" : " (off)", static_cast<const void*>(&c));
    if (!ImGui::TreeNode(node.c_str())) continue;
    if (type) {
      engine::WriteContext context{*types};
      // A field that refers to another object is printed as that object's path.
      context.referenceTo = [](engine::SceneObject& target, const std::string&) {
        return engine::Json(engine::ObjectPath(target));
      };
      engine::Json fields = engine::Json::object();
      engine::WriteFields(context, *type, static_cast<void*>(&c), fields, "", false);
      for (const auto& [key, value] : fields.items()) Text(fmt::format("{}: {}", key, value.dump()));
    }
    ImGui::TreePop();
  }
  for (const auto& child : object.children())
    if (!child->destroyPending()) DrawObject(*child);
  ImGui::TreePop();
}

void DeveloperOverlay::DrawVariables() {
  if (auto* services = framework::PersistentServices::Find(world_))
    ShowVariables("Global", services->globalVariables());
  for (auto* locals : world_.FindAllComponents<framework::LocalVariables>())
    ShowVariables(locals->sceneObject().scene() ? locals->sceneObject().scene()->name().c_str() : "Local", *locals);
}

void DeveloperOverlay::DrawContentNote() {
  if (!contentNote) return;
  // Asked once per draw, so the frame, the fault flag and the lines all come from the same note.
  const ContentNote note = contentNote();
  if (note.frame < 0 || !ImGui::CollapsingHeader("Content", ImGuiTreeNodeFlags_DefaultOpen)) return;
  ImGui::PushTextWrapPos(0.0f);
  if (note.faulty) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.45f, 0.4f, 1.0f));
    Text(fmt::format("frame {}: the content has faults; the game plays on as it was", note.frame));
  } else {
    Text(note.lines.empty() ? fmt::format("frame {}: the content is as the game plays it", note.frame)
                            : fmt::format("frame {}: the content changed", note.frame));
  }
  for (const std::string& line : note.lines) Text(line);
  if (note.faulty) ImGui::PopStyleColor();
  ImGui::PopTextWrapPos();
}

}  // namespace tide::window
