/*
 * Runs the deck converters on small decks in fresh temporary directories and checks the files they
 * leave, the units they hand back and the text they say. Whole conversions are compared with
 * golden files under kTestData through ExpectGolden; single rules use cards built by Line, which
 * Converted runs and returns without trailing blanks. Tests of refusal keep the input in a
 * subdirectory they remove, or outside the scenario directory, so that an empty directory
 * afterwards shows that nothing was written.
 */
#include "project/decks/convert/deck_converters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fs/temp.h"
#include "platform/fs/test_files.h"
#include "platform/ui/text_output.h"
#include "project/decks/component_card_refresh.h"

namespace pl::decks {
namespace {

namespace fs = std::filesystem;

// The build passes the directory in as a macro. Beside "zp_deck.spc" the tests expect
// "zp_deck.expected" and, for a side file, "zp_deck.COA.DAT.expected".
const fs::path kTestData = PL_DECK_CONVERT_TESTDATA;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each line feed ends a line, and `start` moves to the character after it. A carriage return is
  // not removed, so one left in a card shows up in the comparisons.
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Text after the last line feed counts as a line, but no empty line is added after a final one:
  // "a\nb" and "a\nb\n" both give two lines.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string RightTrimmed(std::string line) {
  // For a line of blanks alone the search answers npos, and npos + 1 wraps to 0, so the whole line
  // is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// The written file holds the golden file's lines, each filled with blanks;
// cards passed on are 320 columns wide, generated cards at most 85.
void ExpectGolden(const fs::path& written, const fs::path& golden) {
  // An ASSERT in a helper ends just the helper; the calling test goes on with its next check.
  ASSERT_TRUE(fs::exists(written)) << written;
  const auto actual = LinesOf(pl::fs::testing::GetFile(written));
  const auto expected = LinesOf(pl::fs::testing::GetFile(golden));
  ASSERT_EQ(actual.size(), expected.size()) << written;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // Only the written line is trimmed, so a golden file must hold its lines without trailing
    // blanks.
    EXPECT_EQ(RightTrimmed(actual[i]), expected[i]) << written << " line " << i + 1;
    // The golden name tells decks from side files: "zp_deck.COA.DAT.expected" contains ".DAT", and
    // side files have no width rule here.
    if (golden.filename().string().find(".DAT") == std::string::npos) {
      EXPECT_TRUE(actual[i].size() == 320 || actual[i].size() <= 85) << written << " line " << i + 1;
    }
  }
}

TEST(DeckConvertersTest, DecksConvertToTheirGoldenDeckAndSideFiles) {
  struct Case {
    const char* deck;
    bool zp;
    const char* units;
    const char* units_after;
    std::vector<const char*> side_files;
  };
  // In the first four cases the units passed in differ from those expected back, so a converter
  // that ignored the deck's header card would fail. The last case checks that units which already
  // agree stay.
  const Case cases[] = {
      {"zp_deck", true, "METRIC", "I-P", {"COA.DAT", "PIPESPEC.DAT"}},
      {"zp_metric", true, "I-P", "METRIC", {"COA.DAT"}},
      {"anovr_build0", false, "METRIC", "I-P", {"COA.DAT", "INDEXING.DAT", "PIPESPEC.DAT"}},
      {"anovr_build3000", false, "I-P", "METRIC", {}},
      {"anovr_build5000", false, "I-P", "I-P", {"COA.DAT", "INDEXING.DAT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deck);
    auto scenario = pl::fs::TempDirectory::Create("convert");
    ASSERT_TRUE(scenario.ok()) << scenario.status().message();
    const fs::path dir = scenario->path();
    const std::string input = (kTestData / (std::string(c.deck) + ".spc")).string();
    const std::string output = (dir / "specs.out").string();
    std::string units = c.units;
    if (c.zp) {
      EXPECT_EQ(convertZPtoT(input, output, units, dir.string()), 0);
    } else {
      EXPECT_EQ(convertANOVR(input, output, units, dir.string()), 0);
    }
    EXPECT_EQ(units, c.units_after);
    ExpectGolden(output, kTestData / (std::string(c.deck) + ".expected"));
    // The count starts at 1 for the converted deck. zp_deck with its two side files must leave
    // exactly 3 entries, so a stray side file or a leftover temporary file fails the test as well.
    std::size_t files = 1;
    for (const char* side_file : c.side_files) {
      ExpectGolden(dir / side_file, kTestData / (std::string(c.deck) + "." + side_file + ".expected"));
      ++files;
    }
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())), files);
  }
}

