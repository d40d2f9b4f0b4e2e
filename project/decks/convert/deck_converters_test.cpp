#include "project/decks/convert/deck_converters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/temp.h"
#include "platform/fs/test_files.h"

namespace pl::decks {
namespace {

namespace fs = std::filesystem;

const fs::path kTestData = PL_DECK_CONVERT_TESTDATA;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string RightTrimmed(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// The written file holds the golden file's lines, each filled with blanks;
// cards passed on are 320 columns wide, generated cards at most 85.
void ExpectGolden(const fs::path& written, const fs::path& golden) {
  ASSERT_TRUE(fs::exists(written)) << written;
  const auto actual = LinesOf(pl::fs::testing::GetFile(written));
  const auto expected = LinesOf(pl::fs::testing::GetFile(golden));
  ASSERT_EQ(actual.size(), expected.size()) << written;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(RightTrimmed(actual[i]), expected[i]) << written << " line " << i + 1;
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
  const std::string no_output = (dir / "missing" / "specs.out").string();
  const std::string no_input = (dir / "missing.spc").string();
  for (const auto& convert : {convertZPtoT, convertANOVR}) {
    std::string units = "IP";
    EXPECT_EQ(convert(deck, output, units, dir.string()), 0);
    EXPECT_EQ(units, "IP");
    units = "I-P";
    EXPECT_EQ(convert(no_input, output, units, dir.string()), 0);
    EXPECT_EQ(convert(deck, no_output, units, dir.string()), 0);  // no side file either
  }
  EXPECT_EQ(fixPL2import(no_input, output), 0);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST(DeckConvertersTest, CardsForASideFileThatCannotBeMadeStayOrAreDropped) {
  auto scenario = pl::fs::TempDirectory::Create("convert");
  ASSERT_TRUE(scenario.ok()) << scenario.status().message();
  const fs::path dir = scenario->path();
  fs::create_directory(dir / "coa.dat");
  fs::create_directory(dir / "PIPESPEC.DAT");
  std::string units = "I-P";
  EXPECT_EQ(convertZPtoT((kTestData / "zp_deck.spc").string(), (dir / "specs").string(), units, dir.string()), 0);
  const std::string deck = pl::fs::testing::GetFile(dir / "specs");
  EXPECT_NE(deck.find("\nA1       01      PROCESS                    10EQUIPMENT SETS"), std::string::npos);
  EXPECT_NE(deck.find("\nA2       200"), std::string::npos);
  EXPECT_EQ(deck.find("A1 DEFIN"), std::string::npos);
  EXPECT_EQ(deck.find("G PIPEC"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(dir / "coa.dat"));
}

TEST(DeckConvertersTest, NamedCodeOfAccountsFilesArePlainNamesBesideTheDeck) {
  auto scenario = pl::fs::TempDirectory::Create("convert");
  ASSERT_TRUE(scenario.ok()) << scenario.status().message();
  const fs::path dir = scenario->path();
  fs::create_directory(dir / "deck");
  pl::fs::testing::PutFile(dir / "OUTSIDE.DAT", "A1 OUTSIDE\n");
  pl::fs::testing::PutFile(dir / "deck" / "mycoa.dat", "A1 BESIDE\n");
  struct Case {
    const char* name;
    const char* coa;  // what COA.DAT holds; empty when it was not written
    bool card_kept;
  };
  const Case cases[] = {
      {"MYCOA.DAT", "A1 BESIDE\n", false},
      {"../OUTSIDE.DAT", "", true},
      {"/etc/hostname", "", true},
      {"coa.dat", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path side = dir / "side";
    fs::remove_all(side);
    fs::create_directory(side);
    const std::string named = std::string("A1       00      ") + c.name;
    pl::fs::testing::PutFile(dir / "deck" / "old.spc", named + "\nA1       01      PROCESS\n");
    std::string units = "I-P";
    EXPECT_EQ(convertANOVR((dir / "deck" / "old.spc").string(), (side / "specs").string(), units, side.string()), 0);
    const std::string deck = pl::fs::testing::GetFile(side / "specs");
    EXPECT_EQ(deck.find(named) != std::string::npos, c.card_kept);
    EXPECT_NE(deck.find("A1       01      PROCESS"), std::string::npos);
    EXPECT_EQ(fs::exists(side / "COA.DAT") ? pl::fs::testing::GetFile(side / "COA.DAT") : "", c.coa);
  }
}

TEST(DeckConvertersTest, OneDigitFieldsOfOlderDecksGetALeadingZero) {
  auto scenario = pl::fs::TempDirectory::Create("convert");
  ASSERT_TRUE(scenario.ok()) << scenario.status().message();
  const fs::path dir = scenario->path();
  pl::fs::testing::PutFile(dir / "old.spc",
                           "PD5 12 7 X\r\n"
                           "PD12\n"
                           "PC" + std::string(39, ' ') + "3 \n"
                           "U07        4\n"
                           "QD5 \n" + std::string(330, 'z'));
  EXPECT_EQ(fixPL2import((dir / "old.spc").string(), (dir / "new.spc").string()), 0);
  const auto lines = LinesOf(pl::fs::testing::GetFile(dir / "new.spc"));
  ASSERT_EQ(lines.size(), 7U);
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 319U);
  EXPECT_EQ(RightTrimmed(lines[0]), "PD0512 07X");
  EXPECT_EQ(RightTrimmed(lines[1]), "PD12");
  EXPECT_EQ(RightTrimmed(lines[2]), "PC" + std::string(39, ' ') + "03");
  EXPECT_EQ(RightTrimmed(lines[3]), "U07        04");
  EXPECT_EQ(RightTrimmed(lines[4]), "QD5");
  EXPECT_EQ(lines[5], std::string(319, 'z'));  // a longer line is read as two
  EXPECT_EQ(RightTrimmed(lines[6]), std::string(10, 'z'));
}

}  // namespace
}  // namespace pl::decks
