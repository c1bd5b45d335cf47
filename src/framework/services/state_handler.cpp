/*
 * Keeps a list of clients for each update group and runs them once a frame, cameras before
 * visibility limiters. The two ways to register differ in how the owner's life is tracked: a weak
 * handle that is tested on each pass, or a plain pointer that the client must withdraw itself
 * through Unregister. Switching the framework off stops the whole pass, while switching off the
 * camera system stops just the cameras.
 */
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

bool StateHandler::Listed(const engine::Component& owner, const StateUpdated& client) const {
  // All groups are searched, so a pair of owner and client listed under one group is not added to
  // another.
  for (const auto& list : clients_)
    for (const Client& c : list)
      if (c.client == &client && (c.liveOwner ? c.liveOwner : c.owner.get()) == &owner) return true;
  return false;
}

void StateHandler::Register(UpdateGroup group, engine::Component& owner, StateUpdated& client) {
  if (Listed(owner, client)) return;
  clients_[static_cast<std::size_t>(group)].push_back(
      Client{nullptr, engine::Handle<engine::Component>(owner), &client});
}

void StateHandler::RegisterWhileLive(UpdateGroup group, engine::Component& owner, StateUpdated& client) {
  if (Listed(owner, client)) return;
  clients_[static_cast<std::size_t>(group)].push_back(Client{&owner, nullptr, &client});
}

void StateHandler::Unregister(const StateUpdated& client) {
  for (auto& list : clients_) std::erase_if(list, [&](const Client& c) { return c.client == &client; });
}

void StateHandler::OnFrame() {
  if (frameworkOff_) return;
  if (IsOn(GameSystem::Camera)) UpdateGroupNow(UpdateGroup::Cameras);
  UpdateGroupNow(UpdateGroup::VisibilityLimiters);
}

void StateHandler::UpdateGroupNow(UpdateGroup group) {
  std::vector<Client>& clients = clients_[static_cast<std::size_t>(group)];
  // By index: an update may register or unregister others.
  bool gone = false;
  // The size is read anew on each turn, so a client that an update adds to this group still gets
  // its update in the same pass.
  for (std::size_t i = 0; i < clients.size(); ++i) {
    // This reference must not be used after FrameUpdate, since a registration made there can
    // reallocate the list.
    Client& c = clients[i];
    if (engine::Component* live = c.liveOwner) {
      if (!live->destroyPending()) c.client->FrameUpdate();
      continue;
    }
    engine::Component* owner = c.owner.get();
    // The entry is just noted here; erasing it inside the loop would shift the following ones
    // under the index.
    if (!owner) {
      gone = true;
      continue;
    }
    // An owner that is not live is skipped but stays listed, so its updates resume once it is live
    // again.
    if (!owner->destroyPending() && owner->isLive()) c.client->FrameUpdate();
  }
  // The list is closed up only when an entry was seen gone: most frames none is.
  if (gone) std::erase_if(clients, [](const Client& c) { return !c.liveOwner && !c.owner.get(); });
}

}  // namespace tide::framework