TEST(DeckConvertersTest, NothingIsWrittenWithoutInputUnitsOrOutput) {
  auto scenario = pl::fs::TempDirectory::Create("convert");
  ASSERT_TRUE(scenario.ok()) << scenario.status().message();
  const fs::path dir = scenario->path();
  const std::string deck = (kTestData / "zp_deck.spc").string();
  const std::string output = (dir / "specs.out").string();
  // The parent directory "missing" is not created, so the output cannot be opened although the
  // input is good.
  const std::string no_output = (dir / "missing" / "specs.out").string();
  const std::string no_input = (dir / "missing.spc").string();
  for (const auto& convert : {convertZPtoT, convertANOVR}) {
    // "IP" is neither of the two accepted units texts. The run must stop without touching the
    // string or the directory.
    std::string units = "IP";
    EXPECT_EQ(convert(deck, output, units, dir.string()), 0);
    EXPECT_EQ(units, "IP");
    // Accepted units again, so that in the next two calls the missing input and the missing output
    // directory are the cause.
    units = "I-P";
    EXPECT_EQ(convert(no_input, output, units, dir.string()), 0);
    EXPECT_EQ(convert(deck, no_output, units, dir.string()), 0);  // no side file either
  }
  EXPECT_EQ(fixPL2import(no_input, output), 0);
  EXPECT_TRUE(fs::is_empty(dir));
}

