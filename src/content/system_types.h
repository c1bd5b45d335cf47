#pragma once

namespace tide::engine {
class Types;
}

namespace tide {

// The system's own types (action steps, scenes, motion, presentation, interface, publisher).
void RegisterSystemTypes(engine::Types& types);
// Its parts, in the order RegisterSystemTypes makes them: each in a source of its own.
void RegisterActionTypes(engine::Types& types);                    // content/register_actions.cpp
void RegisterSceneAndMotionTypes(engine::Types& types);            // content/register_scenes_and_motion.cpp
void RegisterPresentationAndInterfaceTypes(engine::Types& types);  // content/register_presentation_and_ui.cpp

// Every floor's types in one table, in floor order: engine, framework, system. A program makes
// its table with tide::BuildContentTypes (content/content.h), which calls this.
void RegisterAllTypes(engine::Types& types);

}  // namespace tide
