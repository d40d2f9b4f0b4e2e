#include "platform/util/text_object_file.h"

#include "platform/fs/files.h"

namespace pl::util {

namespace {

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
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

// The position of the first '=' not escaped, or npos.
std::size_t FindSeparator(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == '=') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<TextObject> ParseTextObjects(std::string_view text) {
  std::vector<TextObject> objects;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      objects.push_back(TextObject{Unescape(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    const std::size_t separator = FindSeparator(line);
    if (objects.empty() || separator == std::string_view::npos) continue;  // not a slot line
    objects.back().slots.push_back(
        TextSlot{Unescape(line.substr(0, separator)), Unescape(line.substr(separator + 1))});
  }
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

}  // namespace pl::util
