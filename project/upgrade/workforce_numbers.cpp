// The construction workforce numbers of a standard basis: every number the
// wage rates use gets exactly one general wage entry.
#include <memory>
#include <string>

#include "platform/lists/sorted_integer_str_list.h"
#include "platform/lists/str_list.h"
#include "project/config/project_config.h"
#include "project/upgrade/basis_objects.h"
#include "project/upgrade/std_update.h"

namespace pl::upgrade {
namespace {

constexpr unsigned long kWageGeneral = 2307;
constexpr unsigned long kWageRates = 2309;
constexpr const char* kNumberSlot = "CwWorkforceNumber";
// A workforce without a number is workforce 1.
constexpr const char* kDefaultNumber = "1";

// Treats a missing slot and an empty one alike. It only reads; storing the "1" is left to the
// caller.
std::string NumberOf(CplProjectConfigItem& entry) {
  const std::string number = SlotText(entry, kNumberSlot).value_or("");
  return number.empty() ? kDefaultNumber : number;
}

void AddOnce(CSortedIntegerStrList& numbers, const std::string& number) {
  // The order is by number, "2" before "10", and missing general entries are later added in that
  // order.
  if (numbers.IsMember(number.c_str()) == 0) numbers.AddSortedByNumber(number.c_str());
}

// The numbers of the wage rates; an entry without one is given "1".
CSortedIntegerStrList RateNumbers(const BasisFile& basis) {
  CSortedIntegerStrList numbers;
  const std::unique_ptr<CplProjectConfigItemSet> rates = BindSet(basis, kWageRates);
  // Without wage rates the list is empty, and the caller still puts the general entries in order.
  if (rates->IsValid() == 0) return numbers;
  ForEachEntry(*rates, BlankNames::kVisit, [&numbers](CplProjectConfigItem& entry) {
    if (SlotText(entry, kNumberSlot).value_or("").empty()) entry.SetValue(kNumberSlot, kDefaultNumber, 0);
    AddOnce(numbers, NumberOf(entry));
    entry.Commit();
  });
  rates->Commit();
  return numbers;
}

// Adds a general entry for `number` under the first free "Item <n>".
void AddGeneralEntry(CplProjectConfigItemSet& general, const std::string& number) {
  std::string name;
  // With "Item 1" and "Item 3" taken this stops at 2, so gaps left by deleted entries are filled
  // again.
  for (unsigned long n = 1;; ++n) {
    name = "Item " + std::to_string(n);
    if (general.IsEntry(name.c_str()) == 0) break;
  }
  if (general.AddEntry(name.c_str()) == 0) return;
  const std::unique_ptr<CplProjectConfigItem> entry(general.InstantiateEntry(name.c_str()));
  if (entry == nullptr || entry->IsValid() == 0) return;
  entry->SetValue(kNumberSlot, number.c_str(), 0);
  entry->Commit();
}

}  // namespace

// With rates 1, 2, 5 and general entries 1, 2, 2, 7, the second 2 is deleted and 5 is added; 7
// stays although no rate uses it.
void NormalizeWorkforceNumbers(unsigned long user_instance, const char* file, const char* project,
                               const char* scenario) {
  const BasisFile basis{user_instance, file, project, scenario};
  const CSortedIntegerStrList rate_numbers = RateNumbers(basis);
  const std::unique_ptr<CplProjectConfigItemSet> general = BindSet(basis, kWageGeneral, 1);
  if (general->IsValid() == 0) return;
  CSortedIntegerStrList general_numbers;
  CStrList names;
  general->GetEntries(names);
  // An empty set gets workforce 1 even when no rate asks for it. Noting the number here keeps the
  // last loop from adding it twice; `names` stays empty, so the next loop does nothing.
  if (names.GetLength() == 0) {
    AddGeneralEntry(*general, kDefaultNumber);
    AddOnce(general_numbers, kDefaultNumber);
  }
  for (const std::string& name : names.Texts()) {
    std::string number;
    {
      // The inner block releases the entry before DeleteEntry is called on its name.
      const std::unique_ptr<CplProjectConfigItem> entry(general->InstantiateEntry(name.c_str()));
      if (entry == nullptr || entry->IsValid() == 0) continue;
      number = NumberOf(*entry);
      // The first entry listed with a number is kept. One without a number counts as 1, so it is
      // deleted if a 1 came before it.
      if (general_numbers.IsMember(number.c_str()) == 0) {
        AddOnce(general_numbers, number);
        entry->SetValue(kNumberSlot, number.c_str(), 0);
        entry->Commit();
        continue;
      }
    }
    general->DeleteEntry(name.c_str());
  }
  // `general_numbers` need not grow here, since AddOnce left no duplicates among the rate numbers.
  for (const std::string& number : rate_numbers.Texts()) {
    if (general_numbers.IsMember(number.c_str()) == 0) AddGeneralEntry(*general, number);
  }
  general->Commit();
}

}  // namespace pl::upgrade
