// A component's installation bulks as the object tree builds, copies and
// merges them: built from the bulk cards of one kind, copied from a
// component of another project through base units, and merged as stored.
// The object tree reaches these through the hooks the bulks set
// (objecttree_hooks.cpp).
#pragma once

#include "platform/lists/cpl_string.h"

class CplProject;
class CplProjectObject;

namespace pl::bulks {

// Builds the component's bulk of `bulk_class` (a single class) or its set
// (a multiple class: its entries "Item-1", ... made anew, one per card
// group) from the cards of kind `kind`, each parsed by its template.
void BuildBulksFromCards(CplProjectObject& component, unsigned long bulk_class, int kind, const CplString& cards);

// Copies the bulk (or each entry of the set, when `set`) of `bulk_class`
// from `source` of `source_project` into `target` of `project`, converted
// through base units. 1; 0 when an in-memory copy could not be made.
int CopyBulksConverted(CplProjectObject& target, CplProjectObject& source, unsigned long bulk_class, bool set,
                       CplProject& source_project, CplProject& project);

// Copies the bulk of `bulk_class` from `source` into `target` as stored: a
// single bulk slot by slot, a set's object whole (the set slot, its
// entries' value slots, cards and facet slots).
void MergeBulks(CplProjectObject& target, CplProjectObject& source, unsigned long bulk_class, bool set);

}  // namespace pl::bulks
