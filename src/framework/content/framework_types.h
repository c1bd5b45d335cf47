#pragma once

namespace tide::engine {
class Types;
}

namespace tide::framework {

// The framework's types: its scene components, its action steps, action-list assets, and the
// constant ID that content refers to objects by.
void RegisterFrameworkTypes(engine::Types& types);

}  // namespace tide::framework
