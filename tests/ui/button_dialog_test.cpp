/*
 * Checks a conversation's options: how a new option picks its ID, what each constructor sets, when
 * an option can be shown, and how a Conversation runs the one chosen. An option depends on its
 * isOn flag and, when linked to an item, on the world's runtime inventory. The conversation offers
 * only options that can show, numbers its slots over those alone, and moves the state handler
 * between DialogOptions and Normal as options are run.
 */
#include "ui/button_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/world.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/services/persistent_services.h"

namespace tide {
namespace {

using framework::ConversationAction;

TEST(ButtonDialogIDs, ANewOptionTakesTheSmallestUnusedPositiveID) {
  struct Case {
    std::vector<int> ids;
    int expected;
  };
  // The search starts at 1 and takes the first gap: {1, 3} gives 2. A 0 in the list does not
  // count, so {0, 1, 2} gives 3, and the repeated 1 in {1, 1, 2} does no harm.
  const Case cases[] = {{{1, 2, 3}, 4}, {{2, 3}, 1}, {{1, 3}, 2}, {{}, 1}, {{0, 1, 2}, 3}, {{1, 1, 2}, 3}};
  for (const Case& k : cases) {
    ButtonDialog option{std::span<const int>(k.ids)};
    EXPECT_EQ(option.ID, k.expected) << ::testing::PrintToString(k.ids);
    EXPECT_TRUE(option.isOn);
    EXPECT_EQ(option.label, "");
    EXPECT_EQ(option.lineID, -1);
    EXPECT_EQ(option.conversationAction, ConversationAction::Return);
  }
}

TEST(ButtonDialogConstructors, EachSetsWhatItNamesAndLeavesTheRestAtTheStartValues) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  auto& list = world.CreateObject("Answer").Add<framework::ActionList>();
  auto asset = std::make_shared<framework::ActionListAsset>();

  // The last argument decides what follows the option: true gives Stop, and false, as in
  // fromAsset, gives Return. The pointer's type decides whether dialogueOption or assetFile is
  // filled, and the other stays empty.
  ButtonDialog inScene(5, "Hello", false, &list, true);
  EXPECT_EQ(inScene.ID, 5);
  EXPECT_EQ(inScene.label, "Hello");
  EXPECT_FALSE(inScene.isOn);
  EXPECT_EQ(inScene.dialogueOption.get(), &list);
  EXPECT_EQ(inScene.assetFile, nullptr);
  EXPECT_EQ(inScene.conversationAction, ConversationAction::Stop);

  ButtonDialog fromAsset(6, "Bye", true, asset, false);
  EXPECT_EQ(fromAsset.assetFile, asset);
  EXPECT_EQ(fromAsset.dialogueOption.get(), nullptr);
  EXPECT_TRUE(fromAsset.isOn);
  EXPECT_EQ(fromAsset.conversationAction, ConversationAction::Return);

  // Without that argument the action is Stop, unlike an option built from a list of IDs, which
  // starts as Return.
  ButtonDialog plain(7, "Maybe", true);
  EXPECT_EQ(plain.conversationAction, ConversationAction::Stop);
  EXPECT_TRUE(plain.isOn);

  for (const ButtonDialog* option : {&inScene, &fromAsset, &plain}) {
    EXPECT_EQ(option->lineID, -1);
    EXPECT_EQ(option->icon, nullptr);
    EXPECT_FALSE(option->isLocked);
    EXPECT_FALSE(option->isEditing);
    EXPECT_FALSE(option->hasBeenChosen);
    EXPECT_FALSE(option->linkToInventory);
    EXPECT_EQ(option->linkedInventoryID, 0);
    EXPECT_EQ(option->customScriptFunction, "");
    EXPECT_EQ(option->newConversation.get(), nullptr);
  }
}

TEST(ButtonDialogCanShow, OnlyWhenOnAndCarryingTheLinkedItemIfThereIsOne) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  ButtonDialog option(1, "Show the key", true);
  EXPECT_TRUE(option.CanShow(world));
  option.linkToInventory = true;
  option.linkedInventoryID = 9;
  EXPECT_FALSE(option.CanShow(world));                                     // no runtime inventory at all
  // CanShow must only look for an inventory. If it went through PersistentServices it could create
  // one as a side effect.
  EXPECT_EQ(world.FindComponent<framework::RuntimeInventory>(), nullptr);  // and asking made none

  // This call brings the inventory into being. It is still empty, so the linked item 9 is missing
  // and the option stays hidden.
  auto& inventory = framework::PersistentServices::Get(world).runtimeInventory();
  EXPECT_FALSE(option.CanShow(world));
  inventory.Add(9);
  EXPECT_TRUE(option.CanShow(world));
  option.isOn = false;  // off is never shown, whatever the inventory
  EXPECT_FALSE(option.CanShow(world));
}

struct ConversationTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  framework::Conversation& conversation = world.CreateObject("Talk").Add<framework::Conversation>();
  framework::StateHandler& state = framework::PersistentServices::Get(world).stateHandler();
  ButtonDialog& Add(std::unique_ptr<ButtonDialog> option) {
    // The reference is taken before ownership moves into the list. It stays valid as the vector
    // grows, because the vector moves the pointers and not the options.
    auto& ref = *option;
    conversation.options.push_back(std::move(option));
    return ref;
  }
};

TEST_F(ConversationTest, TheConversationShowsWhatCanShowAndRunsTheChosenOption) {
  auto& hidden = Add(std::make_unique<ButtonDialog>(1, "Hidden", false));
  auto& answer = world.CreateObject("Answer").Add<framework::ActionList>();
  // The false makes the conversation return once the answer list has run. Leave, below, has no
  // list and ends the conversation.
  auto& ask = Add(std::make_unique<ButtonDialog>(2, "Ask", true, &answer, false));
  auto& leave = Add(std::make_unique<ButtonDialog>(3, "Leave", true));
  EXPECT_EQ(conversation.GetIDArray(), (std::vector<int>{1, 2, 3}));
  // An option built from the conversation's IDs {1, 2, 3} gets 4, so it cannot clash with those
  // present.
  ButtonDialog added{conversation.GetIDArray()};
  EXPECT_EQ(added.ID, 4);

  conversation.Interact();
  EXPECT_EQ(state.gameState(), framework::GameState::DialogOptions);
  EXPECT_EQ(conversation.GetCount(), 2);
  // Slots count only what is shown: the hidden option is skipped, so Ask is slot 0 and Leave is
  // slot 1.
  EXPECT_EQ(conversation.GetOptionAtSlot(0), &ask);
  ASSERT_TRUE(conversation.RunOption(0));
  EXPECT_TRUE(ask.hasBeenChosen);
  EXPECT_FALSE(hidden.hasBeenChosen);
  // The conversation gives up the DialogOptions state while the answer runs, and takes it back
  // within the steps that follow.
  EXPECT_EQ(state.gameState(), framework::GameState::Normal);
  world.Run(3, 0.1f);  // the answer runs, then the conversation comes back
  EXPECT_EQ(state.gameState(), framework::GameState::DialogOptions);
  ASSERT_TRUE(conversation.RunOption(1));
  EXPECT_TRUE(leave.hasBeenChosen);
  world.Run(3, 0.1f);
  EXPECT_EQ(state.gameState(), framework::GameState::Normal);
  // Slot 0 would be Ask, but a conversation that has ended refuses to run any option.
  EXPECT_FALSE(conversation.RunOption(0));  // not running any more
}

}  // namespace
}  // namespace tide
