/*
 * Sends one analytics event, chosen by its number in the Events table. Run, the content note and
 * the content check all work from that same table, so a change to it reaches all three.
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
  // The negative test comes first because the cast would turn -1 into a huge index.
  if (_toTrigger < 0 || static_cast<size_t>(_toTrigger) >= Events.size()) {
    log.Error(fmt::format(
        "OrvanaEvent (old api): there is no event type {}; the types are numbered 0 to {}. Nothing was sent.",
        _toTrigger, Events.size() - 1));
    return 0;
  }
  const std::string type(Events[static_cast<size_t>(_toTrigger)]);
  log.Error("Triggering old-style event " + type);
  Orvana::LogEvent(type, _arg, 0, 0, std::string(), std::string(), std::string());
  return 0;
}

std::string OrvanaEventAction::ContentNote() {
  std::string out = "`_toTrigger` is the number of the event type it sends:\n\n| number | event type |\n|---|---|\n";
  for (size_t i = 0; i < Events.size(); ++i) out += fmt::format("| {} | `{}` |\n", i, Events[i]);
  return out;
}

// Makes the same range test as Run, so a bad number is reported without running the step.
void OrvanaEventAction::CheckContent(engine::ContentCheck& check) const {
  if (_toTrigger < 0 || static_cast<size_t>(_toTrigger) >= Events.size())
    check.Fault("_toTrigger", fmt::format("no event type {} (they are 0 to {})", _toTrigger, Events.size() - 1));
}

}  // namespace tide
