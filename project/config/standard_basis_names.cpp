/*
 * Answers two separate questions about a class from two constant tables: its default object name,
 * and whether its objects are kept in the standard basis. The tables do not cover the same
 * classes, so one answer does not imply the other: 2233 and 10103 have a name but are outside the
 * ranges, while 2326 is inside a range but has no name.
 */
#include "project/config/standard_basis_names.h"

namespace pl::config {
namespace {

struct ClassName {
  unsigned long class_id;
  const char* name;
};

// The text is the name an object is found under, so changing even its spelling means looking for
// another object. Names are not unique: 2302 and 2372 share one, as do 2352 and 2373, so a name
// cannot be turned back into a class.
constexpr ClassName kNames[] = {
    {2233, "Standard Basis Input Units Specifications"},
    {2300, "Man Hour Index Info"},
    {2301, "Material Index Info"},
    {2302, "Contract Description Info"},
    {2303, "Contract Scope Engineering Info"},
    {2304, "Contract Scope Erection Info"},
    {2306, "Contract Scope Procurement Info"},
    {2307, "Wage General Info"},
    {2308, "Wage Mixture Info"},
    {2309, "Wage Rate Info"},
    {2310, "Wage Name Info"},
    {2311, "Engineering Disipline Info"},
    {2312, "Engineering Phase Info"},
    {2313, "Contract Scope Exceptions Info"},
    {2314, "Piping Material Info"},
    {2315, "Equipment Rental Info"},
    {2316, "Schedule Bar Items Info"},
    {2317, "Power Line Info"},
    {2318, "Power Main Info"},
    {2319, "Power Unit Info"},
    {2320, "Process Operation Centers Info"},
    {2321, "Process Centers Info"},
    {2322, "Process PLC Centers Info"},
    {2323, "Process Special Centers Info"},
    {2324, "Drawing Type Info"},
    {2325, "Drawing Count Info"},
    {2350, "Power Distribution Info"},
    {2351, "Process Control Info"},
    {2352, "Conset Info"},
    {2353, "Construction Workforce Info"},
    {2354, "Engineering Workforce Info"},
    {2355, "Location Index Info"},
    {2370, "Engineering Workforce Info"},
    {2371, "Construction Workforce Info"},
    {2372, "Contract Description Info"},
    {2373, "Conset Info"},
    {2387, "Panel Board Info"},
    {10103, "Engineering Descriptions Info"},
    {10104, "Construction Descriptions Info"},
    {10106, "Duration Craft Adjustments Info"},
    {10110, "Engineering Logic Info"},
    {10111, "Construction Logic Info"},
    {10112, "Engineering Activity Info"},
    {10113, "Construction Activity Info"},
};

struct ClassRange {
  unsigned long first;
  unsigned long last;
};

// Both ends belong to the range. 2305 lies in the gap between the first two and is not kept.
constexpr ClassRange kInStandardBasis[] = {
    {2300, 2304}, {2306, 2326}, {2350, 2355}, {2370, 2373}, {2387, 2387},
};

}  // namespace

bool KeptInStandardBasis(unsigned long class_id) {
  for (const ClassRange& range : kInStandardBasis) {
    if (class_id >= range.first && class_id <= range.last) return true;
  }
  return false;
}

std::string StandardBasisObjectName(unsigned long class_id) {
  // The search compares each entry in turn, so the table need not stay sorted.
  for (const ClassName& entry : kNames) {
    if (entry.class_id == class_id) return entry.name;
  }
  return {};
}

}  // namespace pl::config
