/*
 * Checks the map lookups one by one on the small test maps, without a case or a result file.
 * Output arguments mostly start out as "old", which tells a lookup that clears its output from one
 * that leaves it alone. The import ignores several of the return values and goes by the outputs,
 * so both are checked.
 */
#include "project/core/hx_maps.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fs/test_files.h"
#include "project/costengine/hx_test_maps.h"
#include "project/testing/home_test.h"

namespace {

using pl::costengine::testing::kMaterialMap;
using pl::costengine::testing::kSizingMap;

class HxMapsTest : public pl::project::testing::HomeTest {
 protected:
  // Makes the directory but no maps, so that the last test can start without them; the others
  // write them through WriteMaps or LoadedSizingMap.
  void SetUp() override {
    HomeTest::SetUp();
    program_ = MakeInstallDir("WorkingDir", "working");
  }

  void WriteMaps() {
    pl::fs::testing::PutFile(program_ / "SizingHxMap.xml", kSizingMap);
    pl::fs::testing::PutFile(program_ / "QXRMatMap.xml", kMaterialMap);
  }

  pl::xml::Document LoadedSizingMap() {
    WriteMaps();
    pl::xml::Document map;
    // EXPECT rather than ASSERT, because a fatal assertion can be used only in a function
    // returning void.
    EXPECT_EQ(hx_load_sizing_map(map), 1);
    return map;
  }

