// Inside the configuration folder: where a configuration object's links and
// relations are kept, how an item's are named in those files, and how one
// group of them is read back. Every list is read whole from the relations
// store, however many links it holds.
#pragma once

#include <memory>
#include <string>

#include "platform/lists/tlist.h"
#include "platform/relations/relation_rows.h"
#include "project/objecttree/object_info_node.h"

class CplBaseObject;
class CplObject;

namespace pl::config {

// The link or relation file of a configuration object into `file`: for a
// class kept in the standard basis or the schedule its own file with its
// path, else that name followed by `suffix` ("LK" or "AZ"). 0 (and "") when
// the object has no file.
int LinkFileOf(const CplBaseObject& object, const char* suffix, char* file);

// The classes whose items keep their links under the object name and their
// slot name (set groups, power distribution, process control, panel boards):
// entries of one set share the set's object, so the slot tells them apart.
bool NamesLinksBySlot(unsigned long class_id);

// The slot name of `object` when it is a configuration item; "" otherwise.
std::string ItemSlotName(CplObject& object);

// The other end of a link to `target`: its file (without path), object name,
// class and, for a class that names its links by slot, its slot name.
pl::relations::Relative LinkTarget(CplObject& target);
// The other end of a relation to `target`: as a link, the slot name given
// for set groups and every configuration item class.
pl::relations::Relative RelationTarget(CplObject& target);

// The rows of one group as nodes (file, object name, type, class, slot),
// those of class `class_id` only unless it is 0; each node's list number is
// its row's number when `number_rows` is set, else 0. Null when the store
// refuses the listing. The file is opened for reading unless it is open.
std::unique_ptr<TList<CplObjectInfoNode>> ReadGroup(const std::string& file, const std::string& holder,
                                                    unsigned long type, unsigned long class_id, bool number_rows);

// The other end a listed node names.
pl::relations::Relative NodeTarget(const CplObjectInfoNode& node);

// Finds `target` in the group and deletes its row; true when one was deleted.
bool DeleteRow(const pl::relations::Group& group, const pl::relations::Relative& target);

}  // namespace pl::config
