// Cost index files (class 24026): the material, man-hour and location index
// sets. Their lines are not read yet; an index set exists once it was asked
// for with the create flag.
#include <memory>

#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"

int CplFlatFile::LoadIndices() { return 0; }

int CplFlatFile::UnLoadIndices() { return 0; }

int CplFlatFile::LoadX2(CStrList& /*lines*/) { return 0; }

int CplFlatFile::LoadX3(CStrList& /*lines*/) { return 0; }

int CplFlatFile::LoadX4(CStrList& /*lines*/) { return 0; }

int CplFlatFile::LoadFileSpec(CStrList& /*lines*/) { return 0; }

int CplFlatFile::LoadCalibrationLevel(CStrList& /*lines*/) { return 0; }

CplProjectConfigItemSetInMemory* CplFlatFile::GetIndexSetPtr(unsigned long type, int create) {
  std::unique_ptr<CplProjectConfigItemSetInMemory>* set = nullptr;
  switch (type) {
    case 24032: set = &m_matIndex; break;
    case 24031: set = &m_mhrIndex; break;
    case 24033: set = &m_locIndex; break;
    default: return nullptr;
  }
  if (*set == nullptr && create != 0) {
    *set = std::make_unique<CplProjectConfigItemSetInMemory>(type, FnWithPath().c_str(), nullptr, ProjectName(),
                                                             ScenarioName());
  }
  return set->get();
}

int CplFlatFile::HasIndexSpecs(unsigned long /*type*/) { return 0; }

int CplFlatFile::LoadManIndexFromData(CplValueObject* /*data*/) { return 0; }

int CplFlatFile::LoadMHrIndexFromData(CplValueObject* /*data*/) { return 0; }

int CplFlatFile::LoadLocIndexFromData(CplValueObject* /*data*/) { return 0; }

int CplFlatFile::IsIndexCompatible(CplProjectConfig* /*code_of_accounts*/) { return 0; }
