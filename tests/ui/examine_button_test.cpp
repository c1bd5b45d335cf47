/*
 * Checks an interface button that examines inventory items by dragging, in either direction.
 * Dragging from the button selects a special examine item and hides the button's icon; ending that
 * drag on an inventory slot clears the selection and sends the slot's menu element a secondary
 * click, which examines the item. Dropping a held item on the button examines that item directly.
 * Tests drive this with BeginDrag and EndDragOver, then read the selection, the box's clicks, the
 * last examined item and the icon.
 */
#include "ui/examine_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/world.h"
#include "framework/input/player_input.h"
#include "framework/inventory/inventory_manager.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/menus/menu_slot_click_handler.h"
#include "framework/menus/player_menus.h"
#include "framework/services/persistent_services.h"
#include "framework/settings/references.h"

namespace tide {
namespace {

using framework::PlayerInput;
using framework::SelectItemMode;

// An inventory box whose slot 3 holds the key, and an examine button beside it.
struct ExamineButtonTest : ::testing::Test {
  // The key's item ID and its slot number are both 3.
  static constexpr int kKey = 3;

  engine::World world{engine::WorldOptions{.consoleLog = false}};
  engine::PointerInput& pointer = world.pointer();
  framework::RuntimeInventory& inventory = framework::PersistentServices::Get(world).runtimeInventory();
  // The slot's click handler finds this element by name, so the two names here must match the ones
  // set on the handler below.
  framework::MenuElement& box =
      framework::PersistentServices::Get(world).playerMenus().AddMenu("Inventory").AddElement("InventoryBox");
  PlayerInput& input = world.CreateObject("GameEngine").Add<PlayerInput>();
  engine::SceneObject& buttonObject = world.CreateObject("ExamineButton");
  engine::SceneObject& icon = buttonObject.CreateChild("EyeIcon");
  engine::SceneObject& slot = world.CreateObject("Slot3");
  engine::SceneObject& label = world.CreateObject("Title");  // an interface object without a slot handler
  ExamineButton* button = nullptr;

  ExamineButtonTest() {
    auto items = std::make_shared<framework::InventoryManager>();
    // Both items are defined, but only the key is added to the inventory. A drag from the button
    // can select the examine item even though it is not carried.
    items->items = {{ExamineButton::ExamineEyeId, "Examine"}, {kKey, "Key"}};
    auto references = std::make_shared<framework::References>();
    references->slot(framework::ManagerKind::Inventory) = items;
    world.resources().Add(framework::References::kResourceName, references);
    inventory.Add(kKey);

    auto& handler = slot.Add<framework::MenuSlotClickHandler>();
    handler.menuName = "Inventory";
    handler.elementName = "InventoryBox";
    handler.slot = 3;
    // The framework's inventory box examines the item in a slot on a right-click.
    box.onClick = [this](int, framework::ClickKind kind) {
      // The slot argument is ignored and the key is examined each time, so a test of the slot
      // number has to read lastClickSlot. Only a secondary click counts, so lastExamined also
      // shows which kind was sent.
      if (kind == framework::ClickKind::Secondary) inventory.Look(kKey);
    };

    button = &buttonObject.Add<ExamineButton>();
    button->ActiveIcon = engine::Handle<engine::SceneObject>(icon);
  }