// Every converter refuses, with the deck's name and the reason, a deck that
// is damaged or none of its kind, and writes nothing: not the deck, not a
// side file.
TEST(DeckConvertersTest, DamagedDecksAndDecksOfNoKnownCardAreRefused) {
  const std::string zp_deck = pl::fs::testing::GetFile(kTestData / "zp_deck.spc");
  const std::string specs_deck = pl::fs::testing::GetFile(kTestData / "anovr_build0.spc");
  // The generator has a fixed seed and its sequence is set by the C++ standard, so the same 4096
  // bytes are tested in each run. The cast keeps the low byte of each number.
  std::string random_bytes(4096, ' ');
  std::mt19937 generator(95);
  for (char& byte : random_bytes) byte = static_cast<char>(generator());
  // `damaged` takes the deck by value, so an entry can edit its copy and leave the shared deck
  // whole for the next one. `why` need only be a part of the reason.
  struct Damage {
    const char* name;
    std::function<std::string(std::string deck)> damaged;
    const char* why;
  };
  const Damage damages[] = {
      {"byte-order mark", [](std::string deck) { return "\xEF\xBB\xBF" + deck; }, "byte-order mark"},
      {"NUL in a card", [](std::string deck) { return deck.insert(40, 1, '\0'); },
       "line 1: byte 0x00 at column 41 is no text"},
      {"line ends alone", [](std::string) { return std::string("\r\r\r"); }, "no card"},
      {"empty", [](std::string) { return std::string(); }, "no card"},
      {"random bytes", [&random_bytes](std::string) { return random_bytes; }, "is no text"},
      {"no card of the kind", [](std::string) { return std::string("an ordinary text\n\n"); }, "no card"},
      // Each line begins with a card code: a letter some card kind begins with, or a digit.
      {"plain text file", [](std::string) { return std::string("HELLO WORLD\n"); },
       "line 1: no card begins with \"H\""},
      {"card of no known kind", [](std::string deck) { return deck.insert(deck.find('\n') + 1, "HELLO WORLD\n"); },
       "line 2: no card begins with \"H\""},
      {"card in lower case", [](std::string deck) { return deck.insert(deck.find('\n') + 1, "t 3  1234567\n"); },
       "line 2: no card begins with \"t\""},
      {"blank before a card's code", [](std::string deck) { return deck.insert(deck.find('\n') + 1, " X2 MATL\n"); },
       "line 2: a blank stands in column 1"},
  };
  // Gives the converters one signature, so that the loops below can run each damage through each
  // of them. The lambdas capture nothing, which lets them convert to plain function pointers.
  struct Converter {
    const char* name;
    const std::string* deck;
    int (*convert)(const std::string& in, const std::string& out, const std::string& dir);
  };
  // Each converter starts from a deck of its own kind, so the damage is what gets it refused.
  // `units` is local to each call, and a change to it cannot reach the next run.
  const Converter converters[] = {
      {"zp", &zp_deck,
       [](const std::string& in, const std::string& out, const std::string& dir) {
         std::string units = "I-P";
         return convertZPtoT(in, out, units, dir);
       }},
      {"anovr", &specs_deck,
       [](const std::string& in, const std::string& out, const std::string& dir) {
         std::string units = "I-P";
         return convertANOVR(in, out, units, dir);
       }},
      {"fix", &specs_deck,
       [](const std::string& in, const std::string& out, const std::string&) { return fixPL2import(in, out); }},
      {"component", &specs_deck,
       [](const std::string& in, const std::string& out, const std::string&) {
         return convertCOMP(0, in, out, "I-P");
       }},
  };
  for (const Converter& converter : converters) {
    for (const Damage& damage : damages) {
      SCOPED_TRACE(std::string(converter.name) + ", " + damage.name);
      auto scenario = pl::fs::TempDirectory::Create("convert");
      ASSERT_TRUE(scenario.ok()) << scenario.status().message();
      const fs::path dir = scenario->path();
      const fs::path input = dir / "deck" / "in.spc";
      // The input gets a subdirectory of its own. Once that is removed, whatever remains in `dir`
      // was written by the converter.
      fs::create_directory(dir / "deck");
      pl::fs::testing::PutFile(input, damage.damaged(*converter.deck));
      // The capture must exist before the converter runs, since the refusal is said during the
      // call.
      pl::ui::ScopedTextCapture output;
      EXPECT_EQ(converter.convert(input.string(), (dir / "out.spc").string(), dir.string()), 0);
      const std::string said = output.Take();
      // The reason has to come with the full input path, as RefuseDeck writes it.
      EXPECT_NE(said.find("the deck " + input.string() + " is refused"), std::string::npos) << said;
      EXPECT_NE(said.find(damage.why), std::string::npos) << said;
      fs::remove_all(dir / "deck");
      EXPECT_TRUE(fs::is_empty(dir));
    }
  }
  // A specs deck is no ZP deck.
  auto scenario = pl::fs::TempDirectory::Create("convert");
  ASSERT_TRUE(scenario.ok()) << scenario.status().message();
  std::string units = "I-P";
  EXPECT_EQ(convertZPtoT((kTestData / "anovr_build0.spc").string(), (scenario->path() / "out").string(), units,
                         scenario->path().string()),
            0);
  EXPECT_TRUE(fs::is_empty(scenario->path()));
}

TEST(DeckConvertersTest, CardsForASideFileThatCannotBeMadeStayOrAreDropped) {
  auto scenario = pl::fs::TempDirectory::Create("convert");
  ASSERT_TRUE(scenario.ok()) << scenario.status().message();
  const fs::path dir = scenario->path();
  // Directories take the names of both side files. The lower-case "coa.dat" must block "COA.DAT"
  // too, so the test also covers a name that differs in case alone.
  fs::create_directory(dir / "coa.dat");
  fs::create_directory(dir / "PIPESPEC.DAT");
  std::string units = "I-P";
  EXPECT_EQ(convertZPtoT((kTestData / "zp_deck.spc").string(), (dir / "specs").string(), units, dir.string()), 0);
  const std::string deck = pl::fs::testing::GetFile(dir / "specs");
  // The line feed in front pins the text to the start of a card. The code-of-accounts cards must
  // stay in the deck because their side file refused them.
  EXPECT_NE(deck.find("\nA1       01      PROCESS                    10EQUIPMENT SETS"), std::string::npos);
  EXPECT_NE(deck.find("\nA2       200"), std::string::npos);
  EXPECT_EQ(deck.find("A1 DEFIN"), std::string::npos);
  // Pipe specification cards have no place in the converted deck, so with their side file refused
  // they are dropped.
  EXPECT_EQ(deck.find("G PIPEC"), std::string::npos);
  // The entry that stood in the way must still be a directory, neither replaced nor removed.
  EXPECT_TRUE(fs::is_directory(dir / "coa.dat"));
}

