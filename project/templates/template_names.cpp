/*
 * Turns a class id into the name of its template object by searching constant tables, one for each
 * family of classes. The id lookups share one linear search that answers an empty string on a
 * miss, and the configuration lookup tries the design-criteria table before its own. The
 * configuration and text-file tables overlap in their ids and take the shared names from common
 * constants, so both give the same name for such an id. Component models take another route and
 * are matched by the start of their text. No state changes here, so the calls can come in any
 * order.
 */
#include "project/templates/template_names.h"

#include <strings.h>

#include <algorithm>

namespace pl::templates {

namespace {

// One row of a table. The names are string literals, so the pointers stay valid for the whole run
// and the tables can be built at compile time.
struct ClassName {
  unsigned long class_id;
  const char* name;
};

// Its ids do not occur in kConfig. Adding one to both tables would make this one win in
// ConfigTemplateName.
constexpr ClassName kDesignCriteria[] = {
    {2110, "Design Criteria Specs - Common"},
    {2111, "Design Criteria Specs - Miscellaneous"},
    {2112, "Design Criteria Specs - Pumps"},
    {2113, "Design Criteria Specs - Compressors"},
    {2114, "Design Criteria Specs - Heat Exchangers"},
    {2115, "Design Criteria Specs - Towers"},
    {2116, "Design Criteria Specs - Towers Packed"},
    {2117, "Design Criteria Specs - Towers Trayed"},
    {2118, "Design Criteria Specs - Towers Configurations"},
    {2119, "Design Criteria Specs - Vessels"},
    {2120, "Design Criteria Specs - Vessels Agitated"},
    {2121, "Design Criteria Specs - Vessels Storage"},
    {2122, "Design Criteria Specs - Vessels Horizontal"},
    {2123, "Design Criteria Specs - Vessels Vertical"},
    {2124, "Design Criteria Specs - Configurations Flash"},
};

// The external data files share their names between the configuration and
// the text-file tables.
constexpr const char* kExternalInstrumentation = "External Instrumentation Control Systems";
// Changing one of these texts renames the template for each class that refers to it, in both
// tables at once: this one serves 2213, 2380 and 22011.
constexpr const char* kPipingCustom = "Piping Custom Specs";
constexpr const char* kExternalIndirects = "External Indirects";
constexpr const char* kExternalCivil = "External Civil";
constexpr const char* kExternalBuilding = "External Building";
constexpr const char* kExternalInstrumentParts = "External Instrument Parts";
constexpr const char* kExternalInstrumentAssembly = "External Instrument Assembly";
constexpr const char* kExternalInsulation = "External Insulation";
constexpr const char* kExternalCurrency = "External Currency";
constexpr const char* kExternalCurrencyConversion = "External Currency Conversion";
constexpr const char* kExternalUnits = "External Units";
constexpr const char* kExternalStreams = "External Streams";
constexpr const char* kExternalSteel = "External Steel";
// Kept apart from kExternalSteel because 22019 has a template of its own, while 22017 and 22018
// share the steel one.
constexpr const char* kExternalSteelUom = "External Steel UOM";

// Several ids may lead to one name, as 2233 and 2242 both give "Special Units", but an id should
// have a single row, since the search stops at the first match. The rows are not sorted by id, so
// a binary search would not work here.
constexpr ClassName kConfig[] = {
    {2204, kExternalInstrumentation},
    {2388, kExternalInstrumentation},
    {22024, kExternalInstrumentation},
    {2205, "Standard Basis Specs - OVR specific"},
    {2206, "Standard Basis Specs - OVR specific"},
    {2207, "General Wage Rates"},
    {2208, "Craft Wage Rates"},
    {2210, "Equipment Specs"},
    {2211, "Pipe Specs"},
    {2212, "Piping Material Specs"},
    {2213, kPipingCustom},
    {2380, kPipingCustom},
    {22011, kPipingCustom},
    {2214, "Civil Specs"},
    {2215, "Instrument Specs"},
    {2216, "Electrical Specs"},
    {2217, "Inslulation Specs"},
    {2218, "Paint Specs"},
    {2219, "Standard Basis Specs - QJX specific"},
    {2221, "Account Definition"},
    {2222, "Account Allocation"},
    {2223, "Material Index"},
    {2224, "Manhour Index"},
    {2225, "Equipment Rental"},
    {2226, "Indirects"},
    {2227, "Schedule Settings Setup"},
    {2228, "Schedule and Cost"},
    {2230, "General Project Data"},
    {2233, "Special Units"},
    {2242, "Special Units"},
    {2234, "Length and Area"},
    {2243, "Length and Area"},
    {2235, "Volume"},
    {2244, "Volume"},
    {2236, "Mass and Unit Mass"},
    {2245, "Mass and Unit Mass"},
    {2237, "Pressure"},
    {2246, "Pressure"},
    {2238, "Velocity and Flow Rate"},
    {2247, "Velocity and Flow Rate"},
    {2239, "Electrical"},
    {2248, "Electrical"},
    {2240, "Power"},
    {2249, "Power"},
    {2241, "Viscosity"},
    {2250, "Viscosity"},
    {2251, "Project Remarks"},
    {2252, "Process Control Center"},
    {2253, "Power Distribution Transmission Line"},
    {2254, "Steel Specs"},
    {2256, "Crew Mixtures"},
    {2257, "Craft Names"},
    {2258, "Contract Description"},
    {2259, "Contract Engineering Scope"},
    {2260, "Contract Scope Exceptions"},
    {2261, "Contract Procurement Scope"},
    {2263, "Contract Erection Scope"},
    {2265, "Schedule Adjustments"},
    {2266, "Schedule Equipment Classes"},
    {2267, "Schedule Equipment Items"},
    {2268, "Schedule Barchart Items"},
    {2269, "Engineering Workforce Phase"},
    {2270, "Engineering Workforce Discipline"},
    {2271, "Drawing Types"},
    {2272, "Drawing Count"},
    {2273, "Process Control PLC Center"},
    {2274, "Process Control Special Center"},
    {2275, "Process Control Operator Center"},
    {2276, "Power Distribution Main Substation"},
    {2277, "Power Distribution Unit Substation"},
    {2278, "Escalation Specs"},
    {2279, kExternalIndirects},
    {2381, kExternalIndirects},
    {22004, kExternalIndirects},
    {2280, kExternalCivil},
    {2382, kExternalCivil},
    {22005, kExternalCivil},
    {2281, kExternalBuilding},
    {2383, kExternalBuilding},
    {22006, kExternalBuilding},
    {2282, kExternalInstrumentParts},
    {2384, kExternalInstrumentParts},
    {22007, kExternalInstrumentParts},
    {2283, kExternalInstrumentAssembly},
    {2385, kExternalInstrumentAssembly},
    {22008, kExternalInstrumentAssembly},
    {2284, kExternalInsulation},
    {2386, kExternalInsulation},
    {22009, kExternalInsulation},
    {2285, "Location Index"},
    {2286, "Panel Board"},
    {2287, "Account Reporting"},
    {2305, "Operating Unit Cost Specs"},
    {2326, "T Cards"},
    {2405, "Investment Specs"},
    {2419, "Standard Basis Specs - PL2000 specific"},
    {10001, "Schedule Title"},
    {10002, "Duration By Group"},
    {10003, "Engineering Descriptions"},
    {10004, "Construction Descriptions"},
    {10006, "Duration Craft Adjustments"},
    {10007, "Duration By Crew Size"},
    {10008, "Engineering Duration"},
    {10009, "Construction Duration"},
    {10011, "Engineering Logic"},
    {10012, "Construction Logic"},
    {10013, "Engineering Activity"},
    {10014, "Construction Activity"},
    {10015, "Primavera Data"},
    {22000, kExternalCurrency},
    {22010, kExternalCurrency},
    {23000, kExternalCurrency},
    {22001, kExternalCurrencyConversion},
    {22012, kExternalCurrencyConversion},
    {22002, kExternalUnits},
    {22015, kExternalStreams},
    {22016, kExternalStreams},
    {23002, kExternalStreams},
    {22017, kExternalSteel},
    {22018, kExternalSteel},
    {22019, kExternalSteelUom},
};

// None of these ids has a row in kConfig or kDesignCriteria, so ConfigTemplateName answers "" for
// them. This list is what tells them apart from ids that are simply unknown; a class that gains a
// template row should leave it.
constexpr unsigned long kUnhandledConfig[] = {2209, 2220, 2229, 2232, 2505, 2605, 2705, 2806};

// Repeats the external data rows of kConfig and adds ids found only here, such as 22020 to 22023,
// 23003 to 23005 and 24028 to 24033. An external class used in both roles needs a row in each
// table, because neither lookup falls back on the other.
constexpr ClassName kTextFile[] = {
    {2204, kExternalInstrumentation},
    {2388, kExternalInstrumentation},
    {22024, kExternalInstrumentation},
    {2213, kPipingCustom},
    {2380, kPipingCustom},
    {22011, kPipingCustom},
    {2279, kExternalIndirects},
    {2381, kExternalIndirects},
    {22004, kExternalIndirects},
    {2280, kExternalCivil},
    {2382, kExternalCivil},
    {22005, kExternalCivil},
    {2281, kExternalBuilding},
    {2383, kExternalBuilding},
    {22006, kExternalBuilding},
    {2282, kExternalInstrumentParts},
    {2384, kExternalInstrumentParts},
    {22007, kExternalInstrumentParts},
    {2283, kExternalInstrumentAssembly},
    {2385, kExternalInstrumentAssembly},
    {22008, kExternalInstrumentAssembly},
    {2284, kExternalInsulation},
    {2386, kExternalInsulation},
    {22009, kExternalInsulation},
    {22020, kExternalInsulation},
    {22021, kExternalInsulation},
    {22022, kExternalInsulation},
    {22023, kExternalInsulation},
    {23004, kExternalInsulation},
    {23005, kExternalInsulation},
    {22000, kExternalCurrency},
    {22010, kExternalCurrency},
    {23000, kExternalCurrency},
    {22001, kExternalCurrencyConversion},
    {22012, kExternalCurrencyConversion},
    {22002, kExternalUnits},
    {22015, kExternalStreams},
    {22016, kExternalStreams},
    {23002, kExternalStreams},
    {22017, kExternalSteel},
    {22018, kExternalSteel},
    {23003, kExternalSteel},
    {22019, kExternalSteelUom},
    {24028, "Material Index"},
    {24032, "Material Index"},
    {24029, "Manhour Index"},
    {24031, "Manhour Index"},
    {24030, "Location Index"},
    {24033, "Location Index"},
};

// The index names alternate by id: 2360 and 2362 are manhour, 2361 and 2363 material, so the four
// cannot be folded into two ranges.
constexpr ClassName kAreaConfig[] = {
    {2289, "Area Title Info"}, {2290, "Area Equipment"},  {2291, "Area Piping"},     {2292, "Area Civil"},
    {2293, "Area Steel"},      {2294, "Area Instrument"}, {2295, "Area Electrical"}, {2296, "Area Insulation"},
    {2297, "Area Paint"},      {2298, "Area Specs"},      {2299, "Area Modules"},    {2360, "Manhour Index"},
    {2362, "Manhour Index"},   {2361, "Material Index"},  {2363, "Material Index"},
};

// Ids of one bulk type mostly share a name, as 7145, 7325, 24005 and 24022 all give "B-5". B-4 is
// the exception: 7135 and 7315 give "B-4", but 24004 and 24021 give "External B-4".
constexpr ClassName kInstallBulk[] = {
    {7105, "B-1"},           {24001, "B-1"},          {7115, "B-2"},   {7305, "B-2"},      {24002, "B-2"},
    {24020, "B-2"},          {7125, "B-3"},           {24003, "B-3"},  {7135, "B-4"},      {7315, "B-4"},
    {24004, "External B-4"}, {24021, "External B-4"}, {7145, "B-5"},   {7325, "B-5"},      {24005, "B-5"},
    {24022, "B-5"},          {7155, "B-6"},           {24006, "B-6"},  {7165, "B-7"},      {24007, "B-7"},
    {7175, "B-8"},           {7335, "B-8"},           {24008, "B-8"},  {24023, "B-8"},     {7185, "B-9"},
    {24009, "B-9"},          {7195, "B-10"},          {24010, "B-10"}, {7205, "B-11"},     {24011, "B-11"},
    {7215, "B-12"},          {7225, "B-13"},          {7345, "B-13"},  {7235, "PID Info"},
};

// Takes the table by reference to an array, so its length is deduced and a new row needs no count
// updated. A miss gives "", which ConfigTemplateName relies on to move on to its second table; a
// row with an empty name would look like a miss.
template <std::size_t N>
std::string Find(const ClassName (&table)[N], unsigned long class_id) {
  for (const ClassName& row : table) {
    if (row.class_id == class_id) return row.name;
  }
  return "";
}

std::string TrimRight(std::string text) {
  // For "AB  " the last non-blank is at 1, so erasing starts at 2 and leaves "AB". For an empty or
  // all-blank text the search gives npos, and npos + 1 wraps to 0, which erases everything. Only
  // spaces are removed, not tabs.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

// Searches the design-criteria table first, so 2112 is answered there and 2210 falls through to
// kConfig. An empty string means that neither table knows the class.
std::string ConfigTemplateName(unsigned long class_id) {
  const std::string design_criteria = Find(kDesignCriteria, class_id);
  return design_criteria.empty() ? Find(kConfig, class_id) : design_criteria;
}

// Separate from the name lookup, which does not consult this list: a caller that wants to report
// such a class has to ask here as well.
bool IsUnhandledConfigClass(unsigned long class_id) {
  return std::find(std::begin(kUnhandledConfig), std::end(kUnhandledConfig), class_id) != std::end(kUnhandledConfig);
}

// Searches its own table only, so a class known just to kConfig, such as 2210, gives "".
std::string TextFileTemplateName(unsigned long class_id) { return Find(kTextFile, class_id); }

std::string DesignCriteriaTemplateName(unsigned long class_id) { return Find(kDesignCriteria, class_id); }

std::string AreaConfigTemplateName(unsigned long class_id) { return Find(kAreaConfig, class_id); }

// An id is matched as it is given, since sets and flat-file classes have rows of their own: 7305
// finds "B-2" without being turned into 7105 or 7115 first.
std::string InstallBulkTemplateName(unsigned long class_id) { return Find(kInstallBulk, class_id); }

// Family rules apply only to models of four characters or more. "bldg1" gives "BLDG" and "CP  "
// gives "C", but "CP" is too short for the rules and stands for itself.
std::string ComponentTemplateName(const std::string& model) {
  if (model.size() >= 4) {
    const std::string family = model.substr(0, 4);
    if (strcasecmp(family.c_str(), "BLDG") == 0) return "BLDG";
    // The one-letter families are matched in upper case only, unlike "BLDG" and "PCCP": "Cxyz"
    // gives "C", while "cxyz" is returned unchanged.
    if (model[0] == 'Y') return "Y";
    if (model[0] == 'C') return "C";
    if (strcasecmp(family.c_str(), "PCCP") == 0) return "PCCP";
  }
  // Trimming happens only here, after the family tests, so trailing blanks count towards the four
  // characters tested above. Blanks inside the model stay.
  return TrimRight(model);
}

}  // namespace pl::templates
