/*
 * Switches the publisher's icon between two fixed sizes; the size in force before enabling is not
 * remembered.
 */
#include "ui/orvana_icon_controller.h"

#include "publisher/orvana.h"

namespace tide {

void OrvanaIconController::OnEnabled() { Orvana::SetIconSize(Orvana::IconSize::Large); }

void OrvanaIconController::OnDisabled() { Orvana::SetIconSize(Orvana::IconSize::Small); }

}  // namespace tide
