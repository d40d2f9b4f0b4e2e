// The simulator that produced a project's simulation case: its type read
// from the stored name, kept in the case's sizer options, and the block
// models that count as a column.
#include "project/core/simulator_type.h"

#include <string>

#include "platform/lists/text_compare.h"
#include "project/core/buffers.h"
#include "project/core/text_tests.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/sizer_options.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::facade::kSizerOptionsObject;

// Names are tested in this order; the first match wins.
constexpr struct {
  // Several names may share a type: "Flowmar" and "Velorax" both give PL_SIMULATOR_A. Each name
  // that GetSimSourceType stores for a real simulator needs an entry here, or a saved type would
  // load as none.
  const char* name;
  PL_SIMULATOR_TYPE type;
} kSimulatorNames[] = {
    {"Flowmar", PL_SIMULATOR_A},       {"WinSim", PL_SIMULATOR_WINSIM},   {"Chemstations", PL_SIMULATOR_CHEMSTATIONS},
    {"Velora TRELIX", PL_SIMULATOR_B}, {"Velorax", PL_SIMULATOR_A},       {"Brondell's TRELIX", PL_SIMULATOR_B},
    {"SimSci", PL_SIMULATOR_SIMSCI},   {"Sorvane", PL_SIMULATOR_SORVANE}, {"Pacific Simulation", PL_SIMULATOR_PACIFIC},
};

constexpr const char* kColumnModels[] = {"WYSTRAL", "COLUMN",     "COLUMN UNITS", "TOWR",
                                         "SCDS",    "QMX_COLUMN", "TPLS",         "JASTREL"};

using pl::core::IsEmptyText;

}  // namespace

namespace pl::facade {

// The whole name must match, without regard to case: "winsim" is found, "WinSim 2" is not. An
// unknown name and "No Simulator" both end as PL_SIMULATOR_NONE, since neither has an entry.
PL_SIMULATOR_TYPE GetSimulatorType(const char* name) {
  if (name == nullptr) return PL_SIMULATOR_NONE;
  for (const auto& simulator : kSimulatorNames) {
    if (pl::lists::CompareNoCase(name, simulator.name) == 0) return simulator.type;
  }
  return PL_SIMULATOR_NONE;
}

PL_SIMULATOR_TYPE ProjectSimulatorType() {
  // Stays in scope across the read below, which names the file again instead of taking `use`.
  const ObjectFileUse use("projinfo", ObjectFileUse::Mode::kRead);
  if (!use.ok()) return PL_SIMULATOR_NONE;
  const auto format = pl::core::ReadText("projinfo", "Project Information", "Input File Format");
  return format.ok() ? GetSimulatorType(format->c_str()) : PL_SIMULATOR_NONE;
}

PL_SIMULATOR_TYPE LoadSimSourceType(const char* file, char* /*unused*/) {
  if (IsEmptyText(file)) return PL_SIMULATOR_NONE;
  const ObjectFileUse use(file, ObjectFileUse::Mode::kRead);
  if (!use.ok()) return PL_SIMULATOR_NONE;
  // The same object and slot that SaveSimSourceType writes; the stored form is the simulator's
  // name, not its number.
  const auto source = pl::core::ReadText(file, kSizerOptionsObject, "source type");
  return source.ok() ? GetSimulatorType(source->c_str()) : PL_SIMULATOR_NONE;
}

int SaveSimSourceType(const char* file, PL_SIMULATOR_TYPE type) {
  if (IsEmptyText(file)) return 0;
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  char name[pl::facade::kShortTextBufferSize] = {};
  // A type outside the enum's range has no stored name, so the slot keeps what it had and the
  // answer is still 1. PL_SIMULATOR_NONE does have one and is written as "No Simulator".
  if (GetSimSourceType(type, name) != 0) {
    pl::IgnoreFailure(pl::core::PutText(file, kSizerOptionsObject, "source type", name),
                      "the answer says only whether the file could be opened");
  }
  return 1;
}

int IsTower(const char* model) {
  if (IsEmptyText(model)) return 0;
  // Models are compared whole, which is why "COLUMN UNITS" has an entry beside "COLUMN": a longer
  // name is not matched by its beginning.
  for (const char* column : kColumnModels) {
    if (pl::lists::CompareNoCase(model, column) == 0) return 1;
  }
  return 0;
}

namespace {
// One value for all scenarios, 0 until SetReloadParam is first called; it then stays until the
// next call.
int reload_param = 0;
}  // namespace

int ReloadParam() { return reload_param; }

void SetReloadParam(int reload) { reload_param = reload; }

}  // namespace pl::facade
