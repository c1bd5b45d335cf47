#pragma once

#include <memory>
#include <string>

namespace tide::engine {
class SceneObject;
class World;
}  // namespace tide::engine

namespace tide::framework {

class ActionList;
class ActionListAsset;
class Conversation;

// What follows a chosen option's actions. The numbers are stored with the game's data.
enum class ConversationAction { Return = 0, Stop = 1, RunOther = 2 };

// One option of a conversation, as the conversation asks about it. The game's own option record
// implements it.
class DialogueOption {
 public:
  virtual ~DialogueOption() = default;

  // Whether the option may be offered now.
  virtual bool CanShow(engine::World& world) const = 0;
  virtual int optionID() const = 0;
  virtual const std::string& optionLabel() const = 0;
  // The conversation has run the option.
  virtual void MarkChosen() = 0;
  virtual ConversationAction afterChoice() const = 0;
  virtual Conversation* nextConversation() const = 0;
  // What to run, by where the conversation keeps its options' actions.
  virtual ActionList* sceneActions() const = 0;
  virtual std::shared_ptr<ActionListAsset> assetActions() const = 0;
  virtual engine::SceneObject* scriptReceiver() const = 0;
  virtual const std::string& scriptMessage() const = 0;
};

}  // namespace tide::framework
