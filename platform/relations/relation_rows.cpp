/*
 * Stores the relatives of a group as numbered slots of a relation object, which the owning object
 * names in an index slot. A call checks its arguments, looks up the open file, resolves the group
 * and then reads or writes slots. Adding, finding and deleting a row work on the known rows that
 * RowsCache holds for a relation object, so a change to the file must be carried into them or be
 * followed by Forget. Listing rows and reading one go to the file instead.
 */
#include "platform/relations/relation_rows.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/lists/text_codec.h"
#include "platform/relations/known_rows.h"
#include "platform/relations/store_access.h"

namespace pl::relations {
namespace {

using objstore::ObjectFile;
using objstore::SlotValue;

constexpr std::string_view kLineFeed = "\n";

// A row's lines: file, name, type, class and, when given, the slot.
std::string FormatRow(std::string_view type, const Relative& relative) {
  // Needs a name of its own: the lines are views, and this text must live until they are joined.
  const std::string class_text = std::to_string(relative.class_id);
  std::vector<std::string_view> lines = {relative.file, relative.name, type, class_text};
  // File "F", name "N", type "3" and class 7 give "F\nN\n3\n7"; with slot "S" a fifth line "S"
  // follows.
  if (!relative.slot.empty()) lines.push_back(relative.slot);
  return lists::JoinEntries(lines, kLineFeed);
}

Status CheckGroup(const Group& where) {
  if (where.object.empty()) return Status::InvalidArgument("no object named for its relations");
  if (where.group.empty()) return Status::InvalidArgument("no relation type named for " + Quoted(where.object));
  return Status::Ok();
}

// True when `slot` of the object is the index slot of a group: its value
// names the group's relation object.
bool IsIndexSlot(std::string_view object, std::string_view slot, const SlotValue& value) {
  // For object "O" and slot "12" only the text "O##@@!!12" counts. Any other value marks an
  // ordinary slot of the object, which the group functions must leave alone.
  return value.kind == objstore::SlotKind::kText && value.text == RelationObjectName(object, slot);
}

// The relation object of a group, when the object's index slot names it and it exists.
Result<std::string> GroupObject(ObjectFile& file, const Group& where) {
  auto index = file.GetSlot(where.object, where.group);
  if (!index.ok()) return index.status();
  if (!IsIndexSlot(where.object, where.group, *index)) {
    return Status::NotFound("no relations of type " + Quoted(where.group) + " for " + Quoted(where.object));
  }
  // An index slot can outlive its relation object when a deletion stops halfway, so the object is
  // looked up too.
  auto exists = file.ObjectExists(index->text);
  if (!exists.ok()) return exists.status();
  if (!*exists) return Status::NotFound("relation object " + Quoted(index->text) + " is missing");
  return index->text;
}

}  // namespace

// The name is both written into index slots and compared with them; with another form, groups
// already stored would no longer be recognized.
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
  // Groups share the object's slot names with its other data, so a slot in use for something else
  // is refused before it could be overwritten.
  if (index.ok() && !IsIndexSlot(where.object, where.group, *index)) {
    return Status::InvalidArgument("slot " + Quoted(where.group) + " of " + Quoted(where.object) +
                                   " holds something else than relations");
  }
  // A missing slot or object just means that this is the first relative of the group. Other errors
  // leave the state of the index unknown, so they end the call before anything is written.
  if (!index.ok() && objstore::ErrorOf(index.status()) != objstore::LoadError::kNoSlot &&
      objstore::ErrorOf(index.status()) != objstore::LoadError::kNoObject) {
    return index.status();
  }

  auto exists = file.ObjectExists(relation_object);
  if (!exists.ok()) return exists.status();
  // The row slots are numbered; a new one takes the number after the highest.
  KnownRows* known = nullptr;
  // Looked up apart from the index slot, since either can exist without the other. Without a
  // relation object `known` stays null and the first row becomes "1".
  if (*exists) {
    auto rows = RowsCache::Of(file, relation_object);
    if (!rows.ok()) return rows.status();
    known = *rows;
    // A Relative carries no type, so the same relative given with another type is a duplicate as
    // well.
    if (const std::optional<std::string> found = known->Find(relative)) {
      return Status::InvalidArgument(Quoted(relative.name) + " of " + Quoted(relative.file) +
                                     " is already recorded for " + Quoted(where.object) + " as " + Quoted(*found));
    }
  }

