// The property library's sizing of one component. The component is sized on
// a copy of its slots: the work object (the project layer's "ovrcomp") in the
// object file `work_file`, given with its path (the project layer keeps
// "ZYR10000" in the scenario's directory, never in whatever directory is
// current). size_task_create_input writes the input anew; a sizing run
// (pxlhxst_ovr with the task "size") leaves its results beside it, in the
// object named after the work object with " results" appended: the slot
// "Sizing Note(s)" and the values a test presets (SetSizingResults);
// size_task_get_result gives those back. A run on a work object without
// input changes nothing.
#pragma once

#include <cstddef>
#include <string>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/proplib/proplib.h"

// The component's input: `names` and `values` (parallel text forms) as the
// slots of the work object, made anew (the file is made when missing). The
// simulator parent and source are recorded, and the call as
// "size_task_create_input|component". 1, or 0 for a missing name or list, a
// file that cannot be written or a scripted answer 0 (nothing written then).
PL_EXPORT int size_task_create_input(const char* work_file, const char* component, const char* work, CStrList* names,
                                     CStrList* values, const char* sim_parent, const char* sim_source);
// The results of the last run on the work object appended to the two lists
// (text forms); 0 when there are none. Recorded as "size_task_get_result|work".
PL_EXPORT int size_task_get_result(const char* work_file, const char* work, CStrList* names, CStrList* values);
// The simulator unit operation that `component` was mapped from: the slot of
// "Mapped Names (Source-PELORIN)" in the map file ("projmap", with its path)
// whose list holds the component's name, into `parent` of `size` bytes.
// 0 (and "") when the map names none or cannot be read.
PL_EXPORT int size_get_sim_parent(const char* map_file, const char* component, char* parent, std::size_t size);

namespace pl::proplib {

// Inside the property library: the sizing run of pxlhxst_ovr on a work
// object. Without input it does nothing; false when the results could not
// be written.
bool RunSizing(const std::string& work_file, const std::string& work);
// Adds an input to CurrentState().sizing_inputs.
void RecordSizingInput(SizingInput input);

}  // namespace pl::proplib
