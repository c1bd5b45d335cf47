/*
 * Turns the slots of the object's container into one saved record and back. Saving splits them
 * into three parallel lists, so the values at one index describe one slot, and loading rebuilds
 * the slots from those indices in the same order. Loading decodes and checks the lists before it
 * touches the container.
 */
#include "motion/remember_container.h"

#include <vector>

#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/inventory/container.h"
#include "framework/save/record_serialiser.h"
#include "framework/save/save_records.h"

namespace tide {

using framework::RecordSerialiser;

void RememberContainer::SaveData(std::string& out) {
  framework::ContainerData data;
  data.objectID = constantID;
  data.savePrevented = savePrevented;
  // Without a container the record is still written, with its three lists left as a new record has
  // them.
  if (auto* container = sceneObject().Find<framework::Container>()) {
    std::vector<int> linked, counts, ids;
    for (const auto& slot : container->slots) {
      linked.push_back(slot.linkedID);
      counts.push_back(slot.count);
      ids.push_back(slot.id);
    }
    data.linkedIDs = framework::WriteIdList(linked);
    data.counts = framework::WriteIdList(counts);
    data.IDs = framework::WriteIdList(ids);
  }
  RecordSerialiser::Write(data, out);
}

void RememberContainer::LoadData(std::string_view stringData) {
  framework::ContainerData data;
  if (!RecordSerialiser::Read(stringData, data)) return;
  // A damaged list makes the whole record unreadable: nothing is applied, not even the flag.
  std::vector<int> linked, counts, ids;
  if (!framework::ReadIdList(data.linkedIDs, linked) || !framework::ReadIdList(data.counts, counts) ||
      !framework::ReadIdList(data.IDs, ids)) {
    framework::DebugLog::Warning(world(),
                                 "Cannot restore the container of " + sceneObject().name() +
                                     ": its saved record holds an ID list that is not whole numbers.",
                                 &sceneObject());
    return;
  }
  savePrevented = data.savePrevented;
  auto* container = sceneObject().Find<framework::Container>();
  if (savePrevented || !container) return;
  // The loop below indexes the three lists by the length of ids, so with 3 ids and 2 counts it
  // would read past the end of counts. Empty ids pass, because the loop then never runs and the
  // container ends up empty.
  if (!ids.empty() && (linked.size() != ids.size() || counts.size() != ids.size())) {
    framework::DebugLog::Warning(world(),
                                 "Cannot restore the container of " + sceneObject().name() +
                                     ": its saved lists of items, counts and slots differ in length.",
                                 &sceneObject());
    return;
  }
  // Cleared this late so that a rejected record leaves the present contents alone.
  container->Clear();
  for (size_t i = 0; i < ids.size(); ++i) container->AddSlot(linked[i], counts[i], ids[i]);
}

}  // namespace tide