  // Presses on `from` and moves: a drag begins there.
  void BeginDrag(engine::SceneObject* from) {
    pointer.PointAt(from);
    pointer.Press();
    // The movement is what turns the press into a drag; a press alone selects nothing.
    pointer.MoveTo(pointer.position() + engine::Vector2(40, 40));
  }
  // Lets go over `over`: it gets the drop, the drag's own object the end.
  void EndDragOver(engine::SceneObject* over) {
    // The target has to be set before the release, because the drop goes to whatever is under the
    // pointer at that moment.
    pointer.PointAt(over);
    pointer.Release();
  }
  bool iconShown() const { return icon.switchedOn(); }
};

TEST_F(ExamineButtonTest, EnablingShowsTheIcon) {
  // The icon is hidden by hand first, so that seeing it afterwards can only come from enabling the
  // button.
  icon.SwitchOn(false);
  button->enabled(false);
  EXPECT_FALSE(iconShown());
  button->enabled(true);
  EXPECT_TRUE(iconShown());
}

TEST_F(ExamineButtonTest, ADragFromTheButtonCarriesTheExamineEyeAndHidesTheIcon) {
  BeginDrag(&buttonObject);
  EXPECT_EQ(inventory.selectedItemID(), ExamineButton::ExamineEyeId);
  EXPECT_EQ(inventory.selectItemMode(), SelectItemMode::Use);
  EXPECT_EQ(input.dragState(), PlayerInput::DragState::Inventory);  // an item is held
  EXPECT_FALSE(iconShown());
  world.Step(0.1f);  // the button is still held: the icon stays hidden
  EXPECT_FALSE(iconShown());
}

TEST_F(ExamineButtonTest, EndingTheDragOnASlotExaminesTheItemThereWithASecondaryClick) {
  BeginDrag(&buttonObject);
  EndDragOver(&slot);
  // An ID of -1 means nothing is selected: the examine item does not stay in hand after the drop.
  EXPECT_EQ(inventory.selectedItemID(), -1);
  EXPECT_EQ(inventory.selectItemMode(), SelectItemMode::Use);
  EXPECT_EQ(input.dragState(), PlayerInput::DragState::None);
  EXPECT_EQ(box.clicks(), 1);
  EXPECT_EQ(box.lastClickSlot(), 3);
  EXPECT_EQ(box.lastClickKind(), framework::ClickKind::Secondary);
  EXPECT_EQ(inventory.lastExamined(), kKey);
  // A drop on a slot brings the icon back at once, without waiting for a frame.
  EXPECT_TRUE(iconShown());
}

TEST_F(ExamineButtonTest, EndingTheDragOverNothingOrNoSlotLeavesTheIconHiddenUntilAFrameWithoutAPress) {
  // The cast gives both entries one type, which a braced list in a range-based loop needs. The two
  // cases are a drop over empty space and a drop on an object with no slot handler.
  for (engine::SceneObject* over : {static_cast<engine::SceneObject*>(nullptr), &label}) {
    BeginDrag(&buttonObject);
    EndDragOver(over);
    EXPECT_EQ(inventory.selectedItemID(), -1);
    EXPECT_EQ(box.clicks(), 0);
    EXPECT_FALSE(iconShown());
    pointer.touchCount(1);  // a finger on the screen keeps it hidden
    world.Step(0.1f);
    EXPECT_FALSE(iconShown());
    // Only a frame with neither a press nor a touch shows the icon again, which also resets it for
    // the second round.
    pointer.touchCount(0);
    world.Step(0.1f);
    EXPECT_TRUE(iconShown());
  }
  EXPECT_EQ(inventory.lastExamined(), -1);
}

TEST_F(ExamineButtonTest, DroppingAHeldItemOnTheButtonExaminesIt) {
  // The key is selected before the drag. Starting the drag on the slot, not on the button, leaves
  // that selection in place.
  inventory.SelectItemByID(kKey);
  icon.SwitchOn(false);
  BeginDrag(&slot);
  EndDragOver(&buttonObject);
  EXPECT_EQ(inventory.lastExamined(), kKey);
  EXPECT_TRUE(iconShown());
}

TEST_F(ExamineButtonTest, DroppingWithNothingSelectedDoesNothing) {
  icon.SwitchOn(false);
  // The label selects nothing when dragged, so the button receives a drop with no item to examine
  // and leaves the hidden icon alone.
  BeginDrag(&label);
  EndDragOver(&buttonObject);
  EXPECT_EQ(inventory.lastExamined(), -1);
  EXPECT_FALSE(iconShown());
}

TEST_F(ExamineButtonTest, APressOnTheButtonChangesNothing) {
  pointer.PointAt(&buttonObject);
  pointer.Press();
  EXPECT_EQ(inventory.selectedItemID(), -1);
  EXPECT_TRUE(iconShown());
}

TEST_F(ExamineButtonTest, WithoutAnIconItStillSelectsAndClears) {
  // The icon is optional: starting the drag, ending it and the per-frame update must each cope
  // with an empty handle.
  button->ActiveIcon.reset();
  BeginDrag(&buttonObject);
  EXPECT_EQ(inventory.selectedItemID(), ExamineButton::ExamineEyeId);
  EndDragOver(&slot);
  EXPECT_EQ(inventory.selectedItemID(), -1);
  world.Step(0.1f);
}

}  // namespace
}  // namespace tide
