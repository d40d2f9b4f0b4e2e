// The wire units of a project's standard basis, as the facade's member of
// the same name gives them; the member hands over to this.
#pragma once

class CplProject;

namespace pl::project_units {

// `metric` becomes 1 when the standard basis ("STD" beside the project)
// sizes wires in "MM2", or, without a wire unit, when its country base is
// not "US"; otherwise 0. 0 for a null or invalid accessor.
int GetProjectWireUnits(CplProject* project, int& metric);

}  // namespace pl::project_units
