// A save record, handed to the record reader of a live save-data component of the harbour (the
// first byte picks which) or read as a local variable's record. Whatever a component then
// writes must read back.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/save/record_serialiser.h"
#include "framework/save/save_data_component.h"
#include "framework/save/save_records.h"
#include "harbour.h"
#include "motion/remember_container.h"
#include "motion/remember_moveable.h"
#include "motion/remember_nav_mesh_2d.h"
#include "motion/remember_visibility.h"

namespace {

using tide::framework::RecordSerialiser;

template <class Record>
void WritesWhatReads(tide::framework::SaveDataComponent& component) {
  Record back;
  if (!RecordSerialiser::Read(component.SaveData(), back)) std::abort();
}

// The quick reader may take a text only when the full reader reads it to the same fields.
template <class Record>
void QuickReadsAsFullDoes(const std::string& text) {
  Record quick, full;
  auto quickTable = RecordSerialiser::TableOf(quick);
  auto fullTable = RecordSerialiser::TableOf(full);
  if (!RecordSerialiser::ReadWrittenFields(text, quickTable.view())) return;
  if (!RecordSerialiser::ReadFieldsInFull(text, fullTable.view())) std::abort();
  if (RecordSerialiser::Write(quick) != RecordSerialiser::Write(full)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tide::framework;
  static tide::fuzz::Harbour harbour;
  if (size == 0) return 0;
  const std::string record(reinterpret_cast<const char*>(data) + 1, size - 1);
  QuickReadsAsFullDoes<MoveableData>(record);
  QuickReadsAsFullDoes<ContainerData>(record);
  QuickReadsAsFullDoes<VisibilityData>(record);
  switch (data[0] % 6) {
    case 0:
      harbour.crate().LoadData(record);
      WritesWhatReads<MoveableData>(harbour.crate());
      break;
    case 1:
      harbour.drawer().LoadData(record);
      WritesWhatReads<MoveableData>(harbour.drawer());
      break;
    case 2:
      harbour.chest().LoadData(record);
      WritesWhatReads<ContainerData>(harbour.chest());
      break;
    case 3:
      harbour.floor().LoadData(record);
      WritesWhatReads<NavMesh2DData>(harbour.floor());
      break;
    case 4:
      harbour.ghost().LoadData(record);
      WritesWhatReads<VisibilityData>(harbour.ghost());
      break;
    default: {
      LocalVariableData local;
      std::string why;
      if (RecordSerialiser::Read(record, local, &why)) {
        LocalVariableData back;
        if (!RecordSerialiser::Read(RecordSerialiser::Write(local), back)) std::abort();
      } else if (why.empty()) {
        std::abort();  // refused without a reason
      }
    }
  }
  harbour.world().Step(1.0f / 60);
  return 0;
}
