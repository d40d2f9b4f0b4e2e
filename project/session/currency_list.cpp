// The scenario's currency list (class 22010, "CURRENCY.DAT").
#include <memory>
#include <string>

#include "platform/base/slot.h"
#include "platform/lists/text_compare.h"
#include "project/config/project_config.h"
#include "project/core/class_ids.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/cpl_project.h"

namespace {

using pl::classes::kCurrencyListClass;

std::string EntryText(CplValueObject& entry, const char* slot) {
  CplSlot value;
  if (entry.GetValue(slot, value) == 0) return {};
  CplString text;
  value.GetValue(text);
  return text.str();
}

bool SameSymbol(const std::string& symbol, const char* wanted) {
  return pl::lists::CompareNoCase(symbol, wanted != nullptr ? wanted : "") == 0;
}

}  // namespace

int CplProject::FindItemFromCurrencyDat(const char* base, const char* currency) {
  if (!IsValid()) return -1;
  CplProjectConfig list(*this, kCurrencyListClass, nullptr, 0);
  if (!list.IsValid()) return -1;
  CplFlatFile* flat_file = list.GetFFSpecsObj();
  if (flat_file == nullptr || !flat_file->IsValid() || flat_file->GetSpecsSet() == nullptr) return -1;
  CplProjectConfigItemSetInMemory& entries = *flat_file->GetSpecsSet();
  CStrList names;
  entries.GetEntries(names);
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const std::unique_ptr<CplProjectConfigItemInMemory> entry(entries.InstantiateEntry(names.GetTextAt(i)));
    if (!entry) continue;
    if (SameSymbol(EntryText(*entry, "GpCountryBaseCurrencySymbol"), base) &&
        SameSymbol(EntryText(*entry, "GpUsrCurrencySymbol"), currency)) {
      return static_cast<int>(i + 1);
    }
  }
  return -1;
}

int CplProject::AppendProjCurrencyToCurrencyDat() { return 1; }
