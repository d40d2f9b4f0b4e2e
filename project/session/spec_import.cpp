// The project's import of a text specs deck: its project-level cards, then
// its areas with their components and library items.
//
// The import's side files ("SPEC*.TMP" for the project cards, "USER.DAT"
// and the object file "USERATTR" it is read into) are named beside "proj"
// rather than in the current directory, which any accessor may move.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/objstore/open_files.h"
#include "platform/services/version_info.h"
#include "platform/settings/registry.h"
#include "platform/ui/progress.h"
#include "platform/ui/text_output.h"
#include "platform/util/string_lib.h"
#include "project/core/buffers.h"
#include "project/core/class_ids.h"
#include "project/core/deferred_commits.h"
#include "project/core/scenario_write_guard.h"
#include "project/core/unit_system.h"
#include "project/decks/card_texts.h"
#include "project/decks/cpl_text_specs_file.h"
#include "project/decks/flat_file_lines.h"
#include "project/decks/number_field_watch.h"
#include "project/decks/temp_card_file.h"
#include "project/objecttree/counters.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/accessor_work.h"
#include "project/session/spec_import_items.h"
#include "project/session/spec_import_names.h"
#include "project/session/staged_scenario.h"
#include "project/upgrade/area_links.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;

constexpr const char* kTitle = "Processing Project Specs";
constexpr const char* kPleaseWait = "Please Wait...";
constexpr double kAreasStart = 10;
constexpr const char* kPipelineCode = "Pipeline";
constexpr std::size_t kGroupTextSize = 64;
constexpr const char* kStandardBasisObject = "Standard Basis Input File";
constexpr const char* kFileInformation = "Project File Information";

// A text the deck reader or a card helper made, taken over and freed.
std::optional<std::string> Taken(char* text) {
  if (text == nullptr) return std::nullopt;
  std::string copy = text;
  CplStringLib::Free(text);
  return copy;
}

bool KeepsDeckNames() {
  DWORD value = 0;
  return PlRegGetUserInfoDW("Settings\\Import", "KeepOrigDispName", &value) != 0 && value != 0;
}

// The name and code the first card of `cards` gives; none when it gives
// no name (also when the name's columns are blank).
std::optional<std::pair<std::string, std::string>> CardName(std::string& cards) {
  char name[pl::facade::kShortTextBufferSize] = {};
  char code[pl::facade::kShortTextBufferSize] = {};
  if (pl::decks::GetCardName(cards.data(), name, code) == 0 || name[0] == '\0') return std::nullopt;
  return std::make_pair(std::string(name), std::string(code));
}

// Whether the cards read since the watch began hold a numeric field that no
// value keeps as it stands; when they do, says where in the deck, and that
// the deck is not imported.
bool RefusedNumberIn(CplTextSpecsFile& deck, pl::decks::NumberFieldWatch& numbers) {
  const std::optional<pl::decks::RefusedNumberField> field = numbers.Take();
  if (!field) return false;
  const std::optional<std::string> text = Taken(deck.GetAllCards());
  pl::ui::WriteText("Deck " + std::string(deck.FileName()) + ", " + pl::decks::WhereIn(text.value_or(""), *field) +
                    ". The deck is not imported.\n");
  return true;
}

// One run over a deck.
class DeckImport {
 public:
  // `standard_basis` is the scenario's "STD" file, `user_attributes` the
  // object file the deck's user attributes were read into.
  DeckImport(CplProject& project, CplTextSpecsFile& deck, int update_mode, std::string standard_basis,
             std::string user_attributes)
      : project_(project), deck_(deck), update_mode_(update_mode), keep_deck_names_(KeepsDeckNames()),
        standard_basis_(std::move(standard_basis)), user_attributes_(std::move(user_attributes)) {}

  // 1 when an area was read. A card holding a numeric field that no value
  // keeps ends the import (Refused).
  int ImportAreas() {
    const int areas = deck_.GetNumAreas();
    const double area_share = (100.0 - kAreasStart) / areas;
    int result = 0;
    for (int j = 1; j <= areas && !refused_; ++j) {
      if (ImportArea(j, kAreasStart + (j - 1) * area_share, area_share)) result = 1;
    }
    return result;
  }
  bool Refused() const { return refused_; }

