// The default simulator files a project made by an older build takes: the
// simulator units-of-measure file and the tower mappings of its simulator.
// The facade's members of the same names hand their arguments to these.
#pragma once

class CplProject;

namespace pl::upgrade {

// For a project up to build 3500 (compared as an unsigned 32-bit number,
// so not for an unstamped one) whose simulation records a simulator: the
// "DEFAULT" units file of the simulator and unit system becomes the
// scenario's "ZYRUNTUN", "Project Information" records "DEFAULT" under
// "Units of Measure File", and the project's units are loaded again.
// 1 also when there is no simulator; 0 for a null or invalid project, a
// later build, no library directory or a default file that cannot be opened.
int UpdateSimulatorUnitsFile(unsigned long build, CplProject* project);

// The same for the component map: the objects "Mapping TOWER Packing Type"
// and "Mapping TOWER Tray Type" of the simulator's "DEFAULT" map are copied
// into the scenario's "map", and "Component Map File" records "DEFAULT".
int UpdateMappingsFile(unsigned long build, CplProject* project);

}  // namespace pl::upgrade
