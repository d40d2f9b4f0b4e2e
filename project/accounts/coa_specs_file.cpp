#include "project/accounts/coa_specs_file.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/lists/str_list_pair.h"
#include "platform/lists/text_compare.h"
#include "platform/ui/text_output.h"
#include "platform/util/number_field.h"
#include "platform/util/quoted_value.h"
#include "platform/util/string_lib.h"
#include "project/accounts/internal/coa_deck_group.h"
#include "project/decks/card_parser_array_list.h"
#include "project/decks/card_processors.h"
#include "project/decks/create_cards.h"
#include "project/decks/flat_card_placement.h"
#include "project/decks/flat_file_lines.h"
#include "project/decks/number_field_watch.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

// The card writer works in a buffer of this size: cards are at most 255
// characters long.
constexpr int kCardBufferSize = 256;

std::optional<std::string> ReadDeck(const char* file) {
  if (file == nullptr) return std::nullopt;
  auto text = pl::fs::ReadFile(file);
  if (!text.ok()) return std::nullopt;
  return std::move(*text);
}

// The most cards a deck may hold: each becomes an entry of about a kilobyte
// in memory, so a deck of a million cards would take a gigabyte and more;
// it is refused before any entry is made. Real decks hold hundreds to a few
// thousand cards.
constexpr std::size_t kMaxDeckCards = 200'000;

// The slots of the three groups' cards that hold account numbers.
constexpr std::string_view kAccountSlots[] = {
    "AcCodeOfAccountNumber",      "AcCodeOfAccountAllocateMatlAccount", "AcCodeOfAccountAllocateLaborAccount",
    "AcCodeOfAccountFromAccount", "AcCodeOfAccountToAccount",           "AcPelorinUserFromCOA",
    "AcPelorinUserToCOA",         "AcAllocateToReportingAccount",
};

// Where the card gives an account number that no account can have ("0",
// "-100", eleven digits), which the entry would keep as none and write back
// blank: the slot and why.
std::optional<std::string> ImpossibleAccountIn(const CplStrListPair& pairs) {
  for (unsigned long i = 0; i < pairs.GetLength(); ++i) {
    const std::string_view slot = pairs.GetNameAt(i);
    if (std::find(std::begin(kAccountSlots), std::end(kAccountSlots), slot) == std::end(kAccountSlots)) continue;
    const char* number = pairs.GetValueAt(i);
    if (pl::lists::IsBlankText(number)) continue;
    const auto account = pl::util::ReadWholeNumberField(number, 1, std::numeric_limits<std::uint32_t>::max());
    if (!account.ok()) return std::string(slot) + " " + account.status().message() + " for an account number";
  }
  return std::nullopt;
}

// Why a card whose field `key_slot` names its account leaves it blank.
std::optional<std::string> BlankKeyIn(const CplStrListPair& pairs, const char* key_slot) {
  CplString key;
  if (pairs.GetValue(key_slot, key) != 0 && !pl::lists::IsBlankText(key.str())) return std::nullopt;
  return std::string(key_slot) + " is blank: the card names no account";
}

// A card's code is its first two characters; the columns after it up to the
// first field are the card's own as long as what stands there keeps off that
// field, whose column before it the writer leaves blank. A value there that
// runs on into the first field begins before it, also when it follows the
// code without a blank ("A1XDEFIN5160"): the code never runs up to a field
// here. `fields` are in column order.
std::optional<std::string> ValueRunningIntoFirstField(std::string_view card,
                                                      const std::vector<pl::decks::CardValueField>& fields) {
  constexpr std::size_t kCodeColumns = 2;
  if (fields.empty() || fields.front().first <= kCodeColumns + 1) return std::nullopt;
  const std::size_t first = fields.front().first;
  const auto filled = [card](std::size_t column) {
    return column <= card.size() && card[column - 1] != ' ' && card[column - 1] != '\t';
  };
  if (!filled(first - 1) || !filled(first)) return std::nullopt;
  std::size_t from = first - 1;
  while (from > kCodeColumns + 1 && filled(from - 1)) --from;
  std::size_t to = first;
  while (filled(to + 1)) ++to;
  return fields.front().slot + " " + pl::util::QuotedValue(card.substr(from - 1, to - from + 1)) + " at columns " +
         std::to_string(from) + "-" + std::to_string(to) + " begins before its field at column " +
         std::to_string(first);
}

