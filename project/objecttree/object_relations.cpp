// CplObject: relatives, kept by the relations store in the object's relation
// file. Lists are read whole from the store, however long they are.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lists/text_compare.h"
#include "platform/relations/relation_rows.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/relation_types.h"
#include "project/objecttree/cpl_object.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;
using pl::objecttree::NamedFile;
using pl::objecttree::NumberText;
using pl::objecttree::TextOrEmpty;
using pl::relations::Group;
using pl::relations::Relative;

using pl::relation_types::kParentRelation;

// The types for which FollowUpRelative also writes the relative's name into the object's own file.
bool NamesTypeSlot(unsigned long type) { return type == 1000010 || type == 1000130; }

// The row slot of a relative: with its class, else recorded without one.
std::optional<std::string> FindEither(const Group& group, Relative relative) {
  // `relative` is a copy, so the class set to 0 for the second search does not reach the caller.
  // For class 1705 the searches run with 1705, then with 0.
  if (auto found = pl::relations::FindRelative(group, relative); found.ok()) return *found;
  relative.class_id = 0;
  if (auto found = pl::relations::FindRelative(group, relative); found.ok()) return *found;
  return std::nullopt;
}

// The row slot of a relative of that file and name, whatever class it was
// recorded with: a delete given class 0 takes any class.
std::optional<std::string> FindAnyClass(const Group& group, const std::string& file, const std::string& name) {
  const auto rows = pl::relations::RowSlots(group);
  if (!rows.ok()) return std::nullopt;
  for (const std::string& row : *rows) {
    const auto lines = pl::relations::RowValue(group, row);
    // Names match exactly, files without regard to case: a search for PROJ and pump takes the row
    // {"proj", "pump", "7", "1705"}. Rows with fewer than four entries or with a text in the fifth
    // are passed over.
    if (!lines.ok() || lines->size() < 4 || (*lines)[1] != name) continue;
    if (lines->size() >= 5 && !(*lines)[4].empty()) continue;
    if (pl::lists::CompareNoCase((*lines)[0], file) == 0) return row;
  }
  return std::nullopt;
}

}  // namespace

int CplObject::SetRelative(unsigned long type, const char* name, unsigned long class_id, const char* file,
                           int replace) {
  return sR(type, name, class_id, file, replace, nullptr);
}

int CplObject::SetRelative(unsigned long type, CplObject& other, int replace) { return sR(type, other, replace); }

TList<CplObjectInfoNode>* CplObject::GetRelatives() { return gR(); }

TList<CplObjectInfoNode>* CplObject::GetRelatives(unsigned long type, unsigned long class_id) {
  return gR(type, class_id);
}

// No name and no file: dR then goes through every row of the type.
int CplObject::DeleteRelation(unsigned long type) { return DeleteRelation(type, nullptr, 0, nullptr); }

int CplObject::DeleteRelation(unsigned long type, const char* name, unsigned long class_id, const char* file) {
  return dR(type, name, class_id, file);
}

int CplObject::sR(unsigned long type, CplObject& other, int replace) {
  if (other.IsValid() == 0) return 0;
  return sR(type, other.ObjectName(), other.ClassId(), other.Fn(), replace, OtherSlotName(other));
}

// Records a relative and answers 1 when the row was added. One already recorded, with the same
// class or without a class, stops the call when `replace` is 0; otherwise its row is deleted
// first. The follow-up in the object's own file runs only after a successful add, and its outcome
// does not change the answer.
int CplObject::sR(unsigned long type, const char* name, unsigned long class_id, const char* file, int replace,
                  const char* other_slot) {
  const auto relation_file = NamedFile([&](char* out) { return GetRF(out); });
  if (!relation_file || IsEmpty(name) || IsEmpty(file)) return 0;
  int result = 0;
  {
    // Unlike a delete, this may be the first use of the relation file, hence a mode that can
    // create it.
    ObjectFileUse session(*relation_file, ObjectFileUse::Mode::kWriteOrCreate);
    if (!session.ok()) return 0;
    const std::string type_text = NumberText(type);
    const Group group{*relation_file, ObjectName(), type_text};
    const Relative relative{file, name, static_cast<long>(class_id), TextOrEmpty(other_slot)};
    const auto found = FindEither(group, relative);
    if (found && replace == 0) return 0;
    if (found) pl::IgnoreFailure(pl::relations::DeleteRelative(group, *found), "a row left makes the add fail");
    result = pl::relations::AddRelative(group, type_text, relative).ok() ? 1 : 0;
  }
  // The session on the relation file has ended here, before FollowUpRelative may open one on the
  // object's own file.
  if (result != 0) FollowUpRelative(type, name, file);
  return result;
}

void CplObject::FollowUpRelative(unsigned long type, const char* name, const char* file) {
  if (!NamesTypeSlot(type) && type != kParentRelation) return;
  const std::string own_file = FnWithPath();
  // An object already open, or opened before, gets no further session here. Otherwise the pointer
  // keeps the new one until the method returns, so that it covers both the text and OnPartOf.
  const bool use_own = IsOpen() == 0 && WasOpened() == 0;
  std::unique_ptr<ObjectFileUse> session;
  if (use_own) session = std::make_unique<ObjectFileUse>(own_file, ObjectFileUse::Mode::kWrite);
  if (NamesTypeSlot(type)) {
    pl::IgnoreFailure(pl::core::PutText(own_file, ObjectName(), "type", name), "the relation stands without it");
  }
  if (type == kParentRelation) OnPartOf(name, file);
}

