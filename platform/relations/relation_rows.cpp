#include "platform/relations/relation_rows.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/lists/text_codec.h"
#include "platform/objstore/text_form.h"
#include "platform/relations/class_text.h"
#include "platform/relations/store_access.h"

namespace pl::relations {
namespace {

using objstore::ObjectFile;
using objstore::SlotValue;

constexpr std::string_view kLineFeed = "\n";

// A row's lines: file, name, type, class and, when given, the slot.
std::string FormatRow(std::string_view type, const Relative& relative) {
  const std::string class_text = std::to_string(relative.class_id);
  std::vector<std::string_view> lines = {relative.file, relative.name, type, class_text};
  if (!relative.slot.empty()) lines.push_back(relative.slot);
  return lists::JoinEntries(lines, kLineFeed);
}

std::vector<std::string> RowLines(const SlotValue& value) {
  return lists::SplitEntries(objstore::TextForm(value), kLineFeed);
}

bool RowMatches(const std::vector<std::string>& lines, const Relative& relative) {
  if (lines.size() < 4) return false;
  const std::optional<long> class_id = ParseClassId(lines[3]);
  const std::string_view slot = lines.size() >= 5 ? std::string_view(lines[4]) : std::string_view();
  return class_id && *class_id == relative.class_id && fs::EqualsIgnoreCase(lines[0], relative.file) &&
         lines[1] == relative.name && slot == relative.slot;
}

Status CheckGroup(const Group& where) {
  if (where.object.empty()) return Status::InvalidArgument("no object named for its relations");
  if (where.group.empty()) return Status::InvalidArgument("no relation type named for " + Quoted(where.object));
  return Status::Ok();
}

// True when `slot` of the object is the index slot of a group: its value
// names the group's relation object.
bool IsIndexSlot(std::string_view object, std::string_view slot, const SlotValue& value) {
  return value.kind == objstore::SlotKind::kText && value.text == RelationObjectName(object, slot);
}

// The relation object of a group, when the object's index slot names it and it exists.
Result<std::string> GroupObject(ObjectFile& file, const Group& where) {
  auto index = file.GetSlot(where.object, where.group);
  if (!index.ok()) return index.status();
  if (!IsIndexSlot(where.object, where.group, *index)) {
    return Status::NotFound("no relations of type " + Quoted(where.group) + " for " + Quoted(where.object));
  }
  auto exists = file.ObjectExists(index->text);
  if (!exists.ok()) return exists.status();
  if (!*exists) return Status::NotFound("relation object " + Quoted(index->text) + " is missing");
  return index->text;
}

// The rows of a relation object as last read or written here, kept while
// the object's version says they are still its rows: adding a relative to
// a long list then neither searches nor counts the rows on disk.
struct KnownRows {
  ObjectFile::ObjectVersion version;
  unsigned long long highest = 0;  // the highest row number
  // Each row's slot and lines, by the name of the relative it records.
  std::unordered_multimap<std::string, std::pair<std::string, std::vector<std::string>>> by_name;

  void Add(std::string row, std::vector<std::string> lines) {
    if (lines.size() < 2) return;  // matches nothing
    std::string name = lines[1];
    by_name.emplace(std::move(name), std::make_pair(std::move(row), std::move(lines)));
  }

