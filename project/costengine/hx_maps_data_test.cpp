// The shipped exchanger-design maps held to what the import relies on: every
// row of the design program's application has its four parts, every numeric
// row's unit category is in the unit mapping, every geometry row has lists of
// equal length, and every designator and design material reaches a material
// of the cost program (or is marked "?").
#include <gtest/gtest.h>

#include <string>

#include "project/core/hx_maps.h"
#include "project/testing/home_test.h"

namespace {

class HxMapsDataTest : public pl::project::testing::InstalledHomeTest {};

TEST_F(HxMapsDataTest, ShippedMapsServeTheImport) {
  pl::xml::Document map;
  ASSERT_EQ(hx_load_sizing_map(map), 1);
  CStrList slots, fields, categories, types;
  ASSERT_EQ(hx_read_field_map(map, slots, fields, categories, types, "hxds"), 1);
  ASSERT_GT(slots.GetLength(), 0u);
  ASSERT_EQ(fields.GetLength(), slots.GetLength());
  ASSERT_EQ(categories.GetLength(), slots.GetLength());
  ASSERT_EQ(types.GetLength(), slots.GetLength());

  bool has_tube_length = false;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const std::string field = fields.GetTextAt(i);
    const std::string category = categories.GetTextAt(i);
    EXPECT_NE(std::string(slots.GetTextAt(i)), "") << field;
    has_tube_length = has_tube_length || field == "tube length";
    if (category == "Miscellaneous") {
      CplString code;
      ASSERT_EQ(hx_map_geometry_value(map, field.c_str(), "1", code), 1);
      EXPECT_NE(code.str(), "") << field << ": the geometry map lists no code 1";
    } else if (category != "None") {
      char si[kHxTextBufferSize] = {};
      EXPECT_EQ(hx_get_field_si_unit(map, category.c_str(), si), 1) << field << ": no unit category " << category;
    }
  }
  EXPECT_TRUE(has_tube_length);

  char unit[kHxTextBufferSize] = {};
  char conversion[kHxTextBufferSize] = {};
  ASSERT_EQ(hx_find_unit_conversion(map, "Length", "mm", unit, conversion), 1);
  EXPECT_STREQ(unit, "M");
  EXPECT_STREQ(conversion, "1000");

  const struct {
    const char* map;
    const char* designator;
    int result;
    const char* material;
  } materials[] = {
      {"platemap", "1", 1, "CS"},    {"tubemap", "1", 1, "A214"},     {"platemap", "2", 1, "SS304"},
      {"tubemap", "2", 1, "304W"},   {"platemap", "3", 0, "?"},       {"tubemap", "3", 1, "ADM"},
      {"platemap", "Carbon Steel", 1, "CS"},
  };
  for (const auto& m : materials) {
    CplString out;
    EXPECT_EQ(hx_map_material(m.map, m.designator, out), m.result) << m.map << " " << m.designator;
    EXPECT_EQ(out.str(), m.material) << m.map << " " << m.designator;
  }
}

}  // namespace
