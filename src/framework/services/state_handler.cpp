#include "framework/services/state_handler.h"

#include <algorithm>

#include "engine/world.h"
#include "framework/motion/transition_owner.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

void StateHandler::RegisterWithGameEngine(engine::SceneObject& gameEngine) {
  gameEngine_ = engine::Handle<engine::SceneObject>(gameEngine);
  ++registrations_;
  registeredAt_ = PersistentServices::Get(world()).NextTicket();
}

void StateHandler::SwitchFramework(bool on) {
  frameworkOff_ = !on;
  if (!on)
    for (TransitionOwner* owner : world().FindAllComponents<TransitionOwner>(true)) owner->StopMoving();
}

void StateHandler::Register(UpdateGroup group, engine::Component& owner, StateUpdated& client) {
  for (const Client& c : clients_)
    if (c.client == &client && (c.liveOwner ? c.liveOwner : c.owner.get()) == &owner) return;
  clients_.push_back(Client{group, nullptr, engine::Handle<engine::Component>(owner), &client});
}

void StateHandler::RegisterWhileLive(UpdateGroup group, engine::Component& owner, StateUpdated& client) {
  for (const Client& c : clients_)
    if (c.client == &client && (c.liveOwner ? c.liveOwner : c.owner.get()) == &owner) return;
  clients_.push_back(Client{group, &owner, nullptr, &client});
}

void StateHandler::Unregister(const StateUpdated& client) {
  std::erase_if(clients_, [&](const Client& c) { return c.client == &client; });
}

void StateHandler::OnFrame() {
  if (frameworkOff_) return;
  if (IsOn(GameSystem::Camera)) UpdateGroupNow(UpdateGroup::Cameras);
  UpdateGroupNow(UpdateGroup::VisibilityLimiters);
}

void StateHandler::UpdateGroupNow(UpdateGroup group) {
  // By index: an update may register or unregister others.
  bool gone = false;
  for (std::size_t i = 0; i < clients_.size(); ++i) {
    Client& c = clients_[i];
    // The other group's entries are passed by unread: each pass sees its own gone ones.
    if (c.group != group) continue;
    if (engine::Component* live = c.liveOwner) {
      if (!live->destroyPending()) c.client->FrameUpdate();
      continue;
    }
    engine::Component* owner = c.owner.get();
    if (!owner) {
      gone = true;
      continue;
    }
    if (!owner->destroyPending() && owner->isLive()) c.client->FrameUpdate();
  }
  // The list is closed up only when an entry was seen gone: most frames none is.
  if (gone) std::erase_if(clients_, [](const Client& c) { return !c.liveOwner && !c.owner.get(); });
}

}  // namespace tide::framework
