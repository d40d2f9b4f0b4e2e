/*
 * Builds file names, copies them into callers' fixed-size buffers, refusing those that are too
 * long, and turns relation numbers into text and back; PutNamedFile joins through JoinDir and
 * leaves the length check to PutFileName.
 */
#include "project/objecttree/object_files.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace pl::objecttree {

bool PutFileName(std::string_view text, char* out) {
  if (out == nullptr) return false;
  // The terminator needs a place too: 511 characters fit, 512 do not.
  if (text.size() >= kFileNameSize) {
    out[0] = '\0';
    return false;
  }
  text.copy(out, text.size());
  out[text.size()] = '\0';
  return true;
}

int PutNamedFile(int (*name_of)(char*), std::string_view dir, char* out) {
  char name[kFileNameSize] = {};
  if (out == nullptr || name_of(name) == 0) return 0;
  return PutFileName(JoinDir(dir, name), out) ? 1 : 0;
}

std::string JoinDir(std::string_view dir, std::string_view name) {
  std::string joined(dir);
  if (joined.empty()) return std::string(name);
  if (joined.back() != '\\' && joined.back() != '/') joined += '\\';
  joined += name;
  return joined;
}

std::string BesideThis(std::string_view dir, std::string_view file) {
  if (file.find_first_of("\\/") != std::string_view::npos) return std::string(file);
  return JoinDir(dir, file);
}

// Signed, so the largest unsigned long is written as "-1", which LeadingNumber reads back as -1.
std::string NumberText(unsigned long number) { return std::to_string(static_cast<long>(number)); }

long LeadingNumber(std::string_view text) { return std::atol(std::string(text).c_str()); }

}  // namespace pl::objecttree