  // Rows "1" and "3" lead to "4"; the gap at "2" is not filled.
  const unsigned long long highest = known != nullptr ? known->Highest() : 0;
  // Checked before the addition below, which would otherwise step past the last row number.
  if (highest == KnownRows::kLastRow) {
    return Status::InvalidArgument("the relatives of " + Quoted(where.object) + " hold row " +
                                   Quoted(std::to_string(highest)) + " or higher and cannot number another");
  }
  const std::string row = std::to_string(highest + 1);
  const std::string text = FormatRow(type, relative);
  // Each step runs only if the one before succeeded. The index slot comes last, so a failure on
  // the way to a new group does not leave it pointing to a relation object without its row. When
  // the index slot was readable, it already names this relation object and is not written again.
  Status written = file.CreateObject(where.object);
  if (written.ok()) written = file.CreateObject(relation_object);
  if (written.ok()) written = file.PutSlot(relation_object, row, SlotValue::Text(text));
  if (written.ok() && !index.ok()) written = file.PutSlot(where.object, where.group, SlotValue::Text(relation_object));
  // The steps already done are not undone, so the known rows may differ from the file and are
  // dropped.
  if (!written.ok()) {
    RowsCache::Forget(file, relation_object);
    return written;
  }
  // The row is added from the very text that was stored, and Written follows once the known rows
  // include it. A relation object created just now has no known rows to update.
  if (known != nullptr) {
    known->Add(row, lists::SplitEntries(text, kLineFeed));
    if (Status kept = RowsCache::Written(file, relation_object); !kept.ok()) return kept;
  }
  return row;
}

Result<std::string> FindRelative(const Group& where, const Relative& relative) {
  if (Status checked = CheckGroup(where); !checked.ok()) return checked;
  auto open = OpenFile(where.file, /*for_write=*/false);
  if (!open.ok()) return open.status();
  auto relation_object = GroupObject(**open, where);
  if (!relation_object.ok()) return relation_object.status();
  auto rows = RowsCache::Of(**open, *relation_object);
  if (!rows.ok()) return rows.status();
  // Searches by the same Find that AddRelative uses to refuse duplicates, so both agree on what
  // counts as the same relative.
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
  // Fetched before the slot is deleted, so that the known rows start from the file's present state
  // and the removal below brings them in step with it.
  auto rows = RowsCache::Of(file, *relation_object);
  if (!rows.ok()) return rows.status();
  KnownRows& known = **rows;
  if (auto deleted = file.DeleteSlot(*relation_object, row_slot); !deleted.ok()) {
    RowsCache::Forget(file, *relation_object);
    return deleted;
  }
  known.Remove(std::string(row_slot));
  // The known rows tell whether the group is now empty, without listing the slots again.
  if (!known.Empty()) return RowsCache::Written(file, *relation_object);

  // The relation object goes before the index slot. If the last step fails, the index slot names a
  // missing object, which GroupObject reports as NotFound and AddRelative can fill again. The
  // owning object stays, even with no slots left.
  RowsCache::Forget(file, *relation_object);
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
    // The object may hold other slots too; only those naming their own relation object are groups.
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
  // The names come straight from the file, so they are checked here; one refusal fails the whole
  // list.
  if (Status named = CheckRowNames(**open, *relation_object, *names); !named.ok()) return named;
  return std::move(*names);
}

Result<std::vector<std::string>> RowValue(const Group& where, std::string_view row_slot) {
  if (Status checked = CheckGroup(where); !checked.ok()) return checked;
  auto open = OpenFile(where.file, /*for_write=*/false);
  if (!open.ok()) return open.status();
  auto relation_object = GroupObject(**open, where);
  if (!relation_object.ok()) return relation_object.status();
  // Reads the single slot, without loading the known rows of the group.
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
  // Answered before Groups is called, which reports an object that is not in the file as an error.
  if (!*exists) return Status::Ok();
  // The names are collected first, so deleting slots in the loop does not disturb the listing.
  auto groups = Groups(file_name, object);
  if (!groups.ok()) return groups.status();
  for (const std::string& group : *groups) {
    const std::string relation_object = RelationObjectName(object, group);
    auto there = file.ObjectExists(relation_object);
    if (!there.ok()) return there.status();
    // A relation object that is already gone is no error here; its index slot is still removed.
    if (*there) {
      RowsCache::Forget(file, relation_object);
      if (auto deleted = file.DeleteObject(relation_object); !deleted.ok()) return deleted;
    }
    // Comes after the relation object, so a failure in between leaves the group listed and a
    // repeated call can finish it.
    if (auto deleted = file.DeleteSlot(object, group); !deleted.ok()) return deleted;
  }
  // Slots still present are not index slots but other data, and they keep the object alive.
  auto left = file.SlotNames(object);
  if (!left.ok()) return left.status();
  return left->empty() ? file.DeleteObject(object) : Status::Ok();
}

}  // namespace pl::relations
