// The one reading of the host's number options: every option or positional
// that takes a number is read by the module's number reader, so that no
// option takes "nan", "inf", trailing text, a fraction where a whole number
// is asked for, or a value beyond what it can mean. The refusal names the
// option and the value. A value taken is handed on in its shortest exact
// form, which the command-line library reads back as the same number.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace CLI {
class Validator;
}  // namespace CLI

namespace plhost {

// The largest class number an option takes: the module keeps class numbers in 32 bits.
inline constexpr std::int64_t kLargestClassId = std::numeric_limits<std::uint32_t>::max();

// A whole number from `lowest` to `highest`. The help shows `help_word`
// after the value's type, when one is given.
CLI::Validator WholeNumberIn(std::int64_t lowest, std::int64_t highest, const std::string& help_word = {});

// A whole number written in 1 to 8 hexadecimal digits, nothing else (no
// sign, prefix or blank): the 32 bits of a set of option flags.
CLI::Validator HexadecimalFlags();

// Which finite numbers a real-number option takes.
enum class NumberSign { kAny, kNotNegative, kPositive };

// A finite number of that sign, which the help shows after the value's type
// ("POSITIVE", "NONNEGATIVE" or "NUMBER").
CLI::Validator RealNumber(NumberSign sign);

}  // namespace plhost
