/*
 * Rebuilds the links between the items of a standard basis from the numbers stored in its entries.
 * CreateSTDLinksFromRaw reads the basis's build, has the old links deleted and then lets
 * LinkRebuild go through the item sets in a fixed order. The build decides which workforce slot is
 * read and how unit substations are treated. Failures are noted in a BasisLinks object while the
 * remaining passes go on, and its result is what the caller gets.
 */
#include "project/upgrade/std_links.h"

#include <optional>
#include <string>

#include "platform/lists/str_list.h"
#include "platform/ui/progress.h"
#include "project/core/build_stamps.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_use.h"
#include "project/core/relation_types.h"
#include "project/config/area_raw_links.h"
#include "project/upgrade/basis_links.h"
#include "project/upgrade/unit_substation_rebuild.h"

namespace pl::upgrade {
namespace {

using pl::classes::kContractorSetDefinitionClass;

namespace links = pl::relation_types;
using pl::classes::kConstructionWorkforceClass;
using pl::classes::kContractDescriptionClass;
using pl::classes::kContractorSetClass;
using pl::classes::kEngineeringWorkforceClass;
using pl::classes::kPowerUnitSetClass;
using pl::objecttree::StoredNumber;
using Report = BasisLinks::Report;

constexpr unsigned long kEngineeringWorkforceLink = 2000600;
constexpr unsigned long kConstructionWorkforceLink = 2000700;

constexpr unsigned long kContractorsSetClass = 2302;
constexpr unsigned long kTransmissionLineSetClass = 2317;
constexpr unsigned long kMainSubstationSetClass = 2318;

// Builds from this one on, the construction workforce of a contractor has a
// slot of its own, and unit substations are stored in three columns.
constexpr int kFirstContractorWorkforceBuild = 1355;
// The limit is inclusive: 3402 is the last build treated as having the older layout.
constexpr int kFirstThreeColumnBuild = 3403;

struct ControlCentreSet {
  unsigned long set_class;
  int percent;
};
constexpr ControlCentreSet kControlCentreSets[] = {{2320, 40}, {2321, 50}, {2322, 60}, {2323, 70}};

// The basis's stamp, -1 when it has none or none that is a build number.
int BasisBuild(const char* file) {
  const pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kRead);
  if (!use.ok()) return -1;
  const Result<int> stamp = pl::core::ReadBuildStamp(file, pl::core::kStandardBasisFileInformation);
  // The -1 lies below both build limits, so a basis without a usable stamp is treated as the
  // oldest layout.
  return stamp.ok() ? *stamp : -1;
}

// Gives `missing` when StoredNumber has no value for the slot, so a stored 0 stays distinct from
// an absent number.
long NumberOr(CplValueObject& object, const char* slot, long missing) {
  return StoredNumber(object, slot).value_or(missing);
}

// One rebuild of one basis. The build is read once, on construction, and a single BasisLinks
// serves all passes, so the result of Run covers them together.
class LinkRebuild {
 public:
  LinkRebuild(unsigned long user_instance, const char* file, const char* project, const char* scenario)
      : basis_(user_instance, file, project, scenario), build_(BasisBuild(file)) {}

  // UnitSubstations has to come before ProcessControl: it may rebuild the very substation items on
  // which the power links are then set.
  int Run() {
    WorkforceLinks();
    MainSubstations();
    UnitSubstations();
    ProcessControl();
    TransmissionLines();
    return basis_.result();
  }

 private:
  bool ThreeColumns() const { return build_ >= kFirstThreeColumnBuild; }

