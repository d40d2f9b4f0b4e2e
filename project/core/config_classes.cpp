// Configuration classes: object names, entry-list slots, sets and their
// entry classes, files and titles, flat-file names and spreadsheet titles.
#include "project/core/config_classes.h"

#include <iterator>
#include <string>

#include "project/core/buffers.h"
#include "project/core/class_ids.h"
#include "project/core/class_sets.h"
#include "project/core/class_tests.h"

namespace {

using pl::facade::ClassEntry;
using pl::facade::ClassRange;
using pl::facade::CopyOut;
using pl::facade::kShortTextBufferSize;
using pl::facade::Lookup;

// Writes the text found, or an empty text and 0.
int PutFoundOrEmpty(std::span<const ClassEntry<const char*>> table, unsigned long id, char* out) {
  // A null buffer is the one case in which nothing is written. Otherwise the buffer must hold
  // kShortTextBufferSize characters, since that is the size CopyOut is told.
  if (out == nullptr) return 0;
  const auto found = Lookup(table, id);
  if (!found) {
    out[0] = '\0';
    return 0;
  }
  return CopyOut(*found, out, kShortTextBufferSize) ? 1 : 0;
}

// Sets the class found, or 0 and answers 0.
int SetFound(std::span<const ClassEntry<unsigned long>> table, unsigned long id, unsigned long& out) {
  const auto found = Lookup(table, id);
  // The output is written on both paths, so a caller that ignores the result sees 0 and not a
  // class left from an earlier call.
  out = found ? *found : 0;
  return found ? 1 : 0;
}

// Names are not unique: 2105 and 2110 both give "Global", so a class cannot be found back from its
// object name.
constexpr ClassEntry<const char*> kConfigObjectNames[] = {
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
    {2205, "Standard Basis Input File"},
    {2305, "Operating Unit Costs"},
    {2405, "Investment Analysis Parameters"},
};

constexpr ClassEntry<const char*> kStreamConfigObjectNames[] = {
    {1805, "Parent Object"}, {1905, "Parent Object"}, {2005, "Parent Object"}};

// Item-set and flat-file set classes and the classes of their entries.
constexpr ClassEntry<unsigned long> kSetEntries[] = {
    {2300, 2224},   {2301, 2223},   {2302, 2258},   {2303, 2259},   {2304, 2263},   {2306, 2261},
    {2307, 2207},   {2308, 2256},   {2309, 2208},   {2310, 2257},   {2311, 2270},   {2312, 2269},
    {2313, 2260},   {2314, 2212},   {2315, 2225},   {2316, 2268},   {2317, 2253},   {2318, 2276},
    {2319, 2277},   {2320, 2275},   {2321, 2252},   {2322, 2273},   {2323, 2274},   {2324, 2271},
    {2325, 2272},   {2355, 2285},   {2380, 2213},   {2381, 2279},   {2382, 2280},   {2383, 2281},
    {2384, 2282},   {2385, 2283},   {2386, 2284},   {2387, 2286},   {2388, 2204},   {10103, 10003},
    {10104, 10004}, {10106, 10006}, {10110, 10011}, {10111, 10012}, {10112, 10013}, {10113, 10014},
    {22001, 22012}, {23000, 22000}, {23002, 22015}, {23003, 22017}, {24031, 24029}, {24032, 24028},
    {24033, 24030},
};

// Kept apart from kSetEntries, so the project lookups do not find the area sets 2362 and 2363, nor
// the area lookups the project sets.
constexpr ClassEntry<unsigned long> kAreaSetEntries[] = {{2362, 2360}, {2363, 2361}};

// Leads from the class of a flat file to the class of its set, and kSetEntries leads on to the
// entries. For example 22011 gives the set 2380, whose entries are of class 2213.
constexpr ClassEntry<unsigned long> kFlatFileSets[] = {
    {22004, 2381},  {22005, 2382},  {22006, 2383},  {22007, 2384},  {22008, 2385},
    {22009, 2386},  {22010, 23000}, {22011, 2380},  {22016, 23002}, {22018, 23003},
    {22021, 23004}, {22023, 23005}, {22024, 2388},  {22026, 23006}, {24026, 24025},
};

struct Attribs {
  const char* file;  // null: the class writes its title only
  const char* title;
};

// Several classes may name one file: 22009, 22021 and 22023 all give "INSEQLEN.DAT" and differ in
// the title.
constexpr ClassEntry<Attribs> kConfigAttribs[] = {
    {1805, {"RAW", "Raw Material File"}},
    {1905, {"PROD", "Product Specs File"}},
    {2005, {"UTILITY", "Utility Specs File"}},
    {2105, {"DESIGN", "Design Criteria"}},
    {2205, {"STD", "Standard Basis Specs File"}},
    {2220, {"COA.DAT", "COA File"}},
    {2305, {"OP", "Operating Unit Costs"}},
    {2405, {"INV", "Investment Analysis File"}},
    {2505, {"ZYRUNTUN", "Units of Measure File"}},
    {2605, {"map", "Component Map File"}},
    {2705, {"proc", "Input File Format"}},
    {2806, {nullptr, "Input File"}},
    {2902, {"SIZESELECTION", "Sizing Selection File"}},
    {10000, {"SCHD", "Schedule File"}},
    {22004, {"INDIRECT.DAT", "Indirects File"}},
    {22005, {"CIVMATMH.DAT", "Civil Material File"}},
    {22006, {"BLTABL.DAT", "Building Unit Costs File"}},
    {22007, {"INPARTS.DAT", "Instrumentation Components File"}},
    {22008, {"INASMBLY.DAT", "Instrumentation Assmblies File"}},
    {22009, {"INSEQLEN.DAT", "Insulation File"}},
    {22010, {"CURRENCY.DAT", "Currency File"}},
    {22011, {"PIPESPEC.DAT", "Custom Pipe Specs File"}},
    {22014, {"FITSPC.DAT", "Fittings File"}},
    {22016, {"STREAM.DAT", "Streams File"}},
    {22018, {"STLMAT.DAT", "Steel Material File"}},
    {22021, {"INSEQLEN.DAT", "Hot Insulation File"}},
    {22023, {"INSEQLEN.DAT", "Cold Insulation File"}},
    {22024, {"CTLSYSTEM.DAT", "Instrumentation Control Systems File"}},
    {22026, {"SP3DIConfig.xlsx", "SP3DImport Mapping File"}},
    {24026, {"INDEXING.DAT", "Indexing File"}},
};

// Holds a range instead of a single identifier, so one row can serve a run of classes, as 2220 to
// 2222 do for "COA.DAT". That is why the search is a loop of its own and not Lookup.
struct TextFileName {
  ClassRange classes;
  const char* name;
};

// A file's item, set and file classes may each have a row, so that any of them leads to the same
// name: 2213, 2380 and 22011 all give "PIPESPEC.DAT". No two rows overlap, so their order is free.
constexpr TextFileName kDefaultTextFileNames[] = {
    {2204, "CTLSYSTEM.DAT"},   {22024, "CTLSYSTEM.DAT"}, {2213, "PIPESPEC.DAT"},   {2380, "PIPESPEC.DAT"},
    {22011, "PIPESPEC.DAT"},   {{2220, 2222}, "COA.DAT"}, {2287, "COA.DAT"},       {2279, "INDIRECT.DAT"},
    {22004, "INDIRECT.DAT"},   {2280, "CIVMATMH.DAT"},   {22005, "CIVMATMH.DAT"},  {2281, "BLTABL.DAT"},
    {22006, "BLTABL.DAT"},     {2282, "INPARTS.DAT"},    {22007, "INPARTS.DAT"},   {2283, "INASMBLY.DAT"},
    {22008, "INASMBLY.DAT"},   {2284, "INSEQLEN.DAT"},   {22009, "INSEQLEN.DAT"},  {22000, "CURRENCY.DAT"},
    {22010, "CURRENCY.DAT"},   {22013, "FITSPC.DAT"},    {22014, "FITSPC.DAT"},    {22015, "STREAM.DAT"},
    {22016, "STREAM.DAT"},     {22017, "STLMAT.DAT"},    {22018, "STLMAT.DAT"},    {24024, "INDEXING.DAT"},
    {24026, "INDEXING.DAT"},
};

using pl::classes::kFirstSpreadsheet;
using pl::classes::kLastAreaSpreadsheet;
using pl::classes::kLastSpreadsheet;
// The position is the class identifier less 25001, so the order of the rows is part of the data.
// The assertion after the table catches a missing or extra title, but not two that have changed
// places.
constexpr const char* kSpreadsheetTitles[] = {
    "Area Title",                      // 25001
    "Area Title",                      // 25002
    "Area Equipment",
    "Area Piping",
    "Area Civil",
    "Area Steel",
    "Area Instrument",
    "Area Electrical",
    "Area Insulation",
    "Area Paint",
    "Area Specs",
    "Area Modules",                    // 25012
    "Vessels All",                     // 25013
    "Vessels Horizontal",
    "Vessels Vertical",
    "Towers All",
    "Towers Single",
    "Towers Double",
    "Heat Exchangers All",
    "Heat Exchangers Heat Exchanger",
    "Heat Exchangers Reboiler",
    "Heat Exchangers Fired",
    "Pumps All",
    "Pumps Centrifugal",
    "Pumps Gear",
    "Pumps Positive Displacement",
    "Vessels Vertical Pressure",
    "Vessels Vertical Storage",
    "Vessels Vertical Tile Chest",
    "Heat Exchangers TEMA",
    "Heat Exchangers Sanitary",
    "Heat Exchangers Air Cooler",
    "Heat Exchangers Miscellaneous",
    "Pumps Centrifugal Process",
    "Pumps Centrifugal Vertical/Sump",
    "Pumps Centrifugal Sanitary/Stock",
    "Compressors All",
    "Compressors Centrifugal Gas",
    "Compressors Reciprocating Gas",
    "Compressors Air",
    "Towers Multiple",
    "Quoted Items",                    // 25042
};
static_assert(std::size(kSpreadsheetTitles) == kLastSpreadsheet - kFirstSpreadsheet + 1, "one title for each class");
constexpr const char* kSpreadsheetPrefix = "Spreadsheet - ";

// The identifier must lie between kFirstSpreadsheet and kLastSpreadsheet, because it becomes an
// array index without a check; a lower one would wrap round to a huge index. 25013 gives index 12
// and so "Spreadsheet - Vessels All".
std::string SpreadsheetTitle(unsigned long id) {
  return std::string(kSpreadsheetPrefix) + kSpreadsheetTitles[id - kFirstSpreadsheet];
}

}  // namespace

