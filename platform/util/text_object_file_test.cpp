/*
 * Parses one text built with each of the three line ends and compares the objects and slots, in
 * order, with a single expected list.
 */
#include "platform/util/text_object_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A text object file reads as the same objects whatever ends its lines.
TEST(TextObjectFileTest, ObjectsReadAlikeWhateverEndsTheLines) {
  const std::vector<pl::util::TextObject> expected = {{"Pump", {{"Rate", "12.5"}, {"Tag", "P-1"}}},
                                                      {"Area", {{"Name", "North"}}}};
  for (const char* end : {"\n", "\r\n", "\r"}) {
    // The doubled `end` makes an empty line between the objects, which must neither start an
    // object nor add a slot.
    const std::string text = std::string("[Pump]") + end + "Rate=12.5" + end + "Tag=P-1" + end + end + "[Area]" + end +
                             "Name=North" + end;
    const std::vector<pl::util::TextObject> objects = pl::util::ParseTextObjects(text);
    // A wrong count stops the test before the loop indexes past either list. For a one-character
    // `end`, end[1] is its terminator.
    ASSERT_EQ(objects.size(), expected.size()) << end[0] << end[1];
    for (std::size_t i = 0; i < objects.size(); ++i) {
      EXPECT_EQ(objects[i].name, expected[i].name);
      ASSERT_EQ(objects[i].slots.size(), expected[i].slots.size());
      for (std::size_t j = 0; j < objects[i].slots.size(); ++j) {
        EXPECT_EQ(objects[i].slots[j].name, expected[i].slots[j].name);
        EXPECT_EQ(objects[i].slots[j].value, expected[i].slots[j].value);
      }
    }
  }
}

}  // namespace
