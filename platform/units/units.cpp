/*
 * Keeps one process-wide state with two tables: the installation's units as read, and the working
 * table that conversions consult. Loading a project applies its units to a fresh copy of the first
 * table and puts the result in place of the second, so unloading needs only another copy.
 * Initialize has to come first, since LoadProject and both conversions refuse while the tables are
 * empty.
 */
#include "platform/units/units.h"

#include <optional>
#include <utility>

#include "platform/base/slot.h"
#include "platform/units/project_files.h"

namespace pl::units {
namespace {

struct LibraryState {
  std::optional<UnitTable> installation;
  std::optional<UnitTable> loaded;  // the installation's units and the loaded project's
  bool project_loaded = false;
  ProjectFilesReader reader;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

Status NotStarted() { return Status::InvalidArgument("the units library is not started"); }

// The conversion behind CplSlot::GetValueInUnits while the library is started.
int ConvertForSlots(double value, const char* from, const char* to, double* out) {
  // Convert takes string views, and building one from a null pointer is undefined, so null has to
  // be caught here.
  if (from == nullptr || to == nullptr || out == nullptr) return 0;
  const auto converted = Convert(value, from, to);
  if (!converted.ok()) return 0;
  *out = *converted;
  return 1;
}

}  // namespace

Status Initialize(std::string_view units_file) {
  // The table is read into a local first and the state changes only once that succeeded, so a
  // failed restart leaves the tables and a loaded project as they were.
  auto table = UnitTable::Load(units_file);
  if (!table.ok()) return table.status();
  LibraryState& state = State();
  state.installation = std::move(*table);
  state.loaded = state.installation;
  state.project_loaded = false;
  SetUnitsConverter(&ConvertForSlots);
  return Status::Ok();
}

void Terminate() {
  SetUnitsConverter(nullptr);
  LibraryState& state = State();
  state.installation.reset();
  state.loaded.reset();
  state.project_loaded = false;
}

bool IsInitialized() { return State().installation.has_value(); }

void SetProjectFilesReader(ProjectFilesReader reader) { State().reader = std::move(reader); }

Status LoadProject(std::string_view units_file, std::string_view standard_basis_file) {
  LibraryState& state = State();
  if (!state.installation) return NotStarted();
  // Unloading comes before the path checks and the read, so whichever of them fails, the
  // installation's units alone remain.
  UnloadProject();
  if (TrimBlanks(units_file).empty() || TrimBlanks(standard_basis_file).empty()) {
    return Status::InvalidArgument("a project's units need its units file and its standard-basis file");
  }
  auto files = state.reader ? state.reader(units_file, standard_basis_file)
                           : ReadProjectUnitFiles(units_file, standard_basis_file);
  if (!files.ok()) return files.status();
  UnitTable table = *state.installation;
  ApplyProjectUnits(table, *files);
  state.loaded = std::move(table);
  state.project_loaded = true;
  return Status::Ok();
}

void UnloadProject() {
  LibraryState& state = State();
  // The flag spares a table copy when no project is loaded.
  if (state.project_loaded) state.loaded = state.installation;
  state.project_loaded = false;
}

bool IsProjectLoaded() { return State().project_loaded; }

Result<double> Convert(double value, std::string_view from, std::string_view to) {
  const LibraryState& state = State();
  if (!state.loaded) return NotStarted();
  return ConvertValue(*state.loaded, value, from, to);
}

Result<std::string> ConvertWireSize(std::string_view from_word, std::string_view to_word, std::string_view size) {
  const LibraryState& state = State();
  if (!state.loaded) return NotStarted();
  return LookUpWireSize(*state.loaded, from_word, to_word, size);
}

}  // namespace pl::units