CplTemplate* TemplateOf(unsigned long class_id, const char* name) {
  CplTemplate* found = nullptr;
  if (CplTemplateList::GetATemplate(class_id, name, 1, &found) == 0 || found == nullptr || found->IsValid() == 0) {
    return nullptr;
  }
  return found;
}

}  // namespace

const CplCOASpecsFile::Group& CplCOASpecsFile::Definitions() {
  static const Group group{"A1", 2221, "Account Definition", false, true, true, "AcCodeOfAccountNumber"};
  return group;
}

const CplCOASpecsFile::Group& CplCOASpecsFile::Allocations() {
  static const Group group{"A2", 2222, "Account Allocation", true, false, false,
                             "AcCodeOfAccountAllocateMatlAccount"};
  return group;
}

const CplCOASpecsFile::Group& CplCOASpecsFile::Reports() {
  static const Group group{"A3", 2287, "Account Reporting", false, true, false,
                             "AcAllocateToReportingAccount"};
  return group;
}

CplCOASpecsFile::CplCOASpecsFile(const char* file, unsigned long class_id) {
  Init();
  SetFileName(file);
  m_classId = class_id;
}

CplCOASpecsFile::~CplCOASpecsFile() = default;

void CplCOASpecsFile::Init() {
  SetFileName(nullptr);
  m_classId = 0;
  m_typesDefined = 0;
}

void CplCOASpecsFile::SetFileName(const char* file) {
  m_hasFileName = file != nullptr;
  m_fileName = file != nullptr ? file : "";
}

CplCOADataList& CplCOASpecsFile::ListOf(const Group& group) {
  if (&group == &Definitions()) return m_definitions;
  return &group == &Allocations() ? m_allocations : m_reporting;
}

const CplCOADataList& CplCOASpecsFile::ListOf(const Group& group) const {
  return const_cast<CplCOASpecsFile*>(this)->ListOf(group);
}

// Loading.

int CplCOASpecsFile::Load() {
  if (!m_hasFileName) {
    m_incompleteLoad = true;
    return 0;
  }
  // One reading of the deck serves both line readers of every group: the
  // cards are gathered in pieces, the count takes whole lines. A deck not
  // there yet is an empty one; a deck there that cannot be read must never
  // be written back empty.
  auto read = pl::fs::ReadFile(m_fileName);
  if (!read.ok() && read.status().code() != pl::StatusCode::kNotFound) return Refuse(read.status().message());
  const std::string text = read.ok() ? std::move(*read) : std::string();
  if (const auto damage = pl::flatfiles::NoTextIn(text)) return Refuse(*damage);
  // A card the groups would pass over is lost at the next commit.
  if (const auto damaged =
          pl::accounts::LineOfDamagedCard(text, {Definitions().code, Allocations().code, Reports().code})) {
    return Refuse(*damaged);
  }
  if (const auto line = pl::accounts::LineOfNoCard(text, {Definitions().code, Allocations().code, Reports().code})) {
    return Refuse("line " + std::to_string(*line) +
                  " is no card of a code-of-accounts deck, and no line is one: the file is of another kind");
  }
  if (const auto line = pl::accounts::LineBeyondCards(text, {Definitions().code, Allocations().code, Reports().code},
                                                      kMaxDeckCards)) {
    return Refuse("line " + std::to_string(*line) + ": a code-of-accounts deck holds at most " +
                  std::to_string(kMaxDeckCards) + " cards");
  }
  for (const Group* group : {&Definitions(), &Allocations(), &Reports()}) {
    const std::vector<std::string_view> cards = pl::accounts::GroupCards(text, group->code);
    if (static_cast<int>(cards.size()) != pl::accounts::CountGroupLines(text, group->code)) {
      m_incompleteLoad = true;
      return 0;
    }
    // A group with cards that cannot be read must not be written back empty.
    std::optional<UnreadCard> unread;
    if (LoadCards(*group, cards, &unread) == 0 && !cards.empty()) m_incompleteLoad = true;
    if (unread) {
      const auto line = pl::accounts::LineOfDeck(text, cards[unread->index].data());
      return Refuse("line " + std::to_string(line.value_or(0)) + ": " + unread->why);
    }
  }
  return 1;
}

