/*
 * Reads and updates text slots of named objects in a plain text file. Both operations parse the
 * file into a list of objects; a read searches that list, while an update changes one slot in it
 * and writes everything back through an atomic write. Escape and Unescape must stay mirror images,
 * because Parse splits on bare line breaks and separators. Nothing is kept between calls.
 */
#include "project/facade/text_object_file.h"

#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"

namespace pl::facade {
namespace {

// The slots are a vector and not a map, so a rewrite keeps them in the order of the file.
struct TextObject {
  std::string name;
  std::vector<std::pair<std::string, std::string>> slots;
};

std::string Escape(std::string_view text, bool is_name) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '=': out += is_name ? "\\=" : "="; break;
      // Escaped in names only, since a name in brackets ends at the first bare ']'. A value runs
      // to the end of its line and needs no such mark.
      case ']': out += is_name ? "\\]" : "]"; break;
      default: out += c;
    }
  }
  return out;
}

// Unescapes up to the first unescaped `stop` (or the end); `end` gets where it stopped.
std::string Unescape(std::string_view text, char stop, std::size_t& end) {
  std::string out;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != stop; ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    // Steps over the escaped character, so an escaped stop does not end the loop: "P\=2=Other"
    // with stop '=' gives "P=2" and end 4.
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  end = i;
  return out;
}

std::vector<TextObject> Parse(std::string_view content) {
  std::vector<TextObject> objects;
  std::istringstream lines{std::string(content)};
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    std::size_t end = 0;
    if (line[0] == '[') {
      objects.push_back({Unescape(std::string_view(line).substr(1), ']', end), {}});
      continue;
    }
    // A slot line before the first object belongs to none and is dropped.
    if (objects.empty()) continue;
    std::string name = Unescape(line, '=', end);
    // Without a bare '=' the line is not a slot and is ignored.
    if (end >= line.size()) continue;
    std::size_t value_end = 0;
    // With a zero byte as the stop, an '=' inside the value does not end it.
    objects.back().slots.emplace_back(std::move(name), Unescape(std::string_view(line).substr(end + 1), '\0', value_end));
  }
  return objects;
}

std::string Format(const std::vector<TextObject>& objects) {
  std::string out;
  for (const TextObject& object : objects) {
    out += "[" + Escape(object.name, true) + "]\n";
    for (const auto& [name, value] : object.slots) out += Escape(name, true) + "=" + Escape(value, false) + "\n";
  }
  return out;
}

}  // namespace

Result<std::string> ReadTextObjectSlot(std::string_view path, std::string_view object, std::string_view slot) {
  auto content = pl::fs::ReadFile(path);
  if (!content.ok()) return content.status();
  for (const TextObject& text_object : Parse(*content)) {
    if (text_object.name != object) continue;
    for (const auto& [name, value] : text_object.slots) {
      if (name == slot) return value;
    }
  }
  return Status::NotFound("no slot '" + std::string(slot) + "' of '" + std::string(object) + "' in " +
                          std::string(path));
}

Status UpdateTextObjectSlot(std::string_view path, std::string_view object, std::string_view slot,
                            std::string_view value) {
  std::vector<TextObject> objects;
  // A missing file counts as empty and is created by the write below. A file that exists but
  // cannot be read returns its error instead, so it is not replaced by a nearly empty one.
  if (pl::fs::Exists(path)) {
    auto content = pl::fs::ReadFile(path);
    if (!content.ok()) return content.status();
    objects = Parse(*content);
  }
  TextObject* target = nullptr;
  for (TextObject& text_object : objects) {
    if (text_object.name == object) target = &text_object;
  }
  // Adding to the vector may move its elements, so the pointer is taken from the new element;
  // nothing is added to objects after this.
  if (target == nullptr) target = &objects.emplace_back(TextObject{std::string(object), {}});
  bool set = false;
  for (auto& [name, old_value] : target->slots) {
    if (name == slot) {
      old_value = value;
      set = true;
    }
  }
  if (!set) target->slots.emplace_back(std::string(slot), std::string(value));
  return pl::fs::AtomicWriteFile(path, Format(objects));
}

}  // namespace pl::facade
