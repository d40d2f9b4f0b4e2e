/*
 * Keeps one product name and one user for the whole process, set by initialisation and login and
 * cleared together by termination.
 */
#include "project/session/base_library.h"

#include <string>

#include "platform/process/identity.h"
#include "project/core/text_tests.h"

namespace {

struct BaseState {
  std::string product;
  std::string user;
};

BaseState& State() {
  static BaseState state;
  return state;
}

using pl::core::IsEmptyText;

}  // namespace

int plBaseInitialize(const char* product) {
  if (IsEmptyText(product)) return 0;
  State().product = product;
  return 1;
}

int plBaseLogin(const char* user, const char* /*reserved*/) {
  const std::string account = pl::process::CurrentUserName();
  if (account.empty()) return 0;
  // The comparison is exact, case included. A refused login returns before the assignment, so the
  // user of an earlier login stays.
  if (!IsEmptyText(user) && account != user) return 0;
  State().user = account;
  return 1;
}

int plBaseTerminate() {
  State() = BaseState{};
  return 1;
}

namespace pl::session {

std::string BaseProduct() { return State().product; }
std::string LoggedInUser() { return State().user; }

}  // namespace pl::session
