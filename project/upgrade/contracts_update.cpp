/*
 * Brings the contractors, indirects and scope sets of one standard basis to the current slot
 * names, working on the stored objects in place. DoCDCSUpdate packs the caller's arguments into a
 * BasisFile, through which the helpers open what they need. Contractors come first, because the
 * indirects are folded into contractor 1, which may only just have been added. The scope sets
 * follow, and the engineering scopes come last because that step may create main scopes in all
 * three sets. Only the indirects decide the result; the scope steps run either way.
 */
#include "project/upgrade/contracts_update.h"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/value_slot.h"
#include "platform/lists/str_list.h"
#include "platform/ui/progress.h"
#include "project/config/project_config.h"
#include "project/core/slot_move.h"
#include "project/upgrade/basis_objects.h"

namespace pl::upgrade {
namespace {

// Class ids. kIndirects is opened as a single object and kContractorSet as the one entry "1"; the
// others are opened as sets of entries.
constexpr unsigned long kContractors = 2302;
constexpr unsigned long kIndirects = 2226;
constexpr unsigned long kEngineeringScopes = 2303;
constexpr unsigned long kErectionScopes = 2304;
constexpr unsigned long kProcurementScopes = 2306;
constexpr unsigned long kScopeExceptions = 2313;
constexpr unsigned long kContractorSet = 2373;

constexpr const char* kPrimeContractor = "1";
constexpr const char* kMainScope = "Item 1";

// Contractor-set and contractor numbers were renamed at 1420, the
// code-of-account positions of scope exceptions at 1650.
constexpr std::uint32_t kNumberRenameBuild = 1420;
constexpr std::uint32_t kPositionRenameBuild = 1650;

// The value is fixed at 1, because the entries created here belong to contractor set 1 and
// contractor 1.
void SetNumber(CplProjectConfigItem& entry, const char* slot) { entry.SetValue(slot, 1.0, "", 0); }

// The contractor set and contractor numbers of a new contractor or scope.
void SetPrimeNumbers(CplProjectConfigItem& entry) {
  for (const char* slot :
       {"CsContractorSetNumber", "CsContractorNumber", "[2] CsContractorNumber", "[3] CsContractorNumber"}) {
    SetNumber(entry, slot);
  }
}

// No build is asked for: the presence of the old slot decides, so a second run finds nothing to
// move. Blank-named entries are visited too, unlike in the scope passes below.
void MoveWorkforceNumbers(CplProjectConfigItemSet& contractors) {
  ForEachEntry(contractors, BlankNames::kVisit, [](CplProjectConfigItem& entry) {
    if (MoveValue(entry, "CsConstructionWorkforceNumberOldPos", "CsConstructionWorkforceNumber")) {
      entry.Commit();
    }
  });
  contractors.Commit();
}

// The contractors of the basis; a basis without any gets the prime
// contractor, committed with the indirects.
std::unique_ptr<CplProjectConfigItemSet> UpdateContractors(const BasisFile& basis) {
  std::unique_ptr<CplProjectConfigItemSet> contractors = BindSet(basis, kContractors);
  if (contractors->IsValid() != 0) {
    MoveWorkforceNumbers(*contractors);
    return contractors;
  }
  // The extra argument 1 is passed only where a set is about to receive its first entry.
  contractors = BindSet(basis, kContractors, 1);
  // An invalid set is returned rather than null, so the caller can dereference it; UpdateIndirects
  // tests IsValid before using it.
  if (contractors->IsValid() == 0) return contractors;
  contractors->AddEntry(kPrimeContractor);
  const std::unique_ptr<CplProjectConfigItem> prime(contractors->InstantiateEntry(kPrimeContractor));
  if (prime != nullptr && prime->IsValid() != 0) {
    SetPrimeNumbers(*prime);
    prime->SetValue("CsContractorName", "PRIME CONTRACTOR", 0);
    prime->Commit();
  }
  return contractors;
}

// The current name of an indirects field: "In..." becomes "Cs..."; empty
// for a field of another name.
std::string ContractorFieldName(const std::string& indirects_field) {
  // rfind with position 0 is a prefix test that minds case: "InName" becomes "CsName", while
  // "PlantIn" gives an empty string.
  if (indirects_field.rfind("In", 0) != 0) return {};
  return "Cs" + indirects_field.substr(2);
}

// Moves every "In..." field of the indirects into the prime contractor;
// true when each of them arrived.
bool FoldIndirects(CplProjectConfig& indirects, CplProjectConfigItem& prime) {
  CStrList names;
  indirects.GetSlots(names, 0, 0);
  // One failed move does not stop the rest, and the prime contractor is committed with whatever
  // arrived. Indirects without any "In..." field count as fully moved.
  bool all_moved = true;
  for (const std::string& name : names.Texts()) {
    const std::string field = ContractorFieldName(name);
    if (field.empty()) continue;
    if (!MoveValue(indirects, name.c_str(), prime, field.c_str())) all_moved = false;
  }
  prime.Commit();
  return all_moved;
}

// 0 when the indirects exist but could not be folded into contractor 1;
// they are then kept.
int UpdateIndirects(const BasisFile& basis, CplProjectConfigItemSet& contractors) {
  const std::unique_ptr<CplProjectConfig> indirects = BindConfig(basis, kIndirects);
  // A basis without indirects has nothing to fold, which counts as success.
  if (indirects->IsValid() == 0) return 1;
  bool folded = false;
  if (contractors.IsValid() != 0) {
    const std::unique_ptr<CplProjectConfigItem> prime(contractors.InstantiateEntry(kPrimeContractor));
    if (prime != nullptr && prime->IsValid() != 0) folded = FoldIndirects(*indirects, *prime);
  }
  // The set is committed before the indirects are deleted, so the source goes only after its
  // values were handed on for storing.
  contractors.Commit();
  if (!folded) return 0;
  indirects->Delete();
  return 1;
}

void RenameContractorSetNumbers(const BasisFile& basis, unsigned long class_id, std::uint32_t build) {
  const std::unique_ptr<CplProjectConfigItemSet> scopes = BindSet(basis, class_id);
  // The limit is exclusive: a basis of build 1419 is renamed, one of 1420 is left untouched and
  // uncommitted.
  if (scopes->IsValid() == 0 || build >= kNumberRenameBuild) return;
  ForEachEntry(*scopes, BlankNames::kSkip, [](CplProjectConfigItem& entry) {
    if (MoveValue(entry, "CsConsetNumber", "CsContractorSetNumber")) entry.Commit();
  });
  scopes->Commit();
}

// Two stages that follow each other, not alternatives. Build 1400 has its numbers moved and is
// then committed again entry by entry; build 1500 only gets that second commit; build 1700 has its
// code-of-account positions moved.
void UpdateScopeExceptions(const BasisFile& basis, std::uint32_t build) {
  const std::unique_ptr<CplProjectConfigItemSet> exceptions = BindSet(basis, kScopeExceptions);
  if (exceptions->IsValid() == 0) return;
  if (build < kNumberRenameBuild) {
    ForEachEntry(*exceptions, BlankNames::kSkip, [](CplProjectConfigItem& entry) {
      // Both results are kept in variables so that the second move runs even when the first
      // succeeded; joined directly with || it would be skipped.
      const bool set_moved = MoveValue(entry, "CsConsetNumber", "CsContractorSetNumber");
      const bool contractor_moved = MoveValue(entry, "CsContractNumber", "CsContractorNumber");
      if (set_moved || contractor_moved) entry.Commit();
    });
    exceptions->Commit();
  }
  if (build < kPositionRenameBuild) {
    ForEachEntry(*exceptions, BlankNames::kSkip, [](CplProjectConfigItem& entry) { entry.Commit(); });
  } else {
    ForEachEntry(*exceptions, BlankNames::kSkip, [](CplProjectConfigItem& entry) {
      // The values live in the entry's slot holder, facets and all.
      if (entry.SlotObject() == nullptr) return;
      const bool from_moved =
          pl::core::MoveSlot(*entry.SlotObject(), "CsFromCodeOfAccountOldPos", "CsFromCodeOfAccount").Changed();
      const bool to_moved =
          pl::core::MoveSlot(*entry.SlotObject(), "CsToCodeOfAccountOldPos", "CsToCodeOfAccount").Changed();
      if (from_moved || to_moved) entry.Commit();
    });
  }
  exceptions->Commit();
}

// A new set's first entry "Item 1" under contractor set 1.
void AddMainScope(const BasisFile& basis, unsigned long class_id, const char* description) {
  const std::unique_ptr<CplProjectConfigItemSet> scopes = BindSet(basis, class_id, 1);
  if (scopes->IsValid() == 0) return;
  // The entry must be added before it can be instantiated, and it is committed before its set. A
  // null description leaves CsScopeDescription unset.
  scopes->AddEntry(kMainScope);
  const std::unique_ptr<CplProjectConfigItem> entry(scopes->InstantiateEntry(kMainScope));
  if (entry == nullptr || entry->IsValid() == 0) return;
  SetNumber(*entry, "CsContractorSetNumber");
  if (description != nullptr) entry->SetValue("CsScopeDescription", description, 0);
  entry->Commit();
  scopes->Commit();
}

void UpdateEngineeringScopes(const BasisFile& basis, std::uint32_t build) {
  const std::unique_ptr<CplProjectConfigItemSet> scopes = BindSet(basis, kEngineeringScopes);
  if (scopes->IsValid() != 0) {
    if (build < kNumberRenameBuild) {
      ForEachEntry(*scopes, BlankNames::kSkip, [](CplProjectConfigItem& entry) {
        if (MoveValue(entry, "CsConsetNumber", "CsContractorSetNumber")) entry.Commit();
      });
    }
    scopes->Commit();
    return;
  }
  // Opened only to see whether contractor set 1 exists; if it does, no scopes are added.
  const CplProjectConfigItem contractor_set(basis.user_instance, kContractorSet, basis.file, nullptr, "1",
                                            basis.project, nullptr, 0, nullptr);
  if (contractor_set.IsValid() != 0) return;
  AddMainScope(basis, kEngineeringScopes, "Main");
  AddMainScope(basis, kErectionScopes, nullptr);
  AddMainScope(basis, kProcurementScopes, nullptr);
}

}  // namespace

int DoCDCSUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                 const char* scenario) {
  const BasisFile basis{user_instance, file, project, scenario};
  // Narrowing keeps an unstamped build of -1 at 4294967295, above both thresholds, so no number is
  // renamed for it.
  const std::uint32_t basis_build = static_cast<std::uint32_t>(build);
  int result = 1;
  {
    // The block destroys the contractors set before the scope sets are opened.
    const std::unique_ptr<CplProjectConfigItemSet> contractors = UpdateContractors(basis);
    result = UpdateIndirects(basis, *contractors);
  }
  status_write(95, 3, "Processing scope definitions");
  RenameContractorSetNumbers(basis, kErectionScopes, basis_build);
  RenameContractorSetNumbers(basis, kProcurementScopes, basis_build);
  UpdateScopeExceptions(basis, basis_build);
  UpdateEngineeringScopes(basis, basis_build);
  return result;
}

}  // namespace pl::upgrade
