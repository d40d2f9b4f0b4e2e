// Reads a project's unit files through the object-file store: the slots of
// "Standard Basis Units Definitions" in the standard-basis file "STD" and of
// "definitions object name" in the units-of-measure file "ZYRUNTUN". This is
// the library's reader unless another is set (SetProjectFilesReader).
#pragma once

#include <string_view>

#include "platform/status.h"
#include "platform/units/project_units.h"

namespace pl::units {

inline constexpr std::string_view kDefinitionsObject = "Standard Basis Units Definitions";
inline constexpr std::string_view kSimulatorUnitsObject = "definitions object name";

// A file already open is read as it stands and left open; one opened here is
// closed again. A missing file fails (NotFound); a file without the object
// gives no slots of it. A slot's value is taken as text: a list as its
// entries one a line, a number as the number and its units on the next line.
Result<ProjectUnitFiles> ReadProjectUnitFiles(std::string_view units_file, std::string_view standard_basis_file);

}  // namespace pl::units