int CplCOASpecsFile::Refuse(const std::string& damage) {
  pl::ui::WriteText("Code-of-accounts deck " + m_fileName + ", " + damage + ". The deck is not read.\n");
  m_refusal = damage;
  m_definitions = CplCOADataList();
  m_allocations = CplCOADataList();
  m_reporting = CplCOADataList();
  m_incompleteLoad = true;
  return 0;
}

namespace {

std::vector<std::string_view> ViewsOf(const CStrList& cards) {
  std::vector<std::string_view> views;
  views.reserve(cards.GetLength());
  for (unsigned long i = 0; i < cards.GetLength(); ++i) views.emplace_back(cards.GetTextAt(i));
  return views;
}

}  // namespace

int CplCOASpecsFile::LoadDefCards(CStrList& cards) { return LoadCards(Definitions(), ViewsOf(cards)); }
int CplCOASpecsFile::LoadAllocCards(CStrList& cards) { return LoadCards(Allocations(), ViewsOf(cards)); }
int CplCOASpecsFile::LoadRptCards(CStrList& cards) { return LoadCards(Reports(), ViewsOf(cards)); }

int CplCOASpecsFile::LoadCards(const Group& group, const std::vector<std::string_view>& cards,
                               std::optional<UnreadCard>* unread) {
  CplTemplate* card_template = TemplateOf(group.class_id, group.template_name);
  if (card_template == nullptr) return 0;
  CplCardParserArray* layout = nullptr;
  if (CplCardParserArrayList::GetACardParserArray(card_template, &layout) == 0 || layout == nullptr) return 0;

  // Entries are gathered, sorted and handed to the list at once: the list's
  // sorted insertion is linear per entry when the deck is out of order.
  std::vector<std::unique_ptr<CplCOADataItem>> entries;
  entries.reserve(cards.size());
  CplStrListPair pairs;
  CStrList card;
  // Every column of a card is in a field or in a gap that stays blank.
  const std::vector<pl::decks::CardValueField> fields = pl::decks::FlatCardFields(*layout);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::string_view line = cards[i];
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    pairs.RemoveAll();
    card.RemoveAll();
    card.Append(std::string(line).c_str());
    pl::decks::NumberFieldWatch numbers;
    if (ProcessCardsToPairs(1, card, &pairs, layout) == 0) continue;
    if (unread != nullptr) {
      pl::decks::NoteMisplacedValues(card, fields);
      const auto field = numbers.Take();
      std::optional<std::string> why =
          field ? std::optional<std::string>(field->what) : ValueRunningIntoFirstField(line, fields);
      if (!why) why = ImpossibleAccountIn(pairs);
      if (!why) why = BlankKeyIn(pairs, group.key_slot);
      if (why) {
        *unread = UnreadCard{i, std::move(*why)};
        return 0;
      }
    }
    if (group.numbers_position) pairs.SetValue("Position", std::to_string(i + 1).c_str());
    CplCOADataItem& entry = *entries.emplace_back(std::make_unique<CplCOADataItem>());
    if (entry.ProcessPairs(pairs) == 0) {
      entries.pop_back();
      continue;
    }
    if (group.marks_types && entry.HasType() != 0) m_typesDefined = 1;
  }
  // Load starts from an empty group; sorted entries are appended in order.
  CplCOADataList& list = ListOf(group);
  std::stable_sort(entries.begin(), entries.end(),
                   [&list](const auto& a, const auto& b) { return list.CompareItem(a.get(), b.get()) < 0; });
  for (auto& entry : entries) {
    if (list.GetLength() == 0 || list.CompareItem(list.GetLast()->GetItem(), entry.get()) <= 0) {
      list.AppendOwned(std::move(entry), 0);
    } else {
      list.AddSorted(entry.get(), 0);
    }
  }
  return 1;
}

// Writing.

