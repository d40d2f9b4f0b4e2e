// The calls of the units library as the project layer makes them, over the
// library of units.h. They answer 1 for success and 0 for failure, show no
// message and throw nothing. Text goes into the caller's buffers of the sizes
// stated here and never past them. A failed conversion leaves the caller's
// value as it was.
#pragma once

#include <cstddef>

#include "platform/export.h"

namespace pl::units {
// Size of the unit-text buffer of units_adjust, terminating zero included.
inline constexpr std::size_t kUnitTextBufferSize = 128;
// Size of the answer buffer of a wire-size lookup, terminating zero included.
inline constexpr std::size_t kWireSizeBufferSize = 256;
}  // namespace pl::units

// Starts the library with the installation's units file, "units.txt" in the
// directory of the installation's property file `property_file`.
PL_EXPORT int units_initialize(const char* property_file);
// Stops the library; answers 1.
PL_EXPORT int units_terminate();

// Loads a project's units from its unit files "ZYRUNTUN" and "STD" (paths),
// replacing those loaded before; unloads one project's units. The unload
// answers 1.
PL_EXPORT int units_load_project(const char* units_file, const char* standard_basis_file);
PL_EXPORT int units_unload_project();

// Converts `*value` from the unit `from` into `to` in place. `unit_text`
// (kUnitTextBufferSize bytes, may be null) receives the unit the value is in
// afterwards: `to` on success, `from` on failure. `reserved` and `mode` ("",
// "b") are taken as the callers pass them and change nothing.
PL_EXPORT int units_adjust(const char* from, const char* to, double* value, char* unit_text, const char* reserved,
                           const char* mode);
// The same, the value given and the result written to `*converted`.
PL_EXPORT int units_adjust(const char* from, const char* to, double value, double* converted);
PL_EXPORT int units_adjust(const char* from, const char* to, double value, double* converted, char* unit_text,
                           const char* reserved, const char* mode);

// The unit system of the project whose scenario is the current directory:
// 1 for metric ("units of measure" of "Project File Information" in "proj"
// reads "METRIC" without regard to case), else 0. The user instance and the
// names say which project the caller means; the file read is the current
// directory's.
PL_EXPORT int units_get_unit_type(int user_instance, const char* project, const char* scenario);
// A simulator's unit text in the program's terms, in place (`size` bytes):
// upper case, the currency sign "$" read as the word "COST" ("$/kg" gives
// "COST/KG"); the number stays as it is, the simulator's units being the
// program's once so spelt. 0 for a missing argument or a text that does
// not fit.
PL_EXPORT int units_adjust_sim_units(char* unit_text, std::size_t size, double* value);

// Bracket a series of wire-size lookups; units_open answers 1 when the
// library is started.
PL_EXPORT int units_open();
PL_EXPORT int units_close();

// The wire size of the project's system `project_word` that stands for `size`
// of the field's system `field_word` ("AWG" or "MM2WG"), into `out`
// (kWireSizeBufferSize bytes). `out` is left as it was on failure.
PL_EXPORT int units_factor_ver2_lookup_WireSizes(const char* project_word, const char* field_word, const char* size,
                                                 char* out);

// Called when an object file is created; has no effect and answers 1.
PL_EXPORT int ob_display_rect2(const char* file);
