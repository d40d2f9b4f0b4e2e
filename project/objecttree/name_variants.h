// Inside the object tree: the search for a free name among a name and its
// numbered variants 1 to 9998.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pl::facade {

inline constexpr int kLastNameVariant = 9998;

// The first candidate, tried from number 0 (the name itself) to
// kLastNameVariant, that `taken` does not hold; nothing when all are taken.
std::optional<std::string> FirstFreeName(const std::function<std::string(int)>& candidate,
                                         const std::function<bool(const std::string&)>& taken);

// The variants of the generators: "#n#name" for components, "name#n" for
// areas and streams; number 0 is the name itself.
std::string ComponentVariant(const std::string& name, int number);
std::string SuffixVariant(const std::string& name, int number);

}  // namespace pl::facade
