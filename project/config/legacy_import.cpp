/*
 * Imports an estimate deck of an older generation into a cached scenario and answers 1 on success,
 * 0 otherwise. ImportExternalFile checks the project and the type, lowers two build stamps,
 * creates the temporary work area and hands it to one of three routines by type. Each routine
 * places the source in the work area, scans it for its units, lets a converter write a new deck,
 * imports that deck and copies the marked files into the scenario. Converters report nothing back,
 * so the existence of the output file decides whether there is a deck to import.
 */
#include "project/config/legacy_import.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/ui/text_output.h"
#include "platform/util/dir_copy.h"
#include "platform/util/file_functions.h"
#include "project/api/pl_api.h"
#include "project/config/design_criteria.h"
#include "project/config/legacy_work_area.h"
#include "project/config/project_card_values.h"
#include "project/config/std_import.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/decks/legacy_converter_run.h"
#include "project/decks/legacy_deck_scans.h"
#include "project/decks/scrtext.h"
#include "project/objecttree/cpl_project.h"

namespace pl::decks {
namespace {

constexpr const char* kStampSlot = "Explosion Build Number";
constexpr const char* kConvertedSpecs = "__specs.tmp";
constexpr const char* kConvertedStd = "__std.tmp";

// Lowers the object's build stamp by one, so that the next explosion runs;
// an object without a readable stamp is left alone.
void LowerStamp(const std::string& file, const char* object) {
  // Held until the function returns, so the read and the write of the stamp both happen while the
  // file is in use for writing.
  const pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return;
  const auto text = pl::core::ReadText(file, object, kStampSlot);
  if (!text.ok()) return;
  char* end = nullptr;
  const long stamp = std::strtol(text->c_str(), &end, 10);
  // strtol leaves `end` at the start when it finds no number, so "abc" is left alone, while "12"
  // goes on and is stored as "11".
  if (end == text->c_str()) return;
  IgnoreFailure(pl::core::PutText(file, object, kStampSlot, std::to_string(stamp - 1)),
                "an unlowered stamp only skips the next explosion");
}

// The comparison is exact, so "metric" does not pass. True also means that `units` holds a value,
// which is why callers dereference it only after this test.
bool IsConvertibleUnits(const DeckUnits& found) {
  return found.opened && (found.units == "I-P" || found.units == "METRIC");
}

// The first of the names that exists in `dir` (any letter case).
std::optional<std::string> FirstExisting(const std::filesystem::path& dir, std::initializer_list<const char*> names) {
  // The order of `names` is the order of preference. A directory that bears a name does not count:
  // with a directory "SPECS" and a file "specs.pl2", the second name is the one answered, in the
  // spelling found on disk.
  for (const char* name : names) {
    if (auto found = pl::fs::MatchEntryName(dir, name); found && !pl::fs::IsDirectory((dir / *found).string())) {
      return (dir / *found).string();
    }
  }
  return std::nullopt;
}

// When the scenario's "coa.dat" names a code-of-accounts file that `dir`
// holds, that file becomes the scenario's "coa.dat".
void TakeNamedCoaFile(const std::string& scenario_dir, const std::string& dir) {
  // Call this after ApplyTo, which may itself have just put the "coa.dat" that is read here. The
  // name is taken from the file before the copy overwrites it, and a name that `dir` does not hold
  // leaves "coa.dat" unchanged.
  const std::string coa = pl::fs::Join(scenario_dir, "coa.dat");
  const std::optional<std::string> name = CoaFileNamedBy(coa);
  if (!name) return;
  const std::string named = pl::fs::Join(dir, *name);
  if (ffile_exists(named.c_str()) == 0) return;
  IgnoreFailure(pl::fs::CopyFile(named, coa), "the code of accounts named by the deck is optional");
}

// Imports the converted deck with the project's deck import; 0 when the
// converter wrote none.
int ImportConvertedDeck(CplProject& project, const LegacyWorkArea& work, int specs_type) {
  const std::string deck = work.OutFile(kConvertedSpecs);
  if (ffile_exists(deck.c_str()) == 0) return 0;
  // Any nonzero answer of ImportSpecs becomes 1, so callers can return the result as it is.
  return project.ImportSpecs(deck.c_str(), static_cast<PL_SPECS_TYPE>(specs_type), 0, 1) != 0 ? 1 : 0;
}

// Type 1: a PL2000-generation directory holding "specs" or "specs.pl2".
int ImportDeckDirectory(CplProject& project, const char* source, const LegacyConverters& converters,
                        LegacyWorkArea& work) {
  // The whole directory is copied first, and the scan and the conversion then read the copy. A
  // null source or a failed copy ends the import before anything is marked.
  if (source == nullptr || dir_copy_dir(source, work.Source().string().c_str()) == 0) return 0;
  const std::optional<std::string> deck = FirstExisting(work.Source(), {"specs", "specs.pl2"});
  if (!deck) return 0;
  const DeckUnits units = ScanPl2000DeckUnits(*deck);
  if (IsConvertibleUnits(units)) {
    IgnoreFailure(work.Convert(converters.upgrade_specs, *deck, work.OutFile(kConvertedSpecs), *units.units),
                  "a deck that is not converted is not imported");
  }
  // A deck with other units, or one the converter wrote nothing for, gives 0 here, yet the steps
  // below still run and the flat files still reach the scenario.
  const int result = ImportConvertedDeck(project, work, PL_SPECS_PL2);
  // The order matters because a later mark wins: if the source holds "coa.dat" and the converter
  // wrote "COA.DAT", the converter's file is the one copied.
  work.BringFlatFilesOf(work.Source());
  work.BringFlatFilesOf(work.Out());
  IgnoreFailure(work.ApplyTo(project.Path()), "the flat files of a legacy directory are taken as found");
  TakeNamedCoaFile(project.Path(), work.Source().string());
  return result;
}

// Types 2 and 3: a ZP deck, with its pipe specifications beside it in a
// file of the same name and the extension ".spc".
int ImportZpDeck(CplProject& project, const char* source, int specs_type, const LegacyConverters& converters,
                 LegacyWorkArea& work) {
  const std::string deck = (work.Source() / "specs").string();
  if (source == nullptr || dir_copy_file(source, deck.c_str()) == 0) return 0;
  // For a source "decks/a.txt" this looks for "decks/a.spc". It is marked under the name
  // "pipespec.dat" and read from its own place when ApplyTo runs.
  const std::string pipe_specs = pl::fs::ReplaceExtension(source, ".spc");
  if (ffile_exists(pipe_specs.c_str()) != 0) work.Bring("pipespec.dat", pipe_specs);
  const DeckUnits units = ScanZpDeckUnits(deck);
  if (IsConvertibleUnits(units)) {
    IgnoreFailure(work.Convert(converters.zp_to_specs, deck, work.OutFile(kConvertedSpecs), *units.units),
                  "a deck that is not converted is not imported");
  }
  const int result = ImportConvertedDeck(project, work, specs_type);
  // Source() holds just the deck here, so the converter's side files are all there is to gather. A
  // "PIPESPEC.DAT" among them replaces the ".spc" mark set above.
  work.BringFlatFilesOf(work.Out());
  IgnoreFailure(work.ApplyTo(project.Path()), "the side files of a ZP deck are taken as found");
  // The code-of-accounts file is looked for beside the original deck, because only the deck itself
  // was copied into the work area.
  TakeNamedCoaFile(project.Path(), pl::fs::ParentPath(source));
  return result;
}

// Types 4 and 5: the scenario's scrambled standard basis "STD.STD".
int ImportStandardBasisFile(CplProject& project, int specs_type, const LegacyConverters& converters,
                            LegacyWorkArea& work) {
  const std::string card_file = pl::fs::Join(project.Path(), "STD.STD");
  // The decks in Out() end in ".tmp", so BringFlatFilesOf, which takes ".dat" files, passes them
  // over.
  const std::string plain = work.OutFile("std.tmp");
  if (!RunDeckConverter(card_file, plain).ok()) return 0;
  const DeckUnits found = ScanPl2000DeckUnits(plain);
  const std::string units = found.units.value_or("");
  // A format digit of 0 skips the conversion. No "__std.tmp" is written then, and the existence
  // test below answers 0.
  if (found.format_digit != 0) {
    IgnoreFailure(work.Convert(converters.upgrade_specs, plain, work.OutFile(kConvertedStd), units),
                  "a deck that is not converted is not imported");
  }
  const std::string deck = work.OutFile(kConvertedStd);
  if (ffile_exists(deck.c_str()) == 0) return 0;
  // A deck the standard-basis import refuses leaves the project as it was.
  if (const auto refused = pl::config::StandardBasisDeckRefusal(deck.c_str())) {
    pl::ui::WriteText(*refused);
    return 0;
  }

  // The encoded copy is written to Source(), which is otherwise unused for these types. It is
  // marked only when the encoder answers 0; with any other answer the scenario keeps its "STD.STD"
  // and the import goes on from the converted deck.
  const std::string scrambled = (work.Source() / "STD.STD").string();
  if (scrtext_encode_file(deck.c_str(), scrambled.c_str()) == 0) work.Bring("STD.STD", scrambled);
  work.BringFlatFilesOf(work.Out());
  IgnoreFailure(work.ApplyTo(project.Path()), "the standard basis is imported from the converted deck");

  const auto type = static_cast<PL_SPECS_TYPE>(specs_type);
  // The import reads the deck from the work area, so that directory must still exist here and
  // through the card refresh below.
  pl::config::ImportSTDSpecs(deck.c_str(), type, nullptr, project.CaseName(), project.ScenarioName());
  char std_file[] = "STD";
  pl::config::StdFileUpdateAfterImport(std_file, project.UserInstance());
  // An empty std::function throws when called, so a caller that passes no refresh skips this step.
  if (converters.refresh_cards) converters.refresh_cards(deck, found.format_digit, units);
  project.ExplodeProject();
  // "METRIC" passes 1 and "I-P" passes 0. With other units the design file is not updated.
  if (units == "METRIC" || units == "I-P") {
    char design_file[] = "DESIGN";
    pl::config::DesCritFileUpdateAfterImport(design_file, units == "METRIC" ? 1 : 0, 1);
  }
  char investment_file[] = "INV";
  pl::config::InvestAnalFileUpdateAfterImport(investment_file, 1);
  return 1;
}

}  // namespace

int ImportExternalFile(const char* project_name, const char* scenario, int specs_type, const char* source,
                       const LegacyConverters& converters) {
  CplProject project(0, project_name, scenario, 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return 0;
  // Tested before the stamps are touched, so a type such as 6 answers 0 with both stamps
  // unchanged.
  if (specs_type < 1 || specs_type > 5) return 0;
  LowerStamp(project.FnWithPath(), "Project File Information");
  LowerStamp(pl::fs::Join(project.Path(), "STD"), "Standard Basis File Information");

  // The area belongs to this call and outlives each routine below, which borrow it by reference.
  auto work = LegacyWorkArea::Create();
  if (!work.ok()) return 0;
  switch (specs_type) {
    case 1:
      return ImportDeckDirectory(project, source, converters, *work);
    case 2:
    case 3:
      return ImportZpDeck(project, source, specs_type, converters, *work);
    // The range test above leaves only types 4 and 5 for this case.
    default:
      return ImportStandardBasisFile(project, specs_type, converters, *work);
  }
}

}  // namespace pl::decks
