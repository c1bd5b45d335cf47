/*
 * Builds a set of named values from the step's parallel lists and sends it under analyticsID
 * through the world's analytics service. Run calls CollectValues, which walks the positions once,
 * takes each value from the list its type selects or from a game variable as it stands at that
 * moment, and leaves out what it can't read instead of giving up the event. CheckContent sends
 * nothing: it goes over the same lists and reports short lists and repeated names as faults. Which
 * list a type reads is written in both methods, so a change to one needs the same change in the
 * other.
 */
#include "actions/action_analytics_send_event.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <set>

#include "engine/analytics/analytics.h"
#include "engine/world.h"
#include "framework/actions/field_range.h"
#include "framework/debug_log.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"
#include "framework/variables/local_variables.h"

namespace tide {

namespace {
// Gives null past the end, so a short list shows up as a missing value and not as a read out of
// bounds. Bools can't come through here: std::vector<bool> packs its bits and has no bool to point
// at, so that case tests the size itself.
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
  // With numParameters 3, three types and two names, count is 2 and the list is noted as too
  // short. A negative numParameters has become 0 by now; cast directly, it would be a huge size.
  const size_t count = std::min({wanted, parameterTypes.size(), parameterNames.size()});
  if (count < wanted) listTooShort = true;
  for (size_t i = 0; i < count; ++i) {
    const Type* type = &parameterTypes[i];
    const std::string* name = &parameterNames[i];

    std::optional<engine::AnalyticsValue> value;
    bool missing = false;
    switch (*type) {
      case Type::Int:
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
        // Any location but Global is looked up among the local variables, and variable stays null
        // when there is no locator or it has no local set.
        if (*location == framework::VariableLocation::Global) {
          variable = framework::PersistentServices::Get(w).globalVariables().Get(*id);
        } else if (auto* locator = framework::ServiceLocator::Find(w)) {
          if (framework::LocalVariables* locals = locator->localVariables()) variable = locals->Get(*id);
        }
        // A variable that isn't found leaves value empty: the position is skipped below, without
        // counting as a short list.
        if (!variable) break;
        // The type recorded when the step was authored decides, not the variable's own.
        switch (*recorded) {
          // A Boolean variable goes out as an int, unlike a typed-in Bool; PopUp and Vector3 reach
          // the default and send nothing.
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
    // emplace leaves an entry that is already there untouched, so the lowest position with a name
    // wins.
    if (!values.emplace(*name, std::move(*value)).second)
      framework::DebugLog::Warning(
          world(),
          fmt::format("Analytics event '{}': the value name '{}' is used more than once; the first value is kept.",
                      analyticsID, *name));
  }

  if (unknownType) framework::WarnOutOfRange(*this, "parameterTypes", *unknownType);
  // One warning stands for all the short positions, whether names, types or a value list ran out.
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

void ActionAnalyticsSendEvent::CheckContent(engine::ContentCheck& check) const {
  if (numParameters <= 0) return;
  const size_t n = static_cast<size_t>(numParameters);
  // Each list the values are read from must hold one entry for each of them.
  auto reaches = [&](std::string_view field, size_t size, size_t needed) {
    if (size < needed)
      check.Fault("numParameters",
                  fmt::format("{} {} sent, but {} holds {}", numParameters,
                              numParameters == 1 ? "value is" : "values are", field, size));
    return size >= needed;
  };
  // The loops below index both lists up to n, so neither may be shorter. A short parameterNames
  // ends the check before parameterTypes is measured.
  if (!reaches("parameterNames", parameterNames.size(), n) || !reaches("parameterTypes", parameterTypes.size(), n))
    return;
  size_t needs[5] = {};  // by type: the last position that reads its list, plus one
  // Types Int, String, Int give needs[1] = 3 and needs[0] = 2: parameterIntegers must hold 3
  // entries although position 1 doesn't read it. A type not used keeps 0, which an empty list
  // meets. The enum's numbers are the indexes, so the calls below depend on them.
  for (size_t i = 0; i < n; ++i) needs[static_cast<size_t>(parameterTypes[i])] = i + 1;
  reaches("parameterStrings", parameterStrings.size(), needs[0]);
  reaches("parameterIntegers", parameterIntegers.size(), needs[1]);
  reaches("parameterFloats", parameterFloats.size(), needs[2]);
  reaches("parameterBools", parameterBools.size(), needs[3]);
  // The first short list ends the chain, so only that one is reported, and variables is then
  // false, which keeps the loop from indexing these three lists.
  const bool variables = reaches("parameterVarID", parameterVarID.size(), needs[4]) &&
                         reaches("parameterVarLocation", parameterVarLocation.size(), needs[4]) &&
                         reaches("parameterVarType", parameterVarType.size(), needs[4]);
  std::set<std::string_view> names;
  for (size_t i = 0; i < n; ++i) {
    const std::string at = fmt::format("{}", i);
    // The event's values are a map by name: a second value of a name would replace the first.
    if (!names.insert(parameterNames[i]).second)
      check.Fault("parameterNames/" + at, fmt::format("the name \"{}\" is sent twice", parameterNames[i]));
    if (parameterTypes[i] != AnalyticsParameterType::Variable || !variables) continue;
    if (parameterVarLocation[i] == framework::VariableLocation::Global)
      check.GlobalVariable("parameterVarID/" + at, parameterVarID[i]);
    else
      check.LocalVariable("parameterVarID/" + at, parameterVarID[i]);
  }
}

}  // namespace tide
