/*
 * Turns the readable text of an object file into objects with their slots and facets, in the order
 * given. ParseObjectSource takes one line at a time, SplitFields cuts it into decoded fields, and
 * ValueOf makes a typed value of the fields after the kind. Lines belong together by position
 * alone: a slot goes to the last object read, a facet to the last slot of that object. The first
 * bad line ends the parse with a failure, and no partial list is returned.
 */
#include "tools/installation/object_source.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/objstore/text_form.h"

namespace pl::installation_tool {
namespace {

using objstore::Facet;
using objstore::SlotValue;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Cuts a line at unescaped bars and decodes each field; nothing for a bad escape.
std::optional<std::vector<std::string>> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  // Blanks are dropped at the edges of a field, but not blanks written as "\s".
  std::size_t kept = 0;
  // `kept` is the field's length up to its last escape, and trimming never cuts below it: "a\s"
  // with blanks after it gives "a " because `kept` is 2. When no other character is found, npos +
  // 1 wraps to 0, so `kept` alone decides the length.
  auto finish = [&] {
    field.resize(std::max(kept, static_cast<std::size_t>(field.find_last_not_of(" \t\r") + 1)));
    fields.push_back(std::move(field));
    // A moved-from string has no certain content, so it is cleared before the next field.
    field.clear();
    kept = 0;
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '|') {
      finish();
    } else if (c == '\\') {
      if (++i == line.size()) return std::nullopt;
      switch (line[i]) {
        case '|': field += '|'; break;
        case 'n': field += '\n'; break;
        case 's': field += ' '; break;
        case '\\': field += '\\'; break;
        default: return std::nullopt;
      }
      kept = field.size();
    } else if (!(IsBlank(c) && field.empty())) {
      field += c;
    }
  }
  // No bar follows the last field, so it is finished here. Even an empty line gives one field,
  // which lets the caller read field 0 unchecked.
  finish();
  return fields;
}

// Gives nothing for an unknown kind, a wrong count of fields or a number that does not parse. A
// text without a field is empty, and a list takes as many fields as there are. Only "number" may
// have a second field, its units.
std::optional<SlotValue> ValueOf(std::string_view kind, const std::vector<std::string>& rest) {
  if (kind == "text" && rest.size() <= 1) return SlotValue::Text(rest.empty() ? std::string() : rest[0]);
  if (kind == "list") return SlotValue::List(rest);
  double number = 0;
  if ((kind == "number" || kind == "real" || kind == "integer" || kind == "flag") && !rest.empty() &&
      rest.size() <= 2 && objstore::ParseNumber(rest[0], number)) {
    if (kind != "number" && rest.size() == 2) return std::nullopt;
    // A fraction is lost in the cast, so 3 compares equal and passes while 3.5 becomes 3 and is
    // refused.
    if ((kind == "integer" || kind == "flag") && number != static_cast<long>(number)) return std::nullopt;
    return SlotValue::Number(number, rest.size() == 2 ? rest[1] : std::string());
  }
  return std::nullopt;
}

// Facet types of the base classes.
std::optional<int> FacetType(std::string_view kind) {
  if (kind == "text") return 1;
  if (kind == "real") return 2;
  if (kind == "list") return 3;
  if (kind == "flag") return 4;
  if (kind == "integer") return 6;
  return std::nullopt;
}

}  // namespace

Result<std::vector<SourceObject>> ParseObjectSource(std::string_view text, std::string_view file_name) {
  std::vector<SourceObject> objects;
  int line_number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so that a failure names the line's true
    // place in the file.
    ++line_number;
    auto fail = [&](std::string_view why) {
      return Status::InvalidArgument(std::string(file_name) + ":" + std::to_string(line_number) + ": " +
                                     std::string(why));
    };

    const std::size_t first = line.find_first_not_of(" \t\r");
    // Skipped before the split, so a comment may hold backslashes that would be bad escapes in a
    // field.
    if (first == std::string_view::npos || line[first] == '#') continue;
    auto fields = SplitFields(line);
    if (!fields) return fail("a backslash must be followed by |, n, s or \\");
    const std::string keyword = (*fields)[0];
    if (fields->size() < 2 || (*fields)[1].empty()) return fail("expected a name after \"" + keyword + "\"");
    std::string name = (*fields)[1];
    const std::vector<std::string> rest(fields->begin() + 2, fields->end());

    if (keyword == "object") {
      for (const SourceObject& earlier : objects) {
        if (earlier.name == name) return fail("object \"" + name + "\" given twice");
      }
      SourceObject object{std::move(name), {}, {}};
      // A line feed ends each parent, the last one too: A and B become "A\nB\n".
      for (const std::string& parent : rest) object.parents += parent + "\n";
      objects.push_back(std::move(object));
      continue;
    }
    if (objects.empty()) return fail("\"" + keyword + "\" before the first object");
    SourceObject& object = objects.back();
    if (rest.empty()) return fail("expected a kind: text, number, list (slots) or text, real, list, flag, integer (facets)");
    const std::vector<std::string> values(rest.begin() + 1, rest.end());

    if (keyword == "slot") {
      // Tested apart because ValueOf also takes "real", "integer" and "flag", which are kinds of
      // facets only.
      if (rest[0] != "text" && rest[0] != "number" && rest[0] != "list") return fail("a slot is text, number or list");
      auto value = ValueOf(rest[0], values);
      if (!value) return fail("bad " + rest[0] + " value");
      for (const SourceSlot& slot : object.slots) {
        if (slot.name == name) return fail("slot \"" + name + "\" given twice");
      }
      object.slots.push_back(SourceSlot{std::move(name), std::move(*value), {}});
    } else if (keyword == "facet") {
      if (object.slots.empty()) return fail("a facet before the first slot of its object");
      const std::optional<int> type = FacetType(rest[0]);
      // FacetType does not know "number", so that kind is refused here although ValueOf would take
      // it; a facet therefore never carries units.
      auto value = type ? ValueOf(rest[0], values) : std::nullopt;
      if (!value) return fail("bad facet: expected text, real, list, flag or integer and its value");
      object.slots.back().facets.push_back(Facet{std::move(name), *type, std::move(*value)});
    } else {
      return fail("unknown keyword \"" + keyword + "\" (object, slot or facet)");
    }
  }
  return objects;
}

}  // namespace pl::installation_tool
