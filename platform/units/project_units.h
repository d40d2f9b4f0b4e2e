// The units a project defines on top of the installation's: what its unit
// files hold, and how that enters a unit table. Reading the files themselves
// (object files of the object-file store) is left to a reader the host or the
// store installs (see SetProjectFilesReader in units.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/status.h"
#include "platform/units/unit_table.h"

namespace pl::units {

// Slots as name and value text, in the order the object lists them.
using SlotTexts = std::vector<std::pair<std::string, std::string>>;

// What a project's unit files say about units.
struct ProjectUnitFiles {
  // "Standard Basis Units Definitions" of the standard-basis file "STD":
  //  - a user-defined unit, named "U[B]", valued "F\nB": 1 U is F B;
  //  - a currency or a cost per quantity, named "C" or "C/N", valued "R\nB":
  //    a rate, 1 B is R C (the project's currency against its base currency).
  SlotTexts definitions;
  // "definitions object name" of the units-of-measure file "ZYRUNTUN": the
  // simulator's unit texts the project defines, each valued with the unit of
  // this system it stands for ("KG/S") or "F\nB" (1 of it is F B).
  SlotTexts simulator_units;
};

// Reads a project's unit files, given the paths of "ZYRUNTUN" and "STD".
using ProjectFilesReader =
    std::function<Result<ProjectUnitFiles>(std::string_view units_file, std::string_view standard_basis_file)>;

// Adds the project's units to `table` (a copy of the installation's). A
// project's unit replaces an installation unit of the same name. Definitions
// whose value cannot be read, whose factor is not positive, or whose unit
// they refer to is unknown, are left out; the rest still count. Answers how
// many units were added.
int ApplyProjectUnits(UnitTable& table, const ProjectUnitFiles& files);

}  // namespace pl::units
