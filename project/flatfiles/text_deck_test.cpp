// The text specification deck read from the fixture deck of testdata/: a
// remark before the first component, a remark between two area cards,
// module cards with followers, an area running into the next area's first
// card, a 330-character line and lines ending in CR LF.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/fs/test_files.h"
#include "platform/ui/text_output.h"
#include "platform/util/string_lib.h"
#include "project/decks/cpl_text_specs_file.h"
#include "project/decks/flat_file_lines.h"

namespace pl::flatfiles {
namespace {

using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

const std::string kFixture = std::string(PL_FLATFILES_TESTDATA) + "/text_deck.txt";
const std::string kLongCard = "V1 " + std::string(326, 'L') + "9";

// A text the deck answered, released; "<null>" for null.
std::string Taken(char* text) {
  if (text == nullptr) return "<null>";
  std::string taken = text;
  CplStringLib::Free(text);
  return taken;
}

class DeckForTest : public CplTextSpecsFile {
 public:
  using CplTextSpecsFile::CplTextSpecsFile;
  using CplTextSpecsFile::Init;
  using CplTextSpecsFile::IsStillWithinArea;
  using CplTextSpecsFile::SetFileName;
};

TEST(TextDeckTest, PartsOfTheFixtureDeck) {
  CplTextSpecsFile deck(kFixture.c_str());
  // The remark just before the first area's card is the project's: an
  // area's deck holds no remarks.
  EXPECT_EQ(Taken(deck.GetProjectCards()),
            "T1 FIXTURE PROJECT\nM1 IP\nR PROJECT NOTE\nI1 INDIRECTS\nM2 METRIC\nR AREA ONE NOTE\n");
  EXPECT_EQ(Taken(deck.GetUOMCards()), "M1 IP\nM2 METRIC\n");

  const struct {
    int area;
    std::string cards;
  } areas[] = {
      {0, "<null>"},
      // Neither the remark before the area's first card nor the one before
      // its first component is the area's.
      {1,
       "U01 AREA ONE\nU02 DATA ONE\nU10 END ONE\nU11   1 MODULE A\nGLYCOL LOOP\n 2.5 4.0\n"
       "U11   2 MODULE B\nGAS SIDE\n"},
      {2, "U01 AREA TWO\nU02 DATA TWO\n"},
      // The remark between two area cards is left out.
      {3, "U01 AREA THREE\nU02 DATA THREE\nU03 DATA THREE\nU10 END THREE\n"},
      {4, "GP1 PIPELINE AREA\nGP2 PIPELINE END\n"},
      {5, ""},
  };
  for (const auto& a : areas) EXPECT_EQ(Taken(deck.GetAreaCards(a.area)), a.cards) << "area " << a.area;

  // Components are cut with the 511-character reading: the long card is
  // whole, the blank line left out. The cutting finds areas its own way:
  // the second area stops at the third's first card and has no component,
  // the third stops at the remark between its cards.
  const struct {
    int area;
    int component;
    std::string cards;
  } components[] = {
      {1, 1, "R PUMP NOTE\nQ PUMP\n"},
      {1, 2, "Q TANK\n" + kLongCard + "\n"},
      {1, 3, "<null>"},
      {1, 0, "<null>"},
      {0, 1, "<null>"},
      {2, 1, "<null>"},
      {3, 1, "R BETWEEN AREA CARDS\n"},
      {4, 1, "Q VALVE\nV1 VALVE DATA\n"},
      {5, 1, "Q PIPE\nL1 PIPE DATA\n"},
      {6, 1, "<null>"},
  };
  for (const auto& c : components) {
    EXPECT_EQ(Taken(deck.GetCompCards(c.area, c.component)), c.cards) << c.area << "/" << c.component;
  }
}

TEST(TextDeckTest, CountsOfTheFixtureDeck) {
  CplTextSpecsFile deck(kFixture.c_str());
  // The second area runs into the third's first card and hides it.
  EXPECT_EQ(deck.GetNumAreas(), 3);
  const struct {
    int area;
    int components;
  } counts[] = {
      // The remark with its "Q" card and the "Q" card straight after count
      // once (cut twice above); the module cards' followers are skipped.
      {1, 1},
      // Counting starts at the hidden area's first card and stops there.
      {2, 0},
      {3, 1},
      {4, -1},
      {0, -1},
  };
  for (const auto& c : counts) EXPECT_EQ(deck.GetNumComps(c.area), c.components) << "area " << c.area;
}

TEST(TextDeckTest, WholeDeckDropsOnlyTheCarriageReturnsOfLineEnds) {
  std::string expected = GetFile(kFixture);
  for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.erase(at, 1);
  CplTextSpecsFile deck(kFixture.c_str());
  const std::string all = Taken(deck.GetAllCards());
  EXPECT_EQ(all, expected);
  EXPECT_NE(all.find(kLongCard + "\n"), std::string::npos);
}

class TextDeckFileTest : public pl::fs::testing::TempDirTest {};

TEST_F(TextDeckFileTest, WithoutAFileOrWithADamagedOneEveryAnswerIsItsFailure) {
  std::string random_bytes;
  for (unsigned state = 7; random_bytes.size() < 65536;) {
    state = state * 1103515245u + 12345u;
    random_bytes += static_cast<char>(state >> 24);
  }
  PutFile(dir_ / "random.txt", random_bytes);
  PutFile(dir_ / "cut.txt", std::string("T1 PROJECT\nU01 A\nQ ONE\0 LOST\nQ TWO\n", 35));
  // The mark an editor may put before a text: the first card would not begin with its code.
  PutFile(dir_ / "marked.txt", std::string(kUtf8ByteOrderMark) + "U01 A\nQ ONE\n");
  std::filesystem::create_directory(dir_ / "directory.txt");
  std::filesystem::create_symlink(dir_ / "gone.txt", dir_ / "dangling.txt");
  for (const char* name : {static_cast<const char*>(nullptr), "missing.txt", "random.txt", "cut.txt", "marked.txt",
                           "directory.txt", "dangling.txt"}) {
    const std::string path = name != nullptr ? At(name) : std::string();
    CplTextSpecsFile deck(name != nullptr ? path.c_str() : nullptr);
    const std::string what = name != nullptr ? name : "no name";
    EXPECT_EQ(Taken(deck.GetAllCards()), "<null>") << what;
    EXPECT_EQ(Taken(deck.GetProjectCards()), "<null>") << what;
    EXPECT_EQ(Taken(deck.GetUOMCards()), "<null>") << what;
    EXPECT_EQ(Taken(deck.GetAreaCards(1)), "<null>") << what;
    EXPECT_EQ(Taken(deck.GetCompCards(1, 1)), "<null>") << what;
    EXPECT_EQ(deck.GetNumAreas(), -1) << what;
    EXPECT_EQ(deck.GetNumComps(1), name != nullptr ? 0 : -1) << what;
    EXPECT_EQ(deck.ExtractProjectCards(At("out.txt").c_str()), 0) << what;
  }
  // A damaged deck says where, once for each version of the file.
  pl::ui::ScopedTextCapture output;
  CplTextSpecsFile cut(At("cut.txt").c_str());
  EXPECT_EQ(cut.GetNumAreas(), -1);
  EXPECT_EQ(Taken(cut.GetAllCards()), "<null>");
  EXPECT_EQ(output.Take(),
            "Deck " + At("cut.txt") + ", line 3: byte 0x00 at column 6 is no text. The deck is not read.\n");
  for (const auto& [name, why] : {std::pair<std::string, std::string>{"marked.txt", "line 1: the bytes 0xEF 0xBB 0xBF"},
                                  {"directory.txt", "'" + At("directory.txt") + "' is not a regular file"},
                                  {"dangling.txt", "'" + At("dangling.txt") + "' is not a regular file"}}) {
    CplTextSpecsFile refused(At(name).c_str());
    EXPECT_EQ(refused.GetNumAreas(), -1) << name;
    EXPECT_EQ(output.Take().rfind("Deck " + At(name) + ", " + why, 0), 0u) << name;
  }
  PutFile(dir_ / "empty.txt", "");
  CplTextSpecsFile empty(At("empty.txt").c_str());
  EXPECT_EQ(empty.GetNumAreas(), 0);
  EXPECT_EQ(Taken(empty.GetAreaCards(1)), "");
  EXPECT_EQ(Taken(empty.GetCompCards(1, 1)), "<null>");
}

TEST_F(TextDeckFileTest, ExtractWritesTheProjectPart) {
  CplTextSpecsFile deck(kFixture.c_str());
  EXPECT_EQ(deck.ExtractProjectCards(nullptr), 0);
  EXPECT_EQ(deck.ExtractProjectCards(""), 0);
  PutFile(dir_ / "part.txt", "OLD CONTENT THAT IS LONGER THAN THE PROJECT PART OF THE DECK, MUCH LONGER\n");
  ASSERT_EQ(deck.ExtractProjectCards(At("part.txt").c_str()), 1);
  EXPECT_EQ(GetFile(dir_ / "part.txt"),
            "T1 FIXTURE PROJECT\nM1 IP\nR PROJECT NOTE\nI1 INDIRECTS\nM2 METRIC\nR AREA ONE NOTE\n");
  EXPECT_EQ(deck.ExtractProjectCards(At("no/such/dir/part.txt").c_str()), 0);
}

// Read once, the deck answers from the version of its first call whatever
// happens to the file afterwards: a walk never mixes two versions, nor ends
// early because the file went.
TEST_F(TextDeckFileTest, ADeckReadOnceKeepsItsFirstVersion) {
  const std::string first = "U01 A\nQ ONE\n1 A\nQ TWO\n1 B\nU01 B\nQ THREE\n";
  const struct {
    const char* label;
    void (*change)(const std::filesystem::path& deck);
  } cases[] = {
      {"replaced by a rename",
       [](const std::filesystem::path& deck) {
         PutFile(deck.parent_path() / "new.txt", "U01 X\nQ NEW\n");
         std::filesystem::rename(deck.parent_path() / "new.txt", deck);
       }},
      {"rewritten in place", [](const std::filesystem::path& deck) { PutFile(deck, "U01 X\nQ NEW\nQ NEWER\n"); }},
      {"removed", [](const std::filesystem::path& deck) { std::filesystem::remove(deck); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PutFile(dir_ / "deck.txt", first);
    CplTextSpecsFile deck(At("deck.txt").c_str(), CplTextSpecsFile::Reading::kOnce);
    ASSERT_EQ(deck.GetNumAreas(), 2);
    c.change(dir_ / "deck.txt");
    EXPECT_EQ(deck.GetNumComps(1), 2);
    EXPECT_EQ(Taken(deck.GetCompCards(1, 2)), "Q TWO\n1 B\n");
    EXPECT_EQ(Taken(deck.GetCompCards(2, 1)), "Q THREE\n");
    EXPECT_EQ(Taken(deck.GetAllCards()), first);
  }
  // A deck that could not be read at the first call is not read later.
  std::filesystem::remove(dir_ / "deck.txt");
  CplTextSpecsFile missing(At("deck.txt").c_str(), CplTextSpecsFile::Reading::kOnce);
  EXPECT_EQ(missing.GetNumAreas(), -1);
  PutFile(dir_ / "deck.txt", first);
  EXPECT_EQ(missing.GetNumAreas(), -1);
}

TEST_F(TextDeckFileTest, AChangedFileIsReadAgain) {
  PutFile(dir_ / "deck.txt", "U01 A\nQ ONE\n");
  DeckForTest deck(At("deck.txt").c_str());
  EXPECT_EQ(deck.GetNumAreas(), 1);
  EXPECT_EQ(Taken(deck.GetCompCards(1, 1)), "Q ONE\n");
  // Rewritten at once, in place, with the same size and given the same
  // modification time (a day ahead, as a copy that keeps dates may leave
  // it): every call reads the file as it is.
  const auto ahead = std::filesystem::file_time_type::clock::now() + std::chrono::hours(24);
  for (const char* name : {"TWO", "SIX", "TEN"}) {
    PutFile(dir_ / "deck.txt", std::string("U01 A\nQ ") + name + "\n");
    std::filesystem::last_write_time(dir_ / "deck.txt", ahead);
    EXPECT_EQ(Taken(deck.GetCompCards(1, 1)), std::string("Q ") + name + "\n");
    EXPECT_EQ(Taken(deck.GetCompCards(1, 1)), std::string("Q ") + name + "\n") << "asked again";
  }
  PutFile(dir_ / "deck.txt", "U01 A\nU10\nQ ONE\nQ TWO\nB\nQ THREE\nU01 B\n");
  EXPECT_EQ(deck.GetNumAreas(), 2);
  EXPECT_EQ(deck.GetNumComps(1), 2);
  EXPECT_EQ(Taken(deck.GetCompCards(1, 3)), "Q THREE\n");
  // A relative name follows the current directory.
  std::filesystem::create_directories(dir_ / "other");
  PutFile(dir_ / "other" / "deck.txt", "U01 OTHER\n");
  DeckForTest relative("deck.txt");
  ASSERT_TRUE(pl::fs::SetCurrentDirectory(dir_.string()).ok());
  EXPECT_EQ(Taken(relative.GetAreaCards(1)), "U01 A\nU10\n");
  ASSERT_TRUE(pl::fs::SetCurrentDirectory((dir_ / "other").string()).ok());
  EXPECT_EQ(Taken(relative.GetAreaCards(1)), "U01 OTHER\n");
  relative.SetFileName(nullptr);
  EXPECT_EQ(relative.FileName(), nullptr);
  EXPECT_EQ(relative.GetNumAreas(), -1);
  relative.SetFileName("deck.txt");
  EXPECT_EQ(relative.GetNumAreas(), 1);
  relative.Init();
  EXPECT_EQ(relative.GetNumAreas(), -1);
}

TEST(TextDeckTest, LinesStillWithinAnArea) {
  DeckForTest deck(nullptr);
  const struct {
    const char* line;
    int within;
  } cases[] = {{nullptr, 0}, {"", 0},        {"R NOTE\n", 0}, {"Q PUMP\n", 0}, {"U01 A\n", 0},
               {"GP1\n", 0}, {"U02 B\n", 1}, {"GP2\n", 1},    {"\n", 1},       {"U0\n", 1}};
  for (const auto& c : cases) EXPECT_EQ(deck.IsStillWithinArea(c.line), c.within) << (c.line ? c.line : "null");
}

TEST_F(TextDeckFileTest, LongAreasAndComponentsAreReadWhole) {
  std::string deck = "U01 BIG AREA\n";
  for (int i = 0; i < 4000; ++i) deck += "U05 " + std::string(60, 'A') + "\n";
  deck += "Q BIG COMPONENT\n";
  std::string component = "Q BIG COMPONENT\n";
  for (int i = 0; i < 4000; ++i) component += "C1 " + std::string(60, 'C') + "\n";
  deck += component.substr(16);
  PutFile(dir_ / "big.txt", deck);
  CplTextSpecsFile big(At("big.txt").c_str());
  const std::string area = Taken(big.GetAreaCards(1));
  EXPECT_GT(area.size(), 200000u);
  EXPECT_EQ(area, deck.substr(0, deck.find("Q BIG")));
  EXPECT_EQ(Taken(big.GetCompCards(1, 1)), component);
}

}  // namespace
}  // namespace pl::flatfiles
