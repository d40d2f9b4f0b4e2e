/*
 * Checks the card rewrites by sending small decks through one conversion run and comparing the
 * written lines. CardWith builds the input cards, Feed takes one card through the steps in
 * converter order, and Converted feeds a whole deck, flushes the K cards still pending and splits
 * the result into lines. State that a header card leaves in the RewriteRun therefore reaches the
 * cards after it, as in a real conversion. The last tests call the exported single-card functions
 * and the deck splitter directly, without a run.
 */
#include "project/decks/convert/card_rewrites.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "project/decks/convert/deck_cards.h"

namespace pl::decks {
namespace {

using Fields = std::initializer_list<std::pair<int, const char*>>;

// A normalised card holding `fields` (column, text).
std::string CardWith(Fields fields) {
  // Columns count from 1, so in the checks below column n is found at substr offset n - 1.
  std::string card(kConvertedCardColumns, ' ');
  for (const auto& [column, text] : fields) Put(card, column, text);
  return card;
}

// The shared rules in the order a converter applies them to a card that is
// no header card, the card then written (K cards after their own rewrite).
void Feed(RewriteRun& run, std::string card) {
  // The order matters around the write: pending K cards must reach the deck ahead of the card in
  // hand, and NoteWrittenCard comes last so that a "G PIPE " card calls for its follow-up from the
  // next card, not from itself.
  ApplySharedRules(run, card);
  WritePendingKCards(run, card);
  ApplyExistingKCards(run, card);
  ApplyNB3Columns(run, card);
  ApplyPipeBulkDetail(run, card);
  WriteCard(run, card);
  NoteWrittenCard(run, card);
}

// The lines of a converted deck, as written.
std::vector<std::string> Lines(const std::string& deck) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = deck.find('\n'); end != std::string::npos; end = deck.find('\n', start)) {
    lines.push_back(deck.substr(start, end - start));
    start = end + 1;
  }
  // Text after the last line feed is not returned as a line, so this check is what reveals a card
  // written without one.
  EXPECT_EQ(start, deck.size()) << "the deck ends in a line feed";
  return lines;
}

// The run belongs to the caller, which can set the build or the digit-9 flag before feeding and
// look at the state afterwards.
std::vector<std::string> Converted(RewriteRun& run, const std::vector<std::string>& cards) {
  for (const std::string& card : cards) Feed(run, card);
  FlushPendingKCards(run);
  return Lines(run.deck);
}

std::string Rewritten(std::string card) {
  RewriteRun run(false);
  Feed(run, std::move(card));
  return Lines(run.deck).at(0);
}

TEST(CardRewritesTest, FactorCardsSetValidCodesOnly) {
  RewriteRun run(false);
  // The groups start at columns 3, 22, 41 and 60, with the value 12 columns further on. The "5" in
  // column 4 is thus the second digit of its code field, and the "2" in column 61 likewise.
  ApplyFactorCard(run, CardWith({{1, "M2"}, {4, "5"}, {15, "   2.0"},    // code 5
                                 {22, "5"}, {34, "   3.0"},              // blanks after the code: skipped
                                 {41, "49"}, {53, "   4.0"},             // no such code
                                 {61, "2"}, {72, "  -1.0"}}));           // not above 0
  EXPECT_FLOAT_EQ(run.factors[5], 2.0F);
  EXPECT_FLOAT_EQ(run.factors[2], 1.0F);
  ApplyFactorCard(run, CardWith({{1, "M2"}, {3, " 2"}, {15, "  1.5x"}}));  // malformed value
  // Code 2 itself is valid here, so it is the value error alone that keeps the factor at its
  // initial 1.0.
  EXPECT_FLOAT_EQ(run.factors[2], 1.0F);
}

