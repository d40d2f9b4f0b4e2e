// The project-level deck and the scheduler deck of a project's card file.
#include "project/config/project_card_file.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/resolve.h"
#include "platform/lists/cpl_string.h"
#include "project/config/config_item_set.h"
#include "project/config/config_object.h"
#include "project/core/scenario_tests.h"
#include "project/decks/cpl_card_file.h"
#include "project/objecttree/cpl_project.h"

namespace pl::decks {
namespace {

// Decides how AddCardsOf reads a class: kObject through one CplProjectConfig, kSet through a
// CplProjectConfigItemSet.
enum class Kind { kObject, kSet };
struct Source {
  Kind kind;
  unsigned long class_id;
};

constexpr unsigned long kStandardBasisInputFile = 2326;
constexpr unsigned long kProjectRemarks = 2251;

// After the remarks (and the code-of-accounts reference) the project deck
// holds these, in this order.
constexpr Source kProjectSources[] = {
    {Kind::kObject, 2278}, {Kind::kSet, 2301},    {Kind::kSet, 2300},    {Kind::kSet, 2355},    {Kind::kObject, 2229},
    {Kind::kObject, 2232}, {Kind::kObject, 2210}, {Kind::kObject, 2211}, {Kind::kObject, 2214}, {Kind::kObject, 2215},
    {Kind::kObject, 2216}, {Kind::kObject, 2217}, {Kind::kObject, 2218}, {Kind::kSet, 2314},    {Kind::kSet, 2302},
    {Kind::kObject, 2352}, {Kind::kObject, 2353}, {Kind::kSet, 2310},    {Kind::kObject, 2265}, {Kind::kObject, 2266},
    {Kind::kObject, 2267}, {Kind::kSet, 2316},    {Kind::kSet, 2315},    {Kind::kObject, 2354}, {Kind::kSet, 2324},
    {Kind::kSet, 2325},    {Kind::kObject, 2350}, {Kind::kObject, 2351}, {Kind::kSet, 2387}};

// The scheduler deck after its header card.
constexpr Source kScheduleSources[] = {
    {Kind::kObject, 10001}, {Kind::kObject, 2265}, {Kind::kObject, 2266}, {Kind::kObject, 10009},
    {Kind::kObject, 10007}, {Kind::kSet, 10106},   {Kind::kObject, 10008}, {Kind::kSet, 10110},
    {Kind::kSet, 10111},    {Kind::kSet, 10103},   {Kind::kSet, 10104},    {Kind::kSet, 10112},
    {Kind::kSet, 10113}};

constexpr const char* kScheduleHeaderCard = "PSPAN-TSS                      GHRX";
constexpr const char* kChartOfAccountsCard = "A1 DEFIN 0000    COA.DAT";

// The texts of a deck, joined with one newline between two.
class Deck {
 public:
  // An empty text is still an entry here and would leave a blank line in the joined deck; AddCards
  // is the way to leave blank decks out.
  void Add(std::string text) { texts_.push_back(std::move(text)); }
  // The card text when it is neither empty nor blank.
  void AddCards(const CplString& cards, int has_cards) {
    if (has_cards != 0) Add(cards.str());
  }
  // Reads one source and adds its cards. An object or set that is not valid is passed over without
  // a sign, so the sources after it keep their order.
  void AddCardsOf(CplProject& project, const Source& source) {
    CplString cards;
    if (source.kind == Kind::kObject) {
      CplProjectConfig config(project, source.class_id, nullptr, 0);
      if (config.IsValid() != 0) AddCards(cards, config.GetCards(cards));
      return;
    }
    // Unlike a single object, the set is built from the project's separate values, not from the
    // project itself.
    CplProjectConfigItemSet set(project.UserInstance(), source.class_id, nullptr, nullptr, nullptr,
                                project.ProjectName(), project.ScenarioName(), 0, project.Path());
    if (set.IsValid() != 0) AddCards(cards, set.GetCards(cards));
  }
  // The separator goes before each text but the first, so the deck does not gain a newline at its
  // end. A deck without texts writes an empty string.
  void WriteTo(CplCardFile& file) const {
    std::string joined;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      if (i > 0) joined += '\n';
      joined += texts_[i];
    }
    file.Write(joined.c_str());
  }

