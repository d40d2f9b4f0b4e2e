/*
 * Asks the system for the effective user's account name and the host name, giving empty text on
 * failure.
 */
#include "platform/process/identity.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace pl::process {

std::string CurrentUserName() {
  const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when there is no fixed limit.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_name == nullptr) {
    return {};
  }
  return found->pw_name;
}

std::string ComputerName() {
  // Zeroed and filled one short, so the name is always terminated.
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace pl::process