TEST(DeckConvertersTest, NamedCodeOfAccountsFilesArePlainNamesBesideTheDeck) {
  auto scenario = pl::fs::TempDirectory::Create("convert");
  ASSERT_TRUE(scenario.ok()) << scenario.status().message();
  const fs::path dir = scenario->path();
  fs::create_directory(dir / "deck");
  // This file exists and could be read, so when "../OUTSIDE.DAT" is not copied, the form of the
  // name is the reason and not a missing file.
  pl::fs::testing::PutFile(dir / "OUTSIDE.DAT", "A1 OUTSIDE\n");
  pl::fs::testing::PutFile(dir / "deck" / "mycoa.dat", "A1 BESIDE\n");
  struct Case {
    const char* name;
    const char* coa;  // what COA.DAT holds; empty when it was not written
    bool card_kept;
  };
  // The first name differs from the file "mycoa.dat" in case and must still be found. The next two
  // carry a path, so nothing is copied and their card stays in the deck. The last is a plain name
  // with no such file beside the deck: nothing is copied, yet its card goes.
  const Case cases[] = {
      {"MYCOA.DAT", "A1 BESIDE\n", false},
      {"../OUTSIDE.DAT", "", true},
      {"/etc/hostname", "", true},
      {"coa.dat", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path side = dir / "side";
    // A new side directory for each case, or the COA.DAT copied by the first case would be found
    // by the later ones.
    fs::remove_all(side);
    fs::create_directory(side);
    // The prefix is 17 characters long, with "00" in columns 10 and 11, so the file name begins in
    // column 18.
    const std::string named = std::string("A1       00      ") + c.name;
    pl::fs::testing::PutFile(dir / "deck" / "old.spc", named + "\nA1       01      PROCESS\n");
    std::string units = "I-P";
    EXPECT_EQ(convertANOVR((dir / "deck" / "old.spc").string(), (side / "specs").string(), units, side.string()), 0);
    const std::string deck = pl::fs::testing::GetFile(side / "specs");
    EXPECT_EQ(deck.find(named) != std::string::npos, c.card_kept);
    // Only the card that names a file may go; the ordinary card after it must be in the output in
    // each case.
    EXPECT_NE(deck.find("A1       01      PROCESS"), std::string::npos);
    // A COA.DAT that does not exist is compared as empty text, which is what the table holds for
    // it.
    EXPECT_EQ(fs::exists(side / "COA.DAT") ? pl::fs::testing::GetFile(side / "COA.DAT") : "", c.coa);
  }
}

// A card of `text` placed from the given columns, as a deck line.
std::string Line(std::initializer_list<std::pair<int, const char*>> fields) {
  std::string card;
  for (const auto& [column, text] : fields) {
    // Columns count from 1 and string positions from 0: {15, "999999"} is placed at position 14.
    const std::size_t at = static_cast<std::size_t>(column - 1);
    // The card grows with blanks up to the end of the field and does not shrink. {1, "M2"}, {4,
    // "2"}, {15, "999999"} give "M2 2", ten blanks and the six nines. Where fields overlap, the
    // later one wins.
    if (card.size() < at + std::string_view(text).size()) card.resize(at + std::string_view(text).size(), ' ');
    card.replace(at, std::string_view(text).size(), text);
  }
  return card + "\n";
}

// The right-trimmed cards of `deck` converted in a fresh scenario directory
// that holds `side_file` when one is named.
std::vector<std::string> Converted(bool zp, const std::string& deck, const char* side_file = nullptr) {
  auto scenario = pl::fs::TempDirectory::Create("convert");
  // A plain function returning a value cannot use ASSERT, so a failed setup gives an empty list,
  // which the callers' size checks catch.
  if (!scenario.ok()) return {};
  const fs::path dir = scenario->path();
  // The file is empty: its presence is what matters to the conversion, not what it holds.
  if (side_file != nullptr) pl::fs::testing::PutFile(dir / side_file, "");
  pl::fs::testing::PutFile(dir / "in.spc", deck);
  std::string units = "I-P";
  const std::string in = (dir / "in.spc").string();
  const std::string out = (dir / "out.spc").string();
  if (zp) {
    convertZPtoT(in, out, units, dir.string());
  } else {
    convertANOVR(in, out, units, dir.string());
  }
  std::vector<std::string> lines = LinesOf(pl::fs::testing::GetFile(dir / "out.spc"));
  for (std::string& line : lines) line = RightTrimmed(line);
  return lines;
}

// Every converter that writes a rewritten number refuses the deck, naming
// line, card and field, when the number's text would show a value other
// than zero as zero or not fit its field; it writes nothing. A number whose
// text is exactly as wide as its field is written whole.
TEST(DeckConvertersTest, RewrittenNumbersShownAsZeroOrTooWideRefuseTheDeck) {
  enum Converter { kZp, kAnovr, kComponent };
  // Factor 2 (gallery and belt lengths) of 999999, factor 1 (tray widths)
  // of 0.00001 or 200.
  const std::string large_length_factor = Line({{1, "M2"}, {4, "2"}, {15, "999999"}});
  // A gallery or belt card must come before its length card. The expected lengths are the input
  // divided by factor 2, which acts as 12 when no M2 card sets it: 120000000 gives "10000000.0",
  // exactly 10 characters. 9999999999 gives 833333312.0, the quotient rounded to single precision,
  // which is 11. With the factor 999999 the length 11 shrinks to about 0.000011 and would print as
  // 0.0.
  const std::string gallery = Line({{1, "BST "}, {21, "GALLERY   "}});
  const std::string belt = Line({{1, "DCO "}, {21, "OPEN BELT "}});
  // Concrete quantities come out divided by 9: 90000000 gives "10000000.0", which just fits, and
  // 0.1 gives about 0.011, which prints as 0.0.
  const std::string concrete = Line({{1, "BC  "}, {21, "CONCRETE  "}});
  // Storage volumes come out multiplied by 42: 100000 gives "4200000.0", which fills the 9
  // characters allowed, while .0001 gives 0.0042 and prints as 0.0.
  const std::string tank = Line({{1, "DVT "}, {21, "STORAGE"}});
  // One table serves both outcomes. With `why` set the deck must be refused; with `why` null the
  // last three fields say which card holds which text and where. Their defaults let the refused
  // cases leave them out.
  struct Case {
    const char* name;
    std::vector<Converter> converters;
    std::string cards;
    const char* why;  // after "line 2: " or "line 3: "; none for a deck converted
    // A deck converted: the card whose code begins so holds `written` from `column`.
    const char* card = nullptr;
    int column = 0;
    const char* written = nullptr;
  };
  // Two results not explained by the card strings above: breaker voltages are multiplied by 1000,
  // so .00004 becomes 0.04 and prints as 0.0, and 5 becomes "5000.0", the full 6 characters. The
  // wide tray cases expect 900 times factor 1: 180000.0 for the factor 200 takes 8 characters and
  // is refused, 90000.0 for the factor 100 takes 7 and fits.
  const Case cases[] = {
      {"breaker voltage as zero",
       {kZp, kAnovr, kComponent},
       Line({{1, "BE  "}, {21, "OIL-C-BRKR"}, {45, ".00004"}}),
       "the breaker voltage \".00004\" in columns 45 to 50 of the \"BELS\" card would be written as 0.0, a value other "
       "than zero as zero"},
      {"gallery length as zero",
       {kZp, kAnovr, kComponent},
       large_length_factor + gallery + Line({{1, "2ST"}, {41, "11"}}),
       "the gallery length \"11\" in columns 41 to 50 of the \"2STL\" card would be written as 0.0, a value"},
      {"gallery length too wide",
       {kZp, kAnovr, kComponent},
       gallery + Line({{1, "2ST"}, {41, "9999999999"}}),
       "the gallery length \"9999999999\" in columns 41 to 50 of the \"2STL\" card would be written as "
       "833333312.0, 11 characters where the field takes 10"},
      {"belt length as zero",
       {kZp, kAnovr, kComponent},
       large_length_factor + belt + Line({{1, "6CO"}, {41, "11"}}),
       "the belt length \"11\" in columns 41 to 50 of the \"6CO\" card would be written as 0.0, a value"},
      {"belt length too wide",
       {kZp, kAnovr, kComponent},
       belt + Line({{1, "6CO"}, {41, "9999999999"}}),
       "the belt length \"9999999999\" in columns 41 to 50 of the \"6CO\" card would be written as 833333312.0, 11 "
       "characters"},
      {"concrete quantity as zero",
       {kZp, kAnovr, kComponent},
       concrete + Line({{1, "1C "}, {51, "0.1"}}),
       "the concrete quantity \"0.1\" in columns 51 to 60 of the \"1CIV\" card would be written as 0.0, a value"},
      {"concrete quantity too wide",
       {kZp, kAnovr, kComponent},
       concrete + Line({{1, "1C "}, {51, "9999999999"}}),
       "the concrete quantity \"9999999999\" in columns 51 to 60 of the \"1CIV\" card would be written as "
       "1111111168.0, 12 characters where the field takes 10"},
      {"storage volume as zero",
       {kAnovr},
       tank + Line({{1, "4VT"}, {11, ".0001"}, {71, "BARRELS"}}),
       "the storage volume \".0001\" in columns 11 to 20 of the \"4VT\" card would be written as 0.0, a value"},
      {"storage volume too wide",
       {kAnovr},
       tank + Line({{1, "4VT"}, {11, "99999999"}, {71, "BARRELS"}}),
       "the storage volume \"99999999\" in columns 11 to 20 of the \"4VT\" card would be written as 4200000000.0, "
       "12 characters where the field takes 9"},
      {"tray width as zero",
       {kAnovr},
       Line({{1, "M2"}, {4, "1"}, {15, ".00001"}}) + Line({{1, "BELC"}, {26, "TRAY"}, {38, "1000"}}),
       "the tray width \"1000\" in columns 38 to 44 of the \"BELC\" card would be written as 0.0, a value"},
      {"tray width too wide",
       {kAnovr},
       Line({{1, "M2"}, {4, "1"}, {15, "200"}}) + Line({{1, "BELC"}, {26, "TRAY"}, {38, "9999999"}}),
       "the tray width \"9999999\" in columns 38 to 44 of the \"BELC\" card would be written as 180000.0, 8 "
       "characters where the field takes 7"},
      {"breaker voltage as wide as its field",
       {kZp, kAnovr, kComponent},
       Line({{1, "BE  "}, {21, "OIL-C-BRKR"}, {45, "5"}}),
       nullptr,
       "BELS",
       45,
       "5000.0"},
      {"gallery length as wide as its field",
       {kZp, kAnovr, kComponent},
       gallery + Line({{1, "2ST"}, {41, "120000000"}}),
       nullptr,
       "2STL",
       41,
       "10000000.0"},
      {"belt length as wide as its field",
       {kZp, kAnovr, kComponent},
       belt + Line({{1, "6CO"}, {41, "120000000"}}),
       nullptr,
       "6CO",
       41,
       "10000000.0"},
      {"concrete quantity as wide as its field",
       {kZp, kAnovr, kComponent},
       concrete + Line({{1, "1C "}, {51, "90000000"}}),
       nullptr,
       "1CIV",
       51,
       "10000000.0"},
      {"storage volume as wide as its field",
       {kAnovr},
       tank + Line({{1, "4VT"}, {11, "100000"}, {71, "BARRELS"}}),
       nullptr,
       "4VT",
       11,
       "4200000.0"},
      {"tray width as wide as its field",
       {kAnovr},
       Line({{1, "M2"}, {4, "1"}, {15, "100"}}) + Line({{1, "BELC"}, {26, "TRAY"}, {38, "99999"}}),
       nullptr,
       "BELC",
       38,
       "90000.0"},
  };
  for (const Case& c : cases) {
    for (const Converter converter : c.converters) {
      SCOPED_TRACE(std::string(c.name) + (converter == kZp ? ", zp" : converter == kAnovr ? ", anovr" : ", component"));
      auto scenario = pl::fs::TempDirectory::Create("convert");
      ASSERT_TRUE(scenario.ok()) << scenario.status().message();
      const fs::path dir = scenario->path();
      const fs::path input = dir / "deck" / "in.spc";
      fs::create_directory(dir / "deck");
      // A ZP deck has its header card first; the others start with a title card.
      const std::string first = converter == kZp ? Line({{1, "ZP1"}, {72, "I-P"}}) : Line({{1, "T 1"}});
      pl::fs::testing::PutFile(input, first + c.cards);
      const std::size_t line = static_cast<std::size_t>(std::count(c.cards.begin(), c.cards.end(), '\n')) + 1;
      pl::ui::ScopedTextCapture output;
      std::string units = "I-P";
      const std::string out = (dir / "out.spc").string();
      if (converter == kZp) convertZPtoT(input.string(), out, units, dir.string());
      if (converter == kAnovr) {
        // The units depend on the case's name: the tray cases need METRIC, so a new or renamed
        // tray case must still begin with "tray".
        units = std::string(c.name).starts_with("tray") ? "METRIC" : "I-P";
        convertANOVR(input.string(), out, units, dir.string());
      }
      if (converter == kComponent) convertCOMP(0, input.string(), out, "I-P");
      const std::string said = output.Take();
      // A converted deck leaves its output in the directory, so this branch ends with `continue`
      // before the check that nothing was written.
      if (c.why == nullptr) {
        EXPECT_EQ(said.find(" is refused"), std::string::npos) << said;
        const auto lines = LinesOf(pl::fs::testing::GetFile(out));
        const std::string written(c.written);
        // The length is tested first because compare throws when its start lies past the end of
        // the string. Column 45 is position 44.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& card) {
          return card.starts_with(c.card) && card.size() >= c.column - 1 + written.size() &&
                 card.compare(c.column - 1, written.size(), written) == 0;
        })) << said;
        continue;
      }
      // The text from "the deck" up to the reason must match without a gap, so the line number and
      // the start of the reason are checked together.
      EXPECT_NE(said.find("the deck " + input.string() + " is refused: line " + std::to_string(line) + ": " + c.why),
                std::string::npos)
          << said;
      fs::remove_all(dir / "deck");
      EXPECT_TRUE(fs::is_empty(dir));
    }
  }
}

