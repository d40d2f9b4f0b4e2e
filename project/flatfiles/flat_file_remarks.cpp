// The version, table name and remarks of a flat file, kept in slots of its
// entry set: "CpVersion" (a number), "CpTableName" and "CpRemarks"
// (the remark lines joined by new lines, each with its comment mark).
#include <string>

#include "platform/base/slot.h"
#include "platform/util/whole_number.h"
#include "project/config/config_in_memory.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"

namespace {

constexpr const char* kVersionSlot = "CpVersion";
constexpr const char* kRemarksSlot = "CpRemarks";
constexpr const char* kTableNameSlot = "CpTableName";
// The mark, "TABLENAME" and one separator come before the name.
constexpr std::size_t kTableNameStart = 11;

// The slot's text form, whole; nullopt when the slot is absent.
std::optional<std::string> TextOf(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return std::nullopt;
  return text.str();
}

// An absent slot and a slot with only blanks both count as no text.
bool HasText(CplValueObject& object, const char* slot) {
  const auto text = TextOf(object, slot);
  return text && !pl::flatfiles::IsBlankLine(*text);
}

}  // namespace

// Sorts the comment lines into the three slots. Only the remarks are cleared first, because they
// are built up line by line; a version or table name already in the set stays unless a line
// replaces it. The answer is that of the last remark stored, so 0 when there was none.
int CplFlatFile::LoadRemarks(CStrList& comments) {
  if (HasSpecs() == 0) return 0;
  m_specs->DeleteAttribute(kRemarksSlot);
  int added = 0;
  for (const std::string& line : comments.Texts()) {
    if (pl::flatfiles::IsBlankLine(line)) continue;
    if (pl::flatfiles::IsVersionLine(line)) {
      m_specs->SetValue(kVersionSlot, static_cast<double>(pl::flatfiles::VersionOf(line)), "", 0);
    } else if (line.find("TABLENAME") != std::string::npos) {
      // With "#TABLENAME Costs" the name starts at offset 11 and is "Costs"; a line of 11
      // characters or fewer stores an empty name.
      const std::string name = line.size() > kTableNameStart ? line.substr(kTableNameStart) : std::string();
      m_specs->SetValue(kTableNameSlot, name.c_str(), 0);
    } else {
      added = m_specs->SetValue(kRemarksSlot, line.c_str(), 1);
    }
  }
  return added;
}

// Appends to the list without clearing it. Blank lines are dropped here, whereas GetRemarks hands
// out the lines as stored.
int CplFlatFile::UnLoadRemarks(CStrList& remarks) {
  if (m_specs == nullptr) return 0;
  const auto text = TextOf(*m_specs, kRemarksSlot);
  if (!text) return 0;
  for (const std::string& line : pl::flatfiles::SplitLines(*text)) {
    if (pl::flatfiles::IsBlankLine(line)) continue;
    // SaveRemarks stores lines without adding a mark, so a line such as "Paid in euro" gets its
    // "#" here; otherwise it would not read back as a comment. The blank test above guarantees
    // that line[0] exists.
    const bool as_is = line.size() == 1 || line[0] == '#' || line[0] == '$';
    remarks.Append(as_is ? line.c_str() : ("#" + line).c_str());
  }
  return 1;
}

int CplFlatFile::HasVersion() { return HasSpecs() != 0 && HasText(*m_specs, kVersionSlot) ? 1 : 0; }

// Leaves the argument untouched when it answers 0. The slot may hold a number or text: a number
// that WholePart cannot turn into an unsigned long reads as version 0, still with answer 1, and
// text gives its leading digits.
int CplFlatFile::GetVersion(unsigned long& version) {
  if (HasVersion() == 0) return 0;
  CplSlot value;
  if (m_specs->GetValue(kVersionSlot, value) == 0) return 0;
  if (value.IsNumber() != 0) {
    version = pl::util::WholePart<unsigned long>(value.Number()).value_or(0);
    return 1;
  }
  version = pl::flatfiles::LeadingNumber(TextOf(*m_specs, kVersionSlot).value_or(""));
  return 1;
}

// Version 0 means no version: the slot is removed and the answer is 0.
int CplFlatFile::SetVersion(unsigned long version) {
  if (HasSpecs() == 0) return 0;
  m_specs->DeleteAttribute(kVersionSlot);
  if (version == 0) return 0;
  return m_specs->SetValue(kVersionSlot, static_cast<double>(version), "", 0);
}

int CplFlatFile::HasRemarks() { return HasSpecs() != 0 && HasText(*m_specs, kRemarksSlot) ? 1 : 0; }

int CplFlatFile::GetRemarks(CStrList& remarks) {
  if (HasRemarks() == 0) return 0;
  // TextOf can be dereferenced here because HasRemarks has just found text in the same slot.
  for (const std::string& line : pl::flatfiles::SplitLines(*TextOf(*m_specs, kRemarksSlot))) {
    remarks.Append(line.c_str());
  }
  return 1;
}

// The old remarks go first, so an empty list or one of blank lines clears them and answers 0.
int CplFlatFile::SaveRemarks(CStrList remarks) {
  if (HasSpecs() == 0) return 0;
  m_specs->DeleteAttribute(kRemarksSlot);
  if (remarks.GetLength() == 0) return 0;
  const std::string joined = remarks.GetTextList('\n');
  if (pl::flatfiles::IsBlankLine(joined)) return 0;
  return m_specs->SetValue(kRemarksSlot, joined.c_str(), 0);
}
