/*
 * Turns settings text into a map of keys and back, and looks up, sets and deletes values in that
 * map. Parse walks the text line by line, checks each value and hands it to Set; Format writes the
 * map out through Quote, whose escapes Unquote reads back. Map lookups use the path built by
 * FullPath and folded by fs::FoldCase, so two spellings of a key meet in one entry. Set does not
 * check its input: Parse runs the checks first, and other callers must do the same.
 */
#include "platform/settings/settings_tree.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/fs/path_text.h"

namespace pl::settings {
namespace {

// ParseHeader accepts just these roots; one left out here could be written by Format but not read
// back.
constexpr Root kRoots[] = {Root::kCurrentUser, Root::kLocalMachine, Root::kIniFiles};

// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be negative
// and count as control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

bool HasControl(std::string_view text) {
  for (char c : text) {
    if (IsControl(c)) return true;
  }
  return false;
}

bool HasControlOtherThanTab(std::string_view text) {
  for (char c : text) {
    if (IsControl(c) && c != '\t') return true;
  }
  return false;
}

// "ROOT\\comp\\comp" with empty components dropped.
std::string FullPath(Root root, std::string_view key) {
  std::string path(RootName(root));
  std::size_t start = 0;
  // The bound includes key.size() because a trailing '\\' leaves start there; that last pass finds
  // an empty component and adds nothing. For "a\\\\b\\" the components found are "a", "", "b" and
  // "", giving ROOT\\a\\b. An empty key gives the root's name alone.
  while (start <= key.size()) {
    std::size_t end = key.find('\\', start);
    if (end == std::string_view::npos) end = key.size();
    if (end > start) {
      path += '\\';
      path.append(key.substr(start, end - start));
    }
    start = end + 1;
  }
  return path;
}

// Bytes from 0x80 up pass unchanged. The line break and hex escapes serve texts that did not go
// through CheckValueText, which lets no control character but the tab pass.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (IsControl(c)) {
          // Room for the backslash, the 'x', two digits and the closing NUL.
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
          out += hex;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at the start of `rest` and advances past it.
std::optional<std::string> Unquote(std::string_view& rest) {
  // On failure `rest` is left as it was; it moves only once the closing quote is found.
  if (rest.empty() || rest.front() != '"') return std::nullopt;
  std::string out;
  std::size_t i = 1;
  while (i < rest.size()) {
    const char c = rest[i++];
    if (c == '"') {
      // i already stands one past the closing quote, so `rest` now begins with whatever follows
      // it.
      rest.remove_prefix(i);
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i >= rest.size()) return std::nullopt;
    const char e = rest[i++];
    switch (e) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // Both digits, at i and i + 1, must lie inside the text; i + 2 may equal its size.
        if (i + 2 > rest.size()) return std::nullopt;
        const int high = HexDigit(rest[i]);
        const int low = HexDigit(rest[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "\\x41" gives 4 * 16 + 1 = 65, an 'A'. Control characters can come out of this too;
        // Parse refuses them afterwards through CheckValue.
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      // An unknown escape fails instead of being kept, so a path typed with single backslashes,
      // such as "C:\\dir", is refused at the 'd'.
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Dropping '\\r' at the end lets files with CRLF line ends read like those with LF.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The character after '=' decides the type: a quote starts a text, anything else must be number:N.
// Blanks are allowed around the '=', but the line must begin with the quoted name.
std::optional<Value> ParseValueLine(std::string_view line) {
  std::string_view rest = line;
  std::optional<std::string> name = Unquote(rest);
  if (!name) return std::nullopt;
  rest = Trim(rest);
  if (rest.empty() || rest.front() != '=') return std::nullopt;
  rest = Trim(rest.substr(1));
  if (!rest.empty() && rest.front() == '"') {
    std::optional<std::string> text = Unquote(rest);
    // Only blanks may follow the closing quote, so a comment after a value fails the line.
    if (!text || !Trim(rest).empty()) return std::nullopt;
    return Value::Text(std::move(*name), std::move(*text));
  }
  constexpr std::string_view kNumber = "number:";
  if (rest.substr(0, kNumber.size()) != kNumber) return std::nullopt;
  rest.remove_prefix(kNumber.size());
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  // from_chars takes no sign or leading blank for an unsigned type and reports overflow:
  // 4294967295 is read, 4294967296 is refused. The comparison with the end refuses leftovers, as
  // in "12x".
  if (error != std::errc() || end == rest.data() || end != rest.data() + rest.size()) return std::nullopt;
  return Value::Number(std::move(*name), number);
}

// What a value read from the file must satisfy, as a write would.
Status CheckValue(const Value& value) {
  if (Status checked = CheckValueName(value.name); !checked.ok()) return checked;
  return value.type == ValueType::kText ? CheckValueText(value.text) : Status::Ok();
}

// The root and key of a header's text ("HKEY_CURRENT_USER\\a\\b").
std::optional<std::pair<Root, std::string>> ParseHeader(std::string_view path) {
  const std::size_t slash = path.find('\\');
  // Without a '\\', slash is npos and substr takes the whole text, so "[INI_FILES]" names the root
  // itself with an empty key.
  const std::string_view root_name = path.substr(0, slash);
  const std::string_view key = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (Root root : kRoots) {
    if (fs::EqualsIgnoreCase(root_name, RootName(root)) && CheckKey(key).ok()) {
      return std::make_pair(root, std::string(key));
    }
  }
  return std::nullopt;
}

}  // namespace

Value Value::Text(std::string name, std::string text) {
  Value value;
  value.name = std::move(name);
  value.type = ValueType::kText;
  // number keeps its default 0, so operator==, which compares all fields, finds two equal texts
  // equal.
  value.text = std::move(text);
  return value;
}

Value Value::Number(std::string name, std::uint32_t number) {
  Value value;
  value.name = std::move(name);
  value.type = ValueType::kNumber;
  value.number = number;
  return value;
}

std::string_view RootName(Root root) {
  switch (root) {
    case Root::kCurrentUser: return "HKEY_CURRENT_USER";
    case Root::kLocalMachine: return "HKEY_LOCAL_MACHINE";
    case Root::kIniFiles: return "INI_FILES";
  }
  return "";
}

Status CheckKey(std::string_view key) {
  if (HasControl(key)) return Status::InvalidArgument("a settings key may not hold control characters");
  return Status::Ok();
}

Status CheckValueName(std::string_view name) {
  if (HasControl(name)) return Status::InvalidArgument("a settings value name may not hold control characters");
  return Status::Ok();
}

Status CheckValueText(std::string_view text) {
  if (HasControlOtherThanTab(text)) {
    return Status::InvalidArgument("a settings text may not hold control characters other than tab");
  }
  return Status::Ok();
}

// A header sets `current`, and the values after it go to that key until the next header. The first
// bad line ends the parse, so no half-read tree is returned.
Result<SettingsTree> SettingsTree::Parse(std::string_view text, std::string_view file_name) {
  SettingsTree tree;
  std::optional<std::pair<Root, std::string>> current;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // A last line without '\\n' has end == npos and uses up the rest; otherwise the '\\n' is
    // skipped too.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;

    auto fail = [&](std::string_view why) {
      return Status::InvalidArgument(std::string(file_name) + ", line " + std::to_string(line_number) + ": " +
                                     std::string(why));
    };
    if (line.front() == '[') {
      // This also stops a lone "[", so below the line has at least two characters and size() - 2
      // cannot wrap around.
      if (line.back() != ']') return fail("a key header must end with ']'");
      current = ParseHeader(line.substr(1, line.size() - 2));
      if (!current) return fail("unknown root or bad key name");
      // A repeated header changes nothing: the first spelling of the path stays and later values
      // join the same key. A key without values is kept as well.
      tree.keys_.try_emplace(fs::FoldCase(FullPath(current->first, current->second)),
                             Key{FullPath(current->first, current->second), {}});
      continue;
    }
    if (!current) return fail("a value before the first key header");
    std::optional<Value> value = ParseValueLine(line);
    if (!value) return fail("expected \"name\"=\"text\" or \"name\"=number:N");
    if (Status checked = CheckValue(*value); !checked.ok()) return fail(checked.message());
    // When a name occurs twice under a key, the last value wins but stands where the first one
    // stood.
    tree.Set(current->first, current->second, std::move(*value));
  }
  return tree;
}

std::string SettingsTree::Format() const {
  std::string out =
      "# Settings of this installation, in place of the registry and the INI files.\n"
      "# [ROOT\\key] starts a key; its values follow as \"name\"=\"text\" or \"name\"=number:N.\n"
      "# Texts take the escapes \\\\ \\\" \\t \\xHH and hold no control character but the tab.\n"
      "# The program rewrites this file whole.\n";
  for (const auto& [folded, key] : keys_) {
    out += "\n[" + key.path + "]\n";
    for (const Value& value : key.values) {
      out += Quote(value.name) + "=";
      out += value.type == ValueType::kText ? Quote(value.text) : "number:" + std::to_string(value.number);
      out += '\n';
    }
  }
  return out;
}

// The pointer leads into the map. A later Set on this key may grow the vector and move its values,
// which ends pointers got from Find.
const std::vector<Value>* SettingsTree::Values(Root root, std::string_view key) const {
  const auto found = keys_.find(fs::FoldCase(FullPath(root, key)));
  return found == keys_.end() ? nullptr : &found->second.values;
}

const Value* SettingsTree::Find(Root root, std::string_view key, std::string_view name) const {
  const std::vector<Value>* values = Values(root, key);
  if (values == nullptr) return nullptr;
  for (const Value& value : *values) {
    if (fs::EqualsIgnoreCase(value.name, name)) return &value;
  }
  return nullptr;
}

void SettingsTree::Set(Root root, std::string_view key, Value value) {
  const std::string path = FullPath(root, key);
  Key& entry = keys_.try_emplace(fs::FoldCase(path), Key{path, {}}).first->second;
  for (Value& existing : entry.values) {
    if (fs::EqualsIgnoreCase(existing.name, value.name)) {
      // The first spelling of the name stays: after "Width", setting "WIDTH" changes the value but
      // not the name.
      value.name = existing.name;
      existing = std::move(value);
      return;
    }
  }
  entry.values.push_back(std::move(value));
}

bool SettingsTree::DeleteValue(Root root, std::string_view key, std::string_view name) {
  const auto found = keys_.find(fs::FoldCase(FullPath(root, key)));
  if (found == keys_.end()) return false;
  std::vector<Value>& values = found->second.values;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (fs::EqualsIgnoreCase(it->name, name)) {
      // The key stays even when its last value goes; Values then gives an empty list, not null.
      values.erase(it);
      return true;
    }
  }
  return false;
}

bool SettingsTree::DeleteKey(Root root, std::string_view key) {
  const std::string folded = fs::FoldCase(FullPath(root, key));
  bool removed = keys_.erase(folded) > 0;
  // The subkeys are the paths that start with the key's path and a '\\'; they sort together.
  const std::string below = folded + '\\';
  // The search starts at the path with its '\\' because other keys can sort between a key and its
  // subkeys: "a-b" comes after "a" but before "a\\b". The '\\' also keeps "ab" from being taken
  // for a subkey of "a".
  auto it = keys_.lower_bound(below);
  while (it != keys_.end() && it->first.compare(0, below.size(), below) == 0) {
    it = keys_.erase(it);
    // Subkeys can exist without an entry for the key itself, since Set creates just the path it is
    // given, so they count on their own.
    removed = true;
  }
  return removed;
}

}  // namespace pl::settings
