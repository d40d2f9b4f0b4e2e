/*
 * Writes one bulk of a component into the component's object in "PROJNBG". The bulk class picks a
 * slot, the values are set one by one within that slot, and the cards go as a single text into a
 * second slot named after the first.
 */
#include "project/testing/old_scenario_bulks.h"

#include "platform/base/value_slot.h"
#include "project/core/object_file_slots.h"
#include "project/testing/old_scenario_writing.h"

namespace pl::project::testing::old_scenario {
namespace {

// The slot of the component's object that holds the bulk's values.
const char* BulkSlot(unsigned long bulk_class) {
  switch (bulk_class) {
    case 7105:
      return "__$$__NB_ADJUSTMENT_";
    case 7185:
      return "__$$__NB_ELECTRICAL_";
    default:
      return nullptr;
  }
}

}  // namespace

Status WriteBulk(const std::filesystem::path& scenario, const std::string& component, const OldBulk& bulk) {
  const char* slot = BulkSlot(bulk.bulk_class);
  // Refused before the file is opened, so an unsupported class neither creates nor changes it.
  if (slot == nullptr) return Status::InvalidArgument("no old bulk of class " + std::to_string(bulk.bulk_class));
  const std::string file = (scenario / "PROJNBG").string();
  WritableFile open(file);
  if (!open.status().ok()) return open.status();
  if (Status made = pl::core::EnsureObject(file, component); !made.ok()) return made;
  CplGenericSlot values(0, file.c_str(), component.c_str(), slot, 1);
  for (const OldSlot& value : bulk.values) {
    if (values.SetValue(value.name.c_str(), value.text.c_str(), 0) == 0) {
      return Status::IoError("the bulk value '" + value.name + "' of '" + component + "' cannot be written");
    }
  }
  // Without cards the cards slot is not touched, so cards from an earlier write stay.
  if (bulk.cards.empty()) return Status::Ok();
  return pl::core::PutText(file, component, std::string(slot) + "__$$__NB_CARDS_", bulk.cards);
}

}  // namespace pl::project::testing::old_scenario
