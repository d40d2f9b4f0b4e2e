// Reading the values of contractor-set entries as texts and numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CplValueObject;

namespace pl::accounts {

// The whole text form of a value of `object`; none when it cannot be read.
std::optional<std::string> ReadItemText(CplValueObject& object, const char* slot);

// True for an empty text or one of blanks only.
bool IsBlankText(std::string_view text);

// A contract number read from a text: the integer at its start; 0 (no
// contract) when it holds none or one beyond the range of an int.
int ReadContract(std::string_view text);

}  // namespace pl::accounts
