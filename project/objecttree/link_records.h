// Inside the object tree: how links are kept in a link file, for every class
// that writes them (areas, configuration items).
#pragma once

#include <string>

#include "platform/relations/relation_rows.h"

class CplObject;

namespace pl::objecttree {

// The name under which an object's links are kept. The entries of one item
// set share the set's object, so a configuration item of a set-group, power
// distribution, process control or panel board class is told apart by its
// slot name ("object slot"); any other object keeps its links under its name.
std::string LinkHolderName(CplObject& object);

// The slot that names a linked configuration item of those classes; empty
// for any other object.
std::string EntrySlotName(CplObject& object);

// Records `linked` under the holder's group for `type` in `link_file`, which
// is opened for writing (made when missing) unless it is open. An existing
// equal link is rewritten when `replace` is set, else the answer is 0. 1 when
// the link was written.
int RecordLink(const std::string& link_file, const std::string& holder, unsigned long type,
               const pl::relations::Relative& linked, int replace);

}  // namespace pl::objecttree
