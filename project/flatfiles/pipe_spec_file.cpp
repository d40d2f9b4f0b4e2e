// Custom pipe-specification files (class 22011): one card line per
// specification, beginning with a vertical bar, each optionally followed by
// a remark line "R <remark>" that belongs to it; comment lines and a units
// line. The flat file's in-memory cache makes an entry's item from the set
// the first time an editor reads it.
//
// Loading reads each entry's values into the set; the entries' cards are
// made when the file is written, which is when they are needed, so a load
// costs the parsing of its lines and little more.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/text_compare.h"
#include "project/config/config_in_memory.h"
#include "project/config/in_memory_caches.h"
#include "project/config/values_blob.h"
#include "project/core/config_classes.h"
#include "project/core/slot_text.h"
#include "project/core/unit_system.h"
#include "project/decks/card_parser_array_list.h"
#include "project/decks/card_processors.h"
#include "project/decks/flat_card_placement.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/entry_cards_memo.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

constexpr const char* kRemarkSlot = "GpCustomPipeSpecRemark";
// The slots of a pipe-specification set besides its entries' (the entry
// list, the set's cards, remarks, version), with room to spare.
constexpr std::size_t kSetSlots = 16;
// "R" and one separator come before a remark.
constexpr std::size_t kRemarkStart = 2;

struct PipeSpecLine {
  std::string card;
  std::string remark;
};

struct PipeSpecLines {
  std::vector<PipeSpecLine> specs;
  CStrList comments;
  CStrList units;
};

PipeSpecLines SortLines(const std::string& text) {
  PipeSpecLines sorted;
  const std::vector<std::string> lines = pl::flatfiles::SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (pl::flatfiles::IsBlankLine(line)) continue;
    if (pl::flatfiles::IsCommentLine(line)) {
      sorted.comments.Append(line.c_str());
    } else if (pl::flatfiles::IsUnitsLine(line)) {
      sorted.units.Append(line.c_str());
    } else if (pl::flatfiles::IsBarLine(line)) {
      PipeSpecLine spec{line, {}};
      if (i + 1 < lines.size() && lines[i + 1].starts_with('R') && lines[i + 1].size() > kRemarkStart) {
        spec.remark = lines[i + 1].substr(kRemarkStart);
      }
      sorted.specs.push_back(std::move(spec));
    }
  }
  return sorted;
}

// The item's values into its entry of the set, without making its cards.
void StoreValues(CplProjectConfigItemSetInMemory& set, CplProjectConfigItemInMemory& item) {
  if (const auto blob = pl::config::ValuesBlob(item); blob.ok()) set.SetValue(item.SlotName(), blob->c_str(), 0);
}

// Writes `text` into the slot unless it holds exactly that text already.
void PutText(CplValueObject& object, const char* slot, const std::string& text) {
  const std::string* now = object.StoredText(slot);
  if (now == nullptr || *now != text) object.SetValue(slot, text.c_str(), 0);
}

// The slot's text, whole; empty when absent.
using pl::core::SlotTextOrEmpty;

