/*
 * Answers two questions about a configuration class number from constant tables: which object file
 * it belongs to, and which object name it has by default. The file table holds ranges and is
 * scanned from the top, while the name table holds single classes in ascending order and is
 * searched by halves, an order checked at compile time. The tables are independent, so a class may
 * be in one and not the other: 2213 has a name but no file, and 1805 has a file but no name.
 */
#include "project/config/config_class_names.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace pl::config {
namespace {

// A run of class numbers kept in the same file. Both ends belong to the run, so a single class is
// written with the same number twice, as in {2405, 2405}.
struct ClassFile {
  unsigned long first;
  unsigned long last;
  const char* file;
};

// Rows are grouped by file, not sorted by number, so this table can't be searched by halves. The
// runs don't overlap, which is why their order has no effect on the answer; if a new row
// overlapped an older one, the upper row would win. Gaps are deliberate boundaries for the lookup:
// 2305 is left out between 2300-2304 and 2306-2326 because it has its own row under "OP", and 2227
// is left out of the "STD" runs because it belongs to "SCHD".
constexpr ClassFile kFiles[] = {
    {1805, 1805, "RAW"},    {1905, 1905, "PROD"},   {2005, 2005, "UTILITY"}, {2105, 2105, "DESIGN"},
    {2110, 2124, "DESIGN"}, {2205, 2205, "STD"},    {2207, 2212, "STD"},     {2214, 2220, "STD"},
    {2223, 2226, "STD"},    {2229, 2230, "STD"},    {2232, 2232, "STD"},     {2251, 2251, "STD"},
    {2254, 2254, "STD"},    {2265, 2267, "STD"},    {2278, 2278, "STD"},     {2285, 2285, "STD"},
    {2300, 2304, "STD"},    {2306, 2326, "STD"},    {2350, 2355, "STD"},     {2370, 2373, "STD"},
    {2387, 2387, "STD"},    {2419, 2419, "STD"},    {2227, 2227, "SCHD"},    {10001, 10015, "SCHD"},
    {10103, 10104, "SCHD"}, {10106, 10106, "SCHD"}, {10110, 10113, "SCHD"},  {2305, 2305, "OP"},
    {2360, 2363, "proj"},   {2405, 2405, "INV"},
};

// Pairs one class with its default name. The class number is the search key and must be unique,
// but names repeat: 2105 and 2110 both carry "Global" and both are kept in "DESIGN", so file and
// name together don't lead back to one class.
struct ClassName {
  unsigned long class_id;
  const char* name;
};

// Sorted by class for the binary search below.
constexpr ClassName kNames[] = {
    {2105, "Global"},
    {2110, "Global"},
    {2111, "Miscellaneous"},
    {2112, "Pumps"},
    {2113, "Compressors"},
    {2114, "Heat Exchangers"},
    {2115, "Towers"},
    {2116, "Towers Packed"},
    {2117, "Towers Trayed"},
    {2118, "Configurations Towers"},
    {2119, "Vessels"},
    {2120, "Vessels Agitated"},
    {2121, "Vessels Storage"},
    {2122, "Vessels Horizontal"},
    {2123, "Vessels Vertical"},
    {2124, "Configurations Flash"},
    {2204, "External Instrumentation Control Systems Info"},
    {2205, "Standard Basis Input File"},
    {2207, "General Wage Rates"},
    {2208, "Craft Wage Rates"},
    {2209, "General Indexing Specs"},
    {2210, "Equipment Specs"},
    {2211, "Pipe Specs"},
    {2212, "Piping Material Specs"},
    {2213, "Piping Custom Specs"},
    {2214, "Civil Specs"},
    {2215, "Instrument Specs"},
    {2216, "Electrical Specs"},
    {2217, "Inslulation Specs"},
    {2218, "Paint Specs"},
    {2219, "Standard Basis Input File"},
    {2220, "COATemp"},
    {2223, "Material Index"},
    {2224, "Manhour Index"},
    {2225, "Equipment Rental"},
    {2226, "Indirects"},
    {2227, "Schedule Settings Specs"},
    {2228, "Schedule Details Specs"},
    {2229, "Standard Basis Input Units Specifications"},
    {2230, "Standard Basis Input File"},
    {2232, "Standard Basis Output Units Specifications"},
    {2233, "Standard Basis Input Units Specifications"},
    {2234, "Standard Basis Input Units Specifications"},
    {2235, "Standard Basis Input Units Specifications"},
    {2236, "Standard Basis Input Units Specifications"},
    {2237, "Standard Basis Input Units Specifications"},
    {2238, "Standard Basis Input Units Specifications"},
    {2239, "Standard Basis Input Units Specifications"},
    {2240, "Standard Basis Input Units Specifications"},
    {2241, "Standard Basis Input Units Specifications"},
    {2242, "Standard Basis Output Units Specifications"},
    {2243, "Standard Basis Output Units Specifications"},
    {2244, "Standard Basis Output Units Specifications"},
    {2245, "Standard Basis Output Units Specifications"},
    {2246, "Standard Basis Output Units Specifications"},
    {2247, "Standard Basis Output Units Specifications"},
    {2248, "Standard Basis Output Units Specifications"},
    {2249, "Standard Basis Output Units Specifications"},
    {2250, "Standard Basis Output Units Specifications"},
    {2251, "Project Remarks"},
    {2252, "Process Centers Info"},
    {2253, "Power Line Info"},
    {2254, "Steel Specs"},
    {2265, "Schedule Adjustments"},
    {2266, "Schedule Equipment Classes"},
    {2267, "Schedule Equipment Items"},
    {2273, "Process PLC Centers Info"},
    {2274, "Process Special Centers Info"},
    {2275, "Process Operation Centers Info"},
    {2276, "Power Main Info"},
    {2277, "Power Unit Info"},
    {2278, "Escalation Specs"},
    {2279, "External Indirects Info"},
    {2280, "External Civil Info"},
    {2281, "External Building Info"},
    {2282, "External Instrument Parts Info"},
    {2283, "External Instrument Assembly Info"},
    {2284, "External Insulation Info"},
    {2285, "Location Index"},
    {2286, "Panel Board Info"},
    {2300, "Man Hour Index Info"},
    {2301, "Material Index Info"},
    {2302, "Contract Description Info"},
    {2303, "Contract Scope Engineering Info"},
    {2304, "Contract Scope Erection Info"},
    {2305, "Operating Unit Costs"},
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
    {2326, "Standard Basis Input File"},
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
    {2380, "Custom Pipe Info"},
    {2387, "Panel Board Info"},
    {2405, "Investment Analysis Parameters"},
    {2419, "Standard Basis Input File"},
    {10001, "Schedule Title"},
    {10002, "Duration By Group"},
    {10003, "Engineering Descriptions"},
    {10004, "Construction Descriptions"},
    {10007, "Duration By Crew Size"},
    {10008, "Engineering Duration"},
    {10009, "Construction Duration"},
    {10015, "Primavera Data"},
    {10103, "Engineering Descriptions Info"},
    {10104, "Construction Descriptions Info"},
    {10106, "Duration Craft Adjustments Info"},
    {10110, "Engineering Logic Info"},
    {10111, "Construction Logic Info"},
    {10112, "Engineering Activity Info"},
    {10113, "Construction Activity Info"},
    {22000, "External Currency Info"},
    {22015, "External Streams"},
    {24024, "External Indexing Info"},
};

constexpr bool SortedByClass() {
  // Starts at the second row because each step looks back at the one before it.
  for (std::size_t i = 1; i < std::size(kNames); ++i) {
    // Equality fails as well as a drop, so a class entered twice is rejected just like a row out
    // of place.
    if (kNames[i - 1].class_id >= kNames[i].class_id) return false;
  }
  return true;
}
// Stops the build when a row is added in the wrong place. Without it the binary search could miss
// classes that are in the table and answer null for them.
static_assert(SortedByClass(), "default object names must be sorted by class, each class once");

}  // namespace

const char* ConfigFileNameOf(unsigned long class_id) {
  // For 2305 the run 2300-2304 ends too early and 2306-2326 starts too late, so the scan goes on
  // to {2305, 2305} and answers "OP". For 2228 no run fits and the answer is null. The text is a
  // literal, so callers may keep the pointer but must not free it.
  for (const ClassFile& row : kFiles) {
    if (class_id >= row.first && class_id <= row.last) return row.file;
  }
  return nullptr;
}

const char* DefaultObjectNameOf(unsigned long class_id) {
  // Finds the first row whose class is not below the wanted one, which is the match or the place
  // where it would stand.
  const auto* found = std::lower_bound(std::begin(kNames), std::end(kNames), class_id,
                                       [](const ClassName& row, unsigned long id) { return row.class_id < id; });
  // The end test must come first, as a class above 24024 yields the end of the table, which can't
  // be read. The number is then compared because a near miss also yields a row: 2106 lands on 2110
  // and must give null, not "Global".
  return found != std::end(kNames) && found->class_id == class_id ? found->name : nullptr;
}

// Counts rows, which equals the number of classes because the compile-time check lets no class
// appear twice.
int DefaultObjectNameCount() { return static_cast<int>(std::size(kNames)); }

}  // namespace pl::config
