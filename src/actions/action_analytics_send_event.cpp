/*
 * Builds a set of named, typed values from the step's parallel lists and sends it under
 * analyticsID. Run calls CollectValues anew each time, so variables are read at their current
 * values. A position that yields no value is skipped and the rest still go out. Short lists and
 * unknown types are noted during the loop and reported once after it, while a repeated name is
 * reported where it occurs.
 */
#include "actions/action_analytics_send_event.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/analytics/analytics.h"
#include "engine/world.h"
#include "framework/actions/field_range.h"
#include "framework/debug_log.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"
#include "framework/variables/local_variables.h"

namespace tide {

namespace {
// Gives null past the end instead of reading there. The pointer is into the list itself, so it
// holds only while the list is not resized.
template <class T>
const T* At(const std::vector<T>& list, size_t i) {
  return i < list.size() ? &list[i] : nullptr;
}
}  // namespace

ActionAnalyticsSendEvent::ActionAnalyticsSendEvent() {
  isDisplayed = true;
  category = framework::ActionCategory::Custom;
  title = "Engine Analytics: send event";
  description = "Sends a custom event to the engine's Analytics service.";
}

engine::AnalyticsValues ActionAnalyticsSendEvent::CollectValues() {
  using Type = AnalyticsParameterType;
  engine::AnalyticsValues values;
  bool listTooShort = false;
  std::optional<int> unknownType;  // the first type that is none of the five
  engine::World& w = world();

  // Every position reads a type and a name: past the shorter of those two lists there is
  // nothing to send, however large numParameters is.
  const size_t wanted = numParameters > 0 ? static_cast<size_t>(numParameters) : 0;
  // With numParameters 5, four types and three names, count is 3 and the shortfall is flagged. A
  // negative numParameters became 0 above, since casting it directly would give a huge size_t.
  const size_t count = std::min({wanted, parameterTypes.size(), parameterNames.size()});
  if (count < wanted) listTooShort = true;
  for (size_t i = 0; i < count; ++i) {
    const Type* type = &parameterTypes[i];
    const std::string* name = &parameterNames[i];

    std::optional<engine::AnalyticsValue> value;
    // Tells a list that is too short, which is reported after the loop, from a value that is empty
    // for another reason.
    bool missing = false;
    switch (*type) {
      case Type::Int:
        // Every typed list is indexed by the position itself, not by how many values of that type
        // came before: an Int at position 2 needs at least three entries in parameterIntegers.
        if (const int* v = At(parameterIntegers, i))
          value = static_cast<int32_t>(*v);
        else
          missing = true;
        break;
      case Type::String:
        if (const std::string* v = At(parameterStrings, i))
          value = *v;
        else
          missing = true;
        break;
      case Type::Float:
        if (const float* v = At(parameterFloats, i))
          value = *v;
        else
          missing = true;
        break;
      case Type::Bool:
        // vector<bool> packs its entries and has no bool objects to point to, so At cannot be used
        // here.
        if (i < parameterBools.size())
          value = static_cast<bool>(parameterBools[i]);
        else
          missing = true;
        break;
      case Type::Variable: {
        const auto* location = At(parameterVarLocation, i);
        const int* id = At(parameterVarID, i);
        const auto* recorded = At(parameterVarType, i);
        if (!location || !id || !recorded) {
          missing = true;
          break;
        }
        const framework::Variable* variable = nullptr;
        if (*location == framework::VariableLocation::Global) {
          variable = framework::PersistentServices::Get(w).globalVariables().Get(*id);
        } else if (auto* locator = framework::ServiceLocator::Find(w)) {
          if (framework::LocalVariables* locals = locator->localVariables()) variable = locals->Get(*id);
        }
        // Leaves value empty without setting missing, so a variable that is not found is skipped
        // without the short-list warning.
        if (!variable) break;
        // The type recorded when the step was authored decides, not the variable's own.
        switch (*recorded) {
          // Booleans are held in intValue too, so both kinds are sent as whole numbers. Types
          // without a case here, such as Vector3, leave value empty and the position is skipped.
          case framework::VariableType::Boolean:
          case framework::VariableType::Integer: value = static_cast<int32_t>(variable->intValue); break;
          case framework::VariableType::String: value = variable->textValue; break;
          case framework::VariableType::Float: value = variable->floatValue; break;
          default: break;
        }
        break;
      }
      default:
        if (!unknownType) unknownType = static_cast<int>(*type);
        break;
    }
    if (missing) {
      listTooShort = true;
      continue;
    }
    if (!value) continue;
    // emplace does not replace an existing name: if positions 0 and 2 are both called "score", the
    // value from 0 stays and the one from 2 is dropped.
    if (!values.emplace(*name, std::move(*value)).second)
      framework::DebugLog::Warning(
          world(),
          fmt::format("Analytics event '{}': the value name '{}' is used more than once; the first value is kept.",
                      analyticsID, *name));
  }

  if (unknownType) framework::WarnOutOfRange(*this, "parameterTypes", *unknownType);
  if (listTooShort)
    framework::DebugLog::Warning(
        world(),
        fmt::format("Analytics event '{}': numParameters is {} but a list it reads is shorter; the positions it lacks "
                    "are left out.",
                    analyticsID, numParameters));
  return values;
}

float ActionAnalyticsSendEvent::Run() {
  world().analytics().Send(analyticsID, CollectValues());
  return 0;
}

}  // namespace tide
