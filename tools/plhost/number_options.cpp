/*
 * Builds the CLI11 validators that check an option's text before the library converts it to the
 * option's own type. A validator's function answers empty text to take the value, and any other
 * text is the refusal shown to the user. WholeNumberIn and RealNumber also rewrite the text from
 * the number they read, while HexadecimalFlags leaves it as typed.
 */
#include "tools/plhost/number_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/util/float_text.h"
#include "platform/util/number_field.h"

namespace plhost {
namespace {

// The help's word for the numbers an option takes.
const char* SignWord(NumberSign sign) {
  switch (sign) {
    case NumberSign::kPositive: return "POSITIVE";
    case NumberSign::kNotNegative: return "NONNEGATIVE";
    case NumberSign::kAny: break;
  }
  return "NUMBER";
}

}  // namespace

CLI::Validator WholeNumberIn(std::int64_t lowest, std::int64_t highest, const std::string& help_word) {
  const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
  // The bounds and their text are captured by value because the validator outlives this call.
  return CLI::Validator(
      [lowest, highest, range](std::string& value) -> std::string {
        const pl::Result<std::int64_t> number = pl::util::ReadWholeNumberField(value, lowest, highest);
        if (!number.ok()) return number.status().message() + " (a whole number from " + range + ")";
        value = std::to_string(*number);
        return {};
      },
      help_word);
}

CLI::Validator HexadecimalFlags() {
  return CLI::Validator(
      [](const std::string& value) -> std::string {
        const bool digits_only = std::all_of(value.begin(), value.end(),
                                             [](unsigned char c) { return std::isxdigit(c) != 0; });
        // An empty text passes the digit test, so it is refused separately. Eight digits fill 32
        // bits: FFFFFFFF is taken, 100000000 is not.
        if (value.empty() || value.size() > 8 || !digits_only) {
          return "\"" + value + "\" is no hexadecimal number from 0 to FFFFFFFF";
        }
        return {};
      },
      "HEX");
}

CLI::Validator RealNumber(NumberSign sign) {
  return CLI::Validator(
      [sign](std::string& value) -> std::string {
        const pl::Result<double> number = pl::util::ReadNumberField(value);
        if (!number.ok()) return number.status().message();
        if (sign == NumberSign::kPositive && !(*number > 0)) return "\"" + value + "\" is no number above 0";
        // Zero is taken here, and so is -0, which compares equal to it.
        if (sign == NumberSign::kNotNegative && *number < 0) return "\"" + value + "\" is a negative number";
        value = compiler_float_to_string(*number);
        return {};
      },
      SignWord(sign));
}

}  // namespace plhost
