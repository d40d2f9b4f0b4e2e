/*
 * Converts between objects with slots and their escaped text, and reads or changes one slot of a
 * file on top of that. Parsing cuts the text into lines, looks for brackets and separators that
 * are not escaped, and unescapes the pieces last; formatting escapes each piece before it adds the
 * brackets and "=". An update rewrites the file from the parsed objects, so what parsing skips,
 * such as blank lines, is not written back.
 */
#include "platform/util/text_object_file.h"

#include <algorithm>
#include <utility>

#include "platform/fs/atomic_file.h"
#include "platform/fs/file_lock.h"
#include "platform/fs/files.h"
#include "platform/fs/resolve.h"
#include "platform/util/text_lines.h"

namespace pl::util {

namespace {

constexpr std::string_view kLockSuffix = ".lock";

// With `is_name` the characters that give a line its shape are escaped too: the name "a=b" becomes
// "a\=b". A value can hold them bare, as it runs to the end of its line.
std::string Escape(std::string_view text, bool is_name) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '=':
      case '[':
      case ']':
        if (is_name) out += '\\';
        out += c;
        break;
      default: out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text has nothing to escape and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    // Apart from "n" and "r", the character after a backslash stands for itself, which undoes the
    // escapes of the backslash, "=" and the brackets.
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

// The position of the first `wanted` not escaped, or npos.
std::size_t FindUnescaped(std::string_view line, char wanted) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      // Steps over the escaped character: in "a\=b=c" the "=" at position 4 is found, not the one
      // at 2.
      ++i;
    } else if (line[i] == wanted) {
      return i;
    }
  }
  return std::string_view::npos;
}

// "[name]" with its closing bracket unescaped and no unescaped "=" inside.
bool IsObjectLine(std::string_view line) {
  if (line.size() < 2 || line.front() != '[') return false;
  const std::string_view inner = line.substr(1);
  // The first unescaped "]" must be the last character, so "[a]" passes and "[a]b" does not.
  return FindUnescaped(inner, ']') == inner.size() - 1 && FindUnescaped(inner, '=') == std::string_view::npos;
}

}  // namespace

std::vector<TextObject> ParseTextObjects(std::string_view text) {
  std::vector<TextObject> objects;
  ForEachTextLine(text, [&objects](std::string_view line) {
    if (line.empty()) return;
    if (IsObjectLine(line)) {
      objects.push_back(TextObject{Unescape(line.substr(1, line.size() - 2)), {}});
      return;
    }
    // Only the first unescaped "=" separates, so "F=a=b" is the slot "F" with the value "a=b".
    const std::size_t separator = FindUnescaped(line, '=');
    if (objects.empty() || separator == std::string_view::npos) return;  // not a slot line
    objects.back().slots.push_back(
        TextSlot{Unescape(line.substr(0, separator)), Unescape(line.substr(separator + 1))});
  });
  return objects;
}

std::string FormatTextObjects(const std::vector<TextObject>& objects) {
  std::string text;
  for (const TextObject& object : objects) {
    text += "[" + Escape(object.name, true) + "]\n";
    for (const TextSlot& slot : object.slots) text += Escape(slot.name, true) + "=" + Escape(slot.value, false) + "\n";
  }
  return text;
}

Result<std::vector<TextObject>> ReadTextObjectFile(std::string_view path) {
  auto text = fs::ReadFile(path);
  if (!text.ok()) return text.status();
  return ParseTextObjects(*text);
}

Result<std::string> ReadTextObjectSlot(std::string_view path, std::string_view object, std::string_view slot) {
  auto objects = ReadTextObjectFile(path);
  if (!objects.ok()) return objects.status();
  for (const TextObject& found : *objects) {
    // Parsing does not merge objects of the same name, so the search goes on to a later one when
    // the first lacks the slot.
    if (found.name != object) continue;
    for (const TextSlot& entry : found.slots) {
      if (entry.name == slot) return entry.value;
    }
  }
  return Status::NotFound("no slot '" + std::string(slot) + "' of '" + std::string(object) + "' in '" +
                          std::string(path) + "'");
}

Status UpdateTextObjectSlot(std::string_view path, std::string_view object, std::string_view slot,
                            std::string_view value) {
  const auto target = fs::ResolveForWrite(path);
  if (!target.ok()) return target.status();
  const auto lock_path = fs::ResolveForWrite(target->string() + std::string(kLockSuffix));
  if (!lock_path.ok()) return lock_path.status();
  // Others sharing the archive location take the same lock.
  auto lock = fs::ExclusiveFileLock::Take(lock_path->string(), 0666);
  if (!lock.ok()) return lock.status();

  std::vector<TextObject> objects;
  // The file must be read after the lock is taken. Objects read earlier could miss another
  // writer's change, and writing them back would undo it.
  if (auto read = ReadTextObjectFile(target->string()); read.ok()) {
    objects = std::move(*read);
  } else if (read.status().code() != StatusCode::kNotFound) {
    return read.status();
  }
  auto found = std::find_if(objects.begin(), objects.end(), [&](const TextObject& o) { return o.name == object; });
  // Insertion may move the vector's storage, so `found` is taken from its result.
  if (found == objects.end()) found = objects.insert(objects.end(), TextObject{std::string(object), {}});
  auto entry = std::find_if(found->slots.begin(), found->slots.end(), [&](const TextSlot& s) { return s.name == slot; });
  if (entry == found->slots.end()) {
    found->slots.push_back(TextSlot{std::string(slot), std::string(value)});
  } else {
    entry->value = value;
  }
  return fs::AtomicWriteFile(target->string(), FormatTextObjects(objects));
}

}  // namespace pl::util