  std::optional<std::string> Find(const Relative& relative) const {
    const auto [first, last] = by_name.equal_range(relative.name);
    for (auto it = first; it != last; ++it) {
      if (RowMatches(it->second.second, relative)) return it->second.first;
    }
    return std::nullopt;
  }
};

// Row slots are numbered by digits alone, at most 19 of them.
std::optional<unsigned long long> RowNumber(std::string_view slot) {
  if (slot.empty() || slot.size() > 19) return std::nullopt;
  unsigned long long number = 0;
  const auto [end, error] = std::from_chars(slot.data(), slot.data() + slot.size(), number);
  if (error != std::errc() || end != slot.data() + slot.size()) return std::nullopt;
  return std::min<unsigned long long>(number, std::numeric_limits<std::int64_t>::max());
}

// The relation objects whose rows are known, by file and object. Kept
// small: a session works on a few long lists at a time.
std::unordered_map<std::string, KnownRows>& RowsKnown() {
  static std::unordered_map<std::string, KnownRows> known;
  return known;
}

std::string RowsKey(const ObjectFile& file, std::string_view relation_object) {
  std::string key = file.path().string();
  key.push_back('\0');
  key.append(relation_object);
  return key;
}

// The rows of an existing relation object, read again when it changed.
Result<KnownRows*> RowsOf(ObjectFile& file, std::string_view relation_object) {
  auto version = file.VersionOf(relation_object);
  if (!version.ok()) return version.status();
  const std::string key = RowsKey(file, relation_object);
  if (auto known = RowsKnown().find(key); known != RowsKnown().end() && known->second.version == *version) {
    return &known->second;
  }
  auto rows = file.Slots(relation_object);
  if (!rows.ok()) return rows.status();
  constexpr std::size_t kKnownObjects = 16;
  if (RowsKnown().size() >= kKnownObjects) RowsKnown().clear();
  KnownRows& known = RowsKnown()[key];
  known = KnownRows{*version, 0, {}};
  for (objstore::NamedSlot& row : *rows) {
    if (const auto number = RowNumber(row.name)) known.highest = std::max(known.highest, *number);
    known.Add(std::move(row.name), RowLines(row.value));
  }
  return &known;
}

void ForgetRows(const ObjectFile& file, std::string_view relation_object) {
  RowsKnown().erase(RowsKey(file, relation_object));
}

}  // namespace

std::string RelationObjectName(std::string_view object, std::string_view group) {
  std::string name(object);
  name.append(kRelationObjectMarker).append(group);
  return name;
}

Result<std::string> AddRelative(const Group& where, std::string_view type, const Relative& relative) {
  if (Status checked = CheckGroup(where); !checked.ok()) return checked;
  if (relative.file.empty() || relative.name.empty()) {
    return Status::InvalidArgument("a relative of " + Quoted(where.object) + " needs a file and an object name");
  }
  auto open = OpenFile(where.file, /*for_write=*/true);
  if (!open.ok()) return open.status();
  ObjectFile& file = **open;

  const std::string relation_object = RelationObjectName(where.object, where.group);
  auto index = file.GetSlot(where.object, where.group);
  if (index.ok() && !IsIndexSlot(where.object, where.group, *index)) {
    return Status::InvalidArgument("slot " + Quoted(where.group) + " of " + Quoted(where.object) +
                                   " holds something else than relations");
  }
  if (!index.ok() && objstore::ErrorOf(index.status()) != objstore::LoadError::kNoSlot &&
      objstore::ErrorOf(index.status()) != objstore::LoadError::kNoObject) {
    return index.status();
  }

  auto exists = file.ObjectExists(relation_object);
  if (!exists.ok()) return exists.status();
  // The row slots are numbered; a new one takes the number after the highest.
  unsigned long long highest_row = 0;
  if (*exists) {
    auto rows = RowsOf(file, relation_object);
    if (!rows.ok()) return rows.status();
    if (const std::optional<std::string> found = (*rows)->Find(relative)) {
      return Status::InvalidArgument(Quoted(relative.name) + " of " + Quoted(relative.file) +
                                     " is already recorded for " + Quoted(where.object) + " as " + Quoted(*found));
    }
    highest_row = (*rows)->highest;
  }

  const std::string row = std::to_string(highest_row + 1);
  const std::string text = FormatRow(type, relative);
  Status written = file.CreateObject(where.object);
  if (written.ok()) written = file.CreateObject(relation_object);
  if (written.ok()) written = file.PutSlot(relation_object, row, SlotValue::Text(text));
  if (written.ok() && !index.ok()) written = file.PutSlot(where.object, where.group, SlotValue::Text(relation_object));
  auto version = written.ok() ? file.VersionOf(relation_object) : Result<ObjectFile::ObjectVersion>(written);
  if (!version.ok()) {
    ForgetRows(file, relation_object);
    return version.status();
  }
  // Known rows, when they were read, take the new row as written.
  if (auto known = RowsKnown().find(RowsKey(file, relation_object)); *exists && known != RowsKnown().end()) {
    known->second.version = *version;
    known->second.highest = highest_row + 1;
    known->second.Add(row, lists::SplitEntries(text, kLineFeed));
  }
  return row;
}

Result<std::string> FindRelative(const Group& where, const Relative& relative) {
  if (Status checked = CheckGroup(where); !checked.ok()) return checked;
  auto open = OpenFile(where.file, /*for_write=*/false);
  if (!open.ok()) return open.status();
  auto relation_object = GroupObject(**open, where);
  if (!relation_object.ok()) return relation_object.status();
  auto rows = RowsOf(**open, *relation_object);
  if (!rows.ok()) return rows.status();
  std::optional<std::string> found = (*rows)->Find(relative);
  if (!found) {
    return Status::NotFound(Quoted(relative.name) + " of " + Quoted(relative.file) + " is not recorded for " +
                            Quoted(where.object));
  }
  return *std::move(found);
}

Status DeleteRelative(const Group& where, std::string_view row_slot) {
  if (Status checked = CheckGroup(where); !checked.ok()) return checked;
  if (row_slot.empty()) return Status::InvalidArgument("no relation slot named for " + Quoted(where.object));
  auto open = OpenFile(where.file, /*for_write=*/true);
  if (!open.ok()) return open.status();
  ObjectFile& file = **open;
  auto relation_object = GroupObject(file, where);
  if (!relation_object.ok()) return relation_object.status();
  if (auto deleted = file.DeleteSlot(*relation_object, row_slot); !deleted.ok()) return deleted;

  auto left = file.SlotNames(*relation_object);
  if (!left.ok()) return left.status();
  if (!left->empty()) return Status::Ok();
  if (auto deleted = file.DeleteObject(*relation_object); !deleted.ok()) return deleted;
  return file.DeleteSlot(where.object, where.group);
}

Result<std::vector<std::string>> Groups(std::string_view file_name, std::string_view object) {
  if (object.empty()) return Status::InvalidArgument("no object named for its relations");
  auto open = OpenFile(file_name, /*for_write=*/false);
  if (!open.ok()) return open.status();
  auto slots = (*open)->Slots(object);
  if (!slots.ok()) return slots.status();
  std::vector<std::string> groups;
  for (const objstore::NamedSlot& slot : *slots) {
    if (IsIndexSlot(object, slot.name, slot.value)) groups.push_back(slot.name);
  }
  return groups;
}

Result<std::vector<std::string>> RowSlots(const Group& where) {
  if (Status checked = CheckGroup(where); !checked.ok()) return checked;
  auto open = OpenFile(where.file, /*for_write=*/false);
  if (!open.ok()) return open.status();
  auto relation_object = GroupObject(**open, where);
  if (!relation_object.ok()) return relation_object.status();
  auto names = (*open)->SlotNames(*relation_object);
  if (!names.ok()) return names.status();
  return std::move(*names);
}

Result<std::vector<std::string>> RowValue(const Group& where, std::string_view row_slot) {
  if (Status checked = CheckGroup(where); !checked.ok()) return checked;
  auto open = OpenFile(where.file, /*for_write=*/false);
  if (!open.ok()) return open.status();
  auto relation_object = GroupObject(**open, where);
  if (!relation_object.ok()) return relation_object.status();
  auto value = (*open)->GetSlot(*relation_object, row_slot);
  if (!value.ok()) return value.status();
  return RowLines(*value);
}

Status DeleteAllRelations(std::string_view file_name, std::string_view object) {
  if (object.empty()) return Status::InvalidArgument("no object named for its relations");
  auto open = OpenFile(file_name, /*for_write=*/true);
  if (!open.ok()) return open.status();
  ObjectFile& file = **open;

  auto exists = file.ObjectExists(object);
  if (!exists.ok()) return exists.status();
  if (!*exists) return Status::Ok();
  auto groups = Groups(file_name, object);
  if (!groups.ok()) return groups.status();
  for (const std::string& group : *groups) {
    const std::string relation_object = RelationObjectName(object, group);
    auto there = file.ObjectExists(relation_object);
    if (!there.ok()) return there.status();
    if (*there) {
      if (auto deleted = file.DeleteObject(relation_object); !deleted.ok()) return deleted;
    }
    if (auto deleted = file.DeleteSlot(object, group); !deleted.ok()) return deleted;
  }
  auto left = file.SlotNames(object);
  if (!left.ok()) return left.status();
  return left->empty() ? file.DeleteObject(object) : Status::Ok();
}

}  // namespace pl::relations
