/*
 * Keeps the area name list of one project file in memory and answers lookups from it as long as
 * the file's version of the list is unchanged. A read compares path and version first and loads
 * the slots again only when they differ. A write goes to the file first and is then repeated on
 * the kept list, provided that nobody else wrote in between. Readers and writers share a single
 * kept list, so reading another file's list replaces it.
 */
#include "project/core/area_display_names.h"

#include <optional>
#include <vector>

#include "platform/objstore/open_files.h"
#include "platform/objstore/text_form.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/object_version.h"

namespace pl::core {
namespace {

using pl::facade::ObjectFileUse;

// The names together with the path and version they stand for; one must not change without the
// other.
struct KeptList {
  ObjectAtVersion at;
  AreaDisplayNames names;
};

// The one kept list, empty until the first successful read. Pointers handed out by
// CurrentAreaDisplayNames point into it and end with it.
std::optional<KeptList>& Kept() {
  static std::optional<KeptList> kept;
  return kept;
}

// The kept list when it is the file's list as it stands. REQUIRES: the file
// is open.
AreaDisplayNames* KeptIfCurrent(const std::string& project_file) {
  const std::optional<ObjectAtVersion> now = CurrentVersionOf(project_file, kAreaDisplayNames);
  if (!now || !Kept() || Kept()->at.path != now->path || !(Kept()->at.version == now->version)) return nullptr;
  return &Kept()->names;
}

// Writes through `write` and, when the kept list was current before, applies
// `change` to it, so that it stands for the list as written.
template <typename Write, typename Change>
Status WriteThrough(const std::string& project_file, Write write, Change change) {
  // Holds the file open across the version queries and the write, as KeptIfCurrent requires.
  const ObjectFileUse use(project_file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return write();
  // Must be asked before the write, which changes the version and would make a current list look
  // stale.
  AreaDisplayNames* kept = KeptIfCurrent(project_file);
  const std::optional<ObjectAtVersion> before = CurrentVersionOf(project_file, kAreaDisplayNames);
  Status written = write();
  const std::optional<ObjectAtVersion> after = CurrentVersionOf(project_file, kAreaDisplayNames);
  // Another connection's commit in between would be missed by the change.
  const bool only_this_write = before && after && before->version.connection == after->version.connection &&
                               before->version.others == after->version.others;
  if (kept == nullptr || !written.ok() || !only_this_write) {
    // A failed or mixed write leaves the contents unknown, so the kept list goes. After a clean
    // write with no current list, whatever is kept may stay: it is another file's, or its old
    // version will fail the next comparison.
    if (!written.ok() || !only_this_write) Kept().reset();
    return written;
  }
  change(*kept);
  // Without the new version the next read would take the changed list for stale and load it again.
  Kept()->at = *after;
  return written;
}

}  // namespace

const std::string* AreaDisplayNames::InternalNameOf(std::string_view display) const {
  const auto found = by_display_.find(std::string(display));
  if (found == by_display_.end() || found->second.empty()) return nullptr;
  // The set is ordered by place, so its first element is the area written earliest: with places 0
  // and 1 both named "West", the area at 0 is found.
  return &order_.at(*found->second.begin()).first;
}

bool AreaDisplayNames::HasInternalName(std::string_view internal) const {
  return by_internal_.count(std::string(internal)) != 0;
}

bool AreaDisplayNames::HasDisplayName(std::string_view display) const {
  // Counting keys is enough because Put and Remove erase a display name once its last area has
  // gone.
  return by_display_.count(std::string(display)) != 0;
}

// A known area keeps its place and only changes its display name, so renaming it away and back
// makes it first again.
void AreaDisplayNames::Put(const std::string& internal, const std::string& display) {
  const auto [at, added] = by_internal_.try_emplace(internal, next_);
  if (added) {
    // next_ is above every place in use, which makes the end the right hint. It moves on only for
    // a new area.
    order_.emplace_hint(order_.end(), next_++, std::pair{internal, display});
  } else {
    std::string& old = order_.at(at->second).second;
    // The place has to leave the old name's set before the old text is overwritten, since that
    // text is the key to the set.
    if (const auto named = by_display_.find(old); named != by_display_.end()) {
      named->second.erase(at->second);
      if (named->second.empty()) by_display_.erase(named);
    }
    old = display;
  }
  by_display_[display].insert(at->second);
}

// An unknown name changes nothing. The place is not given out again, so an area removed and then
// put back goes last.
void AreaDisplayNames::Remove(const std::string& internal) {
  const auto at = by_internal_.find(internal);
  if (at == by_internal_.end()) return;
  const auto entry = order_.find(at->second);
  // The display name is read from the entry, so this step comes before the entry is erased.
  if (const auto named = by_display_.find(entry->second.second); named != by_display_.end()) {
    named->second.erase(at->second);
    if (named->second.empty()) by_display_.erase(named);
  }
  order_.erase(entry);
  by_internal_.erase(at);
}

const AreaDisplayNames* CurrentAreaDisplayNames(const std::string& project_file) {
  const ObjectFileUse use(project_file, ObjectFileUse::Mode::kRead);
  if (!use.ok()) return nullptr;
  if (const AreaDisplayNames* kept = KeptIfCurrent(project_file)) return kept;
  // Dropped before the load, so a failure below leaves nothing kept.
  Kept().reset();
  // Taken before the slots are read: a change arriving in between leaves an older version on the
  // list, and the next call loads it again.
  const std::optional<ObjectAtVersion> now = CurrentVersionOf(project_file, kAreaDisplayNames);
  auto open = pl::objstore::OpenFiles::Instance().Find(project_file);
  if (!now || !open.ok()) return nullptr;
  auto slots = (*open)->Slots(kAreaDisplayNames);
  if (!slots.ok()) return nullptr;
  KeptList read{*now, {}};
  // Put numbers the areas from 0 in the order in which the slots are listed.
  for (const pl::objstore::NamedSlot& slot : *slots) read.names.Put(slot.name, pl::objstore::TextForm(slot.value));
  Kept() = std::move(read);
  return &Kept()->names;
}

Status PutAreaDisplayName(const std::string& project_file, const std::string& internal, const std::string& display) {
  return WriteThrough(
      project_file, [&] { return AddListEntry(project_file, kAreaDisplayNames, internal, display); },
      [&](AreaDisplayNames& names) { names.Put(internal, display); });
}

Status RemoveAreaDisplayName(const std::string& project_file, const std::string& internal) {
  return WriteThrough(
      project_file, [&] { return RemoveListEntry(project_file, kAreaDisplayNames, internal); },
      [&](AreaDisplayNames& names) { names.Remove(internal); });
}

}  // namespace pl::core
