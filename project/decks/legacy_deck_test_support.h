// Builders of legacy deck fixtures for the tests of the legacy import.
#pragma once

#include <string>

namespace pl::decks::testing {

// `card` with `text` placed from `column` (from 1), blank-filled up to it.
inline std::string Place(std::string card, std::size_t column, const std::string& text) {
  if (card.size() < column - 1 + text.size()) card.resize(column - 1 + text.size(), ' ');
  card.replace(column - 1, text.size(), text);
  return card;
}

}  // namespace pl::decks::testing
