// Dropping the stream connections of every component made before simulator
// data is loaded into a scenario again. The facade's
// CplOVRLib::RemoveEquipmentConnectivity hands its argument to this.
#pragma once

class CplProject;

namespace pl::upgrade {

// 1; 0 for a null or invalid project.
int RemoveEquipmentConnectivity(CplProject* project);

}  // namespace pl::upgrade