TEST(DeckConvertersTest, EveryKindSixHeaderCardWritesTheTCardsFromTheLatestFields) {
  // The header fields are given twice with different values. The first ZP6 card must write what
  // stood before it and the second the newer values, not the first ones again.
  const auto deck = Converted(true, Line({{1, "ZP1"}, {9, "FIRST"}}) + Line({{1, "ZP6"}, {5, "0000001"}}) +
                                        Line({{1, "ZP1"}, {9, "SECOND"}}) + Line({{1, "ZP6"}, {5, "0000002"}}));
  // The T cards make two groups of five, at 1 to 5 and 6 to 10, so a card of the second group
  // stands five places after its partner in the first.
  ASSERT_EQ(deck.size(), 1U + 10U + 10U);  // header card, T cards twice, default area
  // Six characters of code, the five of "FIRST" and 58 blanks make 69, so "129" begins in column
  // 70. "SECOND" is one character longer and gets one blank less.
  EXPECT_EQ(deck[1], "T 1   FIRST" + std::string(58, ' ') + "129");
  EXPECT_EQ(deck[3], "T 3   0000001");
  EXPECT_EQ(deck[6], "T 1   SECOND" + std::string(57, ' ') + "129");
  EXPECT_EQ(deck[8], "T 3   0000002");
}