  std::filesystem::path program_;
};

TEST_F(HxMapsTest, FieldMapOfTheProgramsApplicationOnly) {
  const pl::xml::Document map = LoadedSizingMap();
  // In the order of the map, which the import relies on: its answer comes from the last row, here
  // Tube Material.
  const std::vector<std::string> xdes_slots = {"Tube Length", "Shell Diameter", "Baffle Cut",
                                               "Fouling",     "Remarks",        "Not Reported",
                                               "Front Head",  "Shell Material", "Tube Material"};
  // The empty type of Front Head keeps its place. The import reads the four lists by one index, so
  // a dropped entry would shift the types of all later rows.
  const std::vector<std::string> xdes_types = {"Numeric", "Numeric", "Numeric", "Numeric", "Numeric",
                                               "Text",    "",        "Text",    "Text"};
  // A program matches without regard to case and with a suffix, as "XDES-9" does, but a shortened
  // "XDE" does not. The answer is 1 even when nothing matches, so only the list length tells.
  const struct {
    const char* program;
    std::vector<std::string> slots;
    std::vector<std::string> types;
  } cases[] = {
      {"xdes", xdes_slots, xdes_types},
      {"XDES-9", xdes_slots, xdes_types},
      {"XDE", {}, {}},
      {"NONE", {}, {}},
  };
  for (const auto& c : cases) {
    CStrList slots, fields, units, types;
    EXPECT_EQ(hx_read_field_map(map, slots, fields, units, types, c.program), 1) << c.program;
    EXPECT_EQ(slots.Texts(), c.slots) << c.program;
    EXPECT_EQ(types.Texts(), c.types) << c.program;
    EXPECT_EQ(fields.GetLength(), slots.GetLength()) << c.program;
    EXPECT_EQ(units.GetLength(), slots.GetLength()) << c.program;
  }
}

TEST_F(HxMapsTest, UnitConversionAndSiUnit) {
  const pl::xml::Document map = LoadedSizingMap();
  // The conversion is a divisor: 24 in divided by 12 is 2 FT. Unit names are matched with regard
  // to case, unlike program names. When only the design unit is unknown, the category's unit is
  // still given and the conversion is emptied; an unknown category empties both.
  const struct {
    const char* category;
    const char* design_unit;
    int result;
    const char* unit;
    const char* conversion;
  } cases[] = {
      {"Length", "mm", 1, "M", "1000"},  {"Length", "in", 1, "FT", "12"}, {"Length", "ft", 0, "M", ""},
      {"Length", "MM", 0, "M", ""},      {"Width", "mm", 0, "", ""},      {"Area", "m2", 0, "", ""},
  };
  for (const auto& c : cases) {
    char unit[kHxTextBufferSize] = "old";
    char conversion[kHxTextBufferSize] = "old";
    EXPECT_EQ(hx_find_unit_conversion(map, c.category, c.design_unit, unit, conversion), c.result) << c.design_unit;
    EXPECT_STREQ(unit, c.unit) << c.category << " " << c.design_unit;
    EXPECT_STREQ(conversion, c.conversion) << c.category << " " << c.design_unit;
  }
  char si[kHxTextBufferSize] = "";
  EXPECT_EQ(hx_get_field_si_unit(map, "Length", si), 1);
  EXPECT_STREQ(si, "m");
  EXPECT_EQ(hx_get_field_si_unit(map, "Area", si), 1) << "the field without one is passed over";
  EXPECT_STREQ(si, "m2");
  EXPECT_EQ(hx_get_field_si_unit(map, "Width", si), 0);
}

TEST_F(HxMapsTest, GeometryCodes) {
  const pl::xml::Document map = LoadedSizingMap();
  // The answer is 1 whether or not a code is found, and an empty output is the only sign of a
  // miss. A field name that could not be an XML element name counts as a miss too.
  const struct {
    const char* field;
    const char* value;
    const char* code;
  } cases[] = {
      {"FrontHead", "1", "A"}, {"FrontHead", "2", "D"}, {"FrontHead", "4", ""},
      {"Baffle", "1", ""},     {"Missing", "1", ""},    {"not a <name>", "1", ""},
  };
  for (const auto& c : cases) {
    CplString out("old");
    EXPECT_EQ(hx_map_geometry_value(map, c.field, c.value, out), 1) << c.field;
    EXPECT_STREQ(out.Text(), c.code) << c.field << " " << c.value;
  }
}

TEST_F(HxMapsTest, Materials) {
  WriteMaps();
  // An answer of 0 has two forms: "?" for a designator that is listed without a usable material,
  // and an untouched output for one that is not listed. The import passes in an empty text, so
  // there the second form yields an empty material. The twenty-digit designator is too large for a
  // 64-bit integer and must count as unlisted.
  const struct {
    const char* map;
    const char* designator;
    int result;
    const char* material;
  } cases[] = {
      {"platemap", "5", 0, "?"},          // marked with "?"
      {"tubemap", "5", 1, "CU"},          // the tube name of the same designator
      {"platemap", "7", 1, "CS"},         // names without regard to case, comments skipped
      {"tubemap", "7", 1, "ADM"},
      {"platemap", "1200", 1, "SS316"},   // own designators go to the maps directly
      {"tubemap", "1200", 1, "TI"},
      {"platemap", "8", 0, "?"},          // an empty cost material
      {"tubemap", "8", 0, "old"},         // no tube name: the designator itself, not listed
      {"platemap", "Carbon Steel", 1, "CS"},
      {"platemap", "99999999999999999999", 0, "old"},
  };
  for (const auto& c : cases) {
    CplString out("old");
    EXPECT_EQ(hx_map_material(c.map, c.designator, out), c.result) << c.map << " " << c.designator;
    EXPECT_STREQ(out.Text(), c.material) << c.map << " " << c.designator;
  }
}

TEST_F(HxMapsTest, MissingOrBrokenMapFiles) {
  pl::xml::Document map;
  EXPECT_EQ(hx_load_sizing_map(map), 0);
  CplString out("old");
  EXPECT_EQ(hx_map_material("platemap", "7", out), 0);
  EXPECT_STREQ(out.Text(), "old");

  pl::fs::testing::PutFile(program_ / "SizingHxMap.xml", "<dataroot><application");
  EXPECT_EQ(hx_load_sizing_map(map), 0);
  CStrList slots, fields, units, types;
  // After a failed load the document can still be queried: the answer is 1, with no rows.
  EXPECT_EQ(hx_read_field_map(map, slots, fields, units, types, "XDES"), 1);
  EXPECT_EQ(slots.GetLength(), 0u);

  // A directory in the map's place exists but cannot be read, and the DOM's error code comes back
  // as the answer; a missing file gave 0 above.
  std::filesystem::create_directory(program_ / "QXRMatMap.xml");
  EXPECT_EQ(hx_map_material("platemap", "7", out), static_cast<int>(pl::xml::DomError::kUnreadable));
  EXPECT_STREQ(out.Text(), "old");
}

}  // namespace
