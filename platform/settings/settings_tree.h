// The settings as one tree in memory, and its text form: keys named by
// paths of '\\'-separated components under one of three roots, each key with
// text and numeric values. Key and value names are matched without regard to
// ASCII case, as in the registry the settings replace; a key keeps its values
// in the order they were first set, so enumerations give them in that order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace pl::settings {

// The current user's keys, the installation's keys, and the INI files (a key
// "FILE.INI\\Section" per section).
enum class Root { kCurrentUser, kLocalMachine, kIniFiles };

enum class ValueType { kText, kNumber };

struct Value {
  std::string name;
  ValueType type = ValueType::kText;
  std::string text;          // for kText
  std::uint32_t number = 0;  // for kNumber

  static Value Text(std::string name, std::string text);
  static Value Number(std::string name, std::uint32_t number);
  bool operator==(const Value&) const = default;
};

// The name a root has in the settings file ("HKEY_CURRENT_USER", ...).
std::string_view RootName(Root root);

class SettingsTree {
 public:
  // Reads the text form. A line that is neither blank, a comment ('#' or
  // ';'), a "[ROOT\\key]" header nor a value of the current key, or one whose
  // key, name or text the checks below refuse, makes the whole text fail,
  // with the file name and line number in the message.
  static Result<SettingsTree> Parse(std::string_view text, std::string_view file_name);

  // The text form: a comment header, then every key in path order.
  std::string Format() const;

  // The value, or null when the key or the value does not exist.
  const Value* Find(Root root, std::string_view key, std::string_view name) const;

  // The values of a key in order, or null when the key does not exist.
  const std::vector<Value>* Values(Root root, std::string_view key) const;

  // Creates the key when needed; a value of the same name is replaced where it stands.
  // REQUIRES: CheckKey(key), CheckValueName(value.name) and, for a text,
  // CheckValueText(value.text) are ok.
  void Set(Root root, std::string_view key, Value value);

  // True when something was removed. DeleteKey removes the key's subkeys too.
  bool DeleteValue(Root root, std::string_view key, std::string_view name);
  bool DeleteKey(Root root, std::string_view key);

 private:
  struct Key {
    std::string path;  // the root's name and the components, as first written
    std::vector<Value> values;
  };

  std::map<std::string, Key> keys_;  // by the path folded to lower case
};

// Key paths hold no control characters; empty components ("a\\\\b", a
// leading or trailing '\\') are dropped. Value names hold no control
// characters either. Text values hold none but the tab: the callers copy them
// into C strings, where a NUL would cut a directory short, and take them as
// paths and names, where a line break or an escape has no place.
Status CheckKey(std::string_view key);
Status CheckValueName(std::string_view name);
Status CheckValueText(std::string_view text);

}  // namespace pl::settings
