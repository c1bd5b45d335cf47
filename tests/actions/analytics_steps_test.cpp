/*
 * Tests three steps that send events out of an action list: ActionOrvanaEvent, which picks a
 * tagged string from a fixed table by number, the older OrvanaEventAction, which sends a type and
 * an argument, and ActionAnalyticsSendEvent, which builds a map of named values from parallel
 * lists. The first two are checked through the log, where the desktop back-end echoes what it is
 * sent; the third through a capture sink added to the world's analytics. A test adds or adjusts a
 * step, calls RunList and reads what came out. Tests that run several cases clear the log, the
 * list or the sink between runs, because they rely on exact counts and positions.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "actions/action_analytics_send_event.h"
#include "actions/action_orvana_event.h"
#include "actions/orvana_event_action.h"
#include "actions/step_fixture.h"
#include "engine/analytics/analytics.h"
#include "engine/analytics/capture_analytics_sink.h"
#include "framework/variables/variables.h"
#include "publisher/orvana.h"

namespace tide {
namespace {

using engine::AnalyticsValue;
using engine::AnalyticsValues;
using engine::LogLevel;
using framework::Variable;
using framework::VariableLocation;
using framework::VariableType;
using Type = ActionAnalyticsSendEvent::AnalyticsParameterType;

// The keys in the order the game's action lists number them.
const char* const kKeys[] = {"exhaustdialogue",
                             "getwalltorch",
                             "talkcaptainmin",
                             "talkfrellow",
                             "talkfortunetellerredezo",
                             "tapfishbowl",
                             "talkcow",
                             "getnote",
                             "fixfountain",
                             "travelgoblinisle",
                             "tapparrot",
                             "talknaughtygoblin",
                             "getparrot",
                             "tapconservationsign",
                             "tapkakapo",
                             "travelcapecodnapper",
                             "getrumsoakedtorch",
                             "travelseashrine",
                             "tapdragoneye",
                             "getlightedtorch",
                             "getscissors",
                             "burnkeg",
                             "getmysterygiftvoucher",
                             "getorchid",
                             "getpictureofkittens",
                             "tapoddlysparsemap",
                             "travelthebeastbelow",
                             "tapchalkboard",
                             "taplargetome",
                             "talkbarkeepcow",
                             "talkwaitstaffredezo",
                             "traveltobottlemailcentral",
                             "talktogoblinwithbottle",
                             "talkgoblinqueenmin",
                             "traveladventurersguild",
                             "getgullmailcard",
                             "gettoken",
                             "tapveryangryseagull",
                             "lightcandle",
                             "talktoworshipercow",
                             "getdrieduppen",
                             "getinkypen",
                             "getpoem",
                             "getnewlocation",
                             "travelhauntedcove",
                             "getpole",
                             "talkdragon",
                             "travelsecretreef",
                             "tapradio",
                             "radioalltracks",
                             "lightstove",
                             "lightall",
                             "getrope",
                             "upvote",
                             "downvote",
                             "getdoll",
                             "getkettle",
                             "heatkettle",
                             "talkmermaid",
                             "getposterstack",
                             "travelforesakenatoll",
                             "useallposters",
                             "getnet",
                             "getchisel",
                             "talktoexplorerredezo",
                             "getstonetablet",
                             "travelunderseapalace",
                             "getpearl",
                             "getworryingmail",
                             "tapbarrelofish",
                             "getshovel",
                             "showparrot",
                             "showparrotall",
                             "talkghost",
                             "getusedtealeaves",
                             "getchalk",
                             "getlargehunkofmeat",
                             "getskeletondance",
                             "getspindleshrooms",
                             "getemptybottle",
                             "getclairvoyancepotion",
                             "getskull",
                             "gettreasure",
                             "becomeseadiety",
                             "talk",
                             "uselumiorchid",
                             "useparrot",
                             "findhiddenimage",
                             "talkgoddessredezo",
                             "talkvikingmin",
                             "talkpalacegoblin"};

// A step stores an event as its index in this table, so an entry inserted or moved would make
// existing steps send a different event. Comparing each position with kKeys catches that.
TEST(ActionOrvanaEvent, TheTableHoldsTheGamesEventsInTheirOrder) {
  // The loop below indexes both arrays up to 90, so the sizes are fatal assertions: with a shorter
  // table the test ends here instead of reading past its end.
  ASSERT_EQ(std::size(kKeys), 91u);
  ASSERT_EQ(ActionOrvanaEvent::Events.size(), 91u);
  for (size_t i = 0; i < 91; ++i) {
    const std::string entry(ActionOrvanaEvent::Events[i]);
    // For i = 3 the head is "{orvana:event.talkfrellow:". The colon at the end makes the key match
    // whole, so the plain "talk" at 84 cannot be satisfied by an entry such as talkcow.
    const std::string head = std::string("{orvana:event.") + kKeys[i] + ":";
    EXPECT_EQ(entry.substr(0, head.size()), head) << i;
    // An entry without a description would be the head and a closing brace, which is one character
    // more than the head; anything longer has some text in between.
    EXPECT_GT(entry.size(), head.size() + 1) << i;  // a description
    EXPECT_EQ(entry.back(), '}') << i;
    // The first closing brace must also be the last character, so a description cannot hold one
    // and end the tag early.
    EXPECT_EQ(entry.find('}'), entry.size() - 1) << i;
  }
  // Full texts at sample positions pin the wording after the key as well, including the space
  // after the colon at 53 and the nested brackets at 49. The text goes out as it stands, so
  // tidying an entry changes the event that is sent.
  const std::pair<size_t, const char*> quoted[] = {
      {0, "{orvana:event.exhaustdialogue:player clicks on a dialogue choice until it becomes grey}"},
      {3, "{orvana:event.talkfrellow:player talks to frellow}"},
      {12, "{orvana:event.getparrot:player collects the parrot}"},
      {49,
       "{orvana:event.radioalltracks:player listens to all tracks on the radio(existing achievement this is my "
       "song)}"},
      {53, "{orvana:event.upvote: player upvotes redezo's photo on the phone (existing achievement updoot!)}"},
      {60, "{orvana:event.travelforesakenatoll:travel to the foresaken atoll}"},
      {83, "{orvana:event.becomeseadiety:the player becomes the new sea deity}"},
      {84, "{orvana:event.talk:player talks to any character}"},
      {90, "{orvana:event.talkpalacegoblin:player talks to the goblin in undersea palace}"},
  };
  for (const auto& [index, entry] : quoted) EXPECT_EQ(ActionOrvanaEvent::Events[index], entry) << index;
}

// Gives the two publisher steps a log with nothing left in it from start-up.
struct EventSteps : testing::StepTest {
  // The facade is up, and done with its first frame, before a step reaches it.
  EventSteps() {
    Orvana::CheatMode();
    // The world runs first and the log is cleared after it. The other way round, lines from these
    // frames would stay in the log and upset the tests that read entries by position or count
    // them.
    world.Run(2, 0.1f);
    log->Clear();
  }
};

// Entry 0 comes from the step and entry 1 from the back-end, so their order shows that the step
// logs before it sends. The Error level of the first line does not mean a failure: code that
// counts errors after a successful send will find this one.
TEST_F(EventSteps, AStoryEventLogsAtErrorLevelThenGoesToThePublisherWithNoArguments) {
  auto& step = AddStep<ActionOrvanaEvent>();
  EXPECT_EQ(step.title, "OrvanaEvent");
  EXPECT_EQ(step.description, "Sends an event to Orvana Analytics");
  EXPECT_TRUE(step.isDisplayed);
  step._toTrigger = 3;
  log->Clear();
  RunList();
  const std::string tag = "{orvana:event.talkfrellow:player talks to frellow}";
  // More lines after the pair are accepted. The assertion is fatal because entries 0 and 1 are
  // indexed below.
  ASSERT_GE(log->entries.size(), 2u);
  EXPECT_EQ(log->entries[0].level, LogLevel::Error);
  EXPECT_EQ(log->entries[0].message, "Logging event " + tag);
  // The desktop back-end logs what it is sent: the tag and an empty argument list.
  EXPECT_EQ(log->entries[1].level, LogLevel::Info);
  EXPECT_EQ(log->entries[1].message, tag + "()");
  // The list has ended once RunList returns, so sending does not leave the step waiting.
  EXPECT_FALSE(list->IsRunning());
}

// The cases sit just outside each range: -1 and 91 for a table of 91 entries, -1 and 4 for the
// four old types, with 1000 as a number far past the end.
TEST_F(EventSteps, AnEventOutsideItsTableIsAnErrorAndSendsNothing) {
  for (int index : {-1, 91, 1000}) {
    log->Clear();
    // Without this the step of the case before would run again and log its own error, and the
    // count of one below would fail from the second case on.
    list->actions.clear();
    AddStep<ActionOrvanaEvent>()._toTrigger = index;
    RunList();
    // The single error is the complaint itself, so the "Logging event" line, which is also written
    // at Error level, did not appear. Fatal because element 0 is read next.
    ASSERT_EQ(log->Messages(LogLevel::Error).size(), 1u) << index;
    EXPECT_EQ(log->Messages(LogLevel::Error)[0], "OrvanaEvent: there is no event " + std::to_string(index) +
                                                     "; the events are numbered 0 to 90. Nothing was sent.");
    // The back-end echoes a sent tag at Info level, so looking at the errors alone would not show
    // that the send was skipped.
    for (const auto& line : log->Messages()) EXPECT_EQ(line.find("{orvana:event."), std::string::npos) << line;
  }
  for (int index : {-1, 4}) {
    log->Clear();
    list->actions.clear();
    AddStep<OrvanaEventAction>()._toTrigger = index;
    RunList();
    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>{"OrvanaEvent (old api): there is no event type " + std::to_string(index) +
                                       "; the types are numbered 0 to 3. Nothing was sent."});
    // The back-end's line for an old-style event begins with this text, as the next test shows, so
    // a count of zero means the call was not made.
    EXPECT_EQ(log->Count("Orvana: LogEvent"), 0);
  }
}

// With _toTrigger 2 and _arg 7 the back-end logs "Orvana: LogEvent(milestone,7,0,0,,,)": the name
// found for the number, then the argument, then fixed fillers.
TEST_F(EventSteps, AnOldStyleEventSendsItsTypeAndArgumentWithZerosAndEmptyTexts) {
  const std::pair<int, const char*> types[] = {
      {0, "play"}, {1, "onboarding.complete"}, {2, "milestone"}, {3, "complete"}};
  for (const auto& [index, type] : types) {
    log->Clear();
    list->actions.clear();
    auto& step = AddStep<OrvanaEventAction>();
    EXPECT_EQ(step.title, "OrvanaEvent (old api)");
    step._toTrigger = index;
    // A value other than zero can be told from the zeros that follow it, so an argument passed in
    // the wrong place would show.
    step._arg = 7;
    RunList();
    ASSERT_EQ(log->entries.size(), 2u);
    EXPECT_EQ(log->entries[0].level, LogLevel::Error);
    EXPECT_EQ(log->entries[0].message, std::string("Triggering old-style event ") + type);
    EXPECT_EQ(log->entries[1].message, std::string("Orvana: LogEvent(") + type + ",7,0,0,,,)");
  }
}

// Runs one ActionAnalyticsSendEvent with the id "chapter" against a sink that keeps the events it
// gets. The constructor prepares global variables of six types and one local variable; AddVariable
// fills the step's lists and Sent returns the map that came out.
struct AnalyticsStep : testing::StepTest {
  std::shared_ptr<engine::CaptureAnalyticsSink> sink = std::make_shared<engine::CaptureAnalyticsSink>();
  // Set in the constructor to the step added to the list. Tests on this fixture change that step
  // in place and leave list->actions alone, since clearing it would take the step out of the run.
  ActionAnalyticsSendEvent* step = nullptr;

  AnalyticsStep() {
    world.analytics().AddSink(sink);
    step = &AddStep<ActionAnalyticsSendEvent>();
    step->analyticsID = "chapter";
    auto& globals = services().globalVariables();
    globals.Add(Variable{.id = 1, .type = VariableType::Boolean, .intValue = 1});
    // The number and the text differ, so a test can tell which slot was read when the type
    // recorded in the step is not the variable's own.
    globals.Add(Variable{.id = 2, .type = VariableType::Integer, .intValue = 42, .textValue = "forty-two"});
    globals.Add(Variable{.id = 3, .type = VariableType::String, .textValue = "Cove", .textTranslations = {"Bucht"}});
    globals.Add(Variable{.id = 4, .type = VariableType::Float, .floatValue = 2.5f});
    globals.Add(Variable{.id = 5, .type = VariableType::PopUp, .intValue = 1, .popUps = {"a", "b"}});
    globals.Add(Variable{.id = 6, .type = VariableType::Vector3, .vector3Value = {1, 2, 3}});
    // Has the same id as the global boolean, but lives in the scene's local variables. A lookup in
    // the wrong place would give 1 instead of -8.
    In<framework::LocalVariables>(*scene)->Add(Variable{.id = 1, .type = VariableType::Integer, .intValue = -8});
  }

  // Appends one entry to each of the five lists a variable parameter uses and then raises
  // numParameters, so that one index means the same parameter in each of them. The recorded type
  // is passed separately from the variable's own type, which lets a test make the two differ.
  // Lists for typed values, such as parameterIntegers, stay empty.
  void AddVariable(const std::string& name, VariableLocation location, int id, VariableType recorded) {
    step->parameterNames.push_back(name);
    step->parameterTypes.push_back(Type::Variable);
    step->parameterVarLocation.push_back(location);
    step->parameterVarID.push_back(id);
    step->parameterVarType.push_back(recorded);
    ++step->numParameters;
  }

  // Runs the list and returns a copy of the last event's values. It expects exactly one captured
  // event, so a test that calls it again must clear the sink first. Fatal assertions need a
  // function that returns void, so the checks here let the code go on, and the sink is tested for
  // being empty before back() is called.
  AnalyticsValues Sent() {
    RunList();
    EXPECT_EQ(sink->events.size(), 1u);
    EXPECT_FALSE(list->IsRunning());
    return sink->events.empty() ? AnalyticsValues{} : sink->events.back().values;
  }
};

// The value lists run parallel to the names and are not packed: parameter i reads slot i of the
// list for its type. Thus "ratio" at position 2 takes parameterFloats[2], which is 0.5, and the
// other float slots are fillers.
TEST_F(AnalyticsStep, TypedValuesGoUnderTheirNames) {
  step->numParameters = 4;
  step->parameterNames = {"name", "count", "ratio", "done"};
  step->parameterTypes = {Type::String, Type::Int, Type::Float, Type::Bool};
  step->parameterStrings = {"harbour", "", "", ""};
  step->parameterIntegers = {0, 3, 0, 0};
  step->parameterFloats = {0, 0, 0.5f, 0};
  step->parameterBools = {false, false, false, true};
  // The values are variants, which compare equal when they hold the same alternative as well as
  // the same value, so "count" must arrive as an integer and "ratio" as a float.
  const AnalyticsValues expected{{"name", std::string("harbour")}, {"count", 3}, {"ratio", 0.5f}, {"done", true}};
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(sink->events[0].name, "chapter");
  EXPECT_EQ(log->Messages(LogLevel::Warning), std::vector<std::string>{});
}

// The type recorded in the step chooses the slot that is read. Variable 2 is sent as 42 when
// recorded as Integer and as "forty-two" when recorded as String. The pop-up, the vector and id
// 99, which matches no variable, add nothing to the map, so nine parameters give six values.
TEST_F(AnalyticsStep, VariablesAreSentByTheTypeRecordedInTheStep) {
  AddVariable("bool", VariableLocation::Global, 1, VariableType::Boolean);
  AddVariable("int", VariableLocation::Global, 2, VariableType::Integer);
  AddVariable("text", VariableLocation::Global, 3, VariableType::String);
  AddVariable("float", VariableLocation::Global, 4, VariableType::Float);
  AddVariable("popup", VariableLocation::Global, 5, VariableType::PopUp);
  AddVariable("vector", VariableLocation::Global, 6, VariableType::Vector3);
  AddVariable("missing", VariableLocation::Global, 99, VariableType::Integer);
  AddVariable("local", VariableLocation::Local, 1, VariableType::Integer);
  AddVariable("recorded", VariableLocation::Global, 2, VariableType::String);  // an integer variable
  const AnalyticsValues expected{{"bool", 1},     {"int", 42},   {"text", std::string("Cove")},
                                 {"float", 2.5f}, {"local", -8}, {"recorded", std::string("forty-two")}};
  // Kept in a variable because Sent runs the list: a second call would send a second event and
  // break its count of one.
  const AnalyticsValues sent = Sent();
  EXPECT_EQ(sent, expected);
  // A boolean variable goes as the integer 1, not as true.
  EXPECT_TRUE(std::holds_alternative<int32_t>(sent.at("bool")));
}

// A count of zero or less reads no position, even though the lists hold an entry. The event still
// goes out, as Sent expects one.
TEST_F(AnalyticsStep, NoValuesSendsTheEventWithAnEmptyMap) {
  step->parameterNames = {"ignored"};
  step->parameterTypes = {Type::Int};
  step->parameterIntegers = {1};
  for (int count : {0, -3}) {
    // Sent wants exactly one event in the sink, so the one from the previous pass has to go.
    sink->events.clear();
    step->numParameters = count;
    EXPECT_EQ(Sent(), AnalyticsValues{});
  }
}

// Position 0 has a name, a type and an integer, so "a" is sent. Position 1 is a Float with no
// float to read, position 2 an Int beyond the single integer, and position 3 has no name. Three
// positions fall short in different lists, yet there is one warning.
TEST_F(AnalyticsStep, PositionsAListLacksAreSkippedWithOneWarning) {
  step->numParameters = 4;
  step->parameterNames = {"a", "b", "c"};
  step->parameterTypes = {Type::Int, Type::Float, Type::Int, Type::Int};
  step->parameterIntegers = {1};
  step->parameterFloats = {};
  EXPECT_EQ(Sent(), (AnalyticsValues{{"a", 1}}));
  EXPECT_EQ(log->Messages(LogLevel::Warning),
            std::vector<std::string>{Line("Analytics event 'chapter': numParameters is 4 but a list it reads is "
                                          "shorter; the positions it lacks are left out.")});
}

// A count far past every list stops where the lists do (it once walked all INT_MAX positions).
TEST_F(AnalyticsStep, ACountPastTheListsStopsAtTheShortestWithOneWarning) {
  step->numParameters = std::numeric_limits<int>::max();
  // With two entries this is the shortest list, so the walk ends after "b" although the types and
  // integers go on to a third.
  step->parameterNames = {"a", "b"};
  step->parameterTypes = {Type::Int, Type::Int, Type::Int};
  step->parameterIntegers = {1, 2, 3};
  EXPECT_EQ(Sent(), (AnalyticsValues{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(log->Messages(LogLevel::Warning),
            std::vector<std::string>{Line("Analytics event 'chapter': numParameters is 2147483647 but a list it reads "
                                          "is shorter; the positions it lacks are left out.")});
}

// The name alone decides: the second "score" is a String, and the Int 5 stored before it still
// wins. The parameters after it are handled as usual, so "other" gets 6 from position 2.
TEST_F(AnalyticsStep, ARepeatedNameKeepsTheFirstValueWithAWarning) {
  step->numParameters = 3;
  step->parameterNames = {"score", "score", "other"};
  step->parameterTypes = {Type::Int, Type::String, Type::Int};
  step->parameterIntegers = {5, 0, 6};
  step->parameterStrings = {"", "five", ""};
  EXPECT_EQ(Sent(), (AnalyticsValues{{"score", 5}, {"other", 6}}));
  EXPECT_EQ(log->Messages(LogLevel::Warning),
            std::vector<std::string>{
                Line("Analytics event 'chapter': the value name 'score' is used more than once; the first value is "
                     "kept.")});
}

}  // namespace
}  // namespace tide