  void WorkforceLinks() {
    status_write(20, 3, "Setting Workforce links");
    const auto contractors = basis_.Set(kContractorsSetClass, false);
    // A basis without its contractors set is a failure, whereas the other passes simply skip a set
    // that is not valid.
    if (contractors->IsValid() == 0) {
      basis_.Fail();
      return;
    }
    basis_.ForEachEntry(*contractors, [&](CplProjectConfigItem& entry) {
      std::optional<long> construction;
      // A basis of build 1354 reads "CwWorkforceNumber" alone. From 1355 on the contractor's own
      // slot is tried first, and the older one serves when it holds no number.
      if (build_ >= kFirstContractorWorkforceBuild) construction = StoredNumber(entry, "CsConstructionWorkforceNumber");
      if (!construction) construction = StoredNumber(entry, "CwWorkforceNumber");
      const long engineering = NumberOr(entry, "CsEngineeringWorkforceNumber", -1);
      const BasisItem contractor =
          basis_.Numbered(kContractDescriptionClass, NumberOr(entry, "CsContractorNumber", -1), false);
      // An entry whose contractor is not found gets no links, and the walk goes on with the next
      // entry.
      if (!contractor) return;
      if (const BasisItem workforce = basis_.Numbered(kConstructionWorkforceClass, construction.value_or(-1), false)) {
        status_write(20, 4, "Setting construction workforce link");
        contractor->SetLink(kConstructionWorkforceLink, *workforce, 1, 1, 0);
      }
      // Each workforce is looked up by itself, so a missing construction workforce does not keep
      // the engineering link from being set.
      if (const BasisItem workforce = basis_.Numbered(kEngineeringWorkforceClass, engineering, false)) {
        status_write(20, 4, "Setting engineering workforce link");
        contractor->SetLink(kEngineeringWorkforceLink, *workforce, 1, 1, 0);
      }
    });
    contractors->Commit();
  }

  void MainSubstations() {
    const auto set = basis_.Set(kMainSubstationSetClass, false);
    if (set->IsValid() == 0) return;
    basis_.ForEachEntry(*set, [&](CplProjectConfigItem& entry) {
      // Bases of the older layout may lack these two values, so they are filled in and committed
      // before the link is made.
      if (!ThreeColumns()) {
        FillWhenEmpty(entry, "PdMainSubstationTransformerTapping", "M");
        FillWhenEmpty(entry, "PdMainSubstationDistributionSystem", "RAD");
        entry.Commit();
      }
      basis_.LinkContractorSet(entry, links::kPowerDistributionLink, 90, Report::kBeforeLink, false);
      if (!ThreeColumns()) entry.Commit();
    });
  }

  void UnitSubstations() {
    // When the older set can be bound, RebuildUnitSubstations takes over and the pass below is
    // skipped. When it cannot, control falls through to that pass.
    if (!ThreeColumns()) {
      const auto old_set = basis_.Set(kPowerUnitSetClass, true);
      if (old_set->IsValid() != 0) {
        RebuildUnitSubstations(basis_, *old_set);
        return;
      }
    }
    const auto set = basis_.Set(kPowerUnitSetClass, false);
    if (set->IsValid() == 0) return;
    basis_.ForEachEntry(*set, [&](CplProjectConfigItem& entry) {
      // With three columns stored, just the entry of column 1 is linked. An entry without a column
      // number reads as -1 and is passed over.
      if (NumberOr(entry, "PdUnitSubstationColumnNumber", -1) != 1) return;
      basis_.LinkContractorSet(entry, links::kPowerDistributionLink, 95, Report::kBeforeLink, false);
    });
  }

  void ProcessControl() {
    status_write(40, 3, "Setting consets and power links to Process Control items");
    for (const ControlCentreSet& centres : kControlCentreSets) {
      const auto set = basis_.Set(centres.set_class, false);
      if (set->IsValid() == 0) continue;
      basis_.ForEachEntry(*set, [&](CplProjectConfigItem& entry) {
        basis_.LinkContractorSet(entry, links::kProcessControlLink, centres.percent, Report::kAfterLink, false);
        const std::optional<long> identifier = StoredNumber(entry, "PcUnitSubstationIdentifier");
        // Identifier 5 without a subordinate number is looked up as 5 and 0; without an identifier
        // both numbers are -1.
        const long subordinate = identifier ? NumberOr(entry, "PcUnitSubstationSubordinateNumber", 0) : -1;
        const BasisItem substation(pl::objecttree::FindPDItem(static_cast<int>(identifier.value_or(-1)),
                                                              static_cast<int>(subordinate), basis_.user_instance(),
                                                              basis_.file(), basis_.project(), basis_.scenario()));
        // The entry keeps the contractor set link made above even when no substation is found for
        // it.
        if (!substation || substation->IsValid() == 0) return;
        status_write(centres.percent, 4, "Setting power link");
        // The link is set on the substation and points to the control entry, which is why
        // DeleteAllSTDLinks removes it from the substations.
        substation->SetLink(links::kProcessControlLink, entry, 1, 1, 0);
      });
    }
  }