int pl::config::GetConfigObjectName(unsigned long id, char* object) {
  return PutFoundOrEmpty(kConfigObjectNames, id, object);
}

int pl::config::GetStreamConfigObjectName(unsigned long id, char* object) {
  return PutFoundOrEmpty(kStreamConfigObjectNames, id, object);
}

// Item sets and flat-file sets keep their list of entries under the same slot name, so the class
// decides only whether there is such a slot. The text is emptied first, and stays empty when the
// answer is 0.
int pl::config::GetProjConfItemSlot(unsigned long id, CplString& slot) {
  slot.Empty();
  if (!pl::classes::IsProjectConfigItemSetClass(id) && !pl::classes::IsTextFileSetClass(id)) return 0;
  slot = "__$$__CFG_ENTRIES_SLOTS_";
  return 1;
}

// Unlike the project sets, each of the two area sets has a slot name of its own.
int pl::config::GetAreaConfItemSlot(unsigned long id, CplString& slot) {
  slot.Empty();
  if (id == 2362) {
    slot = "__$$__MH_ENTRIES_SLOTS_";
  } else if (id == 2363) {
    slot = "__$$__MAT_ENTRIES_SLOTS_";
  } else {
    return 0;
  }
  return 1;
}

// The entry is cleared before the tests, so every answer of 0 also leaves 0 in it.
int pl::config::GetProjConfSetEntryClass(unsigned long set, unsigned long& entry) {
  entry = 0;
  if (!pl::classes::IsProjectConfigItemSetClass(set) && !pl::classes::IsTextFileSetClass(set)) return 0;
  // Passing the tests does not promise a row: 2233 and 23004 are set classes without one, and they
  // answer 0 here.
  return SetFound(kSetEntries, set, entry);
}

