// The index reference data of an area's index sets: the area's own data,
// loaded with the project's index data of "INDEXING.DAT" as its parent.
#include <cstring>
#include <memory>

#include "project/config/area_config_item.h"
#include "project/config/accounts_hooks.h"
#include "project/config/area_item_set.h"
#include "project/config/base_data.h"
#include "project/config/flat_file_hooks.h"
#include "project/config/indexing_option.h"
#include "project/config/project_config.h"

namespace {

constexpr unsigned long kIndexingFileClass = 24026;
constexpr unsigned long kEquipmentSpecsClass = 2210;
constexpr unsigned long kAreaTitleClass = 2289;
constexpr unsigned long kManHourIndexSet = 2362;
constexpr unsigned long kManHourIndexFileSet = 24031;
constexpr unsigned long kMaterialIndexFileSet = 24032;

}  // namespace

char pl::config::IndexingOption(CplValueObject& object, const char* slot) {
  char text[16] = {};
  if (object.GetValue(slot, text, sizeof text) == 0) return ' ';
  if (std::strcmp(text, "R") == 0) return 'R';
  if (std::strcmp(text, "C") == 0) return 'C';
  return ' ';
}

int CplAreaConfigItemSet::LoadIndexData() {
  if (IsDataLoaded() != 0) return 0;
  const unsigned long file_set = ClassId() == kManHourIndexSet ? kManHourIndexFileSet : kMaterialIndexFileSet;
  CplBaseData* parent = nullptr;
  {
    // The project's index data is built from the file's set while the file
    // is open; afterwards only what its LoadInfo gathered is used.
    CplProjectConfig indexing(UserInstance(), kIndexingFileClass, "INDEXING.DAT", nullptr, ProjectName(),
                              ScenarioName(), 0, Path());
    if (indexing.IsValid() != 0) {
      CplProjectConfig specs(UserInstance(), kEquipmentSpecsClass, nullptr, nullptr, ProjectName(), ScenarioName(), 0,
                             Path());
      const char option = pl::config::IndexingOption(specs, "GpAreaIndexingOption");
      CplFlatFile* flat_file = indexing.GetFFSpecsObj();
      CplProjectConfigItemSetInMemory* set = flat_file != nullptr ? pl::config::flat_file::GetIndexSet(*flat_file, file_set, 0)
                                                                   : nullptr;
      m_projectIndexData = pl::config::MakeMemoryIndexData(set, option);
      if (m_projectIndexData != nullptr) {
        // What the project's data could not gather is simply not passed on.
        m_projectIndexData->LoadInfo(nullptr);
        parent = m_projectIndexData.get();
      }
    }
  }
  CplAreaConfigItem title(UserInstance(), kAreaTitleClass, FnWithPath().c_str(), ObjectName(), ObjectName(),
                          ProjectName(), nullptr, 0);
  m_data = pl::config::MakeIndexData(this, pl::config::IndexingOption(title, "ArAreaIndexingOption"));
  return m_data != nullptr ? m_data->LoadInfo(parent) : 0;
}

int CplAreaConfigItemSet::UnLoadIndexData() {
  m_data.reset();
  return 0;
}

int CplAreaConfigItemSet::SaveIndexData() { return m_data != nullptr ? m_data->Commit() : 0; }
