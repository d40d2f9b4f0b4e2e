// The units library of the process: the installation's unit table, started
// once per module life, and at most one project's units on top of it, loaded
// and unloaded as the project layer switches projects. Conversions use the
// units of the project loaded last (the installation's alone when none is).
// Host thread only, like the rest of the project layer.
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"
#include "platform/units/conversion.h"
#include "platform/units/project_units.h"

namespace pl::units {

// Name of the units file in the installation, beside the property file.
inline constexpr std::string_view kUnitsFileName = "units.txt";

// Starts the library with the units file at `units_file`, or starts it again
// with a new one (dropping a loaded project), and makes Convert the one
// behind CplSlot::GetValueInUnits until Terminate. On failure the library
// stays as it was.
Status Initialize(std::string_view units_file);
// Stops the library; conversions fail until it is started again.
void Terminate();
bool IsInitialized();

// Sets how a project's unit files are read, in place of the object-file
// store's reader (ReadProjectUnitFiles, project_files.h); an empty reader
// goes back to that one. Kept across Terminate.
void SetProjectFilesReader(ProjectFilesReader reader);

// Loads a project's units from its unit files "ZYRUNTUN" and "STD" (paths),
// replacing those of the project loaded before. Fails when the library is not
// started, a path is empty, or the reader fails; the units loaded before are
// then unloaded, so no conversion uses another project's units by mistake.
Status LoadProject(std::string_view units_file, std::string_view standard_basis_file);
void UnloadProject();
bool IsProjectLoaded();

// `value` in `from` converted into `to`, with the loaded units (see
// ConvertValue in conversion.h for the rules). Fails also when the library is
// not started.
Result<double> Convert(double value, std::string_view from, std::string_view to);

// A wire size converted between the "AWG" and "MM2WG" systems (see
// LookUpWireSize in conversion.h).
Result<std::string> ConvertWireSize(std::string_view from_word, std::string_view to_word, std::string_view size);

}  // namespace pl::units