// Searches the same table by its second column. Each entry class occurs there once, so the first
// match is the only one; a row that repeated an entry class would never be found from this side.
int pl::config::GetProjConfSetClassFromEntryClass(unsigned long entry, unsigned long& set) {
  for (const auto& row : kSetEntries) {
    if (row.value == entry) {
      set = row.id;
      return 1;
    }
  }
  set = 0;
  return 0;
}

// No class test is needed before the lookup, as the table lists just the two area sets.
int pl::config::GetAreaConfSetEntryClass(unsigned long set, unsigned long& entry) {
  return SetFound(kAreaSetEntries, set, entry);
}

int pl::config::GetAreaConfSetClassFromEntryClass(unsigned long entry, unsigned long& set) {
  for (const auto& row : kAreaSetEntries) {
    if (row.value == entry) {
      set = row.id;
      return 1;
    }
  }
  set = 0;
  return 0;
}

// Both numberings run in the same order, so the class follows from the distance to 25002: 25005 is
// 3 further on and gives 2292. 25001 has no counterpart and gives 0, as does everything above
// 25012.
int pl::config::GetAreaConfClassFromMultiClass(unsigned long multi, unsigned long& area_class) {
  if (multi < 25002 || multi > kLastAreaSpreadsheet) {
    area_class = 0;
    return 0;
  }
  area_class = 2289 + (multi - 25002);
  return 1;
}

