// Currency files (class 22010): each "CU" card longer than two characters is
// an entry "Item 1", "Item 2", ... whose fields, separated by blanks, are
// "GpCountryBaseCurrencySymbol", "GpUsrCurrencySymbol" and the number
// "GpUsrCurrencyConversionRate".
#include <memory>
#include <sstream>
#include <string>

#include "platform/base/slot.h"
#include "project/config/config_in_memory.h"
#include "project/core/class_ids.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_file_lines.h"

namespace {

constexpr const char* kCurrencyFields[] = {"GpCountryBaseCurrencySymbol", "GpUsrCurrencySymbol",
                                           "GpUsrCurrencyConversionRate"};

}  // namespace

int CplFlatFile::LoadCurrency() {
  auto set = std::make_shared<CplProjectConfigItemSetInMemory>(pl::classes::kCurrencySetClass, FnWithPath().c_str(),
                                                               nullptr);
  const std::string text = ReadAll().value_or("");
  int count = 0;
  for (const std::string& line : pl::flatfiles::SplitLines(text)) {
    if (!pl::flatfiles::IsCodeLine(line, "CU")) continue;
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
  m_specs = std::move(set);
  return 1;
}

int CplFlatFile::UnLoadCurrency() { return 0; }
