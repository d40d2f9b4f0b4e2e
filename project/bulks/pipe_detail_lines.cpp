/*
 * Connects a stream to the bulk entry of a pipe line, or clears it from there. Both functions find
 * the entry by its line number through FindLineEntry and answer 0, before changing anything, when
 * its stream name has origin 2002 or 2004. What connecting writes is marked with an origin facet,
 * and disconnecting reads that mark to tell which of the line's other values it may remove.
 * Changes are made on the instantiated entry and end in its Commit, or in the removal of the whole
 * entry from the set.
 */
#include "project/bulks/pipe_detail_lines.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/facet.h"
#include "platform/lists/str_list.h"
#include "platform/util/whole_number.h"
#include "project/bulks/installation_bulk.h"
#include "project/bulks/installation_bulk_set.h"

namespace pl::bulks {
namespace {

constexpr const char* kOriginFacet = "Loc";
constexpr int kMappedOrigin = 2001;
constexpr const char* kLineNumberSlot = "CpPipingLineNumber";
constexpr const char* kDescriptionSlot = "CpPipingItemDescription";
constexpr const char* kVolumetricSlot = "CpPipingVolumetricModel";
constexpr const char* kStreamSlot = "CpStreamName";
// Entry names "Item <n>" the mapping makes go no higher.
constexpr int kLastItemNumber = 40;
constexpr std::size_t kLineNumberSize = 512;

bool IsBlankText(const CplString& text) { return text.IsEmpty() != 0 || text.IsBlank() != 0; }

// The origin of a value: its "Loc" facet, 0 when it has none.
int Origin(CplInstallationBulk& entry, const char* slot) {
  CplFacet facet;
  double number = 0;
  if (entry.GetFacet(slot, kOriginFacet, facet) == 0 || facet.GetValue(number) == 0) return 0;
  return pl::util::WholePart<int>(number).value_or(0);
}

// The stream slot alone decides for the whole entry. Origin 2001, or 0 for a stream name without
// the facet, lets the mapping go on.
bool KeptByAnotherOrigin(CplInstallationBulk& entry) {
  const int origin = Origin(entry, kStreamSlot);
  return origin == 2002 || origin == 2004;
}

// Value and origin belong together: a line number, description or model written without the 2001
// facet would be left behind by DisconnectPipeDetailLine.
void WriteMapped(CplInstallationBulk& entry, const char* slot, const char* text) {
  entry.SetValue(slot, text, 0);
  CplFacet origin(kMappedOrigin, PL_FACET_INT);
  entry.SetFacet(slot, kOriginFacet, origin, 0);
}

// The entry whose line number is `line_number`, with its name; null when none.
std::unique_ptr<CplInstallationBulk> FindLineEntry(CplInstallationBulkSet& set, const CplString& line_number,
                                                   std::string* name, CStrList* names) {
  // The list is filled even when no entry matches, because ConnectPipeDetailLine numbers a new
  // entry from its length.
  set.GetEntries(*names);
  for (unsigned long i = 0; i < names->GetLength(); ++i) {
    const CplString entry_name(names->GetTextAt(i));
    if (IsBlankText(entry_name)) continue;
    std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry(entry_name));
    if (!entry || entry->IsValid() == 0) continue;
    char text[kLineNumberSize] = {};
    // An entry without a line number is passed over, and the first match ends the search, so a
    // later entry with the same number stays untouched.
    if (entry->GetValue(kLineNumberSlot, text, sizeof text) != 0 && line_number.Compare(text) == 0) {
      *name = entry_name.str();
      return entry;
    }
  }
  return nullptr;
}

}  // namespace

int ConnectPipeDetailLine(CplInstallationBulkSet* set, CplString line_number, CplString line_description,
                          CplString stream_name) {
  if (set == nullptr || set->IsValid() == 0 || IsBlankText(line_number) || IsBlankText(stream_name)) return 0;
  std::string name;
  CStrList names;
  std::unique_ptr<CplInstallationBulk> entry = FindLineEntry(*set, line_number, &name, &names);
  if (entry) {
    if (KeptByAnotherOrigin(*entry)) return 0;
    // An entry that is already there gets just the stream; its description is left as it stands
    // and `line_description` goes unused.
    WriteMapped(*entry, kStreamSlot, stream_name);
    entry->Commit();
    return 1;
  }
  // A set whose names "Item 1" to "Item 40" are all taken gets no entry:
  // writing into the last one tried would overwrite another line.
  int number = static_cast<int>(names.GetLength()) + 1;
  char item[32] = {};
  bool added = false;
  // With entries "Item 1", "Item 2" and "Item 4" the count gives 4; if AddEntry refuses that name,
  // "Item 5" is next, and the free "Item 3" is not tried.
  do {
    std::snprintf(item, sizeof item, "Item %d", number);
    added = set->AddEntry(item) != 0;
  } while (!added && ++number <= kLastItemNumber);
  if (!added) return 0;
  entry.reset(set->InstantiateEntry(item));
  if (!entry || entry->IsValid() == 0) return 0;
  WriteMapped(*entry, kLineNumberSlot, line_number);
  WriteMapped(*entry, kDescriptionSlot, line_description);
  WriteMapped(*entry, kVolumetricSlot, "C");
  WriteMapped(*entry, kStreamSlot, stream_name);
  entry->Commit();
  return 1;
}

int DisconnectPipeDetailLine(CplInstallationBulkSet* set, CplString line_number, CplString stream_name) {
  if (set == nullptr || set->IsValid() == 0 || IsBlankText(line_number) || IsBlankText(stream_name)) return 0;
  std::string name;
  CStrList names;
  const std::unique_ptr<CplInstallationBulk> entry = FindLineEntry(*set, line_number, &name, &names);
  if (!entry || KeptByAnotherOrigin(*entry)) return 0;
  entry->DeleteFacet(kStreamSlot, kOriginFacet);
  entry->DeleteSlots(kStreamSlot);
  // Each of these slots is judged by its own origin, so a description with origin 2002 stays while
  // a line number with 2001 goes.
  for (const char* slot : {kLineNumberSlot, kDescriptionSlot, kVolumetricSlot}) {
    if (Origin(*entry, slot) != kMappedOrigin) continue;
    entry->DeleteFacet(slot, kOriginFacet);
    entry->DeleteSlots(slot);
  }
  // Counted after the deletions: one remaining slot, whoever wrote it, is enough to keep the
  // entry.
  CStrList left;
  entry->GetSlots(left);
  if (left.GetLength() == 0) {
    set->DeleteEntry(name.c_str());
  } else {
    entry->Commit();
  }
  return 1;
}

}  // namespace pl::bulks
