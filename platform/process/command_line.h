// Splitting an argument text into the argument vector a program receives,
// by the rules the programs of the installation were written against (those
// of the Windows C runtime). No shell is involved: nothing is expanded,
// substituted or redirected; '$', '*', ';', '|', '`' and the like are plain
// characters.
//   - blanks and tabs outside double quotes separate arguments;
//   - a double quote starts or ends a quoted part; "" inside a quoted part is
//     one literal quote;
//   - 2n backslashes before a quote give n backslashes and the quote acts;
//     2n+1 give n backslashes and a literal quote; backslashes anywhere else
//     are literal, so Windows paths pass unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace pl::process {

PL_EXPORT std::vector<std::string> SplitCommandLine(std::string_view text);

}  // namespace pl::process