 private:
  bool ImportArea(int j, double progress, double area_share) {
    std::optional<std::string> cards = Taken(deck_.GetAreaCards(j));
    const int components = deck_.GetNumComps(j);
    if (!cards) return false;
    const auto named = CardName(*cards);
    if (!named) {
      pl::ui::WriteText("Area " + std::to_string(j) + " names no area on its first card; it is not imported, nor its " +
                        std::to_string(std::max(components, 0)) + " component(s).\n");
      return false;
    }
    std::string name = named->first;
    status_write(static_cast<int>(progress), 3, ("Processing Area '" + name + "'").c_str());
    if (named->second == kPipelineCode) {
      area_class_ = kPipelineAreaClass;
      MarkPipelineBasis();
    }
    const bool renumbered = update_mode_ == 0 && pl::session::GetUniqueImportAreaName(name, kAreaClass, project_) != 0;
    // The update mode updates the area of that name; a creation would make
    // a new one under a numbered internal name.
    std::unique_ptr<CplProjectObject> opened;
    if (update_mode_ == 1) opened = std::make_unique<CplProjectObject>(name.c_str(), area_class_, project_, 0);
    const bool made = !opened || opened->IsValid() == 0;
    if (made) opened = std::make_unique<CplProjectObject>(name.c_str(), area_class_, project_, 1);
    CplProjectObject& area = *opened;
    if (made && area.IsValid() == 0 &&
        NumbersUsedUp(area_class_ == kPipelineAreaClass ? pl::objecttree::NumberedItem::kPipelineArea
                                                        : pl::objecttree::NumberedItem::kArea)) {
      return false;
    }
    // A new area starts with the default slots and links of every new area;
    // its cards then give it theirs.
    if (made && area_class_ == kAreaClass && area.IsValid() != 0) area.SetDefaultAreaSlots();
    pl::session::AreaItemsImport items(project_, area, update_mode_, keep_deck_names_, user_attributes_);
    if (update_mode_ == 1) {
      pl::session::GetAreaComponentNames(project_, area, items.user_names(), items.object_names());
      items.ListOwnItems();
    }
    if (area.IsValid() != 0) {
      area.updViaC(cards->c_str());
      refused_ = RefusedNumberIn(deck_, numbers_);
      if (renumbered) {
        // The area's commit shows its title, which its card just gave.
        area.SetValue("ArAreaSubAreaTitle", name.c_str(), 0);
        area.SetValue("Display Name", name.c_str(), 0);
      }
      const double component_share = (area_share - 1.0) / components;
      for (int i = 1; i <= components && !refused_; ++i) {
        progress += component_share;
        ++order_;
        std::optional<std::string> item_cards = Taken(deck_.GetCompCards(j, i));
        if (!item_cards) continue;
        const auto item = CardName(*item_cards);
        if (!item) {
          pl::ui::WriteText("Component " + std::to_string(i) + " of area '" + name +
                            "' names no item on its first card; it is not imported.\n");
          continue;
        }
        status_write(static_cast<int>(progress), 4, ("Component '" + item->first + "'").c_str());
        items.Import(*item_cards, item->first, item->second, order_);
        refused_ = RefusedNumberIn(deck_, numbers_) ||
                   (items.NotMade() && NumbersUsedUp(pl::objecttree::NumberedItem::kComponent));
      }
    }
    // An area its commit could give no report group is not imported either.
    char group[kGroupTextSize] = {};
    if (area.Commit() == 0 && area.IsValid() != 0 && area_class_ == kAreaClass &&
        area.GetValue("ArReportGroupNumber", group, sizeof group) == 0) {
      NotImported();
      return false;
    }
    status_write(100, 3, "Import completed");
    status_write(100, 4, "");
    return true;
  }

  // Whether a counter that numbers an item of `kind` hands out no more
  // numbers (the item was refused for it, and said so); the deck is then
  // not imported, rather than imported without the item.
  bool NumbersUsedUp(pl::objecttree::NumberedItem kind) {
    if (!pl::objecttree::UsedUpCounter(project_.UserInstance(), project_.ProjectName(), project_.ScenarioName(),
                                       kind)) {
      return false;
    }
    NotImported();
    return true;
  }
  void NotImported() {
    pl::ui::WriteText("Deck " + std::string(deck_.FileName()) +
                      ": the project numbers no more items. The deck is not imported.\n");
    refused_ = true;
  }

  void MarkPipelineBasis() {
    CplGenericObject basis(1, standard_basis_.c_str(), kStandardBasisObject, 0, nullptr, 0);
    if (basis.IsValid() != 0) basis.SetValue("Pipeline Area Flag", "P", 0);
  }

  CplProject& project_;
  CplTextSpecsFile& deck_;
  const int update_mode_;
  const bool keep_deck_names_;
  const std::string standard_basis_;
  const std::string user_attributes_;
  unsigned long area_class_ = kAreaClass;
  int order_ = 0;
  pl::decks::NumberFieldWatch numbers_;
  bool refused_ = false;
};

