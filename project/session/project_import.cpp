// Import from another project: the entry point, which opens the source
// scenario and settles the currency between the two projects, and the three
// levels it hands the work to.
#include <memory>
#include <string>

#include "platform/fs/files.h"
#include "platform/objstore/loader.h"
#include "platform/status.h"
#include "platform/ui/currency_conversion_dialog.h"
#include "project/config/config_object.h"
#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/import_target_names.h"
#include "project/session/import_work.h"
#include "project/session/project_import_support.h"
#include "project/session/scenario_lock.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kComponentClass;
using pl::classes::kPipelineAreaClass;
using pl::session::ImportProgressWindow;
using pl::session::OpenAnyArea;
using pl::session::SlotText;

// These three slots are kept in the source project, not in the target: a later import from the
// same source compares the two currency slots with the current symbols to decide whether to ask
// again.
constexpr const char* kSourceCurrencySlot = "Import Source Currency";
constexpr const char* kTargetCurrencySlot = "Import Target Currency";
constexpr const char* kConversionSlot = "Import Currency Conversion";

// Empty text is blank too, since the search then finds no character at all.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Gives empty text when the standard basis cannot be opened. Two projects that both lack one
// therefore compare as equal, and no factor is asked for.
std::string CurrencySymbol(CplProject& project) {
  CplProjectConfig basis(project, pl::classes::kStandardBasisClass, "", 0);
  return basis.IsValid() != 0 ? SlotText(basis, "Currency Symbol") : std::string();
}

// Asks for the factor between the two currencies unless they are the same
// or the source records this pair from an earlier import. A factor of 0 or
// below would negate or zero every amount copied: it counts as a cancel.
void SettleCurrency(CplProject& target, CplProject& source) {
  const std::string target_symbol = CurrencySymbol(target);
  const std::string source_symbol = CurrencySymbol(source);
  if (target_symbol == source_symbol) return;
  const std::string stored_source = SlotText(source, kSourceCurrencySlot);
  const std::string stored_target = SlotText(source, kTargetCurrencySlot);
  // The pair has a direction: a factor stored for source A and target B is not reused when the
  // source's symbol is B and the target's is A. Both slots have to hold text for the record to
  // count.
  if (!IsBlank(stored_source) && !IsBlank(stored_target) && stored_source == source_symbol &&
      stored_target == target_symbol) {
    return;
  }
  // Starts below zero, so a factor the dialog leaves unset is refused. The test is written as
  // !(factor > 0) because that refuses a NaN too, which factor <= 0 would let through.
  double factor = -1.0;
  if (plapig_Specify_Currency_Conversion(target_symbol.c_str(), source_symbol.c_str(), factor) == 0 ||
      !(factor > 0)) {
    return;
  }
  // Reached only with an accepted factor, so a cancel leaves all three slots as they were. The
  // function reports nothing back, and the import goes on either way.
  source.SetValue(kConversionSlot, factor, "", 0);
  source.SetValue(kSourceCurrencySlot, source_symbol.c_str(), 0);
  source.SetValue(kTargetCurrencySlot, target_symbol.c_str(), 0);
}

// Makes the target's directory the current one while it lives and again
// when it ends: opening the source moves it to the source's, and files an
// import or its caller names in the current directory belong to the target.
class TargetDirectory {
 public:
  explicit TargetDirectory(CplProject& target) : target_(target) { Enter(); }
  ~TargetDirectory() { Enter(); }
  TargetDirectory(const TargetDirectory&) = delete;
  TargetDirectory& operator=(const TargetDirectory&) = delete;

 private:
  void Enter() {
    if (target_.HasPath() == 0) return;
    pl::IgnoreFailure(pl::fs::SetCurrentDirectory(target_.Path()),
                      "a target without its directory names every file by its path all the same");
  }
  // Held by reference and used again in the destructor, so the target has to outlive this object.
  CplProject& target_;
};

// Null gives false here, so callers that need a name test for null themselves.
bool BeginsWithLineFeed(const char* text) { return text != nullptr && text[0] == '\n'; }

// A component of the source into `target_area`, from the area that holds it
// (the last one that does), within the progress window.
int ImportComponentInto(CplProject& target, const char* location, CplProject* source, CplProjectObject& target_area,
                        const char* item, const char* source_project, unsigned int flags) {
  const std::string area_name = pl::session::AreaHoldingItem(*source, item, true);
  if (area_name.empty()) return 0;
  const std::unique_ptr<CplProjectObject> source_area = OpenAnyArea(area_name.c_str(), *source);
  if (!source_area) return 0;
  // Opened only once the source area is at hand, and closed after ImpCmp has returned.
  ImportProgressWindow progress;
  return target.ImpCmp(location, source, &target_area, source_area.get(), item, source_project, flags);
}

}  // namespace

