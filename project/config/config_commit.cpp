// Commit by class, cards and the editors' exchange of CplProjectConfig.
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/util/app_files.h"
#include "platform/util/string_lib.h"
#include "project/config/accounts_hooks.h"
#include "project/config/config_hooks.h"
#include "project/config/config_object.h"
#include "project/config/flat_file_hooks.h"
#include "project/config/remark_cards.h"
#include "project/config/set_value_check.h"
#include "project/core/class_tests.h"
#include "project/core/install_bulk_classes.h"
#include "project/decks/create_cards.h"
#include "project/decks/object_cards.h"
#include "project/decks/set_value_cards.h"
#include "project/templates/cpl_template.h"

namespace {

constexpr unsigned long kStandardBasisFileClass = 2205;
constexpr unsigned long kStandardBasisInputClass = 2230;
constexpr unsigned long kOperatingCostsClass = 2305;
constexpr unsigned long kInvestmentClass = 2405;
constexpr unsigned long kInputUnitsClass = 2229;
constexpr unsigned long kOutputUnitsClass = 2232;
constexpr unsigned long kScheduleSettingsClass = 2227;
constexpr unsigned long kAccountsClass = 2220;
constexpr unsigned long kRemarksClass = 2251;

// Three ids whose editor data goes through m_coaDeck, each with its own save and get call.
// SaveData and GetData ask this only after IsFileBacked has accepted the class.
bool IsCodeOfAccountsDataClass(unsigned long id) { return id == 2221 || id == 2222 || id == 2287; }

// Passing one of the five tests is enough. SaveData and GetData branch on this first: a class that
// passes exchanges its values with a deck or flat file, and one that fails exchanges the slots of
// the object itself.
bool IsFileBacked(unsigned long id) {
  return pl::classes::IsTextFileClass(id) != 0 || pl::classes::IsTextFileItemClass(id) != 0 ||
         pl::classes::IsTextFileSetClass(id) != 0 || pl::bulks::IsInstallBulkFlatFileClass(id) != 0 ||
         pl::bulks::IsInstallBulkSetFlatFileClass(id) != 0;
}

// The remark lines of a "Remarks" value: a list's entries or a text's lines.
bool RemarkLines(const CplSlot& value, std::vector<std::string>& lines) {
  const pl::objstore::SlotValue& stored = value.value();
  if (stored.kind == pl::objstore::SlotKind::kList) {
    lines = stored.list;
    return true;
  }
  // Neither a list nor a text, for example a number: lines stays as it was, and writeC turns the
  // false into a failed commit.
  if (stored.kind != pl::objstore::SlotKind::kText) return false;
  lines.clear();
  std::size_t start = 0;
  // Splits at line feeds and keeps empty lines and leading blanks. "ABC\n GHI" gives "ABC" and "
  // GHI", an empty text gives one empty line, and a text ending in a line feed gives a last empty
  // line.
  while (true) {
    const std::size_t end = stored.text.find('\n', start);
    lines.push_back(stored.text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

// Puts line feeds between cards but none after the last, so "RABC" and "R GHI" become "RABC\nR
// GHI". No cards give an empty deck.
std::string Joined(const std::vector<std::string>& cards) {
  std::string deck;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i > 0) deck += '\n';
    deck += cards[i];
  }
  return deck;
}

}  // namespace

// Picks the commit by class id. The branches that return early bypass both the currency completion
// and writeC, so a class that needs cards must fall through to the end.
int CplProjectConfig::Commit() {
  int metric = 0;
  // Without a known unit system nothing is processed or written.
  if (GetUnits(metric) == 0) return 0;
  const unsigned long id = ClassId();
  const std::string file = FnWithPath();
  // Outside a project the text file is named after Fn() with ".STD" added, and the last argument
  // is 0. Inside a project the application supplies the path and the argument is 1. A missing or
  // empty path fails before any processing.
  const auto standard_basis = [&]() -> int {
    if (ProjectName() == nullptr) {
      const std::string text_file = std::string(Fn()) + ".STD";
      return pl::config::ProcessStandardBasis(UserInstance(), file.c_str(), text_file.c_str(), metric, 0);
    }
    char text_file[CplAppFiles::kPathSize] = {};
    if (CplAppFiles::GetStdTextFile(text_file) == 0 || text_file[0] == '\0') return 0;
    return pl::config::ProcessStandardBasis(UserInstance(), file.c_str(), text_file, metric, 1);
  };

  if (id == kStandardBasisFileClass) return standard_basis();
  if (pl::classes::IsDesignCriteriaClass(id) != 0) {
    return pl::config::ProcessDesignCriteria(UserInstance(), ProjectName(), ScenarioName(), file.c_str());
  }
  if (id == kOperatingCostsClass) return pl::config::ProcessOperatingCosts(UserInstance(), file.c_str());
  if (id == kInvestmentClass) return pl::config::ProcessInvestmentAnalysis(UserInstance(), file.c_str());
  if (id == kInputUnitsClass) return CommitInputUnits(0);
  if (id == kOutputUnitsClass) return CommitOutputUnits();
  // Schedule settings have no cards to write, so their commit succeeds at once.
  if (id == kScheduleSettingsClass) return 1;
  if (id == kAccountsClass) return CommitCOA();
  if (pl::classes::IsTextFileClass(id) != 0) return CommitFlatFile();
  // The standard basis input file is processed like the standard basis
  // and completed with its currency first; its cards decide the commit.
  if (id == kStandardBasisInputClass) standard_basis();
  // Must run before writeC, so that the slots it completes reach the cards: country "US" puts
  // "USD" on the second card. It returns 0 at once for classes other than 2230 and 2326, and its
  // result is ignored here, so a refused rate does not stop the cards. It also commits a class
  // 2229 object, which leaves Commit through the input units branch above.
  ProcessCurrencyField();
  return writeC();
}

int CplProjectConfig::CommitCOA() { return m_coaDeck ? m_coaDeck->Commit() : 0; }

int CplProjectConfig::CommitFlatFile() {
  return pl::config::flat_file::IsValid(m_flatFile.get()) ? pl::config::flat_file::Commit(*m_flatFile) : 0;
}

int CplProjectConfig::SaveFlatFile(unsigned long mode, CStrList& names, CStrList& values, CStrList& units,
                                   CStrList* optional) {
  return pl::config::flat_file::IsValid(m_flatFile.get())
             ? pl::config::flat_file::SaveData(*m_flatFile, mode, names, values, units, optional)
             : 0;
}

// Remarks are laid out directly as "R" cards, the other classes through their card template.
// GetCards reads the deck back under the same card slot name.
int CplProjectConfig::writeC() {
  CplString card_slot;
  GetCardSlotName(card_slot);
  if (ClassId() == kRemarksClass) {
    // The old cards go before the value is read. A Remarks value that is neither text nor list
    // therefore fails the commit and leaves no cards, rather than outdated ones.
    pl::decks::DeleteObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), card_slot);
    CplSlot remarks;
    std::vector<std::string> lines;
    if (GetValue("Remarks", remarks) == 0 || !RemarkLines(remarks, lines)) return 0;
    const std::string deck = Joined(pl::config::RemarkCards(lines));
    return pl::decks::SetObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), deck.c_str(), card_slot);
  }

  // Declared before the template and kept to the end of the function, so it is in place while the
  // template is built and the cards are made, and is released after the template.
  const pl::config::CardClassHolder laid_out(*this);
  CplTemplate slot_template(this, 0);
  // An unusable template fails the commit, while a template that yields no cards is reported below
  // as done with nothing stored.
  if (slot_template.IsValid() == 0) return 0;
  std::string deck;
  if (pl::decks::CreateCards(this, &slot_template, deck) == 0 || deck.empty()) return 1;
  // An object in memory keeps its deck in a slot of its own instead of in the file. GetCards makes
  // the same distinction, so the two must change together.
  if (IsInMemory() != 0) return SetValue(card_slot, deck.c_str(), 0);
  return pl::decks::SetObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), deck.c_str(), card_slot);
}