// Lists the relatives of one type, of any class when class_id is 0. The caller owns the list; null
// means no relation file or a failed read, and a read that matches nothing gives an empty list.
TList<CplObjectInfoNode>* CplObject::gR(unsigned long type, unsigned long class_id) {
  const auto relation_file = NamedFile([&](char* out) { return GetRF(out); });
  if (!relation_file) return nullptr;
  ObjectFileUse session(*relation_file, ObjectFileUse::Mode::kRead);
  if (!session.ok()) return nullptr;
  const std::string type_text = NumberText(type);
  const Group group{*relation_file, ObjectName(), type_text};
  const auto rows = pl::relations::RowSlots(group);
  if (!rows.ok()) return nullptr;
  auto list = std::make_unique<TList<CplObjectInfoNode>>();
  CplObjectInfoNode node;
  for (const std::string& row : *rows) {
    node.Clear();
    node.SetRelation(type);
    const auto value = pl::relations::RowValue(group, row);
    const std::vector<std::string> entries = value.ok() ? *value : std::vector<std::string>();
    unsigned long read_class = 0;
    if (!entries.empty()) {
      node.SetFn(entries[0].c_str());
      // Set after SetFn, so the path of this object, when it has one, replaces a directory that
      // came with the file name.
      if (HasPath() != 0) node.SetPath(Path());
    }
    if (entries.size() > 1) node.SetObjectName(entries[1].c_str());
    if (entries.size() > 3) {
      read_class = static_cast<unsigned long>(std::atol(entries[3].c_str()));
      node.SetClassId(read_class);
    }
    // Rows without a fourth entry leave read_class at 0 and so appear only in an unfiltered list.
    if (class_id == 0 || class_id == read_class) list->Append(node);
  }
  return list.release();
}

TList<CplObjectInfoNode>* CplObject::gR() {
  const auto relation_file = NamedFile([&](char* out) { return GetRF(out); });
  if (!relation_file) return nullptr;
  std::vector<std::string> types;
  {
    // This session serves to gather the types and ends with the block, before GetRelatives is
    // called for each of them.
    ObjectFileUse session(*relation_file, ObjectFileUse::Mode::kRead);
    if (!session.ok()) return nullptr;
    auto groups = pl::relations::Groups(*relation_file, ObjectName());
    if (!groups.ok()) return nullptr;
    types = std::move(*groups);
  }
  auto list = std::make_unique<TList<CplObjectInfoNode>>();
  for (const std::string& type : types) {
    const std::unique_ptr<TList<CplObjectInfoNode>> of_type(
        GetRelatives(std::strtoul(type.c_str(), nullptr, 10), 0));
    // A type that cannot be read is left out, and the rest still make up the answer.
    if (of_type) list->AppendList(*of_type, 0);
  }
  return list.release();
}

// With a name or a file one row at most is deleted, and 0 means that none was found or the delete
// failed. With neither, the answer is 1 once the rows could be listed.
int CplObject::dR(unsigned long type, const char* name, unsigned long class_id, const char* file) {
  const auto relation_file = NamedFile([&](char* out) { return GetRF(out); });
  if (!relation_file) return 0;
  ObjectFileUse session(*relation_file, ObjectFileUse::Mode::kWrite);
  if (!session.ok()) return 0;
  const std::string type_text = NumberText(type);
  const Group group{*relation_file, ObjectName(), type_text};
  if (!IsEmpty(name) || !IsEmpty(file)) {
    auto found = FindEither(group, Relative{TextOrEmpty(file), TextOrEmpty(name), static_cast<long>(class_id), {}});
    // Class 0 takes a row recorded with 1705, but class 1705 does not take one recorded with 1710:
    // it ends with FindEither's tries of 1705 and 0.
    if (!found && class_id == 0) found = FindAnyClass(group, TextOrEmpty(file), TextOrEmpty(name));
    return found && pl::relations::DeleteRelative(group, *found).ok() ? 1 : 0;
  }
  const auto rows = pl::relations::RowSlots(group);
  if (!rows.ok()) return 0;
  for (const std::string& row : *rows) {
    pl::IgnoreFailure(pl::relations::DeleteRelative(group, row), "every row is tried; the answer is 1");
  }
  return 1;
}

int CplObject::CheckRelation(unsigned long type, const char* name, unsigned long class_id, const char* file) {
  const auto relation_file = NamedFile([&](char* out) { return GetRF(out); });
  if (!relation_file || IsEmpty(name) || IsEmpty(file)) return 0;
  ObjectFileUse session(*relation_file, ObjectFileUse::Mode::kWrite);
  if (!session.ok()) return 0;
  const std::string type_text = NumberText(type);
  const Group group{*relation_file, ObjectName(), type_text};
  // One search with the class as given, without FindEither's second try with class 0.
  return pl::relations::FindRelative(group, Relative{file, name, static_cast<long>(class_id), {}}).ok() ? 1 : 0;
}