// The level follows from which names are given: a group title wins over a target area, and with
// neither the project level is used. With only `further_target` given, no level runs and the
// result stays 0.
int pl::session::ImportWork::ImportComponent(CplProject& project, const char* location, const char* item,
                                             const char* target_area, const char* group_title, const char* group_number,
                                             const char* further_target, const char* source_project,
                                             const char* source_scenario, unsigned int flags, int, int) {
  if (location == nullptr || BeginsWithLineFeed(location)) return 0;
  // Has to be made before the source is opened, because TakenSince below tells a lock taken by
  // that opening from one already held.
  const pl::session::ScenarioLockNote source_lock(source_project, source_scenario);
  auto source =
      std::make_unique<CplProject>(project.UserInstance(), source_project, source_scenario, 0, nullptr, nullptr, 0);
  // Built after the source, whose opening moves the current directory, and before the validity
  // test, so that the early return also leaves the target's directory current.
  const TargetDirectory target_directory(project);
  if (source->IsValid() == 0) return 0;
  SettleCurrency(project, *source);
  // The pairs belong to one import; left in place, those of an earlier one would carry over into
  // this one.
  project.m_namePairs.RemoveAll();
  int result = 0;
  if (group_title != nullptr) {
    result = project.ImportAtReportGroupLevel(location, source.get(), item, target_area, group_title, group_number,
                                              source_project, flags);
  } else if (target_area != nullptr) {
    result = project.ImportAtAreaLevel(location, source.get(), item, target_area, source_project, flags);
  } else if (further_target == nullptr) {
    result = project.ImportAtProjectLevel(location, source.get(), item, source_project, flags);
  }
  // Closed as a scenario only when opening it took its lock here; the
  // lock of a source someone holds (its checkout included) is not the
  // import's to release, and its files are committed all the same.
  if (source_lock.TakenSince()) {
    source->Close();
  } else {
    l_obj_commit(1);
  }
  return result;
}

// Each option is one bit of `flags`, given out as 0 or 1. For example 0x4A is 0x40 + 0x08 + 0x02,
// so rename, connections and overwrite are 1 and the other three are 0.
void pl::session::ImportWork::GetImportOptionFlags(CplProject& /*project*/, unsigned int flags, int& overwrite,
                                                   int& connections, int& reconnect, int& bulks, int& rename,
                                                   int& description) {
  const auto bit = [flags](unsigned int mask) { return (flags & mask) != 0 ? 1 : 0; };
  overwrite = bit(0x02);
  connections = bit(0x08);
  reconnect = bit(0x10);
  bulks = bit(0x20);
  rename = bit(0x40);
  description = bit(0x80);
}

// Finds the class by trying to open the item, first as an area and then as a component within each
// area, so a name borne by both counts as the area. A null item stands for the whole source and
// gives its own class; 0 means no source or nothing found.
unsigned long pl::session::ImportWork::GetSourceCompClassID(CplProject& /*project*/, CplProject* source,
                                                            const char* item) {
  if (source == nullptr) return 0;
  if (item == nullptr) return source->ClassId();
  for (const unsigned long class_id : {kAreaClass, kPipelineAreaClass}) {
    if (CplProjectObject(item, class_id, *source, 0).IsValid() != 0) return class_id;
  }
  CStrList areas;
  source->GetAreas(areas, 0);
  // The first area in which the item opens as a component decides, and areas that do not open as
  // kAreaClass are passed over. The class returned is the one the opened component reports.
  for (unsigned long i = 0; i < areas.GetLength(); ++i) {
    CplProjectObject area(areas.GetTextAt(i), kAreaClass, *source, 0);
    if (area.IsValid() == 0) continue;
    CplProjectObject component(item, kComponentClass, area, 0);
    if (component.IsValid() != 0) return component.ClassId();
  }
  return 0;
}

