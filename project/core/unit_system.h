// Inside the project layer: the unit system ("METRIC" or "I-P") a project
// file records, in the forms the facade's members of the same names give.
// The members hand over to these.
#pragma once

namespace pl::facade {

// The "units of measure" of the object "Project File Information" in the
// object file `file`: `metric` becomes 1 for "METRIC" and 0 for "I-P"
// (compared without regard to case); 0, with `metric` unchanged, for any
// other text or when the file or slot cannot be read.
int GetProjFileUnits(const char* file, int& metric);
// The same for the file "proj" of a scenario of the cache.
int GetProjectUnits(const char* project, const char* scenario, int& metric);

}  // namespace pl::facade