TEST(DeckConvertersTest, InsulationSchedulesOfOlderDecks) {
  // The code stands in column 27 of the G cards. The U08 card has a blank in column 18 and no
  // code, which covers the case where none is given.
  const std::string deck = Line({{1, "G INSUL"}, {27, "C"}}) + Line({{1, "G INSUL"}, {27, "H"}}) +
                           Line({{1, "U08INSUL"}, {18, " "}}) + Line({{1, "G INSUL"}, {27, "X"}});
  const auto with_schedules = Converted(false, deck, "INSSPC.DAT");
  ASSERT_EQ(with_schedules.size(), 4U);
  // Seven characters and 42 blanks put the cold schedule in column 50. The other schedule begins
  // in column 39 and is left blank here, as this card's code is C.
  EXPECT_EQ(with_schedules[0], "G INSUL" + std::string(42, ' ') + "ColdSched");
  EXPECT_EQ(with_schedules[1], "G INSUL" + std::string(31, ' ') + "HeavySched ColdSched");
  // A card without a code gets the medium schedule. The cold schedule expected for the first card
  // stands on all the later ones too.
  EXPECT_EQ(with_schedules[2], "U08INSUL" + std::string(30, ' ') + "MedSched   ColdSched");
  EXPECT_EQ(with_schedules[3], "G INSUL" + std::string(31, ' ') + "MedSched   ColdSched");  // X names none
  // The same deck without the schedule file: the code itself moves from column 27 to column 39.
  const auto without = Converted(false, deck);
  ASSERT_EQ(without.size(), 4U);
  EXPECT_EQ(without[0], "G INSUL" + std::string(31, ' ') + "C");
  // Here the card without a code gets "H", where the run with the schedule file gives it the
  // medium schedule.
  EXPECT_EQ(without[2], "U08INSUL" + std::string(30, ' ') + "H");
  EXPECT_EQ(without[3], "G INSUL" + std::string(31, ' ') + "X");
}