// A null item imports the whole source project; otherwise the item's class in the source picks the
// import. Areas and pipelines need no target area here.
int pl::session::ImportWork::ImportAtProjectLevel(CplProject& project, const char* location, CplProject* source,
                                                  const char* item, const char* source_project, unsigned int flags) {
  if (item == nullptr) return project.ImpProj(location, source, source_project, flags);
  const unsigned long class_id = project.GetSourceCompClassID(source, item);
  if (class_id == kAreaClass) return project.ImpArea(location, source, item, source_project, flags, nullptr, nullptr);
  if (class_id == kPipelineAreaClass) {
    return project.ImpPipeline(location, source, item, source_project, flags, nullptr);
  }
  // An item the source does not have imports nothing, and that is no failure.
  if (class_id != kComponentClass) return 1;
  CStrList target_areas;
  if (project.GetAreas(target_areas, 1) == 0 || target_areas.GetLength() == 0) return 0;
  // No area was named at this level, so a component goes into the first area the target lists; a
  // target without areas gives 0.
  const std::unique_ptr<CplProjectObject> target_area = OpenAnyArea(target_areas.GetTextAt(0), project);
  if (!target_area) return 0;
  return ImportComponentInto(project, location, source, *target_area, item, source_project, flags);
}

int pl::session::ImportWork::ImportAtAreaLevel(CplProject& project, const char* location, CplProject* source,
                                               const char* item, const char* target_area, const char* source_project,
                                               unsigned int flags) {
  // Null is tested apart, since BeginsWithLineFeed lets it pass.
  if (target_area == nullptr || BeginsWithLineFeed(target_area)) return 0;
  const std::unique_ptr<CplProjectObject> target = OpenAnyArea(target_area, project);
  if (!target) return 0;
  const unsigned long class_id = project.GetSourceCompClassID(source, item);
  if (class_id == kAreaClass || class_id == kPipelineAreaClass) {
    // The area's components join the target area; the area itself is not copied.
    CplProjectObject source_area(item, class_id, *source, 0);
    if (source_area.IsValid() == 0) return 0;
    CStrList components;
    source->GetEquipment(components, item, 0);
    // One progress window and one names scope span the whole loop rather than one for each
    // component.
    ImportProgressWindow progress;
    const pl::session::TargetNamesScope names(project);
    int result = 1;
    for (unsigned long i = 0; i < components.GetLength(); ++i) {
      // A component that fails does not stop the others: of three where the second fails, the
      // first and third are still imported and the result is 0. An area without components gives
      // 1.
      if (project.ImpCmp(location, source, target.get(), &source_area, components.GetTextAt(i), source_project,
                         flags) == 0) {
        result = 0;
      }
    }
    return result;
  }
  // This level asks IsProjectComponentClass, where the other two compare with kComponentClass. As
  // there, an item of no fitting class imports nothing and gives 1.
  if (pl::classes::IsProjectComponentClass(class_id) == 0) return 1;
  // The last argument is false here, whereas ImportComponentInto passes true to get the last area
  // that holds the item.
  const std::string area_name = pl::session::AreaHoldingItem(*source, item, false);
  if (area_name.empty() || source->IsValid() == 0) return 0;
  // GetClassId is handed a writable buffer, so it gets a copy, and `area_name` stays intact for
  // opening the area below.
  std::string object = area_name;
  const unsigned long area_class = pl::classes::GetClassId(source->FnWithPath().c_str(), object.data());
  CplProjectObject source_area(area_name.c_str(), area_class, *source, 0);
  if (source_area.IsValid() == 0) return 0;
  ImportProgressWindow progress;
  return project.ImpCmp(location, source, target.get(), &source_area, item, source_project, flags);
}

// The group title goes to ImpArea and ImpPipeline, the group number to ImpArea alone. A component
// is given neither and is placed by `target_area`.
int pl::session::ImportWork::ImportAtReportGroupLevel(CplProject& project, const char* location, CplProject* source,
                                                      const char* item, const char* target_area,
                                                      const char* group_title, const char* group_number,
                                                      const char* source_project, unsigned int flags) {
  // ImportComponent comes here for any title that is not null, so an empty one ends in 0 instead
  // of falling back to the area level.
  if (group_title == nullptr || group_title[0] == '\0') return 0;
  const unsigned long class_id = project.GetSourceCompClassID(source, item);
  if (class_id == kAreaClass) {
    return project.ImpArea(location, source, item, source_project, flags, group_title, group_number);
  }
  if (class_id == kPipelineAreaClass) {
    return project.ImpPipeline(location, source, item, source_project, flags, group_title);
  }
  if (class_id != kComponentClass) return 1;
  // Only a component needs the target area, so a missing one is no obstacle to the area and
  // pipeline imports above.
  if (target_area == nullptr) return 0;
  const std::unique_ptr<CplProjectObject> target = OpenAnyArea(target_area, project);
  if (!target) return 0;
  return ImportComponentInto(project, location, source, *target, item, source_project, flags);
}