int CplCOASpecsFile::UnLoad() {
  if (m_incompleteLoad || !m_hasFileName) return 0;
  std::string deck;
  for (const Group* group : {&Definitions(), &Allocations(), &Reports()}) {
    CStrList cards;
    if (UnLoadCards(*group, cards) == 0 && ListOf(*group).GetLength() > 0) return 0;
    for (unsigned long i = 0; i < cards.GetLength(); ++i) {
      deck += cards.GetTextAt(i);
      deck += '\n';
    }
  }
  return pl::fs::AtomicWriteFile(m_fileName, deck).ok() ? 1 : 0;
}

int CplCOASpecsFile::Commit() { return UnLoad(); }

int CplCOASpecsFile::UnLoadDefCards(CStrList& cards) const { return UnLoadCards(Definitions(), cards); }
int CplCOASpecsFile::UnLoadAllocCards(CStrList& cards) const { return UnLoadCards(Allocations(), cards); }
int CplCOASpecsFile::UnLoadRptCards(CStrList& cards) const { return UnLoadCards(Reports(), cards); }

int CplCOASpecsFile::UnLoadCards(const Group& group, CStrList& cards) const {
  cards.RemoveAll();
  CplTemplate* card_template = TemplateOf(group.class_id, group.template_name);
  if (card_template == nullptr) return 0;
  const CplCOADataList& list = ListOf(group);
  CplStrListPair pairs;
  char buffer[kCardBufferSize];
  for (unsigned long i = 0; i < list.GetLength(); ++i) {
    if (const auto zero = pl::accounts::DiameterKeptAsZero(*list.GetCOAAt(static_cast<int>(i)))) {
      pl::ui::WriteText("Code-of-accounts deck " + m_fileName + ", " + *zero + ". The deck is not written.\n");
      cards.RemoveAll();
      return 0;
    }
    CStrList names;
    CStrList values;
    list.GetCOAAt(static_cast<int>(i))->FetchLists(names, values);
    pairs.RemoveAll();
    for (unsigned long n = 0; n < names.GetLength(); ++n) pairs.SetValue(names.GetTextAt(n), values.GetTextAt(n));
    buffer[0] = '\0';
    if (CreateCards(group.class_id, &pairs, card_template, buffer, kCardBufferSize) != 0) cards.Append(buffer);
  }
  return 1;
}

// The file's lines.

char* CplCOASpecsFile::GroupCards(const Group& group) const {
  const auto text = ReadDeck(FileName());
  if (!text) return nullptr;
  return CplStringLib::Duplicate(pl::accounts::GroupLines(*text, group.code).c_str());
}

int CplCOASpecsFile::CountCards(const Group& group) const {
  if (!m_hasFileName) return -1;
  const auto text = ReadDeck(FileName());
  return text ? pl::accounts::CountGroupLines(*text, group.code) : 0;
}

char* CplCOASpecsFile::GetDefinitionCards() const { return GroupCards(Definitions()); }
char* CplCOASpecsFile::GetAllocationCards() const { return GroupCards(Allocations()); }
char* CplCOASpecsFile::GetReportingCards() const { return GroupCards(Reports()); }
int CplCOASpecsFile::GetNumDefs() const { return CountCards(Definitions()); }
int CplCOASpecsFile::GetNumAllocs() const { return CountCards(Allocations()); }
int CplCOASpecsFile::GetNumRpts() const { return CountCards(Reports()); }
unsigned long CplCOASpecsFile::GetNumDefsInt() const { return m_definitions.GetLength(); }
unsigned long CplCOASpecsFile::GetNumAllocsInt() const { return m_allocations.GetLength(); }
unsigned long CplCOASpecsFile::GetNumRptsInt() const { return m_reporting.GetLength(); }

// The lists.

int CplCOASpecsFile::GetCOADefList(CplCOADataList& list) const {
  if (m_definitions.GetLength() == 0) return 0;
  list = m_definitions;
  return 1;
}

int CplCOASpecsFile::GetCOAAllocList(CplCOADataList& list) const {
  if (m_allocations.GetLength() == 0) return 0;
  list = m_allocations;
  return 1;
}

int CplCOASpecsFile::GetCOARptsList(CplCOADataList& list) const {
  if (m_reporting.GetLength() == 0) return 0;
  list = m_reporting;
  return 1;
}
