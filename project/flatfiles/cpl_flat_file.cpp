#include "project/flatfiles/cpl_flat_file.h"

#include <memory>
#include <sstream>
#include <string>

#include "platform/fs/files.h"
#include "project/config/project_config.h"
#include "project/core/class_ids.h"

namespace {

using pl::classes::kCurrencyListClass;
using pl::classes::kCurrencySetClass;
constexpr const char* kCurrencyFields[] = {"GpCountryBaseCurrencySymbol", "GpUsrCurrencySymbol",
                                           "GpUsrCurrencyConversionRate"};

std::string Given(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

CplFlatFile::CplFlatFile(unsigned long user_instance, unsigned long class_id, const char* file,
                         const char* project, const char* scenario)
    : m_userInstance(user_instance),
      m_classId(class_id),
      m_file(Given(file)),
      m_project(Given(project)),
      m_scenario(Given(scenario)) {}

CplFlatFile::~CplFlatFile() = default;

CplProjectConfigItemSetInMemory* CplFlatFile::GetIndexSetPtr(unsigned long set_class, int create) {
  if (const auto found = m_indexSets.find(set_class); found != m_indexSets.end()) return found->second.get();
  if (create == 0) return nullptr;
  auto set = std::make_unique<CplProjectConfigItemSetInMemory>(set_class, m_file.c_str(), nullptr, m_project.c_str(),
                                                               m_scenario.c_str());
  return m_indexSets.emplace(set_class, std::move(set)).first->second.get();
}

int CplFlatFile::IsIndexCompatible(CplProjectConfig* /*config*/) { return 0; }

int CplFlatFile::Load() {
  m_set.reset();
  if (m_classId != kCurrencyListClass || m_file.empty()) return 0;
  const auto text = pl::fs::ReadFile(m_file);
  if (!text.ok()) return 0;
  return LoadCurrency(*text);
}

int CplFlatFile::LoadCurrency(const std::string& text) {
  auto set = std::make_unique<CplProjectConfigItemSetInMemory>(kCurrencySetClass, m_file.c_str(), nullptr);
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() <= 2 || line.compare(0, 2, "CU") != 0) continue;
    const std::string entry = "Item " + std::to_string(++count);
    set->AddEntry(entry.c_str());
    const std::unique_ptr<CplProjectConfigItemInMemory> item(set->InstantiateEntry(entry.c_str()));
    std::istringstream fields(line.substr(2));
    std::string field;
    for (const char* slot : kCurrencyFields) {
      if (!(fields >> field)) break;
      CplSlot value;
      value.SetValue(field.c_str(), slot == kCurrencyFields[2] ? PL_SLOT_TYPE_NUMBER : PL_SLOT_TYPE_TEXT);
      if (value.IsValid()) item->SetValue(slot, value, 0);
    }
    item->Commit();
  }
  m_set = std::move(set);
  return 1;
}

int CplFlatFile::GetFlatFileData(unsigned long& /*loaded*/, CStrList& /*names*/, CStrList& /*values*/,
                                 CStrList& /*units*/, CStrList* /*optional*/) {
  return 0;
}

int CplFlatFile::SaveFlatFileData(unsigned long /*mode*/, CStrList& /*names*/, CStrList& /*values*/,
                                  CStrList& /*units*/, CStrList* /*optional*/) {
  return 0;
}

int CplFlatFile::GetEntries(CStrList& names) { return m_set ? m_set->GetEntries(names) : 0; }

void CplFlatFile::ClearPipeSpecCache() {}