int CplProjectConfig::GetCards(CplString& out) {
  CplString card_slot;
  GetCardSlotName(card_slot);
  if (IsInMemory() != 0) {
    CplSlot value;
    if (GetValue(card_slot, value) == 0) return 0;
    if (value.GetValue(out) == 0) return 0;
  } else if (char* deck = pl::decks::GetObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), card_slot)) {
    // The returned deck belongs to this function and is released only after out has taken the
    // text.
    out = deck;
    CplStringLib::Free(deck);
  }
  return out.IsBlank() != 0 ? 0 : 1;
}

int CplProjectConfig::SaveData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units,
                               CStrList* optional) {
  const unsigned long id = ClassId();
  if (!IsFileBacked(id)) {
    // Slot classes accept mode 1 alone. File-backed classes get the mode passed on to their deck
    // or flat file.
    if (mode != 1) return 0;
    // A value its card would not read back is refused before anything is written.
    if (pl::decks::RefusedAsMisread(pl::config::ConfigValuesMisread(*this, names, values, units), ObjectName())) {
      return 0;
    }
    // Despite its name this call stores the editor's lists in the object; LoadAllSlots is the one
    // that fills the lists.
    return UnLoadAllSlots(names, values, units, 0, 0);
  }
  if (IsCodeOfAccountsDataClass(id)) {
    if (!m_coaDeck) return 0;
    if (id == 2221) return m_coaDeck->SaveDefData(mode, names, values, units);
    if (id == 2222) return m_coaDeck->SaveAllocData(mode, names, values, units);
    // Only 2287 is left here, so an id added to IsCodeOfAccountsDataClass needs its own branch
    // above.
    return m_coaDeck->SaveRptData(mode, names, values, units);
  }
  return SaveFlatFile(mode, names, values, units, optional);
}

int CplProjectConfig::GetData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units,
                              CStrList* optional) {
  const unsigned long id = ClassId();
  if (!IsFileBacked(id)) return GetDataWithInheritance(loaded, names, values, units);
  if (IsCodeOfAccountsDataClass(id)) {
    if (!m_coaDeck) return 0;
    if (id == 2221) return m_coaDeck->GetDefData(loaded, names, values, units);
    if (id == 2222) return m_coaDeck->GetAllocData(loaded, names, values, units);
    return m_coaDeck->GetRptData(loaded, names, values, units);
  }
  return pl::config::flat_file::IsValid(m_flatFile.get())
             ? pl::config::flat_file::GetData(*m_flatFile, loaded, names, values, units, optional)
             : 0;
}

int CplProjectConfig::GetDataWithInheritance(unsigned long& loaded, CStrList& names, CStrList& values,
                                             CStrList& units) {
  const int result = LoadAllSlots(names, values, units, 0, 0);
  // An object without slots can be read successfully and still report loaded as 0, so callers must
  // look at both values.
  loaded = result != 0 && names.GetLength() != 0 ? 1 : 0;
  return result;
}
