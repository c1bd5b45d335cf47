/*
 * Sends one entry of a fixed table of story events to Orvana, chosen by the index in _toTrigger.
 * The table is the single source for the whole step: Run takes the tag from it, ContentNote lists
 * it with the same numbers, and both Run and CheckContent take their upper bound from its size.
 * CheckContent reports a bad number as a fault in the content, while Run meets the same number
 * with a log line and sends nothing. The array's length is part of its type, so a new entry at the
 * end needs the 91 raised here and in the class.
 */
#include "actions/action_orvana_event.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "publisher/orvana.h"

namespace tide {

// clang-format off
const std::array<std::string_view, 91> ActionOrvanaEvent::Events = {
    "{orvana:event.exhaustdialogue:player clicks on a dialogue choice until it becomes grey}",  // 0
    "{orvana:event.getwalltorch:player collects the wall torch}",  // 1
    "{orvana:event.talkcaptainmin:player talks to captain min}",  // 2
    "{orvana:event.talkfrellow:player talks to frellow}",  // 3
    "{orvana:event.talkfortunetellerredezo:player talks to redezo the fortune teller}",  // 4
    "{orvana:event.tapfishbowl:player taps the fishbowl}",  // 5
    "{orvana:event.talkcow:player talks to the cow}",  // 6
    "{orvana:event.getnote:player collects the note}",  // 7
    "{orvana:event.fixfountain:player fixes the fountain}",  // 8
    "{orvana:event.travelgoblinisle:travel to goblin isle}",  // 9
    "{orvana:event.tapparrot:player taps the parrot}",  // 10
    "{orvana:event.talknaughtygoblin:player talks to the naughty goblin}",  // 11
    "{orvana:event.getparrot:player collects the parrot}",  // 12
    "{orvana:event.tapconservationsign:player taps the conservation sign}",  // 13
    "{orvana:event.tapkakapo:player taps the kakapo}",  // 14
    "{orvana:event.travelcapecodnapper:travel to cape codnapper}",  // 15
    "{orvana:event.getrumsoakedtorch:player collects the rum soaked torch}",  // 16
    "{orvana:event.travelseashrine:travel to the sea shrine}",  // 17
    "{orvana:event.tapdragoneye:player taps the dragon's eye}",  // 18
    "{orvana:event.getlightedtorch:player collects the lighted torch}",  // 19
    "{orvana:event.getscissors:player collects the scissors}",  // 20
    "{orvana:event.burnkeg:player burns the keg}",  // 21
    "{orvana:event.getmysterygiftvoucher:player collects the mystery gift voucher}",  // 22
    "{orvana:event.getorchid:player collects the orchid}",  // 23
    "{orvana:event.getpictureofkittens:player collects the picture of kittens}",  // 24
    "{orvana:event.tapoddlysparsemap:player taps the oddly sparse map}",  // 25
    "{orvana:event.travelthebeastbelow:travel to the beast below}",  // 26
    "{orvana:event.tapchalkboard:player taps the chalkboard}",  // 27
    "{orvana:event.taplargetome:player taps the large tome}",  // 28
    "{orvana:event.talkbarkeepcow:player talks to the barkeep cow}",  // 29
    "{orvana:event.talkwaitstaffredezo:player talks to redezo the waitstaff}",  // 30
    "{orvana:event.traveltobottlemailcentral:travel to bottle mail central}",  // 31
    "{orvana:event.talktogoblinwithbottle:player talks to the goblin with the bottle}",  // 32
    "{orvana:event.talkgoblinqueenmin:player talks to min the goblin queen}",  // 33
    "{orvana:event.traveladventurersguild:travel to the adventurers guild}",  // 34
    "{orvana:event.getgullmailcard:player collects the gull mail card}",  // 35
    "{orvana:event.gettoken:player collects the token}",  // 36
    "{orvana:event.tapveryangryseagull:player taps the very angry seagull}",  // 37
    "{orvana:event.lightcandle:player lights the candle}",  // 38
    "{orvana:event.talktoworshipercow:player talks to the worshiper cow}",  // 39
    "{orvana:event.getdrieduppen:player collects the dried up pen}",  // 40
    "{orvana:event.getinkypen:player collects the inky pen}",  // 41
    "{orvana:event.getpoem:player collects the poem}",  // 42
    "{orvana:event.getnewlocation:player gets a new location}",  // 43
    "{orvana:event.travelhauntedcove:travel to the haunted cove}",  // 44
    "{orvana:event.getpole:player collects the pole}",  // 45
    "{orvana:event.talkdragon:player talks to the dragon}",  // 46
    "{orvana:event.travelsecretreef:travel to the secret reef}",  // 47
    "{orvana:event.tapradio:player taps the radio}",  // 48
    "{orvana:event.radioalltracks:player listens to all tracks on the radio(existing achievement this is my song)}",  // 49
    "{orvana:event.lightstove:player lights the stove}",  // 50
    "{orvana:event.lightall:player lights everything that can be lit}",  // 51
    "{orvana:event.getrope:player collects the rope}",  // 52
    "{orvana:event.upvote: player upvotes redezo's photo on the phone (existing achievement updoot!)}",  // 53
    "{orvana:event.downvote:player downvotes redezo's photo on the phone}",  // 54
    "{orvana:event.getdoll:player collects the doll}",  // 55
    "{orvana:event.getkettle:player collects the kettle}",  // 56
    "{orvana:event.heatkettle:player heats the kettle}",  // 57
    "{orvana:event.talkmermaid:player talks to the mermaid}",  // 58
    "{orvana:event.getposterstack:player collects the stack of posters}",  // 59
    "{orvana:event.travelforesakenatoll:travel to the foresaken atoll}",  // 60
    "{orvana:event.useallposters:player uses all the posters}",  // 61
    "{orvana:event.getnet:player collects the net}",  // 62
    "{orvana:event.getchisel:player collects the chisel}",  // 63
    "{orvana:event.talktoexplorerredezo:player talks to redezo the explorer}",  // 64
    "{orvana:event.getstonetablet:player collects the stone tablet}",  // 65
    "{orvana:event.travelunderseapalace:travel to the undersea palace}",  // 66
    "{orvana:event.getpearl:player collects the pearl}",  // 67
    "{orvana:event.getworryingmail:player collects the worrying mail}",  // 68
    "{orvana:event.tapbarrelofish:player taps the barrel of fish}",  // 69
    "{orvana:event.getshovel:player collects the shovel}",  // 70
    "{orvana:event.showparrot:player shows the parrot to a character}",  // 71
    "{orvana:event.showparrotall:player shows the parrot to every character}",  // 72
    "{orvana:event.talkghost:player talks to the ghost}",  // 73
    "{orvana:event.getusedtealeaves:player collects the used tea leaves}",  // 74
    "{orvana:event.getchalk:player collects the chalk}",  // 75
    "{orvana:event.getlargehunkofmeat:player collects the large hunk of meat}",  // 76
    "{orvana:event.getskeletondance:player collects the skeleton dance}",  // 77
    "{orvana:event.getspindleshrooms:player collects the spindle shrooms}",  // 78
    "{orvana:event.getemptybottle:player collects the empty bottle}",  // 79
    "{orvana:event.getclairvoyancepotion:player collects the clairvoyance potion}",  // 80
    "{orvana:event.getskull:player collects the skull}",  // 81
    "{orvana:event.gettreasure:player collects the treasure}",  // 82
    "{orvana:event.becomeseadiety:the player becomes the new sea deity}",  // 83
    "{orvana:event.talk:player talks to any character}",  // 84
    "{orvana:event.uselumiorchid:player uses the lumi orchid}",  // 85
    "{orvana:event.useparrot:player uses the parrot}",  // 86
    "{orvana:event.findhiddenimage:player finds the hidden image}",  // 87
    "{orvana:event.talkgoddessredezo:player talks to redezo the goddess}",  // 88
    "{orvana:event.talkvikingmin:player talks to min the viking}",  // 89
    "{orvana:event.talkpalacegoblin:player talks to the goblin in undersea palace}",  // 90
};
// clang-format on

ActionOrvanaEvent::ActionOrvanaEvent() {
  isDisplayed = true;
  title = "OrvanaEvent";
  description = "Sends an event to Orvana Analytics";
}

// Returns 0 whether or not an event was sent, so the caller can't tell the two apart from the
// result; the log is where the difference shows.
float ActionOrvanaEvent::Run() {
  engine::Log& log = world().log();
  // The index comes from stored data, so it is tested before the table is read. The sign is tested
  // first, which makes the cast to size_t exact for the comparison that follows. With 91 entries,
  // 0 and 90 pass, while -1 and 91 are turned away.
  if (_toTrigger < 0 || static_cast<size_t>(_toTrigger) >= Events.size()) {
    // The message names the highest valid number, 90 for 91 entries, and takes it from the table
    // so that it stays right when the table grows.
    log.Error(fmt::format("OrvanaEvent: there is no event {}; the events are numbered 0 to {}. Nothing was sent.",
                          _toTrigger, Events.size() - 1));
    return 0;
  }
  // None of these events carries arguments, so one empty list, built on the first run that gets
  // this far, serves all later ones.
  static const std::vector<EventArgument> kNoArguments;
  // The whole entry is the tag, with its braces and the description after the second colon, so
  // rewording a description changes what is sent. The copy into a std::string is also what lets
  // the log line below join it with +.
  const std::string tag(Events[static_cast<size_t>(_toTrigger)]);
  // Logged ahead of the call, so the tag is in the log whatever Orvana::Event then does with it.
  log.Error("Logging event " + tag);
  Orvana::Event(tag, kNoArguments);
  return 0;
}

// Builds a Markdown table with one row for each event. It is made from Events on each call, so the
// listing can't drift from what Run sends.
std::string ActionOrvanaEvent::ContentNote() {
  std::string out = "`_toTrigger` is the number of the story event it sends:\n\n| number | story event |\n|---|---|\n";
  // The row number is the array index itself, the same number that _toTrigger stores, so the first
  // row is 0 and the last is 90. A pipe or a backtick in an entry would break its row; the present
  // entries have neither.
  for (size_t i = 0; i < Events.size(); ++i) out += fmt::format("| {} | `{}` |\n", i, Events[i]);
  return out;
}

// Applies the same bounds as Run, but reports through the content check, so a wrong number can be
// found without the step being run. The two conditions have to stay alike: if this one were
// looser, a number could pass here and still send nothing in play.
void ActionOrvanaEvent::CheckContent(engine::ContentCheck& check) const {
  if (_toTrigger < 0 || static_cast<size_t>(_toTrigger) >= Events.size())
    check.Fault("_toTrigger", fmt::format("no story event {} (they are 0 to {})", _toTrigger, Events.size() - 1));
}

}  // namespace tide
