// Relations of a configuration item, kept in its relation file under its
// link object name, one group per relation type. Relation types are the
// callers' (the ordered card writers keep theirs here) and are not checked.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/relations/relation_rows.h"
#include "project/config/config_item.h"
#include "project/config/config_item_link_rows.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/link_records.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;
using pl::objecttree::NamedFile;
using pl::relations::Relative;

}  // namespace

// Records one relation under this item's link object name. It answers 0 when there is no relation
// file or the other object is not valid; otherwise the result is that of RecordLink, which also
// gets the replace flag.
int CplProjectConfigItem::sR(unsigned long type, CplObject& other, int replace) {
  const auto relation_file = NamedFile([&](char* out) { return GetRF(out); });
  if (!relation_file || other.IsValid() == 0) return 0;
  CplString holder;
  getLinkObjectName(holder);
  return pl::objecttree::RecordLink(*relation_file, holder.str(), type, pl::config::RelationTarget(other), replace);
}

// Gathers the relations of every type by listing the type groups and appending each group's own
// list. The caller owns the result. It is null when the file cannot be opened or its groups cannot
// be read, but an empty list when there are no groups.
TList<CplObjectInfoNode>* CplProjectConfigItem::gR() {
  const auto relation_file = NamedFile([&](char* out) { return GetRF(out); });
  if (!relation_file) return nullptr;
  CplString holder;
  getLinkObjectName(holder);
  ObjectFileUse session(*relation_file, ObjectFileUse::Mode::kRead);
  if (!session.ok()) return nullptr;
  const auto types = pl::relations::Groups(*relation_file, holder.str());
  if (!types.ok()) return nullptr;
  auto list = std::make_unique<TList<CplObjectInfoNode>>();
  for (const std::string& text : *types) {
    const std::unique_ptr<TList<CplObjectInfoNode>> of_type(GetRelatives(std::strtoul(text.c_str(), nullptr, 10), 0));
    if (of_type) list->AppendList(*of_type, 0);
  }
  return list.release();
}

// The caller owns the returned list. A class of 0 is what the untyped overload passes to get a
// type's relations without choosing a class.
TList<CplObjectInfoNode>* CplProjectConfigItem::gR(unsigned long type, unsigned long class_id) {
  CplString holder;
  getLinkObjectName(holder);
  const auto relation_file = NamedFile([&](char* out) { return GetRF(out); });
  if (!relation_file) return nullptr;
  return pl::config::ReadGroup(*relation_file, holder.str(), type, class_id, /*number_rows=*/false).release();
}

int CplProjectConfigItem::dR(unsigned long type, const char* name, unsigned long class_id, const char* slot) {
  const auto relation_file = NamedFile([&](char* out) { return GetRF(out); });
  if (!relation_file) return 0;
  // The rows are read into a list before any is deleted, so the loop walks a fixed copy while the
  // stored group shrinks.
  const std::unique_ptr<TList<CplObjectInfoNode>> relations(GetRelatives(type, class_id));
  if (!relations) return 0;
  ObjectFileUse session(*relation_file, ObjectFileUse::Mode::kWrite);
  CplString holder;
  getLinkObjectName(holder);
  CplString type_text;
  getLinkSlotName(type, type_text);
  const pl::relations::Group group{*relation_file, holder.str(), type_text.str()};
  // With neither name nor slot given, each listed relation is deleted as it stands, and only the
  // type and class have narrowed the list.
  const bool every_one = IsEmpty(name) && IsEmpty(slot);

  int result = 0;
  for (unsigned long i = 0; i < relations->GetLength(); ++i) {
    const CplObjectInfoNode& relation = *relations->ItemAt(i);
    // The target starts as the listed relation, and the caller's name, class and slot then replace
    // its own. With rows for slots 1 and 2 and a request for slot 2, both passes aim at slot 2,
    // and one successful deletion is enough for the result to stay 1.
    Relative target = pl::config::NodeTarget(relation);
    if (!every_one) {
      if (relation.Relation() != type) continue;
      if (!IsEmpty(name)) target.name = name;
      if (class_id != 0) target.class_id = static_cast<long>(class_id);
      if (!IsEmpty(slot)) target.slot = slot;
    }
    if (pl::config::DeleteRow(group, target)) result = 1;
  }
  return result;
}
