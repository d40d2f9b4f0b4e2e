// The class tests: the registry of class identifiers of the project layer.
// The sets are complete; every test is exact.
#include "project/core/class_tests.h"

#include "project/core/class_sets.h"

namespace {

using pl::facade::ClassRange;
using pl::facade::TestSet;

// All four are also listed in kProject, so a new stream class has to be added to both sets. The
// file lookups in class_files.cpp rely on telling streams from other project classes by testing
// this set first.
constexpr ClassRange kStream[] = {3005, 3105, 3205, 3305};
// Made up of the stream classes, the component classes of the next set and the three tree classes
// 101, 155 and 165.
constexpr ClassRange kProject[] = {101, 155, 165, 1705, 3005, 3105, 3205, 3305, 9001, 9501};
constexpr ClassRange kProjectComponent[] = {1705, 9001, 9501};
constexpr ClassRange kProcess[] = {115, 205, 405, 406, 705, 905};
// 905 is in kProcess too, while 505 is listed here alone, so this is not a subset of the process
// classes.
constexpr ClassRange kOVRProcess[] = {505, 905};
// Three single classes, not a range: a bare number is a range of one, and only an inner pair of
// braces makes a span. 9001 therefore falls outside this set and belongs to kLibraryItem.
constexpr ClassRange kLibrary[] = {9000, 9004, 9500};
constexpr ClassRange kLibraryItem[] = {9001, 9501};
constexpr ClassRange kLine[] = {3605, 3705, 3805, 3905, 4005};
constexpr ClassRange kLineSegment[] = {5005, 5105, 5205, 5305, 5405};
// The breaks between the ranges are deliberate parts of the set: 2231, 2255, 2262 and 2264 are not
// members. Joining neighbouring ranges would let them in.
constexpr ClassRange kProjectConfig[] = {2105,         {2205, 2230}, {2232, 2254}, {2256, 2261}, 2263, {2265, 2278},
                                         {2285, 2287}, 2305,         2326,         {2350, 2352}, 2387, 2405,
                                         2419,         2505,         2605,         2705,         2806, {10001, 10015}};
// 2006 has no row in the stream object names of config_classes.cpp, so it passes this test but
// gets an empty name there.
constexpr ClassRange kProjectStreamConfig[] = {1805, 1905, 2005, 2006};
constexpr ClassRange kProjectConfigItem[] = {{2207, 2209}, 2213,         {2220, 2226},  2229,
                                             {2232, 2253}, {2256, 2261}, 2263,          {2265, 2278},
                                             {2285, 2287}, 2373,         {10002, 10014}};
// Has no class in common with kTextFileSet. The set lookups in config_classes.cpp accept a class
// from either one.
constexpr ClassRange kProjectConfigItemSet[] = {2233,  {2300, 2304}, {2306, 2325}, 2355,          2387,
                                                10103, 10104,        10106,        {10110, 10113}};
// Each class here is the entry of some item set, and kSetEntries in config_classes.cpp holds the
// pairing, such as 2307 with 2207. A class added here needs its row there.
constexpr ClassRange kProjectConfigSetEntry[] = {2207,         2208, 2212,         {2223, 2225}, 2252, 2253,
                                                 {2256, 2261}, 2263, {2268, 2277}, 2285,         2286};
// Starts at 2206, so 2205, the class of the STD file itself, is not counted as being in it. 2213
// and 2287 are left out as well.
constexpr ClassRange kInSTDFile[] = {{2206, 2212}, {2214, 2230}, {2232, 2254}, {2256, 2261}, 2263,
                                     {2265, 2278}, 2285,         2286,         2302,         2326,
                                     {2350, 2352}, {2370, 2373}, 2387,         2419};
// The items 10001 to 10014 together with the whole of kScheduleItemSet. It differs from kSchedule
// in two places: 10015 is only there and 10106 is only here.
constexpr ClassRange kInSCHDFile[] = {{10001, 10014}, 10103, 10104, 10106, {10110, 10113}};
// The eleven classes 2289 to 2299 pair one to one with the area spreadsheets 25002 to 25012;
// GetAreaConfClassFromMultiClass computes the pairing by offset, so the run must stay unbroken.
constexpr ClassRange kAreaConfig[] = {{2289, 2299}, 2360, 2361};
constexpr ClassRange kAreaConfigItemSet[] = {2362, 2363};
// The entries of the two sets above: 2360 belongs to 2362 and 2361 to 2363.
constexpr ClassRange kAreaConfigSetEntry[] = {2360, 2361};
constexpr ClassRange kProcessControl[] = {2252, 2273, 2274, 2275};
constexpr ClassRange kPowerDist[] = {2253, 2276, 2277};
constexpr ClassRange kPanelBoard[] = {2286};
constexpr ClassRange kSchedule[] = {{10001, 10015}, 10103, 10104, {10110, 10113}};
constexpr ClassRange kScheduleItem[] = {{2265, 2268}, {10001, 10014}};
constexpr ClassRange kScheduleItemSet[] = {10103, 10104, 10106, {10110, 10113}};
// Exactly the union of the input and output sets that follow, which share no class. The range 2232
// to 2250 splits into 2232 for output, 2233 to 2241 for input and 2242 to 2250 for output.
constexpr ClassRange kUnitsType[] = {2229, {2232, 2250}};
constexpr ClassRange kInputUnitsType[] = {2229, {2233, 2241}};
constexpr ClassRange kOutputUnitsType[] = {2232, {2242, 2250}};
constexpr ClassRange kDesignCriteria[] = {2105, {2110, 2124}};
// The double braces matter: they make one range of four classes, where a single pair would list
// just 2370 and 2373.
constexpr ClassRange kSetGroupInfo[] = {{2370, 2373}};
constexpr ClassRange kTextFile[] = {{2220, 2222}, 2287,  {22003, 22011}, 22016, 22018,
                                    22021,        22023, 22024,          24000, 24026};
// A subset of kTextFile, so a class added here belongs there too.
constexpr ClassRange kTextFileEditable[] = {{2220, 2222}, 2287, 22004, 22005, 22010, 22011, 24000, 24026};
// 2387 is skipped between 2386 and 2388 because it is listed in kProjectConfigItemSet.
constexpr ClassRange kTextFileSet[] = {{2380, 2386}, 2388, 22001, 23000, {23002, 23005}, {24031, 24033}};
constexpr ClassRange kTextFileItem[] = {2204,  2213,  {2279, 2284}, 22000, 22002, 22012,
                                        22015, 22017, 22019,        22020, 22022, {24028, 24030}};
// The area range and the component range below divide this one between them without a gap: 25001
// to 25012 and 25013 to 25042.
constexpr ClassRange kMultipleComponentUI[] = {{25001, 25042}};
constexpr ClassRange kMultipleComponentUIArea[] = {{25001, 25012}};
constexpr ClassRange kMultipleComponentUIComp[] = {{25013, 25042}};
// This and the four sets after it are disjoint and cover the component range except 25042, which
// is in none of them. Each family is in two pieces because the later spreadsheets were given the
// numbers from 25027 on, in the order of kSpreadsheetTitles.
constexpr ClassRange kMultipleComponentUIVessel[] = {{25013, 25015}, {25027, 25029}};
constexpr ClassRange kMultipleComponentUITower[] = {{25016, 25018}, 25041};
constexpr ClassRange kMultipleComponentUIHeatExch[] = {{25019, 25022}, {25030, 25033}};
constexpr ClassRange kMultipleComponentUIPump[] = {{25023, 25026}, {25034, 25036}};
constexpr ClassRange kMultipleComponentUICompress[] = {{25037, 25040}};

}  // namespace