TEST(CardRewritesTest, BulkCodesAndTheirDetailCards) {
  RewriteRun run(false);
  // The detail cards hold just their digit, so the suffix found in the output must come from the
  // kind the run remembers. The second "BE  " header also shows a new bulk replacing the kind of
  // the one before.
  const auto deck = Converted(run, {CardWith({{1, "BE  "}, {21, "BUS-DUCT"}}), CardWith({{1, "1"}}),
                                    CardWith({{1, "BE  "}, {21, "LIGHTING"}}), CardWith({{1, "2"}}),
                                    CardWith({{1, "BP  "}, {21, "A+B"}}), CardWith({{1, "2"}}), CardWith({{1, "Q"}}),
                                    CardWith({{1, "1"}})});
  EXPECT_EQ(deck[0].substr(0, 30), "BELS                BUS DUCT  ");
  EXPECT_EQ(deck[1].substr(0, 4), "1ELS");
  EXPECT_EQ(deck[2].substr(0, 4), "BELC");
  EXPECT_EQ(deck[3].substr(0, 4), "2ELC");
  EXPECT_EQ(deck[4].substr(0, 24), "BPIP                A B ");
  EXPECT_EQ(deck[5].substr(0, 4), "2PIP");
  EXPECT_EQ(deck[7].substr(0, 4), "1   ");  // the bulk ended at the Q card
}

TEST(CardRewritesTest, SingleCardRewrites) {
  struct Case {
    const char* what;
    std::string card;
    std::string expected;
  };
  // Each card goes through the whole of Feed, so the expected card shows the other steps' effects
  // too: the "BE  " card of the first case becomes "BELS" as well as getting "LV". The "BELC" card
  // keeps its code, since the table matches blank-padded codes. Among the NB6 cases column 16 can
  // decide: "14P" is rewritten, "14PN" is not.
  const Case cases[] = {
      {"MCC low voltage", CardWith({{1, "BE  "}, {21, "MCC"}, {31, "480"}}),
       CardWith({{1, "BELS"}, {21, "MCC"}, {31, "LV"}})},
      {"MCC medium voltage", CardWith({{1, "BELC"}, {21, "MCC"}, {31, "4160"}}),
       CardWith({{1, "BELC"}, {21, "MCC"}, {31, "MV"}})},
      {"MCC already coded", CardWith({{1, "BE  "}, {21, "MCC"}, {31, "M 480"}}),
       CardWith({{1, "BELS"}, {21, "MCC"}, {31, "M 480"}})},
      {"breaker in kV", CardWith({{1, "BE  "}, {21, "OIL-C-BRKR"}, {45, "  4.16"}}),
       CardWith({{1, "BELS"}, {21, "OIL C BRKR"}, {45, "4160.0"}})},
      {"breaker from 6 kV", CardWith({{1, "BE  "}, {21, "OIL C BRKR"}, {45, "  13.8"}}),
       CardWith({{1, "BELS"}, {21, "OIL C BRKR"}, {45, "  13.8"}})},
      {"NB6 14P", CardWith({{1, "NB6"}, {13, "14P"}}), CardWith({{1, "NB6"}, {13, "3 P"}})},
      {"NB6 14P N", CardWith({{1, "NB6"}, {13, "14PN"}}), CardWith({{1, "NB6"}, {13, "14PN"}})},
      {"NB6 76P N", CardWith({{1, "NB6"}, {13, "76PN"}}), CardWith({{1, "NB6"}, {13, "2 PN"}})},
      {"NB6 11P", CardWith({{1, "NB6"}, {13, "11P"}}), CardWith({{1, "NB6"}, {13, "1 P"}})},
      {"NB6 25T", CardWith({{1, "NB6"}, {13, "25TX"}}), CardWith({{1, "NB6"}, {13, "1 TX"}, {33, "TM"}})},
      {"NB6 91S L", CardWith({{1, "NB6"}, {13, "91SL"}}), CardWith({{1, "NB6"}, {13, "6 SL"}})},
      {"NB6 unlisted", CardWith({{1, "NB6"}, {13, "13P"}}), CardWith({{1, "NB6"}, {13, "13P"}})},
      {"NB1 demolition", CardWith({{1, "NB1"}, {76, "D"}}), CardWith({{1, "NB1"}, {76, "DDEML"}})},
      {"NB1 coded", CardWith({{1, "NB1"}, {76, "DX"}}), CardWith({{1, "NB1"}, {76, "DX"}})},
      {"siding", CardWith({{1, "BST "}, {21, "SIDING"}, {51, "C1234"}}),
       CardWith({{1, "BSTL"}, {8, "C1234"}, {21, "SIDING"}})},
      {"building", CardWith({{1, "BLDG"}, {10, "S"}}), CardWith({{1, "BLDG"}, {11, "S"}})},
      {"pipe class", CardWith({{1, "G PIPE1"}, {40, " DIN"}}), CardWith({{1, "G PIPE1"}, {170, "DIN EN"}})},
      {"site work signs", CardWith({{1, "SD"}, {21, "A-B"}, {33, "C-D+E"}}),
       CardWith({{1, "SD"}, {21, "A-B"}, {33, "C D E"}})},
  };
  // The case name is printed on failure, as the cards themselves are long and mostly blank.
  for (const Case& c : cases) EXPECT_EQ(Rewritten(c.card), c.expected) << c.what;
}

