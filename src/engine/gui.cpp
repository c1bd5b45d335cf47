/*
 * Starts a Gui on a headless back-end, so Button has one from construction.
 */
#include "engine/gui.h"

#include "engine/headless_gui.h"

namespace tide::engine {

Gui::Gui() : backend_(std::make_unique<HeadlessGui>()) {}

Gui::~Gui() = default;

HeadlessGui* Gui::headless() { return dynamic_cast<HeadlessGui*>(backend_.get()); }

}  // namespace tide::engine
