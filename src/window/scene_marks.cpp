#include "window/scene_marks.h"

#include <imgui.h>

#include <algorithm>

namespace tide::window {

void DrawSceneMarks(const SceneMarks& marks) {
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  if (marks.focus) {
    // A light ring on a dark one, so it shows on sky and on stone alike.
    const engine::Rect& r = *marks.focus;
    const ImVec2 from(r.x - 6, r.y - 6), to(r.x + r.width + 6, r.y + r.height + 6);
    draw->AddRect(from, to, IM_COL32(20, 24, 36, 220), 8, 0, 6);
    draw->AddRect(from, to, IM_COL32(255, 226, 120, 255), 8, 0, 3);
    if (!marks.focusLabel.empty()) {
      // Named as the pointer's label names what it is over: above the ring, or below it at the
      // top of the screen, and kept on the screen sideways.
      const char* text = marks.focusLabel.c_str();
      const ImVec2 extent = ImGui::CalcTextSize(text);
      const float screenW = ImGui::GetIO().DisplaySize.x;
      ImVec2 at(from.x, from.y - extent.y - 14);
      if (at.y < 8) at.y = to.y + 10;
      at.x = std::clamp(at.x, 8.0f, std::max(8.0f, screenW - extent.x - 8));
      draw->AddRectFilled(ImVec2(at.x - 8, at.y - 5), ImVec2(at.x + extent.x + 8, at.y + extent.y + 5),
                          IM_COL32(12, 16, 26, 210), 5);
      draw->AddText(at, IM_COL32(245, 245, 245, 255), text);
    }
  }
  if (marks.cursor) {
    // An arrow whose tip is the point the pad presses at.
    const ImVec2 tip(marks.cursor->x, marks.cursor->y);
    const ImVec2 a(tip.x, tip.y + 26), b(tip.x + 7, tip.y + 20), c(tip.x + 18, tip.y + 18);
    draw->AddTriangleFilled(tip, a, b, IM_COL32(255, 255, 255, 255));
    draw->AddTriangleFilled(tip, b, c, IM_COL32(255, 255, 255, 255));
    const ImVec2 outline[] = {tip, a, b, c};
    draw->AddPolyline(outline, 4, IM_COL32(10, 10, 16, 255), ImDrawFlags_Closed, 2);
  }
}

}  // namespace tide::window
