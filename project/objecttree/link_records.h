// Inside the object tree: how a link is recorded in a link file, for every
// class that writes them (areas, configuration items).
#pragma once

#include <string>

#include "platform/relations/relation_rows.h"

namespace pl::objecttree {

// Records `linked` under the holder's group for `type` in `link_file`, which
// is opened for writing (made when missing) unless it is open. An existing
// equal link is rewritten when `replace` is set, else the answer is 0. 1 when
// the link was written.
int RecordLink(const std::string& link_file, const std::string& holder, unsigned long type,
               const pl::relations::Relative& linked, int replace);

}  // namespace pl::objecttree
