// The text form of an object file: named objects holding named text slots,
// in a plain text file that people and external programs can read and write:
//
//   [Projects]
//   Plant one=First study\nrevised
//
// A line "[name]" starts an object; "slot=value" lines follow. In names and
// values a backslash escapes itself, a line break ("\n", "\r"), and in names
// "=", "[" and "]". Blank lines are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace pl::util {

struct TextSlot {
  std::string name;
  std::string value;
};

struct TextObject {
  std::string name;
  std::vector<TextSlot> slots;
};

// The objects of a text object file; NotFound when the file is missing.
Result<std::vector<TextObject>> ReadTextObjectFile(std::string_view path);
// Parses the text of such a file.
std::vector<TextObject> ParseTextObjects(std::string_view text);
std::string FormatTextObjects(const std::vector<TextObject>& objects);

}  // namespace pl::util
