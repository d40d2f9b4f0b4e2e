// The type test of cut fields and the store into group entries, with the
// process-wide count of values written.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/base/slot.h"
#include "platform/base/value_slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/text_compare.h"
#include "platform/objstore/text_form.h"
#include "platform/ui/message_box.h"
#include "project/core/deferred_commits.h"
#include "project/decks/card_line_matching.h"
#include "project/decks/group_entry_writer.h"
#include "project/decks/match_field.h"

namespace pl::decks {
namespace {

// Unsigned, so that counting past 2^32 - 1 starts again at 0.
std::atomic<std::uint32_t> values_written{0};

// The result is a view into the caller's characters, so it lives only as long as they do; a text
// of blanks alone gives an empty view.
std::string_view Stripped(std::string_view text) {
  while (!text.empty() && pl::lists::IsBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && pl::lists::IsBlankChar(text.back())) text.remove_suffix(1);
  return text;
}

// Whether a slot value set from `text` reads as a finite number. The plain
// decimal form is tried first; the slot takes any other form it knows.
bool ReadsAsNumber(std::string_view text) {
  double number = 0;
  // Once the decimal form parses, finiteness alone decides: an infinite or NaN result is refused
  // without trying the slot.
  if (pl::objstore::ParseNumber(text, number)) return std::isfinite(number);
  CplSlot value;
  return value.SetValue(std::string(text).c_str(), PL_SLOT_TYPE_ANY) != 0 && value.IsNumber() != 0 &&
         std::isfinite(value.Number());
}

}  // namespace

// Type 0 takes any text, types 1 to 7 only one that reads as a number. An empty text fits no type,
// yet a text of blanks fits type 0 and comes back empty. The result points into `text`, so " AB "
// gives the two characters inside it.
std::optional<std::string_view> FittedText(std::string_view text, int slot_type) {
  if (text.empty()) return std::nullopt;
  if (slot_type == 0) return Stripped(text);
  if (slot_type >= 1 && slot_type <= 7) {
    const std::string_view stripped = Stripped(text);
    if (!ReadsAsNumber(stripped)) return std::nullopt;
    return stripped;
  }
  // Only a non-empty text gets here, so an empty field of an unknown type is refused without a
  // message.
  m_printf("I don't know this type!\nType: %i.\nIn .WordFitsTheBoundsAndType.", slot_type);
  return std::nullopt;
}

bool FitsSlotType(std::string& text, int slot_type) {
  const std::optional<std::string_view> fitted = FittedText(text, slot_type);
  if (!fitted) return false;
  // The fitted view points into `text` itself, so it is copied to a new string before the
  // assignment replaces those characters. A text that does not fit is left unchanged.
  text = std::string(*fitted);
  return true;
}

std::uint32_t ValuesWrittenToGroupEntries() { return values_written.load(); }

GroupEntryWriter::GroupEntryWriter(CplODB& file, const char* group, const char* entry)
    : file_(file), group_(group), entry_(entry) {}

GroupEntryWriter::~GroupEntryWriter() = default;

// The holder is made by the first write with both arguments present and kept for later ones, so a
// null value or slot neither creates the entry nor counts.
void GroupEntryWriter::Write(const char* value, const char* slot) {
  if (value == nullptr || slot == nullptr) return;
  if (!holder_) {
    holder_ = std::make_unique<CplValueSlot>(file_.UserInstance(), file_.DB(), group_, entry_,
                                             CplValueSlot::MadeWhenMissing{});
  }
  CplString text(value);
  // Leading blanks stay: "  AB  " is stored as "  AB". A value of blanks alone is stored
  // untrimmed.
  if (IsAllBlanks(value) == 0) text.TrimRight();
  holder_->SetValue(slot, text.Text(), 0);
  pl::core::CommitUnlessDeferred(*holder_);
  // fetch_add returns the count before this write, hence the + 1. The count is shared by every
  // writer in the process, so the dot marks each fifth value overall, not per entry.
  const std::uint32_t written = values_written.fetch_add(1) + 1;
  if (written % 5 == 0) PrintReaderText(".");
}

}  // namespace pl::decks

// Works in place in the caller's buffer, which changes only when 1 is returned.
int WordFitsTheBoundsAndType(char* text, int slot_type) {
  if (text == nullptr) return 0;
  std::string fitted(text);
  if (!pl::decks::FitsSlotType(fitted, slot_type)) return 0;
  // The fitted text is the original stripped, never longer.
  std::memcpy(text, fitted.c_str(), fitted.size() + 1);
  return 1;
}

int IsAllBlanks(const char* text) {
  if (text == nullptr) return 1;
  return pl::lists::IsBlankText(text) ? 1 : 0;
}

// Returns 1 even when nothing was written, so the result does not tell success. Each call uses a
// writer of its own; a GroupEntryWriter kept across several values reuses its holder instead.
int WriteValueToGroupEntry(const char* value, const char* slot, CplODB* file, const char* group,
                           const char* entry) {
  if (file != nullptr) pl::decks::GroupEntryWriter(*file, group, entry).Write(value, slot);
  return 1;
}
