#include "project/config/remark_cards.h"

namespace pl::config {
namespace {

// Cuts `card` to at most the card width: at the last blank within it (the
// blank dropped), else at the width. Answers the text taken off.
std::string Wrap(std::string& card) {
  if (card.size() <= kRemarkCardWidth) return {};
  std::size_t cut = card.rfind(' ', kRemarkCardWidth - 1);
  // "R" itself is no place to cut: a blank must leave some text on the card.
  if (cut == std::string::npos || cut < 1) {
    std::string rest = card.substr(kRemarkCardWidth);
    card.resize(kRemarkCardWidth);
    return rest;
  }
  std::string rest = card.substr(cut + 1);
  card.resize(cut);
  return rest;
}

}  // namespace

std::vector<std::string> RemarkCards(const std::vector<std::string>& lines) {
  std::vector<std::string> cards;
  std::string carry;
  for (const std::string& line : lines) {
    std::string card = "R" + carry;
    if (card.size() > 1 && (line.empty() || line.front() != ' ')) card += ' ';
    card += line;
    carry = Wrap(card);
    cards.push_back(card);
  }
  while (carry.size() >= kRemarkCardWidth) {
    std::string card = "R" + carry;
    carry = Wrap(card);
    if (!carry.empty()) carry += ' ';
    cards.push_back(card);
  }
  if (!carry.empty()) cards.push_back("R" + carry);
  return cards;
}

}  // namespace pl::config