// Makes the cards of every entry of `set` and gathers them into the set's
// card slot, noting in `memo` what the commit leaves. The remarks are
// written as "R" lines of their own, not as part of the entries' cards:
// each is taken out of its entry while the cards are made and put back
// afterwards, so the entries keep them. An entry whose values blob is still
// the one the last commit made its cards from takes over what that commit
// left; the others are made anew.
void MakeEntryCards(CplProjectConfigItemSetInMemory& set, pl::flatfiles::EntryCardsMemo& memo) {
  const CplStrListPair* entries = set.Entries();
  const unsigned long count = entries != nullptr ? entries->GetLength() : 0;
  auto& made_before = memo.by_slot;
  // What this commit leaves, for the entries there are now only.
  pl::flatfiles::EntryCardsMemo::BySlot made_after;
  made_after.reserve(count);
  std::vector<std::string> remarks;
  remarks.reserve(count);
  // The entries made anew: slot, values blob before the commit, remark.
  struct MadeNow {
    std::string slot;
    std::string values;
    std::string remark;
  };
  std::vector<MadeNow> made_now;
  // The entries made anew with a remark, and their remarks.
  std::vector<std::pair<std::unique_ptr<CplProjectConfigItemInMemory>, std::string>> with_remark;
  std::string cards_slot;
  // Only entries' values and cards are written below, never the entry
  // list, so its pairs hold throughout the walk.
  for (unsigned long i = 0; i < count; ++i) {
    const char* slot = entries->GetNameAt(i);
    const std::string* values = set.StoredText(slot);
    const auto made = values != nullptr ? made_before.find(std::string_view(slot)) : made_before.end();
    if (made != made_before.end() && made->second.values == *values) {
      const pl::flatfiles::EntryCardsMemo::Made& again = made->second;
      if (again.cards) {
        cards_slot.assign(slot).append(CplProjectConfigItemSetInMemory::kCardsSuffix);
        PutText(set, cards_slot.c_str(), *again.cards);
      }
      PutText(set, slot, again.ValuesAfter());
      remarks.push_back(again.remark);
      made_after.insert(made_before.extract(made));
      continue;
    }
    std::string values_before = values != nullptr ? *values : std::string();
    auto item = std::make_unique<CplProjectConfigItemInMemory>(&set, slot);
    std::string remark = SlotTextOrEmpty(*item, kRemarkSlot);
    if (!remark.empty()) item->SetValue(kRemarkSlot, "", 0);
    item->Commit();
    if (!remark.empty()) with_remark.emplace_back(std::move(item), remark);
    if (values != nullptr) made_now.push_back({slot, std::move(values_before), remark});
    remarks.push_back(std::move(remark));
  }
  set.Commit();
  for (auto& [item, remark] : with_remark) {
    item->SetValue(kRemarkSlot, remark.c_str(), 0);
    StoreValues(set, *item);
  }
  for (MadeNow& entry : made_now) {
    pl::flatfiles::EntryCardsMemo::Made& made = made_after[entry.slot];
    made.values = std::move(entry.values);
    made.remark = std::move(entry.remark);
    const std::string* cards_after = set.StoredText(entry.slot + CplProjectConfigItemSetInMemory::kCardsSuffix);
    made.cards = cards_after != nullptr ? std::optional<std::string>(*cards_after) : std::nullopt;
    const std::string* values_after = set.StoredText(entry.slot);
    const std::string_view after = values_after != nullptr ? std::string_view(*values_after) : std::string_view();
    made.values_after = after != made.values ? std::optional<std::string>(after) : std::nullopt;
  }
  made_before = std::move(made_after);
  memo.remarks = std::move(remarks);
  memo.left = set.MarkOfStore();
}

}  // namespace