int pl::config::GetFlatFileSetClassFromFileClass(unsigned long file_class, unsigned long& set) {
  return SetFound(kFlatFileSets, file_class, set);
}

// Both buffers are required, even for a class that has a title alone. An unknown class empties
// both.
int pl::config::GetConfigAttribs(unsigned long id, char* file, char* title) {
  if (file == nullptr || title == nullptr) return 0;
  const auto found = Lookup<Attribs>(kConfigAttribs, id);
  if (!found) {
    file[0] = '\0';
    title[0] = '\0';
    return 0;
  }
  // For a class without a file name, such as 2806, the file buffer keeps what the caller had in it
  // while the answer is still 1. If the file name cannot be copied, the title is not written.
  if (found->file != nullptr && !CopyOut(found->file, file, kShortTextBufferSize)) return 0;
  return CopyOut(found->title, title, kShortTextBufferSize) ? 1 : 0;
}

int pl::config::GetDefaultTextFileNameByClass(unsigned long id, char* name) {
  if (name == nullptr) return 0;
  // Emptied before the search, so a class without a row leaves an empty name and not an old one.
  name[0] = '\0';
  for (const TextFileName& row : kDefaultTextFileNames) {
    if (id >= row.classes.first && id <= row.classes.last) {
      return CopyOut(row.name, name, kShortTextBufferSize) ? 1 : 0;
    }
  }
  return 0;
}

int pl::config::GetDefaultMultiCompNameByClass(unsigned long id, CplString& title) {
  // This test is what keeps the index in SpreadsheetTitle within the table. When it fails, the
  // title is left as it was.
  if (!pl::classes::IsMultipleComponentUIClass(id)) return 0;
  title = SpreadsheetTitle(id).c_str();
  return 1;
}

// Adds twelve titles, each with its class identifier, to whatever the list already holds, and
// answers 1 in every case.
int pl::config::GetAllMultipleComponentAreaClassIds(CStrList& titles) {
  // In this list 25001 stands for all the area spreadsheets, so it gets its own wording in place
  // of its "Area Title" from the table. The loop then starts at 25002, which keeps "Area Title"
  // from appearing twice.
  titles.Append((std::string(kSpreadsheetPrefix) + "Area All").c_str(), kFirstSpreadsheet);
  for (unsigned long id = kFirstSpreadsheet + 1; id <= kLastAreaSpreadsheet; ++id) {
    titles.Append(SpreadsheetTitle(id).c_str(), id);
  }
  return 1;
}
