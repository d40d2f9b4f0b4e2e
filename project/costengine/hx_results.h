// Readers of an exchanger-design program's result file, an XML document:
//   "HTEdata" / "application" (attribute "name") / "scalars" (attribute
//   "type"; the group of type "results" holds the results) / one element
//   per result field, with the attribute "name" and the children "value"
//   and, for numbers, "uom".
// The field "TEMAType" holds the exchanger's TEMA type. Names are exact;
// application names are compared by their first four characters without
// regard to letter case. Answers as in hx_maps.h.
#pragma once

#include <vector>

#include "platform/lists/cpl_string.h"
#include "platform/xml/xml_document.h"

// The result fields of the first application of `program` into `fields` and
// their number into `count`: 1. An application without a "scalars" group of
// type "results" has no result fields. 0 when no application matches:
// `fields` is then untouched and `count` holds the number of applications.
int hx_find_results_scalars(const pl::xml::Document& results, std::vector<pl::xml::Node>& fields, int* count,
                            const char* program);

// The first of the first `count` fields whose "name" is `name`: 1, else 0.
int hx_find_result_field(const std::vector<pl::xml::Node>& fields, int count, CplString name,
                         pl::xml::Node& field);

// The "value" of the field "TEMAType" into `tema`: 1, or 0 when it is
// missing, empty or holds a "D" (a type the cost program does not take).
int hx_read_tema_type(const std::vector<pl::xml::Node>& fields, int* count, CplString& tema);
