// Importing a standard basis from a text specification deck.
#include "project/config/std_import.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/odb.h"
#include "platform/base/value_object.h"
#include "platform/objstore/open_files.h"
#include "platform/services/version_info.h"
#include "platform/ui/progress.h"
#include "platform/ui/text_output.h"
#include "platform/util/string_lib.h"
#include "project/core/deferred_commits.h"
#include "project/core/unit_system.h"
#include "project/decks/card_pieces.h"
#include "project/decks/cpl_text_specs_file.h"
#include "project/decks/flat_file_lines.h"
#include "project/decks/number_field_watch.h"
#include "project/decks/project_card_groups.h"
#include "project/objecttree/cpl_project.h"

namespace pl::facade {
namespace {

constexpr const char* kFileInformation = "Standard Basis File Information";

struct FreeText {
  void operator()(char* text) const { CplStringLib::Free(text); }
};

// The drive and directory of a path, with the separator that ends them.
std::string DeckDirectory(std::string_view deck) {
  const std::size_t end = deck.find_last_of("\\/:");
  return end == std::string_view::npos ? std::string() : std::string(deck.substr(0, end + 1));
}

// The progress window and the object file, open for one import: both closed
// however the import ends. The values and sets the import writes into the
// file wait for one commit, made when the import ends, rather than one each;
// the files its steps read again and again (the project's, the templates')
// stay open until then rather than being found and checked anew each time,
// and the project's unit system, which every item made asks for, is read
// once (the import writes no project file).
class OpenImport {
 public:
  explicit OpenImport(CplODB& file) : file_(file), deferred_(file.DB()) {
    status_init("Importing Standard Basis");
    file_.Open(0);
  }
  ~OpenImport() {
    // A failed commit stays the loader's last error for the caller to find.
    static_cast<void>(CplValueObject(0, file_.DB(), nullptr).Commit());
    file_.Close(1);
    status_close();
  }
  OpenImport(const OpenImport&) = delete;
  OpenImport& operator=(const OpenImport&) = delete;

 private:
  pl::objstore::OpenFiles::CloseHold held_open_;
  pl::facade::ProjectFileUnitsMemo units_;
  CplODB& file_;
  pl::core::DeferredCommits deferred_;
};

void StampBuildNumber(CplODB& file) {
  OVR_VERSION_INFO version{};
  if (ovr_dlgs_GetVersionInfo(&version) == 0) return;
  if (file.ObjectExists(kFileInformation) == 0) file.CreateObject(kFileInformation);
  const std::string stamp = std::to_string(std::atol(version.szBuildNumber) - 1);
  file.SetValue(kFileInformation, "Explosion Build Number", stamp.c_str());
}

// The project cards of a deck, one a list entry (none when the deck has
// none or cannot be read), or why the deck is not imported: a byte that is
// no card text, or a card whose value its readers cannot keep whole, which
// a deck is refused for before any file is written.
struct DeckCards {
  CStrList cards;
  std::optional<std::string> refusal;
};

DeckCards ReadDeck(CplTextSpecsFile& specs) {
  DeckCards read;
  const auto refuse = [&read, &specs](std::string_view where) {
    read.refusal =
        "Deck " + std::string(specs.FileName()) + ", " + std::string(where) + ". The deck is not imported.\n";
    return std::move(read);
  };
  const std::unique_ptr<char, FreeText> whole(specs.GetAllCards());
  const std::string_view text = whole ? std::string_view(whole.get()) : std::string_view();
  if (const auto fault = pl::flatfiles::DeckTextFault(text)) return refuse(*fault);
  const std::unique_ptr<char, FreeText> project_cards(specs.GetProjectCards());
  if (!project_cards || *project_cards == '\0') return read;
  // Every card of the part ends with its line feed: the last one ends the
  // last card rather than starting an empty one.
  std::string_view part = project_cards.get();
  if (part.back() == '\n') part.remove_suffix(1);
  for (std::string_view card : SplitCards(part)) read.cards.Append(std::string(card).c_str());
  pl::decks::NumberFieldWatch faults;
  pl::decks::ReadProjectCards(read.cards, 1);
  if (const auto fault = faults.Take()) return refuse(pl::decks::WhereIn(text, *fault));
  return read;
}

}  // namespace

CardGroupSteps ProjectCardGroupSteps() {
  return {[](CStrList& cards, CplODB& file, int units) { return ProcessProjectCardUsingGroups(&cards, &file, units); },
          [](CplODB& file) { return CplProject::CleanGroupedCards(&file); },
          [](CplODB& file, const char* directory, PL_SPECS_TYPE type, const char* project, const char* scenario) {
            return CplProject::ProcessGroupedCards(&file, directory, type, project, scenario);
          }};
}

int ImportStandardBasis(const char* deck, PL_SPECS_TYPE type, const char* file, const char* project,
                        const char* scenario, const CardGroupSteps& steps) {
  if (deck == nullptr || *deck == '\0') return 0;
  const std::string directory = DeckDirectory(deck);
  // One version of the deck, checked and then read.
  CplTextSpecsFile specs(deck, CplTextSpecsFile::Reading::kOnce);
  DeckCards read = ReadDeck(specs);
  if (read.refusal) {
    pl::ui::WriteText(*read.refusal);
    return 0;
  }
  if (read.cards.GetLength() == 0) return 0;
  CplODB standard_basis(1, file != nullptr ? file : "STD", 1);
  if (!standard_basis.IsValid()) return 0;

  const OpenImport open(standard_basis);
  status_write(2, 4, "Grouping Project level cards");
  steps.group(read.cards, standard_basis, 1);
  steps.clean(standard_basis);
  const int result = steps.process(standard_basis, directory.c_str(), type, project, scenario);
  if (result != 0) StampBuildNumber(standard_basis);
  return result;
}

}  // namespace pl::facade

int pl::config::ImportSTDSpecs(const char* deck, PL_SPECS_TYPE type, const char* file, const char* project,
                              const char* scenario) {
  return pl::facade::ImportStandardBasis(deck, type, file, project, scenario, pl::facade::ProjectCardGroupSteps());
}

std::optional<std::string> pl::config::StandardBasisDeckRefusal(const char* deck) {
  if (deck == nullptr || *deck == '\0') return std::nullopt;
  CplTextSpecsFile specs(deck, CplTextSpecsFile::Reading::kOnce);
  return pl::facade::ReadDeck(specs).refusal;
}
