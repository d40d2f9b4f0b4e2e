#include "platform/fs/name_check.h"

#include <string>

#include "platform/fs/path_text.h"

namespace pl::fs {

namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

Status CheckName(std::string_view name) {
  if (name.empty()) return Status::InvalidArgument("name is empty");
  if (name.size() > kMaxNameLength) {
    return Status::InvalidArgument("name is longer than " + std::to_string(kMaxNameLength) + " bytes");
  }
  for (const char c : name) {
    if (c == '\0') return Status::InvalidArgument("name holds a NUL character");
    if (IsControl(c)) return Status::InvalidArgument("name holds a control character");
  }
  const std::string quoted = "'" + std::string(name) + "'";
  if (name == "." || name == "..") return Status::InvalidArgument("name " + quoted + " is not allowed");
  for (const char c : name) {
    if (IsSeparator(c)) return Status::InvalidArgument("name " + quoted + " holds a path separator");
  }
  return Status::Ok();
}

bool IsValidName(std::string_view name) { return CheckName(name).ok(); }

}  // namespace pl::fs