TEST(DeckConvertersTest, StorageVolumesInBarrelsBecomeGallonsWhenTheyFit) {
  const std::string tank = Line({{1, "DVT"}, {21, "STORAGE"}});
  // The first volume is set to the right of its field, so the blanks before the number must not
  // disturb the reading.
  const auto deck = Converted(false, tank + Line({{1, "4VT"}, {11, "     100.5"}, {71, "BARRELS"}}) +
                                         Line({{1, "4VT"}, {11, "100"}, {71, "BARRELS"}}));
  ASSERT_EQ(deck.size(), 3U);
  // 100.5 times 42 is 4221.0. The result starts at column 11, the left end of the field, and the
  // unit in column 71 is gone, so the number cannot be taken for barrels again.
  EXPECT_EQ(deck[1], "4VT       4221.0");
  EXPECT_EQ(deck[2], "4VT       100" + std::string(57, ' ') + "BARRELS");  // the tank's card is used up
}

TEST(DeckConvertersTest, OneDigitFieldsOfOlderDecksGetALeadingZero) {
  auto scenario = pl::fs::TempDirectory::Create("convert");
  ASSERT_TRUE(scenario.ok()) << scenario.status().message();
  const fs::path dir = scenario->path();
  // The lines cover a carriage return before the line feed, numbers that already have two digits,
  // a number at the very end of a line, a card of another kind, and a last line without a line
  // feed.
  pl::fs::testing::PutFile(dir / "old.spc",
                           "PD5 12 7 X\r\n"
                           "PD12\n"
                           "PC" +
                               std::string(39, ' ') +
                               "3 \n"
                               "U07        4\n"
                               "QD5 \n" +
                               "Q" + std::string(329, 'z'));
  EXPECT_EQ(fixPL2import((dir / "old.spc").string(), (dir / "new.spc").string()), 0);
  const auto lines = LinesOf(pl::fs::testing::GetFile(dir / "new.spc"));
  // Six input lines give seven cards, because the last one is longer than a card.
  ASSERT_EQ(lines.size(), 7U);
  // A carriage return kept in the first card, or a card not filled up, would show here or in the
  // texts below.
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 319U);
  // "5 " in columns 3 and 4 becomes "05" and "7 " in columns 8 and 9 becomes "07". "12" has both
  // digits and stays, and X keeps its column because the fields do not grow.
  EXPECT_EQ(RightTrimmed(lines[0]), "PD0512 07X");
  EXPECT_EQ(RightTrimmed(lines[1]), "PD12");
  EXPECT_EQ(RightTrimmed(lines[2]), "PC" + std::string(39, ' ') + "03");
  // The 4 stands in column 12 and the line ends there; the missing column 13 counts as the blank
  // after it, so the number still becomes "04".
  EXPECT_EQ(RightTrimmed(lines[3]), "U07        04");
  // QD is not one of the codes that are rewritten, so its one-digit number stays as it is.
  EXPECT_EQ(RightTrimmed(lines[4]), "QD5");
  // The line has 330 characters. It is cut after 320, and each card is then written with 319
  // columns, so the first keeps Q and 318 of its letters and the second holds the remaining 10.
  EXPECT_EQ(lines[5], "Q" + std::string(318, 'z'));  // a longer line is read as two
  EXPECT_EQ(RightTrimmed(lines[6]), std::string(10, 'z'));
}

}  // namespace
}  // namespace pl::decks
