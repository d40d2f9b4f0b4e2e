// The engineering start date of a project's standard basis and schedule,
// set from the program's cost basis (year: the cost-basis year of the
// version; month "JAN"; day "1"). The facade's CplOVRLib::UpdateCostBasisDate
// hands its arguments to this.
#pragma once

class CplProject;

namespace pl::upgrade {

// With `fill_missing`, the missing date slots of the standard basis get the
// defaults, and a basis that missed none hands its date to the schedule;
// without it, the date slots that exist are set to the defaults. A basis
// that changed is committed and the schedule takes the defaults. 1; 0 (and
// a message) for an invalid project.
int UpdateCostBasisDate(CplProject& project, int fill_missing);

}  // namespace pl::upgrade
