#pragma once

namespace tide::engine {
class Types;
}

namespace tide::framework {

// The framework's types: its scene components, its action steps, action-list assets, and the
// constant ID that content refers to objects by.
void RegisterFrameworkTypes(engine::Types& types);
// Its parts, in the order RegisterFrameworkTypes makes them: each in a source of its own.
void RegisterServiceTypes(engine::Types& types);             // register_services.cpp
void RegisterScenePartTypes(engine::Types& types);            // register_scene_parts.cpp
void RegisterCameraStepAndAssetTypes(engine::Types& types);   // register_cameras_and_steps.cpp

}  // namespace tide::framework
