#include "platform/services/stream_names.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/com/text.h"
#include "platform/fs/path_text.h"
#include "platform/settings/c_buffer.h"

namespace {

std::mutex& NamesMutex() {
  static std::mutex mutex;
  return mutex;
}

// Display name folded to lower case -> the object that holds it.
std::map<std::string, std::string>& Names() {
  static std::map<std::string, std::string> names;
  return names;
}

}  // namespace

int NameProcessDuplicates(char* display_name, const char* object_name, int size) {
  if (display_name == nullptr || object_name == nullptr || size < 2) return 0;
  const std::string wanted(display_name, strnlen(display_name, static_cast<std::size_t>(size)));
  if (wanted.empty()) return 0;
  std::lock_guard<std::mutex> guard(NamesMutex());
  std::string candidate = wanted;
  for (int number = 2;; ++number) {
    const auto [holder, added] = Names().try_emplace(pl::fs::FoldCase(candidate), object_name);
    if (added || holder->second == object_name) break;
    // Cut the wanted name so that it and the suffix fit the buffer.
    const std::string suffix = "_" + std::to_string(number);
    if (suffix.size() + 1 >= static_cast<std::size_t>(size)) return 0;  // no room for any name
    const std::size_t room = static_cast<std::size_t>(size) - 1 - suffix.size();
    candidate = std::string(pl::com::Utf8Prefix(wanted, room)) + suffix;
  }
  pl::settings::CopyToBuffer(candidate, display_name, size);
  return 1;
}

namespace pl::services {

void ForgetStreamNames() {
  std::lock_guard<std::mutex> guard(NamesMutex());
  Names().clear();
}

}  // namespace pl::services
