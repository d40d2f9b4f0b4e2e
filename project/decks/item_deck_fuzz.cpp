// libFuzzer target: any bytes as an item deck (one card a line). The
// equipment fill cards of its cards must keep every card, in order, and add
// only fill cards, boundedly many; the deck read by a card layout into a
// pair list, all of it and with a slot skipped, stores only text from the
// deck.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "platform/ui/text_output.h"
#include "project/decks/card_drivers.h"
#include "project/decks/card_parser_array.h"
#include "project/decks/equip_fill_cards.h"

namespace {

// Fields "A" (columns 1 to 8, text) and "B" (9 to 20, number) on cards 0
// to 9.
CplCardParserArray& Layout() {
  static CplCardParserArray layout = [] {
    CplCardParserArray made;
    for (int card = 0; card <= 9; ++card) {
      CplCardParserLineNode& line = made.m_lineMap[card];
      for (int column = 1; column <= 20; ++column) {
        const bool a = column <= 8;
        line.m_posMap[column].SetInfo(a ? "A" : "B", a ? "A" : "B", a ? 0 : 2, a ? 8 : 12);
      }
    }
    return made;
  }();
  return layout;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

bool IsFillCard(const std::string& card) {
  return (card.size() == 5 || card.size() == 8) && card[0] >= '0' && card[0] <= '9' &&
         card.compare(card.size() - 4, 4, "    ") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (pl::ui::SetTextSink(nullptr), true);
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::vector<std::string> cards;
  CStrList deck;
  for (std::size_t begin = 0; begin <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
    const std::string card(bytes.substr(begin, end - begin));
    deck.Append(card.c_str());
    if (!card.empty() && card.find('\0') == std::string::npos) cards.push_back(card);
    begin = end + 1;
  }

  std::vector<std::string> filled = cards;
  pl::decks::InsertFillCards(filled);
  Check(filled.size() <= 10 * cards.size() + 20);
  std::size_t next = 0;
  for (const std::string& card : filled) {
    if (next < cards.size() && card == cards[next]) {
      ++next;
    } else {
      Check(IsFillCard(card));
    }
  }
  Check(next == cards.size());

  CStrList skip;
  skip.Append("B");
  for (const int use_skip : {0, 1}) {
    CplStrListPair pairs;
    Check(ProcessCardsToPairs(0, deck, &pairs, &Layout(), 1, use_skip, &skip) == 1);
    for (unsigned long i = 0; i < pairs.GetLength(); ++i) {
      Check(std::string_view(pairs.GetValueAt(i)).size() <= size);
      if (use_skip != 0) Check(std::string_view(pairs.GetNameAt(i)) == "A");
    }
  }
  return 0;
}
