// CplObject: links, kept by the relations store in the object's link file.
// Here they are read and deleted; recording one is the subclasses' (sL).
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/relations/relation_rows.h"
#include "project/core/model_tests.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/cpl_object.h"
#include "project/objecttree/link_records.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;
using pl::objecttree::NamedFile;
using pl::objecttree::NumberText;
using pl::objecttree::TextOrEmpty;
using pl::relations::Group;
using pl::relations::Relative;

}  // namespace

int CplObject::sL(unsigned long, CplObject&, int, int, int) { return 0; }

// Lists the links of one type, of any class when class_id is 0. Null stands for a type or class
// that is refused, for a missing link file or for a failed read; when the read works but no row
// matches, the list is empty. The list belongs to the caller.
TList<CplObjectInfoNode>* CplObject::gL(unsigned long type, unsigned long class_id) {
  if (pl::models::IsValidLinkType(type) == 0) return nullptr;
  if (class_id != 0 && pl::models::IsValidLinkClassId(class_id) == 0) return nullptr;
  const auto link_file = NamedFile([&](char* out) { return GetLF(out); });
  if (!link_file) return nullptr;
  ObjectFileUse session(*link_file, ObjectFileUse::Mode::kRead);
  if (!session.ok()) return nullptr;
  const std::string type_text = NumberText(type);
  const std::string holder = ObjectName();
  const Group group{*link_file, holder, type_text};
  const auto rows = pl::relations::RowSlots(group);
  if (!rows.ok()) return nullptr;
  auto list = std::make_unique<TList<CplObjectInfoNode>>();
  CplObjectInfoNode node;
  for (const std::string& row : *rows) {
    // One node serves for every row, so what a longer row set must not linger in a shorter one.
    // Clear also sets the relation to 0, hence SetRelation after it.
    node.Clear();
    const auto value = pl::relations::RowValue(group, row);
    // A row that cannot be read counts as one without entries: it is listed with nothing but its
    // relation when class_id is 0, and left out when a class is asked for.
    const std::vector<std::string> entries = value.ok() ? *value : std::vector<std::string>();
    node.SetRelation(type);
    unsigned long read_class = 0;
    // {"proj", "pump", "7", "1705"} gives file proj, object pump, relation 7, class 1705 and no
    // slot; the type in the row overrides the one asked for.
    if (entries.size() > 0) node.SetFn(entries[0].c_str());
    if (entries.size() > 1) node.SetObjectName(entries[1].c_str());
    if (entries.size() > 2) node.SetRelation(static_cast<unsigned long>(std::atol(entries[2].c_str())));
    if (entries.size() > 3) {
      read_class = static_cast<unsigned long>(std::atol(entries[3].c_str()));
      node.SetClassId(read_class);
    }
    if (entries.size() > 4) node.SetSlotName(entries[4].c_str());
    if (class_id == 0 || class_id == read_class) list->Append(node);
  }
  return list.release();
}

TList<CplObjectInfoNode>* CplObject::gL() {
  const auto link_file = NamedFile([&](char* out) { return GetLF(out); });
  if (!link_file) return nullptr;
  std::vector<std::string> types;
  {
    // The session ends with this block, before GetLinks is called type by type; the types are
    // moved out to outlast it.
    ObjectFileUse session(*link_file, ObjectFileUse::Mode::kRead);
    if (!session.ok()) return nullptr;
    auto groups = pl::relations::Groups(*link_file, ObjectName());
    if (!groups.ok()) return nullptr;
    types = std::move(*groups);
  }
  auto list = std::make_unique<TList<CplObjectInfoNode>>();
  for (const std::string& text : types) {
    const unsigned long type = std::strtoul(text.c_str(), nullptr, 10);
    if (pl::models::IsValidLinkType(type) == 0) continue;
    const std::unique_ptr<TList<CplObjectInfoNode>> of_type(GetLinks(type, 0));
    if (of_type) list->AppendList(*of_type, 0);
  }
  return list.release();
}

// With a name or a file one matching row is deleted, and 1 means that it was found and deleted.
// With neither, a delete is tried for each row of the type, whatever its class.
int CplObject::dL(unsigned long type, const char* name, unsigned long class_id, const char* file,
                  const char* /*slot*/, int /*with_info*/) {
  const auto link_file = NamedFile([&](char* out) { return GetLF(out); });
  if (!link_file) return 0;
  ObjectFileUse session(*link_file, ObjectFileUse::Mode::kWrite);
  const std::string type_text = NumberText(type);
  const std::string holder = ObjectName();
  const Group group{*link_file, holder, type_text};
  if (!IsEmpty(name) || !IsEmpty(file)) {
    const auto found = pl::relations::FindRelative(group, Relative{TextOrEmpty(file), TextOrEmpty(name), static_cast<long>(class_id), {}});
    return found.ok() && pl::relations::DeleteRelative(group, *found).ok() ? 1 : 0;
  }
  const auto rows = pl::relations::RowSlots(group);
  if (!rows.ok()) return 0;
  for (const std::string& row : *rows) {
    pl::IgnoreFailure(pl::relations::DeleteRelative(group, row), "every row is tried; the answer is 1");
  }
  return 1;
}