namespace pl::classes {

// The tests share TestSet, which walks the ranges with both ends included. The order of ranges
// inside a set therefore makes no difference, and an identifier that is listed nowhere, such as 0,
// simply answers 0.
int IsStreamClass(unsigned long id) { return TestSet(kStream, id); }
int IsProjectClassId(unsigned long id) { return TestSet(kProject, id); }
int IsProjectComponentClass(unsigned long id) { return TestSet(kProjectComponent, id); }
int IsProcessClassId(unsigned long id) { return TestSet(kProcess, id); }
int IsOVRProcessClassId(unsigned long id) { return TestSet(kOVRProcess, id); }
int IsLibraryClass(unsigned long id) { return TestSet(kLibrary, id); }
int IsLibraryItemClass(unsigned long id) { return TestSet(kLibraryItem, id); }
int IsLineClass(unsigned long id) { return TestSet(kLine, id); }
int IsLineSegmentClass(unsigned long id) { return TestSet(kLineSegment, id); }
int IsProjectConfigClass(unsigned long id) { return TestSet(kProjectConfig, id); }
int IsProjectStreamConfigClass(unsigned long id) { return TestSet(kProjectStreamConfig, id); }
int IsProjectConfigItemClass(unsigned long id) { return TestSet(kProjectConfigItem, id); }
int IsProjectConfigItemSetClass(unsigned long id) { return TestSet(kProjectConfigItemSet, id); }
int IsProjectConfigSetEntryClass(unsigned long id) { return TestSet(kProjectConfigSetEntry, id); }
int IsInSTDFile(unsigned long id) { return TestSet(kInSTDFile, id); }
int IsInSCHDFile(unsigned long id) { return TestSet(kInSCHDFile, id); }
int IsAreaConfigClass(unsigned long id) { return TestSet(kAreaConfig, id); }
int IsAreaConfigItemSetClass(unsigned long id) { return TestSet(kAreaConfigItemSet, id); }
int IsAreaConfigSetEntryClass(unsigned long id) { return TestSet(kAreaConfigSetEntry, id); }
int IsProcessControlClass(unsigned long id) { return TestSet(kProcessControl, id); }
int IsPowerDistClass(unsigned long id) { return TestSet(kPowerDist, id); }
int IsPanelBoardClass(unsigned long id) { return TestSet(kPanelBoard, id); }
int IsScheduleClass(unsigned long id) { return TestSet(kSchedule, id); }
int IsScheduleItemClass(unsigned long id) { return TestSet(kScheduleItem, id); }
int IsScheduleItemSetClass(unsigned long id) { return TestSet(kScheduleItemSet, id); }
int IsUnitsType(unsigned long id) { return TestSet(kUnitsType, id); }
int IsInputUnitsType(unsigned long id) { return TestSet(kInputUnitsType, id); }
int IsOutputUnitsType(unsigned long id) { return TestSet(kOutputUnitsType, id); }
int IsDesignCriteriaClass(unsigned long id) { return TestSet(kDesignCriteria, id); }
int IsSetGroupInfoClass(unsigned long id) { return TestSet(kSetGroupInfo, id); }
int IsTextFileClass(unsigned long id) { return TestSet(kTextFile, id); }
int IsTextFileEditableClass(unsigned long id) { return TestSet(kTextFileEditable, id); }
int IsTextFileSetClass(unsigned long id) { return TestSet(kTextFileSet, id); }
int IsTextFileItemClass(unsigned long id) { return TestSet(kTextFileItem, id); }
int IsMultipleComponentUIClass(unsigned long id) { return TestSet(kMultipleComponentUI, id); }
int IsMultipleComponentUIAreaClass(unsigned long id) { return TestSet(kMultipleComponentUIArea, id); }
int IsMultipleComponentUICompClass(unsigned long id) { return TestSet(kMultipleComponentUIComp, id); }
int IsMultipleComponentUIVesselClass(unsigned long id) { return TestSet(kMultipleComponentUIVessel, id); }
int IsMultipleComponentUITowerClass(unsigned long id) { return TestSet(kMultipleComponentUITower, id); }
int IsMultipleComponentUIHeatExchClass(unsigned long id) { return TestSet(kMultipleComponentUIHeatExch, id); }
int IsMultipleComponentUIPumpClass(unsigned long id) { return TestSet(kMultipleComponentUIPump, id); }
int IsMultipleComponentUICompressClass(unsigned long id) { return TestSet(kMultipleComponentUICompress, id); }

}  // namespace pl::classes