  void TransmissionLines() {
    status_write(80, 3, "Setting conset links to Power Distribution items");
    const auto set = basis_.Set(kTransmissionLineSetClass, false);
    if (set->IsValid() == 0) return;
    basis_.ForEachEntry(*set, [&](CplProjectConfigItem& entry) {
      basis_.LinkContractorSet(entry, links::kPowerDistributionLink, 80, Report::kBeforeLink, false);
    });
  }

  // Writes the text when the slot cannot be read or is empty, so a recorded value is kept. The
  // caller commits the entry.
  static void FillWhenEmpty(CplProjectConfigItem& entry, const char* slot, const char* text) {
    char value[1024] = {};
    if (entry.GetValue(slot, value, sizeof value) == 0 || value[0] == '\0') entry.SetValue(slot, text, 0);
  }

  BasisLinks basis_;
  int build_;
};

bool Named(const char* file) { return file != nullptr && *file != '\0'; }

}  // namespace

int CreateSTDLinksFromRaw(unsigned long user_instance, const char* file, const char* project, const char* scenario) {
  if (!Named(file)) return 0;
  // Constructing this reads the build stamp, before any link is deleted.
  LinkRebuild rebuild(user_instance, file, project, scenario);
  status_init("Creating basis link information");
  status_write(10, 3, "Deleting previous links");
  // A failed deletion does not stop the rebuild, and the result returned is that of the rebuild
  // alone.
  static_cast<void>(DeleteAllSTDLinks(user_instance, file, project, scenario));
  const int result = rebuild.Run();
  status_close();
  return result;
}

// Takes the links off the items that hold them: contractors, then contractor sets, then unit
// substations. A failure in one part is noted and the later parts still run.
int DeleteAllSTDLinks(unsigned long user_instance, const char* file, const char* project, const char* scenario) {
  if (!Named(file)) return 0;
  BasisLinks basis(user_instance, file, project, scenario);

  status_write(10, 4, "Deleting Workforce links");
  const auto contractors = basis.Set(kContractorsSetClass, true);
  if (contractors->IsValid() != 0) {
    basis.ForEachEntry(*contractors, [&](CplProjectConfigItem& entry) {
      const BasisItem contractor =
          basis.Numbered(kContractDescriptionClass, NumberOr(entry, "CsContractorNumber", -1), true);
      if (!contractor) return;
      contractor->DeleteLink(kEngineeringWorkforceLink, 0);
      contractor->DeleteLink(kConstructionWorkforceLink, 0);
    });
  } else {
    basis.Fail();
  }

  status_write(10, 4, "Deleting links to Conset items");
  CplProjectConfigItem definition(user_instance, kContractorSetDefinitionClass, file, nullptr, "1", project, scenario,
                                  0, nullptr);
  CStrList groups;
  // The groups of the definition item "1" are the names of the contractor sets. When that item is
  // not valid the list stays empty, the loop does nothing and no failure is noted.
  if (definition.IsValid() != 0) definition.GetGroupList(groups);
  for (const std::string& group : groups.Texts()) {
    if (group.empty()) continue;
    CplProjectConfigItem contractor_set(user_instance, kContractorSetClass, file, nullptr, group.c_str(), project,
                                        scenario, 0, nullptr);
    if (contractor_set.IsValid() == 0) {
      // A group that is listed but has no valid set counts as a failure, yet the other groups are
      // still handled.
      basis.Fail();
      continue;
    }
    contractor_set.DeleteLink(links::kPowerDistributionLink, 0);
    contractor_set.DeleteLink(links::kProcessControlLink, 0);
  }

  status_write(10, 4, "Deleting links to unit substation items");
  const auto substations = basis.Set(kPowerUnitSetClass, true);
  // Unlike the contractors, a missing substation set is not a failure.
  if (substations->IsValid() != 0) {
    // Entries that cannot be had are passed over here.
    CStrList names;
    substations->GetEntries(names);
    for (const std::string& name : names.Texts()) {
      const BasisItem entry(name.empty() ? nullptr : substations->InstantiateEntry(name.c_str()));
      if (entry && entry->IsValid() != 0) entry->DeleteLink(links::kProcessControlLink, 0);
    }
  }
  return basis.result();
}

}  // namespace pl::upgrade
