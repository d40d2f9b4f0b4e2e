// The fill of the economic class registry (CplSimulationCase::m_VdbUXQObjectcreatormap):
// the simulation case calls it each time it opens its data share.
#pragma once

#include "simimport/case/CplSimulationCase.h"

namespace pl::simimport {

// Sets the entry of every economic item class's key to the class's creator,
// replacing what an entry held and leaving other entries as they are, so that
// filling again changes nothing. A failed allocation ends the fill with
// std::bad_alloc and leaves the entries set so far.
void FillEconClassRegistry(CplSimulationCase::EconClassMap& registry);

}  // namespace pl::simimport
