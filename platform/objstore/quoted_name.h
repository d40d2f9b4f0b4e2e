// A file or object name as the store's failure messages show it: in single
// quotes.
#pragma once

#include <string>
#include <string_view>

namespace pl::objstore {

inline std::string QuotedName(std::string_view name) { return "'" + std::string(name) + "'"; }

}  // namespace pl::objstore
