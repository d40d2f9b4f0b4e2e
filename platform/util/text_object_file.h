// The text form of an object file: named objects holding named text slots,
// in a plain text file that people and external programs can read and write:
//
//   [Projects]
//   Plant one=First study\nrevised
//
// A line "[name]" starts an object; "slot=value" lines follow. In names and
// values a backslash escapes itself, a line break ("\n", "\r"), and in names
// "=", "[" and "]". Blank lines are skipped. Files written before "[" was
// escaped in names still read: a line that starts with "[" but holds an
// unescaped "=" is a slot, as no object line can hold one.
//
// This is the one codec of such files (the archive's project index
// "PROJECTS.OBI" among them); every reader and writer goes through it.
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

// The value of one slot (names compared exactly); NotFound when the file,
// the object or the slot is missing.
Result<std::string> ReadTextObjectSlot(std::string_view path, std::string_view object, std::string_view slot);

// Sets one slot, adding the file, the object or the slot when missing. The
// read, change and atomic replacement run under an exclusive lock on the
// lock file beside it (the file's name followed by ".lock"), so writers in
// several processes at once lose no update; readers need no lock, as they
// always see a whole file.
Status UpdateTextObjectSlot(std::string_view path, std::string_view object, std::string_view slot,
                            std::string_view value);

}  // namespace pl::util
