/*
 * Pins down the class lookups and directory lookups that CplOVRLib offers, by fixed class numbers
 * and expected texts. The first two tests need no set-up and check the return value together with
 * the output, including what a failed call leaves there. The last one registers reference
 * directories through its fixture first and then checks the paths built from them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/settings/registry.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"

namespace pl::facade {
namespace {

TEST(ConfigClasses, SetsAndTheirEntryClasses) {
  // A starting value that is not an expected answer, so the later zeros show that a failed lookup
  // clears the output.
  unsigned long out = 77;
  EXPECT_EQ(CplOVRLib::GetProjConfSetEntryClass(2319, out), 1);
  EXPECT_EQ(out, 2277u);
  EXPECT_EQ(CplOVRLib::GetProjConfSetEntryClass(2233, out), 0) << "an item-set class with no row";
  EXPECT_EQ(out, 0u);
  EXPECT_EQ(CplOVRLib::GetProjConfSetEntryClass(24033, out), 1);
  EXPECT_EQ(out, 24030u);
  EXPECT_EQ(CplOVRLib::GetProjConfSetClassFromEntryClass(2204, out), 1);
  EXPECT_EQ(out, 2388u);
  EXPECT_EQ(CplOVRLib::GetProjConfSetClassFromEntryClass(2233, out), 0);
  EXPECT_EQ(out, 0u);
  // The two area lookups run in opposite directions: set 2363 leads to entry 2361, while entry
  // 2360 leads to set 2362.
  EXPECT_EQ(CplOVRLib::GetAreaConfSetEntryClass(2363, out), 1);
  EXPECT_EQ(out, 2361u);
  EXPECT_EQ(CplOVRLib::GetAreaConfSetClassFromEntryClass(2360, out), 1);
  EXPECT_EQ(out, 2362u);
  EXPECT_EQ(CplOVRLib::GetAreaConfClassFromMultiClass(25012, out), 1);
  EXPECT_EQ(out, 2299u);
  EXPECT_EQ(CplOVRLib::GetAreaConfClassFromMultiClass(25001, out), 0);
  EXPECT_EQ(out, 0u);
  EXPECT_EQ(CplOVRLib::GetFlatFileSetClassFromFileClass(24026, out), 1);
  EXPECT_EQ(out, 24025u);

  CplString slot("x");
  EXPECT_EQ(CplOVRLib::GetProjConfItemSlot(2380, slot), 1);
  EXPECT_STREQ(slot, "__$$__CFG_ENTRIES_SLOTS_");
  // A class without an item slot must empty the string, not leave the previous slot name in it.
  EXPECT_EQ(CplOVRLib::GetProjConfItemSlot(2205, slot), 0);
  EXPECT_STREQ(slot, "");
  EXPECT_EQ(CplOVRLib::GetAreaConfItemSlot(2363, slot), 1);
  EXPECT_STREQ(slot, "__$$__MAT_ENTRIES_SLOTS_");
}

TEST(ConfigClasses, NamesFilesAndTitles) {
  char object[256];
  EXPECT_EQ(CplOVRLib::GetConfigObjectName(2110, object), 1);
  EXPECT_STREQ(object, "Global");
  // 2106 lies in the gap between the named classes 2105 and 2110, so a neighbour's name must not
  // be returned.
  EXPECT_EQ(CplOVRLib::GetConfigObjectName(2106, object), 0);
  EXPECT_EQ(CplOVRLib::GetStreamConfigObjectName(1905, object), 1);
  EXPECT_STREQ(object, "Parent Object");

  char file[256] = "untouched";
  char title[256];
  EXPECT_EQ(CplOVRLib::GetConfigAttribs(22023, file, title), 1);
  EXPECT_STREQ(file, "INSEQLEN.DAT");
  EXPECT_STREQ(title, "Cold Insulation File");
  // Restores the marker, since the call before it overwrote the buffer with a file name.
  std::strcpy(file, "untouched");
  EXPECT_EQ(CplOVRLib::GetConfigAttribs(2806, file, title), 1);
  EXPECT_STREQ(file, "untouched") << "class 2806 writes only the title";
  EXPECT_STREQ(title, "Input File");
  // The same class succeeds with a title buffer, so the null title alone makes this call fail.
  EXPECT_EQ(CplOVRLib::GetConfigAttribs(2806, file, nullptr), 0);

  char name[256];
  EXPECT_EQ(CplOVRLib::GetDefaultTextFileNameByClass(2222, name), 1);
  EXPECT_STREQ(name, "COA.DAT");
  // Failure empties this buffer, unlike the sheet name lookup below, which keeps the old text.
  EXPECT_EQ(CplOVRLib::GetDefaultTextFileNameByClass(22001, name), 0);
  EXPECT_STREQ(name, "");

  CplString sheet("unchanged");
  EXPECT_EQ(CplOVRLib::GetDefaultMultiCompNameByClass(25001, sheet), 1);
  EXPECT_STREQ(sheet, "Spreadsheet - Area Title");
  EXPECT_EQ(CplOVRLib::GetDefaultMultiCompNameByClass(25036, sheet), 1);
  EXPECT_STREQ(sheet, "Spreadsheet - Pumps Centrifugal Sanitary/Stock");
  // One class past a known range: the string must still hold the name found for 25036.
  EXPECT_EQ(CplOVRLib::GetDefaultMultiCompNameByClass(25043, sheet), 0);
  EXPECT_STREQ(sheet, "Spreadsheet - Pumps Centrifugal Sanitary/Stock");

  CStrList areas;
  EXPECT_EQ(CplOVRLib::GetAllMultipleComponentAreaClassIds(areas), 1);
  ASSERT_EQ(areas.GetLength(), 12u);
  std::uint64_t id = 0;
  EXPECT_STREQ(areas.GetTextAt(0, &id), "Spreadsheet - Area All");
  EXPECT_EQ(id, 25001u);
  // Positions count from 0, so the last of the 12 classes is at 11, and its data word is the class
  // number 25012.
  EXPECT_STREQ(areas.GetTextAt(11, &id), "Spreadsheet - Area Modules");
  EXPECT_EQ(id, 25012u);
}

class ConfigDirTest : public testing::FacadeTest {};

TEST_F(ConfigDirTest, ReferenceDirectoriesByUnitSystemAndSubfolder) {
  const std::string map = MakeInstallDir("MapRefDir", "ref/map").string();
  const std::string units = MakeInstallDir("UnitsRefDir", "ref/units").string();
  // The path isn't kept because the 2204 checks below look only at success or failure.
  MakeInstallDir("CustomExternalInControlDir", "ref/control");
  char dir[512];
  EXPECT_EQ(CplOVRLib::GetConfigLibDir(2605, 1, "", dir), 1);
  EXPECT_EQ(std::string(dir), map) << "no subfolder and no unit part";
  EXPECT_EQ(CplOVRLib::GetConfigLibDir(2605, 1, "sub", dir), 1);
  EXPECT_EQ(std::string(dir), map + "\\sub");
  EXPECT_EQ(CplOVRLib::GetConfigLibDir(2505, 1, "sub", dir), 1);
  // The subfolder comes before the unit part, and the second argument picks that part: 1 gives
  // "met" and 0 gives "ip".
  EXPECT_EQ(std::string(dir), units + "\\sub\\met");
  // A null subfolder is accepted and adds nothing to the path, leaving only the unit part.
  EXPECT_EQ(CplOVRLib::GetConfigLibDir(2505, 0, nullptr, dir), 1);
  EXPECT_EQ(std::string(dir), units + "\\ip");
  EXPECT_EQ(CplOVRLib::GetConfigLibDir(2505, 0, "..", dir), 0) << "a subfolder cannot climb out";
  EXPECT_EQ(CplOVRLib::GetConfigLibDir(2204, 0, nullptr, dir), 0) << "known to the base lookup only";
  // Succeeds for the class just refused, which shows that the refusal was not caused by a missing
  // directory.
  EXPECT_EQ(CplOVRLib::GetConfigBaseDir(2204, dir, sizeof dir), 1);
  EXPECT_EQ(CplOVRLib::GetConfigLibDir(1805, 0, nullptr, dir), 0) << "no directory set";
  EXPECT_EQ(CplOVRLib::GetConfigBaseDir(2206, dir, sizeof dir), 0);
}

}  // namespace
}  // namespace pl::facade
