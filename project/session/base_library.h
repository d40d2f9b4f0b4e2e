// The base object library's life cycle as the module's flat functions call
// it: initialisation with the product name, the login of the session's user
// and termination.
//
// The module keeps no accounts and takes no passwords: the user of a session
// is the account the process runs under. A login that names no user takes
// that account; one that names another user is refused, since nothing here
// could vouch for it. The second login value is not used.
#pragma once

#include <string>

// 1, or 0 for a missing or empty product name.
int plBaseInitialize(const char* product);
// 1 when the session's user is known and `user` is none, empty or that user.
int plBaseLogin(const char* user, const char* reserved);
// Forgets the product and the login; 1.
int plBaseTerminate();

namespace pl::session {

// The product of the last initialisation, empty when none.
std::string BaseProduct();
// The user of the last login, empty when none.
std::string LoggedInUser();

}  // namespace pl::session
