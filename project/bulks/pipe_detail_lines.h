// The stream-to-line mapping's side in a component's pipe-details bulks
// (set 7315): an entry per P&ID line naming the stream that runs in it.
// Every value the mapping writes carries the origin facet "Loc" 2001; a
// stream name entered by another origin (2002, 2004) is never replaced or
// removed by it. The object tree reaches these through the hooks the bulks
// set (objecttree_hooks.cpp).
#pragma once

#include "platform/lists/cpl_string.h"

class CplInstallationBulkSet;

namespace pl::bulks {

// Writes the stream into the entry of the line, or into a new entry "Item
// <n>" (n from the number of entries plus one, at most 40) with the line's
// number and description; 1 when an entry was written and committed. 0 for
// a null or invalid set, a blank line number or stream name, or a stream
// name kept by another origin.
int ConnectPipeDetailLine(CplInstallationBulkSet* set, CplString line_number, CplString line_description,
                          CplString stream_name);
// Clears what the mapping wrote into the entry of the line, and removes the
// entry when nothing is left in it; 1 when the entry was cleared.
int DisconnectPipeDetailLine(CplInstallationBulkSet* set, CplString line_number, CplString stream_name);

}  // namespace pl::bulks
