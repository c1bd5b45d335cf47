/*
 * Sends one event, picked by its index in a fixed table, together with an integer argument. An
 * index outside the table is logged and nothing is sent.
 */
#include "actions/orvana_event_action.h"

#include <fmt/format.h>

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "publisher/orvana.h"

namespace tide {

OrvanaEventAction::OrvanaEventAction() {
  isDisplayed = true;
  title = "OrvanaEvent (old api)";
  description = "Sends an event to Orvana Analytics";
}

float OrvanaEventAction::Run() {
  engine::Log& log = world().log();
  // With four types, 0 to 3 pass and 4 is refused. The negative test comes first because the cast
  // would turn -1 into a huge number.
  if (_toTrigger < 0 || static_cast<size_t>(_toTrigger) >= Events.size()) {
    log.Error(fmt::format(
        "OrvanaEvent (old api): there is no event type {}; the types are numbered 0 to {}. Nothing was sent.",
        _toTrigger, Events.size() - 1));
    return 0;
  }
  // The table holds string views, so a std::string is built for the log line and the call; index 2
  // gives "milestone".
  const std::string type(Events[static_cast<size_t>(_toTrigger)]);
  log.Error("Triggering old-style event " + type);
  Orvana::LogEvent(type, _arg, 0, 0, std::string(), std::string(), std::string());
  return 0;
}

}  // namespace tide