TEST(CardRewritesTest, QuantitiesFollowTheirHeaderCardAndFactor) {
  {
    RewriteRun run(false);  // inch-pound: cubic feet to yards, lengths in inches
    // The "7CO" card between belt header and "6CO" card checks that a card of the same family does
    // not end the wait.
    const auto deck = Converted(run, {CardWith({{1, "M2"}, {4, "5"}, {15, "   2.0"}}),
                                      CardWith({{1, "BC  "}, {21, "CONCRETE"}}),
                                      CardWith({{1, "1"}, {51, "90"}}), CardWith({{1, "1"}, {51, "90"}}),
                                      CardWith({{1, "BST "}, {21, "GALLERY"}}), CardWith({{1, "2"}, {41, "120"}}),
                                      CardWith({{1, "DCO"}, {21, "OPEN BELT"}}), CardWith({{1, "7CO"}}),
                                      CardWith({{1, "6CO"}, {41, "120"}})});
    EXPECT_EQ(Cols(deck[2], 51, 60), "5.0       ");  // 90 / 9 / 2
    EXPECT_EQ(Cols(deck[3], 51, 60), "90        ");  // one quantity per header
    // 120 / 12 with factor 2 still at 1.0 gives 10.0; the same card has also taken its "STL"
    // suffix.
    EXPECT_EQ(Cols(deck[5], 1, 50), CardWith({{1, "2STL"}, {41, "10.0"}}).substr(0, 50));
    EXPECT_EQ(Cols(deck[8], 41, 50), "10.0      ");
  }
  {
    RewriteRun run(true);  // metric, with the digit-9 flag: concrete stays
    run.digit9 = true;
    // The flag holds back the concrete quantity but not the lengths: 5000 / 1000 is written as
    // "5.0".
    const auto deck = Converted(run, {CardWith({{1, "BC  "}, {21, "CONCRETE"}}), CardWith({{1, "1"}, {51, "90"}}),
                                      CardWith({{1, "BST "}, {21, "GALLERY"}}), CardWith({{1, "2"}, {41, "5000"}}),
                                      CardWith({{1, "BST "}, {21, "GALLERY"}}), CardWith({{1, "2"}, {41, "10"}})});
    EXPECT_EQ(Cols(deck[1], 51, 60), "90        ");
    EXPECT_EQ(Cols(deck[3], 41, 50), "5.0       ");
    EXPECT_EQ(Cols(deck[5], 41, 50), "10        ");  // 10 and less is left
  }
}

TEST(CardRewritesTest, LibCardsGenerateKCardsUnlessKCardsFollow) {
  // Each field holds different text, so the expected K1 card shows where each one lands and a swap
  // of two fields would be noticed.
  const std::string lib = CardWith({{1, "LIB"}, {12, "ABCD"}, {16, "EFGHIJK"}, {31, "LMNOPQ"}, {38, "RSTUVWXY"},
                                    {46, "12345"}, {51, "678901"}, {57, "abcdefghijklmnopqrstuvwx"}});
  RewriteRun run(false);
  const auto deck = Converted(run, {lib, CardWith({{1, "Q"}}), lib, CardWith({{1, "K1"}}), lib});
  // Five input cards plus three K cards for the first and the last "LIB" card make 11. The
  // assertion stops the test before the indexing below could run past the end.
  ASSERT_EQ(deck.size(), 11U);
  EXPECT_EQ(deck[1], "K1*    ABCDabcdefghijklmnopqrstuvwx    678901  RSTUVWXYEFGHIJK     LMNOPQ  12345");
  EXPECT_EQ(deck[2], RewriteRun::KCard("K2"));
  EXPECT_EQ(deck[3], RewriteRun::KCard("K3"));
  EXPECT_EQ(deck[4].substr(0, 1), "Q");
  EXPECT_EQ(deck[5], lib);
  // A generated card would begin "K1*"; the blank in column 3 shows that this is the input card.
  EXPECT_EQ(deck[6].substr(0, 3), "K1 ");  // the pending cards were dropped
  EXPECT_EQ(deck[7], lib);
  EXPECT_EQ(deck[8].substr(0, 3), "K1*");  // pending at the end of the deck
  EXPECT_EQ(deck[10], RewriteRun::KCard("K3"));
}

