#pragma once

#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "scenes/orvana_host_services.h"
#include "scenes/scene_fixture.h"

namespace tide::testing {

// An open framework scene with one action list whose steps a test adds and then runs.
struct StepTest : SystemTest {
  engine::Scene* scene = nullptr;
  framework::ActionList* list = nullptr;

  StepTest() {
    InstallOrvanaHostServices(world);
    Register("Harbour", 1);
    scene = world.OpenScene("Harbour");
    world.Step(0.1f);
    world.log().enabled(true);  // the locator's start switched it off
    list = &scene->CreateObject("Steps").Add<framework::ActionList>();
  }

  template <class T>
  T& AddStep() {
    return list->AddStep<T>();
  }
  // Starts the list and runs frames until it ends (at most `frames`).
  void RunList(int frames = 10, float dt = 0.1f) {
    list->Interact();
    for (int i = 0; i < frames; ++i) {
      world.Step(dt);
      if (!list->IsRunning()) return;
    }
  }
};

}  // namespace tide::testing
