/*
 * Logs a step's out-of-range field value as a warning.
 */
#include "framework/actions/field_range.h"

#include <fmt/format.h>

#include <typeinfo>

#include "framework/actions/action_step.h"
#include "framework/debug_log.h"

namespace tide::framework {

void WarnOutOfRange(ActionStep& step, std::string_view field, int value) {
  // The step must have been started by a runner, or world() throws; typeid on the reference yields
  // the derived step's type.
  DebugLog::Warning(step.world(), fmt::format("{} step: {} is {}, which is none of its values; it is ignored.",
                                              engine::ShortTypeName(typeid(step)), field, value));
}

}  // namespace tide::framework
