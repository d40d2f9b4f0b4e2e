/*
 * Copies the table of economic class creators into a map by key, where assignment makes refilling
 * harmless; the case's own fill goes on to rebuild the unit map.
 */
#include "simimport/case/econ_class_registry.h"

#include "records/econ/EconCreators.h"

CplSimulationCase::EconClassMap CplSimulationCase::m_VdbUXQObjectcreatormap;

namespace pl::simimport {

void FillEconClassRegistry(CplSimulationCase::EconClassMap& registry) {
  for (const pl::records::EconClassCreator& entry : pl::records::EconClassCreators()) {
    registry[entry.key] = entry.create;
  }
}

}  // namespace pl::simimport

void CplSimulationCase::ConstructVdbEconclassmap() {
  pl::simimport::FillEconClassRegistry(m_VdbUXQObjectcreatormap);
  ConstructSIUnitMap();
}
