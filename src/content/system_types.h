#pragma once

namespace tide::engine {
class Types;
}

namespace tide {

// The system's own types (action steps, scenes, motion, presentation, interface, publisher).
void RegisterSystemTypes(engine::Types& types);

// Every floor's types in one table, in floor order: engine, framework, system.
void RegisterAllTypes(engine::Types& types);

}  // namespace tide