TEST(CardRewritesTest, OldK2AndK3CardsTakeTheCurrentLayout) {
  std::string k2 = CardWith({{1, "K2"}, {8, "0123456789"}, {20, "ABC"}, {62, "abcdefgh"}, {71, "QRSTUVWXYZ"}});
  std::string k3 = CardWith({{1, "K3"}, {8, "k3-fields"}});
  RewriteRun run(false);
  const auto deck = Converted(run, {k2, k3, CardWith({{1, "K3"}})});
  // Columns 8 to 17 stay. "A" goes from column 20 to 71, "BC" moves one column left, and
  // "abcdefgh" goes from 62 to 73. The old columns 71 to 80 are held in the run for the next K3
  // card.
  EXPECT_EQ(Cols(deck[0], 1, 80), Cols(CardWith({{1, "K2*"}, {8, "0123456789"}, {20, "BC"}, {71, "A abcdefgh"}}), 1, 80));
  // The ten characters saved from the K2 card take columns 8 to 17, pushing the card's own fields
  // back to column 18.
  EXPECT_EQ(Cols(deck[1], 1, 80), Cols(CardWith({{1, "K3*"}, {8, "QRSTUVWXYZk3-fields"}}), 1, 80));
  EXPECT_EQ(Cols(deck[2], 1, 80), Cols(CardWith({{1, "K3*"}}), 1, 80));  // nothing saved any more
}

TEST(CardRewritesTest, PipeCardsGetTheirFollowUpAndDetailColumns) {
  RewriteRun run(false);
  // The run keeps build 0, which counts as below 2018, so the column moves apply. Nine cards go in
  // and ten come out: the first "G PIPE " card has its follow-up in the input, the second needs
  // one generated.
  const auto deck = Converted(run, {CardWith({{1, "G PIPE "}}), CardWith({{1, "G PIPE1"}}), CardWith({{1, "G PIPE "}}),
                                    CardWith({{1, "G PIPEC"}}), CardWith({{1, "BP  "}, {21, "PIPE"}}),
                                    CardWith({{1, "3"}, {39, "AB"}}), CardWith({{1, "1"}, {39, "CD"}}),
                                    CardWith({{1, "NB31"}, {61, "XY"}}), CardWith({{1, "G PIPE "}})});
  ASSERT_EQ(deck.size(), 10U);
  EXPECT_EQ(deck[1].substr(0, 7), "G PIPE1");
  EXPECT_EQ(deck[3], GeneratedCard("G PIPE1"));  // between "G PIPE " and "G PIPEC"
  EXPECT_EQ(deck[4].substr(0, 7), "G PIPEC");
  // The "3" card keeps its columns and leaves the bulk open, so the "1" card after it is still
  // moved.
  EXPECT_EQ(Cols(deck[6], 39, 40), "AB");
  EXPECT_EQ(Cols(deck[7], 39, 40) + Cols(deck[7], 81, 82), "  CD");
  EXPECT_EQ(Cols(deck[8], 61, 62) + Cols(deck[8], 91, 92), "  XY");
  EXPECT_EQ(deck[9].substr(0, 7), "G PIPE ");  // the last card: no follow-up
}

TEST(CardRewritesTest, BuildGatedColumnsStayFromBuild2018) {
  RewriteRun run(false);
  // 2018 itself is the first build without the moves. The cards are the "BC" and "NB33" forms,
  // where the test before used "BP" and "NB31".
  run.build = 2018;
  const auto deck = Converted(run, {CardWith({{1, "BC  "}, {21, "PIPE"}}), CardWith({{1, "1"}, {39, "CD"}}),
                                    CardWith({{1, "NB33"}, {61, "XY"}})});
  EXPECT_EQ(Cols(deck[1], 39, 40), "CD");
  EXPECT_EQ(Cols(deck[2], 61, 62), "XY");
}

