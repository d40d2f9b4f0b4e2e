// The shipped sizing map held to what the rating reader relies on: every
// field of both rating programs' field maps has a row of its application, a
// numeric row's unit category gives an SI unit, and every geometry row lists
// codes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/xml/xml_document.h"
#include "project/core/hx_maps.h"
#include "project/testing/home_test.h"
#include "simimport/flowsheet/CplSimBlock.h"

namespace {

// Makes the two field maps of CplSimBlock reachable for the test through its using declarations.
class FieldMaps : public CplSimBlock {
 public:
  // The maps are static members filled by these calls, so one object has to be made before the
  // maps are read through the class name.
  FieldMaps() : CplSimBlock(0, "proc", "maps", 0) {
    CreateVdbNorvFieldMap();
    CreateVdbWymoFieldMap();
  }
  using CplSimBlock::mVdbNorvFields;
  using CplSimBlock::mVdbWymoFields;
};

class RatingMapsDataTest : public pl::project::testing::InstalledHomeTest {};

TEST_F(RatingMapsDataTest, ShippedSizingMapServesBothRatingPrograms) {
  pl::xml::Document map;
  ASSERT_EQ(hx_load_sizing_map(map), 1);
  // Not used by name afterwards; its construction fills the maps that the table below refers to.
  const FieldMaps field_maps;
  const struct {
    const char* application;
    const std::map<std::string, std::string>& fields;
  } programs[] = {{"DEDOVURO", FieldMaps::mVdbNorvFields}, {"ZUVOZUZU", FieldMaps::mVdbWymoFields}};
  for (const auto& program : programs) {
    SCOPED_TRACE(program.application);
    CStrList slots, fields, categories, types;
    ASSERT_EQ(hx_read_field_map(map, slots, fields, categories, types, program.application), 1);
    // The four lists run in parallel, so an index found by field name also gives the slot,
    // category and type. A field listed twice keeps its last row.
    std::map<std::string, unsigned long> row_of;
    for (unsigned long i = 0; i < fields.GetLength(); ++i) row_of[fields.GetTextAt(i)] = i;
    // Can reveal rows for fields that no variable uses, which the lookups below would not notice.
    EXPECT_EQ(row_of.size(), program.fields.size());
    for (const auto& [variable, field] : program.fields) {
      const auto row = row_of.find(field);
      ASSERT_NE(row, row_of.end()) << variable << ": no row for " << field;
      const std::string category = categories.GetTextAt(row->second);
      const std::string type = types.GetTextAt(row->second);
      EXPECT_NE(std::string(slots.GetTextAt(row->second)), "") << field;
      // Numeric rows of category None have no unit to look up.
      if (type == "Numeric" && category != "None") {
        char si[kHxTextBufferSize] = {};
        EXPECT_EQ(hx_get_field_si_unit(map, category.c_str(), si), 1) << field << ": no SI unit for " << category;
      }
      // The lookup can return 1 and still leave the text empty, so the text is what is checked.
      // One listed code, either 1 or 30, is enough.
      if (type == "Miscellaneous") {
        CplString code;
        ASSERT_EQ(hx_map_geometry_value(map, field.c_str(), "1", code), 1);
        CplString second;
        ASSERT_EQ(hx_map_geometry_value(map, field.c_str(), "30", second), 1);
        EXPECT_NE(code.str() + second.str(), "") << field << ": the geometry map lists neither code 1 nor 30";
      }
    }
  }
}

}  // namespace
