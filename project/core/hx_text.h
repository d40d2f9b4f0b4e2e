// Small text rules shared by the exchanger-design readers.
#pragma once

#include <cstddef>
#include <string_view>

namespace pl::core {

// Application names of the map and result files are compared cut to this
// many bytes.
inline constexpr std::size_t kApplicationNameBytes = 49;

// Whether an application `name` belongs to `program`: their first four
// characters agree without regard to letter case (a shorter text takes part
// with its end, so "ab" matches only "ab"). A null program matches nothing.
bool SameProgram(std::string_view name, const char* program);

bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Copies `text` into a buffer of kHxTextBufferSize bytes, cut on a character
// boundary.
void CopyHxText(std::string_view text, char* buffer);

}  // namespace pl::core
