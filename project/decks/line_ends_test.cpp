// Every reader of a plain deck takes its lines as the one line reader does:
// a deck reads as the same cards whether its lines end in line feeds,
// carriage returns and line feeds, carriage returns alone, any mix of them,
// or lack the last line end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fs/test_files.h"
#include "project/decks/convert/deck_cards.h"
#include "project/decks/scrtext.h"

namespace pl::decks {
namespace {

using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

class LineEndsTest : public pl::fs::testing::TempDirTest {
 protected:
  // The lines of a card file encoded from the plain deck `text` and decoded again.
  std::vector<std::string> CardFileLines(const std::string& text) {
    PutFile(dir_ / "plain.txt", text);
    EXPECT_EQ(scrtext_encode_file(At("plain.txt").c_str(), At("cards.scr").c_str()), 0);
    EXPECT_EQ(scrtext_decode_file(At("cards.scr").c_str(), At("decoded.txt").c_str()), 0);
    std::vector<std::string> lines;
    const std::string decoded = GetFile(dir_ / "decoded.txt");
    for (std::size_t start = 0; start < decoded.size();) {
      const std::size_t end = decoded.find('\n', start);
      lines.push_back(decoded.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
};

TEST_F(LineEndsTest, EveryDeckReaderTakesEachLineEndAlike) {
  const std::string long_card(400, 'x');
  const std::vector<std::string> cards = {"T 1 DECK", "", "AREA 1", long_card, "DCP CENTRIF P-1"};
  const auto joined = [&cards](const std::vector<std::string>& ends) {
    std::string text;
    for (std::size_t i = 0; i < cards.size(); ++i) text += cards[i] + ends[i % ends.size()];
    return text;
  };
  struct Ending {
    const char* what;
    std::string text;
  };
  const std::string line_feeds = joined({"\n"});
  const Ending endings[] = {
      {"line feeds", line_feeds},
      {"carriage returns and line feeds", joined({"\r\n"})},
      {"carriage returns alone", joined({"\r"})},
      {"mixed", joined({"\r\n", "\r", "\n"})},
      {"no last line end", line_feeds.substr(0, line_feeds.size() - 1)},
  };
  struct Reader {
    const char* what;
    std::function<std::vector<std::string>(const std::string&)> read;
  };
  const Reader readers[] = {
      {"the deck converters", [](const std::string& text) { return SplitDeck(text); }},
      {"the card-file encoder", [this](const std::string& text) { return CardFileLines(text); }},
  };
  for (const Reader& reader : readers) {
    const std::vector<std::string> expected = reader.read(line_feeds);
    ASSERT_EQ(expected.size(), 6U) << reader.what << ": 5 lines, the long one in 2 cards";
    for (const Ending& ending : endings) {
      EXPECT_EQ(reader.read(ending.text), expected) << reader.what << ", " << ending.what;
    }
  }
}

}  // namespace
}  // namespace pl::decks
