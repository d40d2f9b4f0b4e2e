// Taking a unit cost library entry over into an item: the library entry's
// pairs, less "__CLASS_ID__", with "Cost Conversion" when the project's
// currency differs from the library's cost basis and the user gives a
// factor.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/path_text.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ucl_conversion_dialog.h"
#include "platform/util/float_text.h"
#include "project/libraries/internal/ucl_entry_names.h"
#include "project/libraries/internal/ucl_values.h"
#include "project/libraries/ucl_entry_set.h"
#include "project/libraries/ucl_library.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/cpl_project.h"

namespace {

constexpr const char* kStandardBasisFile = "STD";
constexpr const char* kStandardBasis = "Standard Basis Input File";

void RemoveRow(CStrList& names, CStrList& values, CStrList& facets, const char* name) {
  for (long at = names.GetIndex(name); at >= 0; at = names.GetIndex(name)) {
    const auto row = static_cast<unsigned long>(at);
    names.RemoveAt(row);
    if (row < values.GetLength()) values.RemoveAt(row);
    if (row < facets.GetLength()) facets.RemoveAt(row);
  }
}

// The pairs of the library entry `ref_id` into the lists, less
// "__CLASS_ID__"; false when the entry does not load or read.
bool ReadLibraryEntry(CplUCLLibrary& library, const CplString& ref_id, CStrList& names, CStrList& values,
                      CStrList& facets) {
  if (CplString(library.SlotName()).Compare(ref_id, 1) != 0) library.EmptySlot();
  library.SetSlotName(ref_id);
  if (library.loadSlot() == 0) return false;
  const int read = library.LoadAllSlots(names, values, facets, 0, 0);
  library.EmptySlot();
  if (read == 0) return false;
  RemoveRow(names, values, facets, "__CLASS_ID__");
  return true;
}

// The project's currency symbol, from its standard basis; empty when it
// cannot be read.
std::string ProjectCurrency(unsigned long user_instance, const char* project_name, const char* scenario) {
  const CplProject project(user_instance, project_name, scenario, 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return "";
  const std::string file = pl::fs::Join(project.Path(), kStandardBasisFile);
  CplGenericObject basis(user_instance, file.c_str(), kStandardBasis, 0, nullptr, 0);
  if (basis.IsValid() == 0) return "";
  return pl::libraries::ReadValueText(basis, "Currency Symbol").value_or("");
}

// Asks for a conversion factor when the project's currency and the
// library's cost basis are both known and differ, and appends the row
// "Cost Conversion" when the user confirms. A confirmed factor that could
// not divide the costs (not finite, or not above 0, as the dialog's preset
// -1 left unanswered) is taken as 1 and reported. The row keeps six
// decimals: a factor they would show as zero is reported and refused
// (false), as it would divide the costs by zero.
bool AddCostConversion(CplUCLLibrary& library, const std::string& currency, CStrList& names, CStrList& values,
                       CStrList& facets) {
  CplString basis;
  library.GetLibCostBasis(basis);
  if (currency.empty() || basis.IsEmpty() != 0 || CplString(currency.c_str()).Compare(basis, 0) == 0) return true;
  double factor = -1;
  if (plapig_UCL_Specify_Conversion(currency.c_str(), basis, factor) == 0) return true;
  if (!pl::libraries::IsUsableFactor(factor)) {
    m_printf("The cost conversion factor %s from %s to %s is not above 0; 1 is used.\nIn .GetDataFromLib.\n",
             compiler_float_to_string(factor).c_str(), basis.Text(), currency.c_str());
    factor = 1;
  }
  char printed[64];
  std::snprintf(printed, sizeof printed, "%f", factor);
  if (FixedFormShowsAsZero(factor, 6)) {
    m_printf(
        "The cost conversion factor %s from %s to %s would be kept as %s; the entry is not taken over.\n"
        "In .GetDataFromLib.\n",
        compiler_float_to_string(factor).c_str(), basis.Text(), currency.c_str(), printed);
    return false;
  }
  names.Append("Cost Conversion");
  values.Append(printed);
  facets.Append("");
  return true;
}

}  // namespace

int CplUCLEntrySet::GetDataFromLib(CplUCLLibrary* library, CplString ref_id, CStrList& names, CStrList& values,
                                   CStrList& facets) {
  if (library == nullptr || library->IsValid() == 0 || ref_id.IsEmpty() != 0) return 0;
  names.RemoveAll();
  values.RemoveAll();
  facets.RemoveAll();
  if (!ReadLibraryEntry(*library, ref_id, names, values, facets)) return 0;
  if (!AddCostConversion(*library, ProjectCurrency(UserInstance(), ProjectName(), ScenarioName()), names, values,
                         facets)) {
    names.RemoveAll();
    values.RemoveAll();
    facets.RemoveAll();
    return 0;
  }

  CStrList entries;
  if (GetEntries(entries) == 0) return 0;
  const std::string name = pl::libraries::FreeEntryName(entries);
  if (name.empty() || AddEntry(name.c_str()) == 0) return 0;
  const std::unique_ptr<CplUCLEntry> entry(InstantiateEntry(name.c_str()));
  if (!entry || entry->IsValid() == 0) return 0;
  if (entry->UnLoadAllSlots(names, values, facets, 0, 0) != 0) {
    entry->ProcessLibData();
    if (entry->Commit() != 0) {
      names.RemoveAll();
      values.RemoveAll();
      facets.RemoveAll();
      entry->LoadAllSlots(names, values, facets, 0, 0);
    }
  }
  return 1;
}

int CplUCLObject::GetDataFromLib(CplUCLLibrary* library, CplString ref_id) {
  if (library == nullptr || library->IsValid() == 0 || ref_id.IsEmpty() != 0) return 0;
  CStrList names;
  CStrList values;
  CStrList facets;
  if (!ReadLibraryEntry(*library, ref_id, names, values, facets)) return 0;
  if (!AddCostConversion(*library, ProjectCurrency(UserInstance(), ProjectName(), ScenarioName()), names, values,
                         facets)) {
    return 0;
  }
  AddEntry(names, values, facets);
  return 1;
}
