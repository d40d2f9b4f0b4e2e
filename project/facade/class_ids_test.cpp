/*
 * Checks the facade's answers about class numbers: which sets a number belongs to, which files and
 * stream names go with it, and which number is stored for an object in a file. The set and file
 * checks run over tables, so a new case is a new row. Output arguments are filled with a known
 * value beforehand, which lets a test tell a written result from one left alone. Only the last
 * test needs files on disk, and it also checks that reading leaves a file open or closed as it
 * was.
 */
#include <gtest/gtest.h>

#include <string>

#include "project/core/object_file_slots.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"

namespace pl::facade {
namespace {

using testing::FacadeTest;
using testing::Number;
using testing::Text;

// One question to one set. `member` is a plain function pointer, so it takes static members of
// CplOVRLib with this exact signature and no others.
struct SetCase {
  // Printed when a row fails; nothing ties it to `member`, so the two must be kept in step by
  // hand.
  const char* test;
  int (*member)(unsigned long);
  unsigned long id;
  int expected;
};

// The edges of the sets, where a wrong bound shows.
constexpr SetCase kSetCases[] = {
    {"IsProjectConfigClass", CplOVRLib::IsProjectConfigClass, 2205, 1},
    {"IsProjectConfigClass", CplOVRLib::IsProjectConfigClass, 2230, 1},
    {"IsProjectConfigClass", CplOVRLib::IsProjectConfigClass, 2231, 0},
    {"IsProjectConfigClass", CplOVRLib::IsProjectConfigClass, 2254, 1},
    {"IsProjectConfigClass", CplOVRLib::IsProjectConfigClass, 2255, 0},
    {"IsProjectConfigClass", CplOVRLib::IsProjectConfigClass, 2262, 0},
    {"IsProjectConfigClass", CplOVRLib::IsProjectConfigClass, 2264, 0},
    {"IsProjectConfigClass", CplOVRLib::IsProjectConfigClass, 10000, 0},
    {"IsProjectConfigClass", CplOVRLib::IsProjectConfigClass, 10015, 1},
    {"IsProjectConfigClass", CplOVRLib::IsProjectConfigClass, 10016, 0},
    {"IsProjectConfigItemClass", CplOVRLib::IsProjectConfigItemClass, 2254, 0},
    {"IsProjectConfigItemClass", CplOVRLib::IsProjectConfigItemClass, 2373, 1},
    {"IsProjectConfigItemSetClass", CplOVRLib::IsProjectConfigItemSetClass, 2305, 0},
    {"IsProjectConfigItemSetClass", CplOVRLib::IsProjectConfigItemSetClass, 10105, 0},
    {"IsProjectConfigItemSetClass", CplOVRLib::IsProjectConfigItemSetClass, 10106, 1},
    {"IsInSTDFile", CplOVRLib::IsInSTDFile, 2213, 0},
    {"IsInSTDFile", CplOVRLib::IsInSTDFile, 2302, 1},
    {"IsInSCHDFile", CplOVRLib::IsInSCHDFile, 10015, 0},
    {"IsScheduleClass", CplOVRLib::IsScheduleClass, 10015, 1},
    {"IsScheduleClass", CplOVRLib::IsScheduleClass, 10106, 0},
    {"IsScheduleItemSetClass", CplOVRLib::IsScheduleItemSetClass, 10106, 1},
    {"IsProjectClassId", CplOVRLib::IsProjectClassId, 3305, 1},
    {"IsProjectClassId", CplOVRLib::IsProjectClassId, 9000, 0},
    {"IsProcessClassId", CplOVRLib::IsProcessClassId, 505, 0},
    {"IsOVRProcessClassId", CplOVRLib::IsOVRProcessClassId, 905, 1},
    {"IsUnitsType", CplOVRLib::IsUnitsType, 2231, 0},
    {"IsInputUnitsType", CplOVRLib::IsInputUnitsType, 2232, 0},
    {"IsOutputUnitsType", CplOVRLib::IsOutputUnitsType, 2232, 1},
    {"IsTextFileClass", CplOVRLib::IsTextFileClass, 22003, 1},
    {"IsTextFileClass", CplOVRLib::IsTextFileClass, 22012, 0},
    {"IsTextFileSetClass", CplOVRLib::IsTextFileSetClass, 23001, 0},
    {"IsMultipleComponentUIClass", CplOVRLib::IsMultipleComponentUIClass, 25000, 0},
    {"IsMultipleComponentUIClass", CplOVRLib::IsMultipleComponentUIClass, 25042, 1},
    {"IsMultipleComponentUIClass", CplOVRLib::IsMultipleComponentUIClass, 25043, 0},
    {"IsMultipleComponentUITowerClass", CplOVRLib::IsMultipleComponentUITowerClass, 25041, 1},
    {"IsMultipleComponentUITowerClass", CplOVRLib::IsMultipleComponentUITowerClass, 25019, 0},
    {"IsValidLinkClassId", CplOVRLib::IsValidLinkClassId, 2254, 0},
    {"IsValidLinkClassId", CplOVRLib::IsValidLinkClassId, 2253, 1},
    {"IsValidLinkClassId", CplOVRLib::IsValidLinkClassId, 2373, 1},
    {"IsValidLinkType", CplOVRLib::IsValidLinkType, 2000000, 1},
    {"IsValidLinkType", CplOVRLib::IsValidLinkType, 2000050, 0},
    {"IsValidLinkType", CplOVRLib::IsValidLinkType, 2000800, 1},
    {"IsValidLinkType", CplOVRLib::IsValidLinkType, 2000900, 0},
};

// Rows on both sides of an edge pin it down: IsProjectConfigClass takes 2230 and 10015 but not
// 2231 or 10016, so a bound off by one fails at least one row.
TEST(ClassSets, AnswerAtTheirBoundaries) {
  for (const SetCase& c : kSetCases) {
    // All rows fail at this same source line, so the message must carry the name and the number.
    // EXPECT lets the remaining rows run after a failure.
    EXPECT_EQ(c.member(c.id), c.expected) << c.test << "(" << c.id << ")";
  }
}

TEST(ClassFiles, ObjectFileAndLinkFilesOfAClass) {
  struct Case {
    unsigned long id;
    const char* file;  // null: no object file
    const char* cf;    // null: no connection file
    // The region below expects `cf` and `rf` to be both present or both null in each row, though
    // they are checked separately.
    const char* rf;
  };
  const Case cases[] = {
      {3105, "ovrproj", "ovrprojCN", "PROJNAZ"},
      {1705, "proj", "PROJNCN", "PROJNAZ"},
      {905, "ovrproc", "procCN", "procAZ"},  // kept in the evaluator's file, linked like the process
      {505, "ovrproc", nullptr, nullptr},
      {405, "proc", "procCN", "procAZ"},
      {7135, "PROJNBP", nullptr, nullptr},
      {7215, "proj", nullptr, nullptr},
      {2205, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // Set anew for each row, so a name left from the row before cannot pass for an answer. For
    // 2205, which has no object file, the string must still read "unchanged".
    CplString file("unchanged");
    // Compares with exactly 1, not just nonzero.
    EXPECT_EQ(CplOVRLib::GetClassFile(c.id, file), c.file ? 1 : 0) << c.id;
    EXPECT_STREQ(file, c.file ? c.file : "unchanged") << c.id;
    char cf[64] = "x";
    char rf[64] = "x";
    EXPECT_EQ(CplOVRLib::GetClassIdCF(c.id, cf), c.cf ? 1 : 0) << c.id;
    EXPECT_EQ(CplOVRLib::GetClassIdRF(c.id, rf), c.rf ? 1 : 0) << c.id;
    // Without an expected name only the 0 result is checked; what the buffer then holds is left
    // open.
    if (c.cf) {
      EXPECT_STREQ(cf, c.cf) << c.id;
    }
    if (c.rf) {
      EXPECT_STREQ(rf, c.rf) << c.id;
    }
  }
  // 1705 does have a connection file in the table above, so the 0 here comes from the null buffer
  // alone.
  EXPECT_EQ(CplOVRLib::GetClassIdCF(1705, nullptr), 0);
  EXPECT_EQ(CplOVRLib::GetProcessRF(nullptr), 0);
}

TEST(ClassFiles, StreamsAndLines) {
  // One buffer serves the whole test, so the order of the calls matters: several checks rely on
  // the text left by the call before.
  char text[64] = "x";
  EXPECT_EQ(CplOVRLib::GetStreamsListObject(3205, text), 1);
  EXPECT_STREQ(text, "premap_list");
  // A result of 1 can go with an empty name. The buffer held "premap_list" until now, so the empty
  // text shows that it was written.
  EXPECT_EQ(CplOVRLib::GetStreamsListObject(1705, text), 1);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(CplOVRLib::GetStreamsListObject(1705, nullptr), 0);

  EXPECT_EQ(CplOVRLib::GetStreamTypeFromClass(3105, text), 1);
  EXPECT_STREQ(text, "OVR ADDED UTILITY");
  // A failed lookup also empties the buffer, which held the type of 3105 just before.
  EXPECT_EQ(CplOVRLib::GetStreamTypeFromClass(1705, text), 0);
  EXPECT_STREQ(text, "");

  EXPECT_EQ(CplOVRLib::GetStreamClassFromType("USER ADDED UTILITY"), 3105u);
  EXPECT_EQ(CplOVRLib::GetStreamClassFromType("USER ADDED PREMAP"), 3205u);
  EXPECT_EQ(CplOVRLib::GetStreamClassFromType("process"), 0u);  // exact match only
  EXPECT_EQ(CplOVRLib::GetStreamClassFromType(nullptr), 0u);

  EXPECT_EQ(CplOVRLib::GetStreamPrefix(3005, text), 1);
  EXPECT_STREQ(text, "__SIMDAT_STREAM__");
  EXPECT_EQ(CplOVRLib::GetStreamPrefix(3305, text), 0);

  EXPECT_EQ(CplOVRLib::GetLinePrefix(3905, text), 1);
  EXPECT_STREQ(text, "__ELECTRICAL_LINE__");
  EXPECT_EQ(CplOVRLib::GetLineSegmentPrefix(3605, text), 0);  // a line class, not a segment class
  EXPECT_EQ(CplOVRLib::GetLineSegmentPrefix(5405, text), 1);
  EXPECT_STREQ(text, "__STRUCTURAL_LINE_SEGMENT__");
  // 5105 has a base file as a line segment but none as a line, so the two lookups must not fall
  // back on each other.
  EXPECT_EQ(CplOVRLib::GetLineSegmentBaseF(5105, text), 1);
  EXPECT_STREQ(text, "inst");
  EXPECT_EQ(CplOVRLib::GetLineBaseF(5105, text), 0);
}

// Adds nothing to FacadeTest; it gives the tests on stored class numbers a suite name of their
// own.
class ClassIdTest : public FacadeTest {};

TEST_F(ClassIdTest, ReadsTheStoredClassAndLeavesFilesAsFound) {
  const std::string file = At("store/proj");
  // One object for each way the number can be stored: as a number, as text with blanks around it,
  // as a negative text and not at all. They must read as 1705, 155, 0 and 0.
  MakeObjectFile(file, {{"number", {Number("__CLASS_ID__", 1705)}},
                        {"text", {Text("__CLASS_ID__", " 155 ")}},
                        {"bad", {Text("__CLASS_ID__", "-3")}},
                        {"none", {}}});
  // Arrays rather than literals, as GetClassId takes a char* that is not const.
  char number[] = "number";
  char text[] = "text";
  char bad[] = "bad";
  char none[] = "none";
  EXPECT_EQ(CplOVRLib::GetClassId(file.c_str(), number), 1705u);
  EXPECT_FALSE(pl::core::IsFileOpen(file)) << "a file opened for the read is closed again";
  EXPECT_EQ(CplOVRLib::GetClassId(file.c_str(), text), 155u);
  EXPECT_EQ(CplOVRLib::GetClassId(file.c_str(), bad), 0u);
  EXPECT_EQ(CplOVRLib::GetClassId(file.c_str(), none), 0u);
  // A missing file and a null object name answer 0 like an unusable number, so a caller cannot
  // tell these cases apart by the result.
  EXPECT_EQ(CplOVRLib::GetClassId(At("store/missing").c_str(), number), 0u);
  EXPECT_EQ(CplOVRLib::GetClassId(file.c_str(), nullptr), 0u);

  // The second half repeats the read with the file opened beforehand. ASSERT stops the test if
  // that fails, since the check for a file still open would then mean nothing.
  ASSERT_TRUE(pl::core::OpenFileForReading(file).ok());
  EXPECT_EQ(CplOVRLib::GetClassId(file.c_str(), number), 1705u);
  EXPECT_TRUE(pl::core::IsFileOpen(file)) << "an open file stays open";
}

}  // namespace
}  // namespace pl::facade
