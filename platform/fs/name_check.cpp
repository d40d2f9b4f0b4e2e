/*
 * Decides whether a name may stand as one component of a path, answering Ok or InvalidArgument
 * with the reason. CheckPortableName runs CheckName first and then refuses further characters; the
 * two bool functions only ask whether the matching check passed.
 */
#include "platform/fs/name_check.h"

#include <string>
#include <utility>

#include "platform/fs/path_text.h"

namespace pl::fs {

namespace {

bool IsControl(char c) {
  // Where char is signed, the UTF-8 bytes C3 A9 would be negative without this cast and be taken
  // for control characters below 0x20.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// "name 'x' <reason>", built only when a name is refused.
Status Refused(std::string_view name, std::string_view reason) {
  std::string message = "name '";
  message.append(name);
  message.append("' ");
  message.append(reason);
  return Status::InvalidArgument(std::move(message));
}

}  // namespace

Status CheckName(std::string_view name) {
  if (name.empty()) return Status::InvalidArgument("name is empty");
  if (name.size() > kMaxNameLength) {
    return Status::InvalidArgument("name is longer than " + std::to_string(kMaxNameLength) + " bytes");
  }
  // This pass comes before any call of Refused, so no message quotes a name with control
  // characters in it.
  for (const char c : name) {
    if (c == '\0') return Status::InvalidArgument("name holds a NUL character");
    if (IsControl(c)) return Status::InvalidArgument("name holds a control character");
  }
  if (name == "." || name == "..") return Refused(name, "is not allowed");
  for (const char c : name) {
    if (IsSeparator(c)) return Refused(name, "holds a path separator");
  }
  return Status::Ok();
}

bool IsValidName(std::string_view name) { return CheckName(name).ok(); }

Status CheckPortableName(std::string_view name) {
  if (Status checked = CheckName(name); !checked.ok()) return checked;
  if (name.find_first_of(":*?\"<>|") != std::string_view::npos) {
    return Refused(name, "holds one of the characters : * ? \" < > |");
  }
  return Status::Ok();
}

bool IsPortableName(std::string_view name) { return CheckPortableName(name).ok(); }

}  // namespace pl::fs
