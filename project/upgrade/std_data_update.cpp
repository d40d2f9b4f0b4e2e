// DoSTDUpdate: the steps over the objects and item sets of a standard basis,
// in their fixed order.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/base/facet.h"
#include "platform/base/slot.h"
#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/lists/cpl_string.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/progress.h"
#include "project/config/project_config.h"
#include "project/core/open_mode.h"
#include "project/units/cost_slots.h"
#include "project/upgrade/basis_objects.h"
#include "project/upgrade/contracts_update.h"
#include "project/upgrade/index_update.h"
#include "project/upgrade/std_update.h"

namespace pl::upgrade {
namespace {

constexpr unsigned long kGeneralSpecs = 2230;
constexpr unsigned long kEquipmentSpecs = 2210;
constexpr unsigned long kPipeSpecs = 2211;
constexpr unsigned long kCivilSpecs = 2214;
constexpr unsigned long kInsulationSpecs = 2217;
constexpr unsigned long kEngineeringWorkforce = 2354;
constexpr unsigned long kWageMixtures = 2308;
constexpr unsigned long kConstructionWorkforce = 2353;
constexpr unsigned long kScheduleEquipmentClasses = 2266;
constexpr unsigned long kEquipmentRental = 2315;
constexpr unsigned long kDrawingCount = 2325;
constexpr unsigned long kInputUnits = 2229;

// The basis builds up to which (below which, for "<") older data is changed.
constexpr std::uint32_t kBhopalRenamedBefore = 3718;
// "Before" excludes the number and "UpTo" includes it: a basis of build 2705 keeps its piping
// design code, while one of build 2725 still has its formwork set to wood.
constexpr std::uint32_t kDinCodeReplacedBefore = 2705;
constexpr std::uint32_t kWoodFormworkUpTo = 2725;
constexpr std::uint32_t kInputUnitsUpTo = 1857;
constexpr std::uint32_t kNumberRenamesUpTo = 1420;

constexpr const char* kOldInsulationFile = "INSSPC.DAT";

// One item set to commit, with the progress percentage and message shown while it is handled.
struct Step {
  unsigned long class_id;
  int percent;
  const char* message;
};

// A slot's text, trimmed; empty when it cannot be read.
std::string TrimmedText(CplValueObject& object, const char* slot) {
  CplString trimmed(SlotText(object, slot).value_or(""));
  trimmed.Trim();
  return trimmed.str();
}

// Asks just whether SlotText gives a value, whatever the text is.
bool HasSlot(CplValueObject& object, const char* slot) { return SlotText(object, slot).has_value(); }

// Sets the boolean facet "Editable" on the slot; committing the object is left to the caller.
void SetEditable(CplValueObject& object, const char* slot, int editable) {
  CplFacet flag(editable, PL_FACET_BOOL);
  object.SetFacet(slot, "Editable", flag, 0);
}

// All changes are made on one bound object and committed once at the end. An object that is not
// valid ends this step without a commit, and DoSTDUpdate goes on with the next.
void UpdateGeneralSpecs(const BasisFile& basis, std::uint32_t build) {
  status_write(10, 3, "Processing General Project Specs");
  const std::unique_ptr<CplProjectConfig> specs = BindConfig(basis, kGeneralSpecs);
  if (specs->IsValid() == 0) return;
  // The presence of the old slot decides here, not the build, so a basis of a later build that
  // still has it is changed too.
  if (HasSlot(*specs, "Pipline Area Flag")) {
    // The facets move first: the value is written to a slot that has them.
    CplString old_facets;
    CplString new_facets;
    // Both facet names are needed for the move; when either cannot be had, just the value is
    // moved.
    if (specs->GetSlotFacetName("Pipline Area Flag", old_facets) != 0 &&
        specs->GetSlotFacetName("Pipeline Area Flag", new_facets) != 0) {
      MoveValue(*specs, old_facets, new_facets);
    }
    MoveValue(*specs, "Pipline Area Flag", "Pipeline Area Flag");
  }
  // The general rule comes first because template mode below makes "Pipeline Area Flag" editable
  // again. "Base Currency" is not in that list and stays locked in both modes.
  SetEditable(*specs, "Pipeline Area Flag", 0);
  SetEditable(*specs, "Base Currency", 0);
  if (CplOpenMode::IsTemplateMode() != 0) {
    for (const char* slot : {"Currency Symbol", "Currency Name", "Currency Description", "Pipeline Area Flag"}) {
      SetEditable(*specs, slot, 1);
    }
  }
  // Build 3717 is the last one changed. Blanks around the location do not hide a match, but the
  // comparison is case-sensitive.
  if (build < kBhopalRenamedBefore && TrimmedText(*specs, "Project Location") == "Bhopal") {
    specs->SetValue("Project Location", "New Delhi", 0);
  }
  specs->Commit();
}

// Drops the barometric pressure slot along with the attribute that holds its facets. There is no
// build check: the slot's presence decides, and a basis without it is left uncommitted.
void UpdateEquipmentSpecs(const BasisFile& basis) {
  status_write(10, 3, "Processing Design basis Equipment specs");
  const std::unique_ptr<CplProjectConfig> specs = BindConfig(basis, kEquipmentSpecs);
  if (specs->IsValid() == 0 || !HasSlot(*specs, "GpSiteBarometricPressure")) return;
  CplString facets;
  // The name of the facets is obtained through the slot, so it has to be asked for before the slot
  // is deleted below.
  if (specs->GetSlotFacetName("GpSiteBarometricPressure", facets) != 0 && HasSlot(*specs, facets)) {
    specs->DeleteAttribute(facets);
  }
  specs->DeleteAttribute("GpSiteBarometricPressure");
  specs->Commit();
}

// The custom fittings file named in the pipe specifications, copied in from
// the installation as "FITSPC.DAT" of the current directory. The name must
// be a plain file name; any other is reported as not found.
void CopyFittingsFile(CplProjectConfig& specs) {
  const std::string name = SlotText(specs, "GpFittingSpecFilename").value_or("");
  if (IsBlankText(name.c_str())) return;
  char dir[260] = {};
  // Without an installation directory the step ends silently and the name stays recorded, so a
  // later update can still find it.
  if (PlRegGetInstallDir("CustomExternalFittingsDir", dir, sizeof dir) == 0 || dir[0] == '\0') return;
  int metric = 0;  // inch-pound when the basis's units cannot be told
  if (specs.GetUnits(metric) == 0) metric = 0;
  const std::string file_name = name + ".DAT";
  // With the name "ABC", a metric basis looks for "ABC.DAT" under "MET"; any other answer on units
  // looks under "IP".
  const std::string source = pl::fs::Join(pl::fs::Join(dir, metric == 1 ? "MET" : "IP"), file_name);
  if (!pl::fs::IsValidName(file_name) || !pl::fs::Exists(source)) {
    m_printf("Error in updating Pipe Specifications!  Fittings file %s.DAT could not be located.", name.c_str());
    return;
  }
  // The name stays recorded until the copy is in place.
  if (!pl::fs::CopyFile(source, "FITSPC.DAT").ok()) return;
  // Once the name is gone, a further run finds it blank and returns at the top, so the copy is not
  // repeated.
  specs.DeleteAttribute("GpFittingSpecFilename");
  specs.Commit();
}

// Carries the "DIN" design code over into the flange rating and wall thickness standards. The two
// old slots are removed whatever code they held, so they must be read before the loop that deletes
// them.
void ReplaceDinDesignCode(CplProjectConfig& specs) {
  if (TrimmedText(specs, "GpPipingDesignCode") == "DIN") {
    specs.SetValue("GpPipeFlangeRatingStandard", "DIN EN", 0);
    const std::string thickness = TrimmedText(specs, "GpDINPipeThicknessOption");
    // An empty thickness option leaves the wall thickness standard as it was.
    if (!thickness.empty()) specs.SetValue("GpPipeWallThicknessStandard", thickness.c_str(), 0);
  }
  for (const char* slot : {"GpPipingDesignCode", "GpDINPipeThicknessOption"}) {
    specs.DeleteAttribute(slot);
    specs.DeleteFacet(slot, "Loc");
  }
  specs.Commit();
}

// The pipe and civil specifications are independent objects: a pipe object that is not valid is
// skipped and the civil part still runs.
void UpdatePipeAndCivilSpecs(const BasisFile& basis, std::uint32_t build) {
  status_write(10, 3, "Processing General Pipe Specs");
  if (const std::unique_ptr<CplProjectConfig> pipe = BindConfig(basis, kPipeSpecs); pipe->IsValid() != 0) {
    CopyFittingsFile(*pipe);
    // The fittings file is looked for in a basis of any build, the design code is replaced only up
    // to build 2704.
    if (build < kDinCodeReplacedBefore) ReplaceDinDesignCode(*pipe);
  }
  const std::unique_ptr<CplProjectConfig> civil = BindConfig(basis, kCivilSpecs);
  if (civil->IsValid() == 0) return;
  char product[256] = {};
  // The pile type is touched only when the registry names the product exactly "OVR"; a failed
  // lookup counts as another product.
  if (PlRegGetProductName(product, sizeof product) != 0 && std::string(product) == "OVR" &&
      TrimmedText(*civil, "GpSoilType") == "SOFT CLAY") {
    civil->SetValue("GpPileType", "CAST", 0);
  }
  civil->Commit();
  if (build <= kWoodFormworkUpTo) {
    // This replaces whatever formwork material an older basis had recorded.
    civil->SetValue("GpFormworkMaterialType", "WOOD", 0);
    civil->Commit();
  }
}

// The single insulation schedule of older bases becomes a cold or hot one
// by its first letter: with the old combined file "INSSPC.DAT" present the
// older table of that letter, else the old text itself.
void UpdateInsulationSpecs(const BasisFile& basis) {
  status_write(10, 3, "Processing General Insulation Specs");
  // Looked up by bare name, hence in the current directory, which is also where CopyFittingsFile
  // puts "FITSPC.DAT".
  const bool old_file = pl::fs::Exists(kOldInsulationFile);
  // Binding makes the object in a basis that lacks it, so such a basis takes
  // the default schedules below as well.
  const std::unique_ptr<CplProjectConfig> specs = BindConfig(basis, kInsulationSpecs);
  if (specs->IsValid() == 0) return;
  const std::string schedule = SlotText(*specs, "GpInsulationSchedule").value_or("");
  if (!schedule.empty()) {
    CplString name;  // empty for a letter without an older table
    if (old_file) {
      // Just the first letter chooses the older table; the rest of the text is not used in this
      // case.
      pl::project_units::GetOldInsTable(schedule[0], name);
    } else {
      name = schedule.c_str();
    }
    // Without the old file, a schedule "C2" is stored as the cold one under the same text and "H2"
    // as the hot one. Any first letter other than a capital "C" goes to the hot slot.
    specs->SetValue(schedule[0] == 'C' ? "GpColdInsulationSchedule" : "GpHotInsulationSchedule", name, 0);
  } else if (old_file && !HasSlot(*specs, "GpHotInsulationSchedule")) {
    // Reached when the old file is there, no old schedule is recorded and the hot slot is missing.
    // A basis that has the hot slot keeps both schedules as they are.
    specs->SetValue("GpHotInsulationSchedule", "MedSched", 0);
    specs->SetValue("GpColdInsulationSchedule", "ColdSched", 0);
  }
  specs->Commit();
}

// Binds and commits each listed set without changing a value here. When asked for, the entries are
// committed before their set, those with blank names included. A set that is not valid is passed
// over and the next one follows.
void CommitSets(const BasisFile& basis, std::initializer_list<Step> steps, bool with_entries) {
  for (const Step& step : steps) {
    status_write(step.percent, 3, step.message);
    const std::unique_ptr<CplProjectConfigItemSet> set = BindSet(basis, step.class_id);
    if (set->IsValid() == 0) continue;
    if (with_entries) ForEachEntry(*set, BlankNames::kVisit, [](CplProjectConfigItem& entry) { entry.Commit(); });
    set->Commit();
  }
}

void CommitConfig(const BasisFile& basis, unsigned long class_id) {
  if (const std::unique_ptr<CplProjectConfig> config = BindConfig(basis, class_id); config->IsValid() != 0) {
    config->Commit();
  }
}

// Renames a slot in every entry with a name of the set, and commits the set.
void RenameInEntries(const BasisFile& basis, unsigned long class_id, const char* from, const char* to) {
  const std::unique_ptr<CplProjectConfigItemSet> set = BindSet(basis, class_id);
  if (set->IsValid() == 0) return;
  ForEachEntry(*set, BlankNames::kSkip, [from, to](CplProjectConfigItem& entry) {
    // An entry is committed only when MoveValue reports a move, so entries without the old slot
    // are left alone.
    if (MoveValue(entry, from, to)) entry.Commit();
  });
  set->Commit();
}

}  // namespace

// Runs the steps one after another over the same basis. Objects that are not valid are passed over
// inside the steps and the answers of the index and contract updates are not used, so the result
// is 1 in every case. The build passed in is the one the basis was made by, since it selects the
// changes for older data.
int DoSTDUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                const char* scenario) {
  const BasisFile basis{user_instance, file, project, scenario};
  // A stamp of -1 becomes 4294967295 here and lies above all the limits, so such a basis takes
  // none of the changes that depend on the build in this function and its helpers.
  const std::uint32_t basis_build = static_cast<std::uint32_t>(build);
  UpdateGeneralSpecs(basis, basis_build);
  UpdateEquipmentSpecs(basis);
  UpdatePipeAndCivilSpecs(basis, basis_build);
  UpdateInsulationSpecs(basis);
  // The control sets have their entries committed too; the sets in the next call are committed by
  // themselves.
  CommitSets(basis,
             {{2320, 10, "Processing Control Ops"},
              {2321, 15, "Processing Control Centers"},
              {2323, 20, "Processing Special Control Centers"},
              {2322, 25, "Processing PLCs"}},
             true);
  CommitSets(basis,
             {{2318, 30, "Processing mains"},
              {2317, 40, "Processing transmission lines"},
              {2319, 40, "Processing unit substations"},
              {2312, 50, "Processing engineering workforce info"},
              {2311, 60, "Processing engineering workforce info"}},
             false);
  CommitConfig(basis, kEngineeringWorkforce);

  status_write(75, 3, "Processing construction workforce info");
  // This runs before the wage mixtures are bound, so that set is bound to the file as this step
  // leaves it.
  NormalizeWorkforceNumbers(user_instance, file, project, scenario);
  status_write(80, 3, "Processing construction workforce info");
  if (const std::unique_ptr<CplProjectConfigItemSet> mixtures = BindSet(basis, kWageMixtures);
      mixtures->IsValid() != 0) {
    // Only the rename depends on the build; the set itself is committed for later builds as well.
    if (basis_build <= kNumberRenamesUpTo) {
      ForEachEntry(*mixtures, BlankNames::kSkip, [](CplProjectConfigItem& entry) {
        if (MoveValue(entry, "CsConstructionWorkforceNumber", "CwWorkforceNumber")) entry.Commit();
      });
    }
    mixtures->Commit();
  }
  CommitConfig(basis, kConstructionWorkforce);
  CommitConfig(basis, kScheduleEquipmentClasses);

  // A basis of build 1420 still has its contract numbers renamed, one of 1421 does not.
  if (basis_build <= kNumberRenamesUpTo) {
    status_write(85, 3, "Equipment Rental");
    RenameInEntries(basis, kEquipmentRental, "CsContractNumber", "CsContractorNumber");
    status_write(85, 3, "Drawing Count");
    RenameInEntries(basis, kDrawingCount, "CsContractNumber", "CsContractorNumber");
  }
  // This limit is the later one: a basis of build 1500 has its input units committed but skips the
  // renames above.
  if (basis_build <= kInputUnitsUpTo) {
    status_write(86, 3, "Input Units of Measure");
    if (const std::unique_ptr<CplProjectConfig> units = BindConfig(basis, kInputUnits); units->IsValid() != 0) {
      units->CommitInputUnits(1);
    }
  }
  status_write(87, 3, "Processing indexing info");
  // The index and contract updates get the build as it was passed in, not the 32-bit number used
  // above.
  DoIndexUpdate(build, user_instance, file, project, scenario);
  status_write(90, 3, "Processing contracts");
  DoCDCSUpdate(build, user_instance, file, project, scenario);
  return 1;
}

}  // namespace pl::upgrade
