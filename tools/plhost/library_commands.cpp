/*
 * Parses the library commands and runs import, list, escalate and place. AddLibraryCommands binds
 * the options of each command to a shared struct, and the chosen action reads that struct once
 * parsing is over. The actions start a Session before touching a library. List, Escalate and Place
 * try the file as an equipment model library first and hand it to the Ucl functions only when that
 * fails, while Import goes by its flag. Place also needs the scenario checked out by this user,
 * and keeps its work through a PlacementChange.
 */
#include "tools/plhost/library_commands.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/regular_file.h"
#include "platform/objstore/storage_failures.h"
#include "platform/settings/registry.h"
#include "platform/util/float_text.h"
#include "platform/util/string_lib.h"
#include "project/api/pl_api.h"
#include "project/config/legacy_import.h"
#include "project/decks/set_value_cards.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/libraries/eml_library.h"
#include "project/libraries/eml_object.h"
#include "project/libraries/legacy_library_import.h"
#include "project/libraries/library_upgrade.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/library_open_command.h"
#include "tools/plhost/library_ucl_commands.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/number_options.h"
#include "tools/plhost/placement_change.h"

namespace plhost {
namespace {

// Shared by import, list and escalate. A command registers only the fields it reads, so the others
// keep their defaults: list, for example, leaves date and percents empty.
struct LibraryOptions {
  bool eml = false;
  bool ucl = false;
  bool metric = false;
  std::string text;
  std::string library;
  std::string date;
  // One or two values: the parser's required() and expected(1, 2) guarantee the first, which is
  // why Escalate can call at(0).
  std::vector<double> percents;
};

struct PlaceOptions {
  std::string project;
  std::string scenario = "BaseCase";
  std::string area;
  std::string name;
  std::string library;
  std::string ref_id;
  bool metric = false;
  // Empty when --size is not given, which is not the same as 0: Place then skips the sizing calls
  // altogether.
  std::optional<double> size;
};

// The equipment model library of the file, when it holds one.
std::unique_ptr<CplEMLLibrary> OpenEml(const std::string& file, bool metric) {
  // The object is made whatever the file holds, and IsValid decides. A null answer is what sends
  // callers on to the unit cost library. The move is needed because the conditional would
  // otherwise copy a unique_ptr.
  auto library = std::make_unique<CplEMLLibrary>(0, file.c_str(), IsIp(metric), 0);
  return library->IsValid() != 0 ? std::move(library) : nullptr;
}

// The library import of the module (plImportExternalLibrariesFile), which
// reads the unit system off the destination's directory ("...ip", "...met",
// "...metric"). A bare name goes where the library directory of the flag's
// system keeps it; a directory that names the other system than the flag
// is refused (2); one that names none takes the flag's.
int Import(const LibraryOptions& options) {
  constexpr const char* kCommand = "library import";
  Session session(kCommand);
  if (!session.ready()) return 1;
  // Equal flags mean both or neither. The parser already refuses both, so this catches a command
  // line with neither.
  if (options.eml == options.ucl) return Fail(kCommand, "give one of --eml and --ucl");
  // The text is tried before the library is touched, so an unreadable file is reported with its
  // own reason.
  if (const auto why = pl::fs::WhyNotReadable(options.text)) return Fail(kCommand, *why);
  // Uses the numbering of GetUnitTypeFromPath: 1 is inch-pound, 2 is metric, and 0 means that the
  // path names no system. A path that gives 2 without --metric meets unit_type 1 and is refused
  // with the hint to give --metric.
  const int unit_type = options.metric ? 2 : 1;
  const int named = GetUnitTypeFromPath(options.library.c_str());
  if (named != 0 && named != unit_type) {
    std::fprintf(stderr, "%s: error: %s lies in a directory of %s libraries; %s\n", kCommand, options.library.c_str(),
                 named == 2 ? "metric" : "inch-pound",
                 options.metric ? "leave out --metric" : "give --metric");
    return 2;
  }
  // A text with either kind of slash is taken as a path and left alone. A bare "MINE" with --ucl
  // --metric and a UCLDir of "/libs" becomes "/libs/Met/MINE". When the registry has no directory,
  // the bare name is used as it stands.
  std::string destination = options.library;
  if (destination.find_first_of("\\/") == std::string::npos) {
    char directory[kPathSize] = {};
    if (OVRRegGetInstallDir(options.ucl ? "UCLDir" : "EMLDir", directory, kPathSize) != 0 && directory[0] != '\0') {
      destination = std::string(directory) + "/" + (options.metric ? "Met" : "Ip") + "/" + destination;
    }
  }
  // The counter is compared with its value after the import, so failures from before this point
  // are not blamed on it.
  const std::uint64_t storage_failures = pl::objstore::StorageFailureCount();
  const auto outcome = pl::libraries::ImportExternalLibrariesFile(
      options.text.c_str(), destination.c_str(), 0, options.ucl ? 9000 : 9500, pl::decks::LegacyConverters{}, unit_type);
  // The causes are tried from the most specific to the least: a refusal with its own text, then a
  // storage failure, and only then a fault in the text file.
  if (!outcome.refused.empty()) return Fail(kCommand, outcome.refused);
  // A library file the store refused is the reason, not the text.
  if (outcome.result == 0 && pl::objstore::StorageFailureCount() != storage_failures) {
    return Fail(kCommand, pl::objstore::LastStorageFailure());
  }
  if (options.ucl) {
    const pl::libraries::ImportSummary& summary = outcome.summary;
    // The header is judged before the counts, so a text of the wrong format is told apart from a
    // good one whose entries were all present already or refused.
    if (outcome.result == 0 && !summary.header_valid) {
      return Fail(kCommand, options.text + " is no unit cost library text (no \"LIBRARY\" header with a date and a basis)");
    }
    if (outcome.result == 0) {
      return Fail(kCommand, options.text + ": no new entry (" + std::to_string(summary.duplicates) +
                                " already there, " + std::to_string(summary.refused) + " refused)");
    }
    std::printf("%s: %d entries taken, %d already there, %d refused\n", Shown(destination).c_str(), summary.taken,
                summary.duplicates, summary.refused);
    return 0;
  }
  if (outcome.result == 0) {
    return Fail(kCommand, options.text + " is no equipment model library text (no \"HEADER\" line)");
  }
  // The equipment model import is confirmed by opening the library again and counting what it now
  // holds. The unit cost branch above has already returned with its own summary.
  const auto library = OpenEml(destination, options.metric);
  if (!library) return Fail(kCommand, "the library " + options.library + " could not be read back");
  int count = 0;
  CStrList ids;
  // The number printed is the length of the identifier list. `count` only receives the value that
  // List shows as the library's number in parentheses.
  library->GetDatabaseEntries(count, &ids, nullptr, nullptr, nullptr);
  std::printf("%s: %lu entries\n", Shown(library->FnWithPath()).c_str(), ids.GetLength());
  return 0;
}

int List(const LibraryOptions& options) {
  constexpr const char* kCommand = "library list";
  Session session(kCommand);
  if (!session.ready()) return 1;
  // A listing reads: it brings no library up to date.
  const pl::libraries::LibraryReadingOnly reading_only;
  const auto library = OpenEml(options.library, options.metric);
  // IsUclLibrary opens the file and closes it again, and ListUcl then opens it anew. None of this
  // runs when the equipment model library opened.
  if (!library && IsUclLibrary(options.library, options.metric)) {
    return ListUcl(kCommand, options.library, options.metric);
  }
  if (!library) return Fail(kCommand, StoreRefusalOr("no library in " + options.library));
  int class_id = 0;
  CStrList ids;
  CStrList descriptions;
  CStrList classes;
  CStrList types;
  if (library->GetDatabaseEntries(class_id, &ids, &descriptions, &classes, &types) == 0) {
    return Fail(kCommand, StoreRefusalOr("the entries of " + options.library + " could not be read"));
  }
  CplString date;
  CplString basis;
  library->GetLibDate(date);
  library->GetLibCostBasis(basis);
  std::printf("equipment model library (%d), date %s, cost basis %s, %lu entries\n", class_id, date.Text(),
              basis.Text(), ids.GetLength());
  // The four lists run in parallel: index i is the same entry in each, and the identifiers set the
  // length.
  for (unsigned long i = 0; i < ids.GetLength(); ++i) {
    // The widths are minimums, so a longer text shifts the columns after it and is not cut.
    std::printf("%-6s  %-24s  %-3s  %s\n", ids.GetTextAt(i), descriptions.GetTextAt(i), classes.GetTextAt(i),
                types.GetTextAt(i));
  }
  return 0;
}

int Escalate(const LibraryOptions& options) {
  constexpr const char* kCommand = "library escalate";
  Session session(kCommand);
  if (!session.ready()) return 1;
  const auto library = OpenEml(options.library, options.metric);
  if (!library && IsUclLibrary(options.library, options.metric)) {
    // For a unit cost library a single percentage serves both costs: "5" scales material and
    // labour by 5, while "5 3" scales material by 5 and labour by 3.
    const double labor = options.percents.size() > 1 ? options.percents[1] : options.percents.at(0);
    return EscalateUcl(kCommand, options.library, options.metric, options.date, options.percents.at(0), labor);
  }
  if (!library) return Fail(kCommand, StoreRefusalOr("no library in " + options.library));
  // Here a missing second percentage is 0 and does not repeat the first: "5" gives 5 and 0.
  const double second = options.percents.size() > 1 ? options.percents[1] : 0;
  // Checked before Escalate is called, so a date of 11 characters leaves the costs unscaled. The
  // unit cost branch makes the same check in EscalateUcl.
  if (options.date.size() > kLibraryDateSize) {
    return Fail(kCommand, "the date \"" + options.date + "\" is longer than 10 characters");
  }
  if (library->Escalate(options.date.c_str(), options.percents.at(0), second) == 0) {
    return Fail(kCommand, StoreRefusalOr(Shown(library->FnWithPath()) + " could not be escalated"));
  }
  std::printf("%s escalated by %s%%, dated %s\n", Shown(library->FnWithPath()).c_str(),
              compiler_float_to_string(options.percents.at(0)).c_str(), options.date.c_str());
  return 0;
}

int Place(const PlaceOptions& options) {
  constexpr const char* kCommand = "library place";
  Session session(kCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  // Stands before the project is opened and anything is written, since a placement changes the
  // scenario's files.
  if (!CheckedOutByMe(options.project, options.scenario)) {
    return Fail(kCommand, NotCheckedOutByYou(options.project, options.scenario));
  }
  CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) {
    return Fail(kCommand, "the scenario " + options.project + "/" + options.scenario + " does not open");
  }
  // The last argument is 0 because the area must exist already; the item further down passes 1 to
  // be made.
  CplProjectObject area(options.area.c_str(), 155, project, 0);
  if (area.IsValid() == 0) return Fail(kCommand, "no area \"" + options.area + "\"");
  const auto library = OpenEml(options.library, options.metric);
  // When both tries fail, library is null and unit_cost is false. The name check is then skipped
  // and the missing library is reported below.
  const bool unit_cost = !library && IsUclLibrary(options.library, options.metric);
  // The name is the item's key on its cards: one its naming card would cut
  // is refused before anything is made.
  if (library || unit_cost) {
    if (const auto misread = pl::decks::ItemNameMisread(unit_cost ? "LIB" : "Y", options.name)) {
      return Fail(kCommand, *misread + "; nothing was placed");
    }
  }
  // Handed over before a PlacementChange exists here, because PlaceUcl makes its own.
  if (unit_cost) {
    return PlaceUcl(kCommand, project, area, options.name, options.library, options.metric, options.ref_id);
  }
  if (!library) return Fail(kCommand, StoreRefusalOr("no library in " + options.library));
  // Must come before the item is made: the returns between here and Keep rely on it to leave no
  // half-made placement behind.
  PlacementChange change(project, area);
  if (!change.ok()) return Fail(kCommand, "the scenario's files cannot be written");
  CplEMLObject item(options.name.c_str(), "Y", area, 1);
  if (item.IsValid() == 0) return Fail(kCommand, "the item \"" + options.name + "\" could not be made");
  // Fills the item from the library entry. This has to precede the sizing, which works on the
  // curve the entry brings.
  if (item.GetDataFromLib(library.get(), options.ref_id.c_str()) == 0) {
    return Fail(kCommand, "no entry \"" + options.ref_id + "\" in " + options.library);
  }
  if (options.size) {
    item.SetValue("CpPrimarySizingParameterValue", *options.size, "", 0);
    // A size off the curve is only a warning: the item is still committed and the command still
    // ends with 0.
    if (item.CalcFromSize() == 0) {
      std::fprintf(stderr, "%s: the size %s is not on the entry's curve\n", kCommand,
                   compiler_float_to_string(*options.size).c_str());
    }
  }
  if (item.Commit() == 0) return Fail(kCommand, "the item's cards could not be written");
  // Keep answers 0 when the placement stands, and otherwise the exit status to return. It follows
  // Commit, so that the item's cards are part of what is kept.
  if (const int refused = change.Keep(kCommand); refused != 0) return refused;
  // Reads the cards back from the item's file, so the output shows what was stored. The buffer
  // belongs to this function and goes back through CplStringLib::Free; a null one prints as an
  // empty line.
  char* cards = CplOVRLib::GetObjectCards(item.FnWithPath().c_str(), item.ObjectName());
  std::printf("%s\n%s\n", item.ObjectName(), cards != nullptr ? cards : "");
  CplStringLib::Free(cards);
  return 0;
}

}  // namespace

void AddLibraryCommands(CLI::App& app, Action& chosen) {
  CLI::App& group = AddGroup(app, "library", "user cost libraries");

  // The parser writes into the struct's fields after this function has returned. The lambda's copy
  // of the shared pointer keeps the struct alive until then; the other commands below do the same.
  const auto import = std::make_shared<LibraryOptions>();
  CLI::App& import_command = AddCommand(group, "import", "fill a library from its text file", chosen,
                                        [import] { return Import(*import); });
  CLI::Option* eml = import_command.add_flag("--eml", import->eml, "an equipment model library");
  import_command.add_flag("--ucl", import->ucl, "a unit cost library")->excludes(eml);
  import_command.add_flag("--metric", import->metric, "a metric library (default: inch-pound)");
  import_command.add_option("TEXT", import->text, "the library text file")
      ->type_name("FILE")
      ->transform(CallersPath())
      ->required();
  // Unlike TEXT, this may be a bare name, which Import places in the library directory.
  import_command.add_option("LIBRARY", import->library, "the library's object file, made when missing")
      ->type_name("FILE")
      ->transform(CallersPathOrName())
      ->required();

  const auto list = std::make_shared<LibraryOptions>();
  CLI::App& list_command =
      AddCommand(group, "list", "list a library's entries", chosen, [list] { return List(*list); });
  list_command.add_flag("--metric", list->metric, "a metric library (default: inch-pound)");
  list_command.add_option("LIBRARY", list->library, "the library's object file")
      ->type_name("FILE")
      ->transform(CallersPathOrName())
      ->required();

  const auto escalate = std::make_shared<LibraryOptions>();
  CLI::App& escalate_command = AddCommand(group, "escalate", "restamp a library's date and scale its costs",
                                          chosen, [escalate] { return Escalate(*escalate); });
  escalate_command.add_flag("--metric", escalate->metric, "a metric library (default: inch-pound)");
  escalate_command.add_option("LIBRARY", escalate->library, "the library's object file")
      ->type_name("FILE")
      ->transform(CallersPathOrName())
      ->required();
  escalate_command.add_option("DATE", escalate->date, "the new library date (at most 10 characters)")->required();
  // Either sign is accepted, so costs can be scaled down as well as up.
  escalate_command.add_option("PCT", escalate->percents, "the cost percentage, and a second one for kinds with two")
      ->transform(RealNumber(NumberSign::kAny))
      ->required()
      ->expected(1, 2);

  const auto place = std::make_shared<PlaceOptions>();
  CLI::App& place_command = AddCommand(group, "place", "place a library entry in an area and print its cards",
                                       chosen, [place] { return Place(*place); });
  AddProjectOption(place_command, place->project, "the checked-out project")->required();
  // The default shown in the help is taken from the field's present value, "BaseCase".
  AddScenarioOption(place_command, place->scenario, "its scenario")->capture_default_str();
  place_command.add_option("--area", place->area, "the area's display name")->required();
  place_command.add_option("--name", place->name, "the new item's name")->required();
  place_command.add_option("--library", place->library, "the library's object file")
      ->type_name("FILE")
      ->transform(CallersPathOrName())
      ->required();
  place_command.add_option("--ref-id", place->ref_id, "the entry's reference identifier")->required();
  place_command.add_flag("--metric", place->metric, "a metric library (default: inch-pound)");
  place_command.add_option("--size", place->size, "the item's size, read off the entry's cost curve")
      ->transform(RealNumber(NumberSign::kNotNegative));

  AddLibraryOpenCommand(group, chosen);
}

}  // namespace plhost
