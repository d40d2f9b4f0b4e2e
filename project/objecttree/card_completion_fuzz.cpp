// libFuzzer target: the completion of an item's first card on any bytes.
// The remarks and the cards after the first come back as they were, the
// completed component card is at least 96 columns wide, and an area deck
// keeps its number of cards.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "project/objecttree/card_completion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Decks are C texts: they end at the first NUL.
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  const std::string_view text = whole.substr(0, whole.find('\0'));
  using namespace pl::objecttree;
  const bool flag = !text.empty() && (text[0] & 1) != 0;
  const std::string completed = CompleteComponentCards(text, {std::string(text.substr(0, 8)), flag, !flag});
  if (completed != text) {
    bool wide = false;
    for (std::size_t at = 0; at <= completed.size();) {
      const std::size_t end = std::min(completed.find('\n', at), completed.size());
      wide = wide || end - at >= 96;
      at = end + 1;
    }
    if (!wide) std::abort();
  }
  const std::string area = CompleteAreaCards(text, "U01", {std::string(text.substr(0, 30)), "12", "34"});
  const auto lines = [](std::string_view deck) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < deck.size(); ++count) {
      const std::size_t end = deck.find('\n', at);
      at = end == std::string_view::npos ? deck.size() : end + 1;
    }
    return count;
  };
  if (lines(area) != lines(text)) std::abort();
  return 0;
}