TEST(CardRewritesTest, PipeSpecificationLine) {
  std::string card = CardWith({{1, "G PIPEC"}, {8, "SPEC0001"}, {16, "CS150"}, {21, "X"}, {63, "150"}});
  std::string line;
  EXPECT_EQ(convertCustSpec(1, card, line), 0);
  // Asserted because the offsets below depend on it: `substr` throws when it starts beyond the
  // end, and `back` needs a line that is not empty.
  ASSERT_EQ(line.size(), 160U);
  EXPECT_EQ(line.substr(0, 10), "|SPEC0001|");
  EXPECT_EQ(line.substr(38, 7), "|CS150|");  // columns 39 to 45
  EXPECT_EQ(line.substr(59, 6), "CS150|");   // 60 to 65
  EXPECT_EQ(line.substr(136, 8), "150|106|");  // 137 to 144: p, and n from 141
  EXPECT_EQ(line.back(), '|');

  struct Rating {
    const char* p;
    const char* n;
  };
  // The second text is what columns 141 to 143 must hold: a shorter number stands at the left, and
  // a zero or malformed rating leaves them blank.
  for (const Rating& r : {Rating{" 50", "94 "}, Rating{"100", "100"}, Rating{"  0", "   "}, Rating{"1x0", "   "}}) {
    Put(card, 63, r.p);
    ASSERT_EQ(convertCustSpec(1, card, line), 0);
    EXPECT_EQ(line.substr(140, 3), r.n) << r.p;
  }

  // In mode 0 the caller's text stays apart from the separators in columns 1 and 10 and the line
  // feed in column 4, which becomes a blank. The length stays 200 and is not cut to 160.
  std::string other = "abc\n";
  other.resize(200, 'z');
  EXPECT_EQ(convertCustSpec(0, card, other), 0);
  EXPECT_EQ(other.substr(0, 12), "|bc zzzzz|zz");
  EXPECT_EQ(other.size(), 200U);
}

TEST(CardRewritesTest, SingleCardFunctions) {
  std::string output;
  // The carriage return and line feed are dropped before the card is filled up, and the letters
  // keep their lower case in the result.
  EXPECT_EQ(convertNB6("nb6         14p\r\n", output), 0);
  EXPECT_EQ(output, CardWith({{1, "nb6"}, {13, "3 p"}}) + "\n");
  // `output` still holds the card from the call before, so this also checks that a card of another
  // kind clears it.
  EXPECT_EQ(convertNB6("NB1", output), 0);
  EXPECT_EQ(output, "");
  EXPECT_EQ(convertNB1(CardWith({{1, "NB1"}, {76, "D"}}), output), 0);
  EXPECT_EQ(output, CardWith({{1, "NB1"}, {76, "DDEML"}}) + "\n");
  EXPECT_EQ(convertNB1("NB6", output), 0);
  EXPECT_EQ(output, "");
}

TEST(CardRewritesTest, DecksSplitIntoNormalisedCards) {
  const std::string long_line(330, 'x');
  // The 330 characters become one full card and one of the 10 left over, which puts the card width
  // at 320. The empty line counts as a card, and "B" is taken without a line feed.
  const auto cards = SplitDeck("A\r\n\n" + long_line + "\nB");
  ASSERT_EQ(cards.size(), 5U);
  EXPECT_EQ(cards[0], NormaliseCard("A"));
  EXPECT_EQ(cards[1], NormaliseCard(""));
  EXPECT_EQ(cards[2], std::string(kConvertedCardColumns, 'x'));
  EXPECT_EQ(cards[3], NormaliseCard("xxxxxxxxxx"));
  EXPECT_EQ(cards[4], NormaliseCard("B"));
  // A line of exactly the card width must not leave an empty card behind it.
  EXPECT_EQ(SplitDeck(std::string(kConvertedCardColumns, 'y') + "\n").size(), 1U);
}

}  // namespace
}  // namespace pl::decks