 private:
  std::vector<std::string> texts_;
};

// Columns count from 1. As many characters are replaced as the text has, so the card keeps its
// length while the text ends within it: "REPORT" at column 58 fills columns 58 to 63.
void Place(std::string& card, std::size_t column, std::string_view text) { card.replace(column - 1, text.size(), text); }

// "coa.dat" in the project's directory, found whatever the case of its
// name: the scenario's code of accounts is written as "COA.DAT".
bool HasChartOfAccounts(const CplProject& project) {
  std::string path = project.Path();
  // Either kind of separator at the end is accepted, so a second one is not added; an empty path
  // leaves the bare file name.
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '/';
  const auto found = pl::fs::ResolveExisting(path + "coa.dat");
  // A directory of that name does not count. The result must be tested before it is dereferenced.
  return found.ok() && std::filesystem::is_regular_file(*found);
}

}  // namespace

// Starts from 80 blanks and overwrites fixed columns, so flags that are off simply stay blank. The
// last field, "PROJID" at column 75, ends exactly at column 80; a longer text there would lengthen
// the card.
std::string ProjectHeaderCard(bool pipeline, bool bulks_suppressed, bool no_bulks) {
  std::string card(80, ' ');
  Place(card, 1, "PCOST");
  Place(card, 7, "PROJ");
  Place(card, 12, "DX+ARCH");
  Place(card, 21, "SYSTEM");
  Place(card, 27, "QMRT");
  // Both flags share column 35, and suppressed bulks win when both are set.
  if (bulks_suppressed) {
    Place(card, 35, "M");
  } else if (no_bulks) {
    Place(card, 35, "N");
  }
  if (pipeline) Place(card, 41, "P");
  Place(card, 58, "REPORT");
  Place(card, 75, "PROJID");
  return card;
}

// Builds the whole deck in memory and writes it at the end. The order of the Add calls is the
// order of the cards: header, standard basis, remarks, accounts reference, then kProjectSources.
int WriteProjectDeck(CplProject& project, CplCardFile& file, long build) {
  const char* name = project.ProjectName();
  const char* scenario = project.ScenarioName();
  Deck deck;
  deck.Add(ProjectHeaderCard(pl::facade::IsPipelineProject(name, scenario) == 1,
                             pl::facade::IsBulksSuppressed(name, scenario) == 1,
                             pl::facade::IsNoBulksOption(name, scenario) == 1));

  CplProjectConfig basis(project, kStandardBasisInputFile, nullptr, 0);
  if (basis.IsValid() != 0) {
    if (build > 0) {
      // The stored cards carry the build they were written with.
      static_cast<void>(basis.SetValue("GpBuildNumber", static_cast<double>(build), "", 0));
      static_cast<void>(basis.Commit());
    }
    CplString cards;
    deck.AddCards(cards, basis.GetCards(cards));
  }
  // Every configuration object below lives in the same file: it stays open
  // until the deck is written.
  const int opened = basis.OpenFile();
  {
    CplProjectConfig remarks(project, kProjectRemarks, nullptr, 0);
    if (remarks.IsValid() != 0) {
      // The remarks are committed before their cards are read. The inner block ends the object's
      // life before the other sources are opened.
      static_cast<void>(remarks.Commit());
      CplString cards;
      deck.AddCards(cards, remarks.GetCards(cards));
    }
  }
  if (HasChartOfAccounts(project)) deck.Add(kChartOfAccountsCard);
  for (const Source& source : kProjectSources) deck.AddCardsOf(project, source);
  deck.WriteTo(file);
  if (opened != 0) static_cast<void>(basis.CloseFile());
  return 1;
}

int WriteScheduleDeck(CplProject& project, CplCardFile& file, PL_SPECS_TYPE type) {
  // Tested before anything else, so a wrong type leaves the card file untouched.
  if (type != kScheduleSpecsType) return 0;
  Deck deck;
  deck.Add(kScheduleHeaderCard);
  for (const Source& source : kScheduleSources) deck.AddCardsOf(project, source);
  deck.WriteTo(file);
  return 1;
}

}  // namespace pl::decks
