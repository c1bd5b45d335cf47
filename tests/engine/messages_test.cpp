#include "engine/messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/capture_log_sink.h"
#include "engine/log.h"
#include "engine/world.h"

namespace tide::engine {
namespace {

// Answers "Ring" by its class, and registers a handler of its own for "Knock"; a bell that is
// cracked fails as it rings.
class Bell : public Component, public MessageReceiver {
 public:
  explicit Bell(std::vector<std::string>& heard, bool cracked = false) : heard_(heard), cracked_(cracked) {
    ReceiveMessage("Knock", [this](const std::optional<std::string>& a) { heard_.push_back("knock " + a.value_or("")); });
  }
  void RegisterRing() {
    ReceiveMessage("Ring", [this](const std::optional<std::string>&) { heard_.push_back("registered ring"); });
  }

 protected:
  bool Takes(std::string_view message) const override { return message == "Ring"; }
  void Take(std::string_view message, const std::optional<std::string>& argument) override {
    if (cracked_) throw std::runtime_error("cracked");
    heard_.push_back(std::string(message) + " " + argument.value_or("-"));
  }

 private:
  std::vector<std::string>& heard_;
  bool cracked_;
};

class MessagesTest : public ::testing::Test {
 protected:
  MessagesTest() { world.log().AddSink(sink); }
  World world{WorldOptions{.consoleLog = false}};
  std::shared_ptr<CaptureLogSink> sink = std::make_shared<CaptureLogSink>();
  std::vector<std::string> heard;
};

// A message a class answers reaches every component of the object that takes it, in order,
// beside the registered handlers; one that nothing takes reaches nobody.
TEST_F(MessagesTest, ClassAnswersAndRegisteredHandlersAreDeliveredAlike) {
  SceneObject& tower = world.CreateObject("Tower");
  tower.Add<Bell>(heard);
  tower.Add<Bell>(heard);
  EXPECT_EQ(Deliver(tower, "Ring", std::string("loud")), 2);
  EXPECT_EQ(Deliver(tower, "Knock", std::string("twice")), 2);
  EXPECT_EQ(Deliver(tower, "Whistle"), 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"Ring loud", "Ring loud", "knock twice", "knock twice"}));
  EXPECT_EQ(Deliver(world, "Tower", "Ring"), 2);
  EXPECT_EQ(heard.back(), "Ring -");
}

// A handler registered for a message the class also answers is the one that runs.
TEST_F(MessagesTest, ARegisteredHandlerGoesBeforeTheClassAnswer) {
  SceneObject& tower = world.CreateObject("Tower");
  tower.Add<Bell>(heard).RegisterRing();
  EXPECT_EQ(Deliver(tower, "Ring"), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"registered ring"}));
}

// A class answer that fails was still delivered; the failure is logged and the next receiver
// still hears it.
TEST_F(MessagesTest, AFailingClassAnswerCountsAndIsLogged) {
  SceneObject& tower = world.CreateObject("Tower");
  tower.Add<Bell>(heard, true);
  tower.Add<Bell>(heard);
  EXPECT_EQ(Deliver(tower, "Ring"), 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"Ring -"}));
  EXPECT_TRUE(sink->Contains("Bell on Tower failed in Ring: cracked"));
}

}  // namespace
}  // namespace tide::engine
