// The "R" cards of project remarks: each remark line becomes a card "R"
// followed by the line (a blank between when the line begins with none and
// words are carried over), wrapped at the last blank within 77 characters,
// the rest carried into the next card. A word with no blank to wrap at is
// cut at 77 characters, so that every card is at most 77 characters long.
#pragma once

#include <string>
#include <vector>

namespace pl::config {

inline constexpr std::size_t kRemarkCardWidth = 77;

std::vector<std::string> RemarkCards(const std::vector<std::string>& lines);

}  // namespace pl::config