// The import into `project` (an accessor of the staged copy) of the deck
// read once as `specs`; the answer ImportSpecs gives.
int ImportDeck(CplProject& project, CplTextSpecsFile& specs, PL_SPECS_TYPE type, int update_mode,
               int with_project_cards) {
  status_init(kTitle, nullptr, nullptr);
  status_write(1, 4, kPleaseWait);

  int result = 0;
  if (with_project_cards == 1) {
    const pl::facade::TempCardFile project_cards("SPEC", project.Path(), ".TMP");
    status_write(1, 3, "Saving project information");
    if (project_cards.ok() && specs.ExtractProjectCards(project_cards.path()) != 0) {
      pl::decks::NumberFieldWatch numbers;
      result = project.ImportStdFile(project_cards.path(), type, 0);
      const std::optional<std::string> cards = Taken(specs.GetProjectCards());
      if (cards && !cards->empty()) project.ExplodeCards(cards->c_str());
      status_init(kTitle, nullptr, nullptr);
      if (RefusedNumberIn(specs, numbers)) {
        status_close();
        return 0;
      }
    }
  }

  const std::string user_attributes = project.ScenarioFile("USERATTR");
  {
    CplODB attributes(1, user_attributes.c_str(), 1);
    attributes.ReadObjects(project.ScenarioFile("USER.DAT").c_str());
  }
  status_write(10, 4, kPleaseWait);

  {
    // The copy is exchanged whole, committed then (PutInPlace): the project
    // file's entries each area's cards write need no commit of their own.
    const pl::core::DeferredCommits deferred(project.FnWithPath());
    // The areas' cards leave the project's unit system as it is.
    const pl::facade::ProjectFileUnitsMemo units;
    // The copy's files, which no other process opens, stay open from area
    // to area rather than being found and checked anew at each use.
    const pl::objstore::OpenFiles::CloseHold copy_open(project.Path());
    DeckImport areas(project, specs, update_mode, project.ScenarioFile("STD"), user_attributes);
    if (areas.ImportAreas() != 0) result = 1;
    status_close();
    if (areas.Refused()) return 0;
    pl::upgrade::CreateProjectLinksFromRaw(project);
  }

  OVR_VERSION_INFO version{};
  if (result != 0 && ovr_dlgs_GetVersionInfo(&version) != 0) {
    CplGenericObject information(project.UserInstance(), project.FnWithPath().c_str(), kFileInformation, 0, nullptr, 0);
    if (information.IsValid() != 0) {
      const long build = std::strtol(version.szBuildNumber, nullptr, 10);
      information.SetValue("Explosion Build Number", std::to_string(build - 1).c_str(), 0);
    }
  }
  return result;
}

}  // namespace

int pl::session::ImportSpecs(CplProject& project, const char* deck, PL_SPECS_TYPE type, int update_mode,
                             int with_project_cards) {
  if (deck == nullptr || *deck == '\0' || project.IsValid() == 0) return 0;
  const std::string named = std::string(project.ProjectName()) + " - " + project.ScenarioName();
  const auto refuse = [&named](const std::string& why) {
    pl::ui::WriteText("The deck cannot be imported into " + named + ": " + why + "\n");
    return 0;
  };
  // Held until the import's copy is in place, so that no other process
  // changes the scenario this one replaces.
  auto guard = pl::core::ScenarioWriteGuard::TryAcquire(project.ProjectName(), project.ScenarioName());
  if (!guard.ok()) return refuse(guard.status().message());
  // One version of the deck, read before anything else is done: the one the
  // import began with, whatever happens to the file meanwhile.
  CplTextSpecsFile specs(deck, CplTextSpecsFile::Reading::kOnce);
  if (specs.GetNumAreas() < 0) return 0;
  if (const std::optional<std::string> text = Taken(specs.GetAllCards())) {
    if (const auto fault = pl::flatfiles::DeckTextFault(*text)) {
      pl::ui::WriteText("Deck " + std::string(deck) + ", " + *fault + ". The deck is not imported.\n");
      return 0;
    }
  }
  // The import changes a copy of the scenario, put in place whole once the
  // import answers 1: refused or failing part-way, or killed, it leaves the
  // scenario as it was.
  auto staged = StagedScenario::Begin(project.ProjectName(), project.ScenarioName(), *guard);
  if (!staged.ok()) return refuse(staged.status().message());
  {
    // Made within the stage, the accessor works on the copy.
    CplProject copy(project.UserInstance(), project.ProjectName(), project.ScenarioName(), 0, nullptr, nullptr, 0);
    if (copy.IsValid() == 0) return refuse("its copy cannot be opened");
    if (ImportDeck(copy, specs, type, update_mode, with_project_cards) != 1) return 0;
  }
  if (const pl::Status put = (*staged)->PutInPlace(); !put.ok()) return refuse(put.message());
  return 1;
}
