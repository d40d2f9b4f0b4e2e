// What CplAppTasks::GetUnitBasis answers: whether a rate unit measures
// volume, mass or energy per time.
#pragma once

namespace pl::costengine {

enum RateBasis { kNoBasis = 0, kVolumeBasis = 1, kMassBasis = 2, kEnergyBasis = 3 };

}  // namespace pl::costengine
