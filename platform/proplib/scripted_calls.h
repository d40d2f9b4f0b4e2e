// Inside the property library: a call that is recorded and answered from
// the test's script (SetAnswer; 1 when the script names no answer).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/proplib/proplib.h"

namespace pl::proplib {

inline constexpr std::size_t kDateTextSize = 32;

// Records "name|argument|..." and answers the scripted answer.
int Answered(const std::string& name, const std::vector<std::string>& arguments);
// The scripted answer of `name` (1 when the script names none), for a call
// that records its request in a State field of its own.
int ScriptedAnswer(const std::string& name);

// Single fields of the state, read under its lock without copying the rest
// (CurrentState copies the record of every call made so far), for the calls
// made once an item.
std::vector<std::pair<std::string, std::string>> ScriptedSizingResults();
bool DesignStarted();
InstrumentScrollsHook CurrentInstrumentScrollsHook();
std::vector<std::string> ScriptedTowerNames();

// A text argument as it is recorded: empty for null.
inline std::string Text(const char* text) { return text != nullptr ? text : ""; }
// Whether a text argument is given: not null and not empty.
inline bool Given(const char* text) { return text != nullptr && *text != '\0'; }

}  // namespace pl::proplib
