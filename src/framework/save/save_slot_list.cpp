/*
 * Loads a picked save slot through the save system, telling the host first when there is one, so
 * the report goes out even if the load then fails.
 */
#include "framework/save/save_slot_list.h"

#include "engine/world.h"
#include "framework/save/save_system.h"
#include "framework/services/host_services.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

bool SaveSlotList::PickSlot(engine::World& world, int slot) const {
  PersistentServices& services = PersistentServices::Get(world);
  if (HostServices* host = services.hostServices()) host->ReportLoad();
  return services.saveSystem().LoadGame(slot);
}

}  // namespace tide::framework
