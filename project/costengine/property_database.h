// Inside the cost-engine tasks: the installation's property database
// "Pxprop" of the system directory ("SystemCacheDir"), which gives the
// basis of a rate unit and the cost unit recorded with it.
#pragma once

#include <string>

namespace pl::costengine {

// "<SystemCacheDir>\pxprop", the database's object file without extension.
std::string PropertyDatabasePath();

bool PropertyDatabaseExists();

}  // namespace pl::costengine
