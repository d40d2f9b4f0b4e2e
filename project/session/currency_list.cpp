// The scenario's currency list (class 22010, "CURRENCY.DAT"). Every member
// works on an accessor of its own on the same scenario and writes its change
// back at once, so the list on disk is always the one it read.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "platform/lists/text_compare.h"
#include "project/config/project_config.h"
#include "project/core/class_ids.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/accessor_work.h"
#include "project/session/scenario_file_work.h"

namespace {

using pl::classes::kCurrencyBasisClass;
using pl::classes::kCurrencyListClass;

constexpr const char* kBaseSymbolSlot = "GpCountryBaseCurrencySymbol";
constexpr const char* kSymbolSlot = "GpUsrCurrencySymbol";
constexpr const char* kEntrySlots[] = {kBaseSymbolSlot, kSymbolSlot, "GpUsrCurrencyDescription", "GpUsrCurrencyName",
                                       "GpUsrCurrencyConversionRate"};

std::string EntrySlotText(CplValueObject& object, const char* slot) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0) return {};
  CplString text;
  value.GetValue(text);
  return text.str();
}

bool SameSymbol(const std::string& symbol, const char* wanted) {
  return pl::lists::CompareNoCase(symbol, wanted != nullptr ? wanted : "") == 0;
}

std::string EntryName(unsigned long position) { return "Item " + std::to_string(position); }

// The list opened on an accessor of its own: the configuration object of
// class 22010, its flat file and the flat file's entries. Usable only when
// opened() is true.
class CurrencyList {
 public:
  explicit CurrencyList(const CplProject& project)
      : accessor_(0, project.ProjectName(), project.ScenarioName(), 0, nullptr, nullptr, 0) {
    if (accessor_.IsValid() == 0) return;
    config_ = std::make_unique<CplProjectConfig>(accessor_, kCurrencyListClass, nullptr, 0);
    if (!config_->IsValid()) return;
    CplFlatFile* flat_file = config_->GetFFSpecsObj();
    flat_file_valid_ = flat_file != nullptr && flat_file->IsValid();
    if (!flat_file_valid_) return;
    entries_ = flat_file->GetSpecsSet();
    if (entries_ == nullptr || entries_->IsValid() == 0) {
      entries_ = nullptr;
      return;
    }
    entries_->GetEntries(names_);
  }

  bool opened() const { return entries_ != nullptr; }
  // The accessor and the list object are valid (the list may be unreadable).
  bool reached() const { return config_ != nullptr && config_->IsValid(); }
  bool flat_file_valid() const { return flat_file_valid_; }
  CplProject& accessor() { return accessor_; }
  CplProjectConfig& config() { return *config_; }
  CplProjectConfigItemSetInMemory& entries() { return *entries_; }
  unsigned long count() const { return names_.GetLength(); }

 private:
  CplProject accessor_;
  std::unique_ptr<CplProjectConfig> config_;
  bool flat_file_valid_ = false;
  CplProjectConfigItemSetInMemory* entries_ = nullptr;
  CStrList names_;
};

// The project's own currency, as the standard basis (class 2230) gives it,
// in the order of the entry slots; the rate "1.0" when it has none.
std::optional<std::array<std::string, 5>> ProjectCurrency(CplProject& accessor) {
  CplProjectConfig basis(accessor, kCurrencyBasisClass, nullptr, 0);
  if (!basis.IsValid()) return std::nullopt;
  std::array<std::string, 5> values = {EntrySlotText(basis, "Base Currency"), EntrySlotText(basis, "Currency Symbol"),
                                       EntrySlotText(basis, "Currency Description"), EntrySlotText(basis, "Currency Name"),
                                       "1.0"};
  CplSlot rate;
  if (basis.GetValue("Currency Conversion Rate", rate) != 0) values[4] = EntrySlotText(basis, "Currency Conversion Rate");
  return values;
}

}  // namespace

