/*
 * Gathers the slots of one object from each of two project files as plain text, opening a file
 * just for the read unless it is already open. Slots pass from the store through the text
 * conversion into name and value pairs, and store errors are turned into status codes on the way
 * out. The definitions are read first, and a failure there ends the read before the units file is
 * touched.
 */
#include "platform/units/project_files.h"

#include <cstdio>
#include <string>

#include "platform/objstore/open_files.h"

namespace pl::units {
namespace {

std::string ValueText(const objstore::SlotValue& value) {
  switch (value.kind) {
    case objstore::SlotKind::kText:
      return value.text;
    case objstore::SlotKind::kList: {
      std::string text;
      for (const std::string& entry : value.list) {
        if (!text.empty()) text += '\n';
        text += entry;
      }
      return text;
    }
    case objstore::SlotKind::kNumber: {
      char number[32];
      // 17 significant digits bring a double back unchanged when the text is parsed again.
      std::snprintf(number, sizeof number, "%.17g", value.number);
      // Number, line break, units is the form that ReadValue in project_units.cpp splits at its
      // first line break.
      return std::string(number) + "\n" + value.units;
    }
  }
  return {};
}

Status Failed(const Status& failure) {
  if (objstore::ErrorOf(failure) == objstore::LoadError::kNoFile) return Status::NotFound(failure.message());
  if (objstore::ErrorOf(failure) == objstore::LoadError::kBadName) return Status::InvalidArgument(failure.message());
  return Status::IoError(failure.message());
}

Result<SlotTexts> ReadObjectSlots(std::string_view file, std::string_view object) {
  objstore::OpenFiles& files = objstore::OpenFiles::Instance();
  const bool was_open = files.IsOpen(file);
  auto opened = was_open ? files.Find(file) : files.Open(file, false);
  if (!opened.ok()) return Failed(opened.status());
  auto slots = (*opened)->Slots(object);
  // Closing comes before the slot result is checked, so the early returns below cannot skip it.
  if (!was_open) IgnoreFailure(files.Close(file), "nothing was written to a file opened for reading");
  if (!slots.ok()) {
    if (objstore::ErrorOf(slots.status()) == objstore::LoadError::kNoObject) return SlotTexts{};
    return Failed(slots.status());
  }
  SlotTexts texts;
  for (const objstore::NamedSlot& slot : *slots) texts.emplace_back(slot.name, ValueText(slot.value));
  return texts;
}

}  // namespace

Result<ProjectUnitFiles> ReadProjectUnitFiles(std::string_view units_file, std::string_view standard_basis_file) {
  ProjectUnitFiles files;
  auto definitions = ReadObjectSlots(standard_basis_file, kDefinitionsObject);
  if (!definitions.ok()) return definitions.status();
  files.definitions = std::move(*definitions);
  auto simulator_units = ReadObjectSlots(units_file, kSimulatorUnitsObject);
  if (!simulator_units.ok()) return simulator_units.status();
  files.simulator_units = std::move(*simulator_units);
  return files;
}

}  // namespace pl::units
