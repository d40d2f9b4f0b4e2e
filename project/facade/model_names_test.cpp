/*
 * Checks the name members of CplOVRLib through the public facade, comparing both the return value
 * and the text left in the caller's buffer. The plain tests need no files, while the area test
 * writes a small object file in a temporary home and looks names up in it. Buffers are reused from
 * one check to the next, so some expectations depend on what the call before left behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "project/core/object_file_slots.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"

namespace pl::facade {
namespace {

using testing::Text;

TEST(ModelNames, KeysAndTheirFields) {
  char key[256];
  EXPECT_EQ(CplOVRLib::GetPELORINModel("DCP CENTRIF", key), 1);
  EXPECT_STREQ(key, "DCP CENTRIF   ");
  // Four characters of category and ten of type make the 14-character key, so "CENTRIFUGAL PUMP"
  // is cut to "CENTRIFUGA".
  EXPECT_EQ(CplOVRLib::GetPELORINModel("DCP CENTRIFUGAL PUMP", key), 1);
  EXPECT_STREQ(key, "DCP CENTRIFUGA");
  EXPECT_EQ(CplOVRLib::GetPELORINModel("", key), 0);

  char category[256] = "x";
  char type[256] = "x";
  char name[512] = "x";
  EXPECT_EQ(CplOVRLib::ExtractCodesAndName("DCP CENTRIF   P-101", category, type, name), 1);
  EXPECT_STREQ(category, "DCP ");
  EXPECT_STREQ(type, "CENTRIF   ");
  EXPECT_STREQ(name, "P-101");
  // Exactly 14 characters is a full key with an empty name, which still succeeds; one character
  // fewer fails in the check below.
  EXPECT_EQ(CplOVRLib::ExtractCodesAndName("DCP CENTRIF   ", category, type, name), 1);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(CplOVRLib::ExtractEquipModelAndName("DCP CENTRIF  ", key, name), 0) << "13 characters";
  // A short key is no error here: what there is goes to the category and the type becomes empty.
  EXPECT_EQ(CplOVRLib::ExtractModelCodes("DC", category, type), 1);
  EXPECT_STREQ(category, "DC");
  EXPECT_STREQ(type, "");

  // A name too long for the caller's 512 bytes is refused, not cut.
  const std::string long_text = "DCP CENTRIF   " + std::string(600, 'n');
  // The 14-character key is followed by 600 characters, more than the 512 bytes of name can hold.
  EXPECT_EQ(CplOVRLib::ExtractEquipModelAndName(long_text.c_str(), key, name), 0);
}

TEST(ModelNames, StreamsAndDrawingReferences) {
  char out[512];
  EXPECT_EQ(CplOVRLib::GetStreamInternalName("S1", 3205, out), 1);
  EXPECT_STREQ(out, "__PREMAP_STREAM__S1");
  // A name that already has the prefix is refused, and the prefix is matched without regard to
  // case.
  EXPECT_EQ(CplOVRLib::GetStreamInternalName("__premap_stream__S1", 3205, out), 0);
  EXPECT_EQ(CplOVRLib::GetStreamInternalName("S1", 3105, out), 0);
  EXPECT_EQ(CplOVRLib::GetStreamDisplayName("__SIMDAT_STREAM__S1", 3005, out), 1);
  EXPECT_STREQ(out, "S1");
  EXPECT_EQ(CplOVRLib::GetStreamDisplayName("__SIMDAT_STREAM__S1", 3105, out), 1);
  EXPECT_STREQ(out, "__SIMDAT_STREAM__S1") << "other classes copy the name";

  EXPECT_EQ(CplOVRLib::GetDwgSlot(PL_DWG_PID, "Ref", out), 1);
  EXPECT_STREQ(out, "__pl_PID_Ref");
  EXPECT_EQ(CplOVRLib::GetDwgSlot(PL_DWG_PLOT_PLAN, nullptr, out), 1);
  EXPECT_STREQ(out, "__pl_Plot_Plan_");
  // A drawing type outside the enumeration adds no prefix, so the suffix alone becomes the slot
  // and the call still returns 1.
  EXPECT_EQ(CplOVRLib::GetDwgSlot(static_cast<PL_DWG_TYPE>(9), "Ref", out), 1);
  EXPECT_STREQ(out, "Ref");

  EXPECT_EQ(CplOVRLib::GetDwgRefClassName(PL_REF_COMPONENT_GROUP, out), 1);
  EXPECT_STREQ(out, "PELORIN Component Group");
  PL_REF_CLASS_TYPE type = PL_REF_LINE;
  EXPECT_EQ(CplOVRLib::GetDwgRefClassType("pelorin primitive shape", type), 1);
  EXPECT_EQ(type, PL_REF_PRIMITIVE_SHAPE);
  EXPECT_EQ(CplOVRLib::GetDwgRefClassType("PELORIN Thing", type), 0);
  // The unknown name above must leave the type from the earlier successful call.
  EXPECT_EQ(type, PL_REF_PRIMITIVE_SHAPE);
}

class AreaNameTest : public testing::FacadeTest {};

TEST_F(AreaNameTest, DisplayAndInternalNames) {
  char out[512];
  // The bare prefix has no area name behind it, so the text is copied as it is and the call gives
  // 0.
  EXPECT_EQ(CplOVRLib::GetAreaDisplayName("__AREA__", out), 0);
  EXPECT_STREQ(out, "__AREA__");
  EXPECT_EQ(CplOVRLib::GetAreaDisplayName("__area__North ", out), 1);
  EXPECT_STREQ(out, "North");

  const std::string proj = At("P1/BaseCase/proj");
  // The slot name is the internal name and its text the display name, so finding "West" means
  // searching the slots by their text.
  MakeObjectFile(proj, {{"Area display names", {Text("ARINT_7", "West")}}});
  EXPECT_EQ(CplOVRLib::GetAreaInternalName("West", out, proj.c_str()), 1);
  EXPECT_STREQ(out, "ARINT_7");
  // "East" is not in the file, so its internal name is built from the prefix, the name and one
  // trailing blank.
  EXPECT_EQ(CplOVRLib::GetAreaInternalName("East", out, proj.c_str()), 1);
  EXPECT_STREQ(out, "__AREA__East ");
  std::strcpy(out, "unchanged");
  EXPECT_EQ(CplOVRLib::GetAreaInternalName("__AREA__East ", out, proj.c_str()), 0);
  EXPECT_STREQ(out, "unchanged");
  // MakeObjectFile closes the file after writing, so an open file here would have been left by the
  // lookups.
  EXPECT_FALSE(pl::core::IsFileOpen(proj));
}

}  // namespace
}  // namespace pl::facade