int pl::session::FindItemFromCurrencyDat(CplProject& project, const char* base, const char* currency) {
  CurrencyList list(project);
  if (!list.opened()) return -1;
  for (unsigned long position = 1; position <= list.count(); ++position) {
    const std::unique_ptr<CplProjectConfigItemInMemory> entry(
        list.entries().InstantiateEntry(EntryName(position).c_str()));
    if (!entry || entry->IsValid() == 0) continue;
    if (SameSymbol(EntrySlotText(*entry, kBaseSymbolSlot), base) && SameSymbol(EntrySlotText(*entry, kSymbolSlot), currency)) {
      return static_cast<int>(position);
    }
  }
  return -1;
}

int pl::session::ScenarioFileWork::FindProjectCurrencyFromCurrencyDat(CplProject& project) {
  CurrencyList list(project);
  if (!list.reached()) return -1;
  const auto currency = ProjectCurrency(list.accessor());
  if (!currency) return -1;
  return project.FindItemFromCurrencyDat((*currency)[0].c_str(), (*currency)[1].c_str());
}

int pl::session::ScenarioFileWork::AppendItemToCurrencyDat(CplProject& project, const char* base, const char* currency,
                                                           const char* description, const char* name,
                                                           const char* rate) {
  CurrencyList list(project);
  if (!list.opened()) return 0;
  const std::string entry_name = EntryName(list.count() + 1);
  int result = 0;
  if (list.entries().AddEntry(entry_name.c_str()) != 0) {
    const std::unique_ptr<CplProjectConfigItemInMemory> entry(list.entries().InstantiateEntry(entry_name.c_str()));
    if (entry && entry->IsValid() != 0) {
      const char* values[] = {base, currency, description, name, rate};
      for (std::size_t i = 0; i < std::size(kEntrySlots); ++i) {
        entry->SetValue(kEntrySlots[i], values[i] != nullptr ? values[i] : "", 0);
      }
      if (entry->Commit() != 0) result = list.entries().Commit();
    }
  }
  // The list object writes the flat file whatever became of the entry.
  list.config().Commit();
  return result != 0 ? 1 : 0;
}

int pl::session::ScenarioFileWork::RemoveItemFromCurrencyDat(CplProject& project, int position) {
  CurrencyList list(project);
  if (!list.opened()) return 0;
  const long count = static_cast<long>(list.count());
  const long doomed = position == -1 ? count : position;
  if (doomed < 1 || doomed > count) return 0;
  if (list.entries().DeleteEntry(EntryName(static_cast<unsigned long>(doomed)).c_str()) == 0) return 0;
  // The list object's answer does not tell whether the file was written (an
  // emptied list answers 0 and is written all the same).
  list.config().Commit();
  return 1;
}

int pl::session::ScenarioFileWork::RemoveProjectCurrencyFromCurrencyDat(CplProject& project) {
  std::optional<std::array<std::string, 5>> currency;
  unsigned long entries = 0;
  {
    CurrencyList list(project);
    if (list.reached()) currency = ProjectCurrency(list.accessor());
    entries = list.count();
  }
  if (!currency) return 0;
  // One round removes one entry. A removal that fails, or one that leaves
  // the entry to be found again, would repeat without end: the first failure
  // ends the rounds, and there are never more rounds than entries.
  for (unsigned long round = 0; round < entries; ++round) {
    const int position = project.FindItemFromCurrencyDat((*currency)[0].c_str(), (*currency)[1].c_str());
    if (position < 1 || project.RemoveItemFromCurrencyDat(position) == 0) break;
  }
  return 1;
}

int pl::session::AppendProjCurrencyToCurrencyDat(CplProject& project) {
  std::optional<std::array<std::string, 5>> currency;
  {
    CurrencyList list(project);
    if (list.reached()) currency = ProjectCurrency(list.accessor());
  }
  if (!currency) return 0;
  project.RemoveProjectCurrencyFromCurrencyDat();
  const auto& values = *currency;
  // The list keeps what it could take; the answer tells only that the
  // project's currency was read.
  project.AppendItemToCurrencyDat(values[0].c_str(), values[1].c_str(), values[2].c_str(), values[3].c_str(),
                                  values[4].c_str());
  return 1;
}