int CplFlatFile::LoadPipeSpecs(CplInMemoryCache& cache) {
  if (GetPipeSpecCache(*this)) return 1;
  const std::optional<std::string> text = ReadAll();
  // A refused file must not stand in the cache as an empty one.
  if (LoadRefused()) return 0;
  const PipeSpecLines lines = SortLines(text.value_or(""));

  unsigned long set_class = ClassId();
  if (pl::config::GetFlatFileSetClassFromFileClass(ClassId(), set_class) == 0) set_class = ClassId();
  auto set = std::make_shared<CplProjectConfigItemSetInMemory>(set_class, FnWithPath().c_str(), nullptr,
                                                               ProjectName(), ScenarioName());
  if (set->IsValid() == 0) return 0;
  // Each entry takes a values slot and, once made, a cards slot: the store
  // grows once, to what the set will hold, rather than by doubling.
  set->ReserveInMemory(2 * lines.specs.size() + kSetSlots);
  set->CacheUnits(1);
  CplTemplate* card_template = nullptr;
  CplCardParserArray* layout = nullptr;
  if (CplTemplateList::GetATemplate(set.get(), &card_template) == 0 || card_template == nullptr ||
      CplCardParserArrayList::GetACardParserArray(card_template, &layout) == 0 || layout == nullptr) {
    if (card_template != nullptr && card_template->GetValObject() == set.get()) card_template->SetValObject(nullptr);
    return 0;
  }

  // Every line is read into one item, emptied before each, and its values
  // go into the set at once: the load holds no more than the entries'
  // values, and the item cache makes an entry's item from them when asked.
  std::unique_ptr<CplProjectConfigItemInMemory> item;
  const std::vector<pl::decks::CardValueField> fields = pl::decks::FlatCardFields(*layout);
  for (std::size_t j = 0; j < lines.specs.size(); ++j) {
    const std::string slot = set->AddQuickEntry(("Item " + std::to_string(j + 1)).c_str());
    if (item == nullptr) item = std::make_unique<CplProjectConfigItemInMemory>(set.get(), slot.c_str());
    item->ClearStore();
    CStrList card;
    card.Append(lines.specs[j].card.c_str());
    ProcessFlatFileCard(layout, &card, item.get());
    pl::decks::NoteMisplacedValues(card, fields);
    item->SetValue(kRemarkSlot, lines.specs[j].remark.c_str(), 0);
    if (const auto blob = pl::config::ValuesBlob(*item); blob.ok()) set->SetValue(slot.c_str(), blob->c_str(), 0);
  }
  m_specs = set;
  set->CacheUnits(0);

  CStrList comments(lines.comments);
  if (comments.GetLength() > 0) LoadRemarks(comments);
  CStrList units(lines.units);
  LoadUOM(units);

  cache.SetItemSet(set, set_class);
  SetPipeSpecCache(*this);
  return 1;
}

int CplFlatFile::UnLoadPipeSpecs() {
  if (m_specs == nullptr) return 0;
  pl::flatfiles::FlatFileText out;
  unsigned long version = 0;
  if (HasVersion() != 0 && GetVersion(version) != 0) out.Add(pl::flatfiles::VersionLine(version));
  CStrList remark_lines;
  UnLoadRemarks(remark_lines);
  if (const std::string joined = remark_lines.GetTextList('\n'); !pl::flatfiles::IsBlankLine(joined)) out.Add(joined);
  CplString units_cards;
  if (m_uom != nullptr && m_uom->GetCards(units_cards) != 0) out.Add(units_cards.str());

  // Each entry's cards look up the set's template: its unit system is read
  // once for all of them.
  m_specs->CacheUnits(1);
  const pl::facade::ProjectFileUnitsMemo units;
  CplTemplate* card_template = nullptr;
  CplTemplateList::GetATemplate(m_specs.get(), &card_template);
  if (m_madeCards == nullptr || m_madeCards->set != m_specs.get() || m_madeCards->card_template != card_template) {
    m_madeCards = std::make_unique<pl::flatfiles::EntryCardsMemo>();
    m_madeCards->set = m_specs.get();
    m_madeCards->card_template = card_template;
  }
  // A set not written since the last commit still holds the cards that
  // commit gathered, and its entries the remarks it wrote.
  const CplValueObject::StoreMark now = m_specs->MarkOfStore();
  if (now.store == 0 || now != m_madeCards->left) MakeEntryCards(*m_specs, *m_madeCards);
  m_specs->CacheUnits(0);
  if (const auto too_wide = m_specs->UnfitEntry()) {
    // The set now differs from the file it was loaded from.
    ClearPipeSpecCache();
    return RefuseUnfitValue(*too_wide);
  }
  if (const std::string_view cards = m_specs->CardsText(); !pl::lists::IsBlankText(cards)) {
    const std::vector<std::string>& remarks = m_madeCards->remarks;
    std::size_t j = 0;
    pl::flatfiles::ForEachLine(cards, [&](std::string_view line) {
      out.Add(line);
      if (j < remarks.size() && !remarks[j].empty()) out.Add("R " + remarks[j]);
      ++j;
    });
  }
  return out.Write(FnWithPath());
}
