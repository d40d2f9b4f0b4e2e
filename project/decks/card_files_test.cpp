/*
 * Tests the card writer, the edits made to a scrambled card file through a handle, the reading and
 * export of project cards, and the plain-text scans. The fixture makes the test directory the
 * current one, and several tests end by looking there for temporary files left behind. Scrambled
 * input is made by encoding a plain file, and results are decoded again before they are compared,
 * so these tests need both the encoder and the decoder to work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/test_files.h"
#include "platform/util/string_lib.h"
#include "project/decks/card_file_scans.h"
#include "project/decks/cpl_card_file.h"
#include "project/decks/scrtext.h"
#include "project/decks/specs_file.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"

namespace pl::facade {
namespace {

using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;
using testing::FacadeTest;

// Copies a text handed out by the library and frees it, so that an expectation can compare it
// without leaking. Null becomes "<null>", which keeps a missing text apart from an empty one.
std::string Taken(char* text) {
  std::string copy = text != nullptr ? text : "<null>";
  CplStringLib::Free(text);
  return copy;
}

class CardFilesTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    // A fatal check, because LeftOver looks only in dir_: with another current directory, files
    // left there would go unseen. When it fails, the test body does not run.
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(dir_.string()).ok());
  }

  // A scrambled file of the cards given.
  std::string Scrambled(const std::string& name, const std::string& cards) {
    PutFile(dir_ / "plain.txt", cards);
    const std::string path = At(name);
    // The encoder and the decoder answer 0 on success, while the specs_file edits below answer 1.
    EXPECT_EQ(scrtext_encode_file(At("plain.txt").c_str(), path.c_str()), 0);
    std::filesystem::remove(dir_ / "plain.txt");
    return path;
  }

  std::string Plain(const std::string& scrambled) {
    EXPECT_EQ(scrtext_decode_file(scrambled.c_str(), At("decoded.txt").c_str()), 0);
    const std::string text = GetFile(dir_ / "decoded.txt");
    std::filesystem::remove(dir_ / "decoded.txt");
    return text;
  }

  // Names of temporary files left in the current directory.
  std::vector<std::string> LeftOver() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      // The extension is compared with its case, so a file ending in ".tmp" is not counted.
      if (entry.path().extension() == ".TMP") names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

// WriteLine puts a line feed before its text only when one is needed. "B" after "A" gets one; "D"
// after "C\n" and "\nE" after "D" get no second one. Write adds its text as it is, so "C\n" lands
// right behind "B". An empty or null text adds nothing.
TEST_F(CardFilesTest, TheCardWriterStartsLinesOnlyWhereNeeded) {
  CplCardFile writer(At("cards.txt").c_str());
  writer.Create();
  writer.WriteLine("A");
  writer.WriteLine("B");
  writer.Write("C\n");
  writer.WriteLine("D");
  writer.WriteLine("\nE");
  writer.Write("");
  writer.WriteLine(nullptr);
  writer.Close();
  EXPECT_EQ(GetFile(dir_ / "cards.txt"), "A\nBC\nD\nE");
  // The file now ends in "E" without a line feed, so the break before "F" shows that an append
  // takes the cards already in the file into account.
  writer.OpenForAppend();
  writer.WriteLine("F");
  writer.Close();
  EXPECT_EQ(GetFile(dir_ / "cards.txt"), "A\nBC\nD\nE\nF");
}

TEST_F(CardFilesTest, PatchesTheHeaderCardThroughATemporaryPlainCopy) {
  const std::string header = "A1" + std::string(70, '.') + "XXXXXXXX";  // 80 columns
  const std::string path = Scrambled("deck.scr", header + "\nW1 CARD 123456\nW1 LATER 999\n");
  SpecsFileHandle handle = nullptr;
  specs_file_open(&handle, path.c_str());

  // Flag 0 blanks column 38 (index 37) and writes "PROJID" into columns 75 to 80, which leaves the
  // first two X characters of the header standing.
  EXPECT_EQ(specs_file_set_header_flags(handle, 0), 1);
  std::string expected = header;
  expected.replace(37, 1, " ");
  expected.replace(74, 6, "PROJID");
  EXPECT_EQ(Plain(path), expected + "\nW1 CARD 123456\nW1 LATER 999\n");

  // These edits build on the file as the one before left it. They put "Y" in column 34 and "R" in
  // column 38, and the nine-character project id is cut to the six that fit from column 75.
  EXPECT_EQ(specs_file_set_colour_flag(handle, 1), 1);
  EXPECT_EQ(specs_file_set_header_flags(handle, 1), 1);
  EXPECT_EQ(specs_file_set_project_id(handle, "P12345678"), 1);
  EXPECT_EQ(specs_file_clear_w1_column(handle), 1);
  expected.replace(33, 1, "Y");
  expected.replace(37, 1, "R");
  expected.replace(74, 6, "P12345");
  // Column 10 of the first W1 card, the "2" of "123456", turns blank. The later W1 card keeps its
  // "9" in that column.
  EXPECT_EQ(Plain(path), expected + "\nW1 CARD 1 3456\nW1 LATER 999\n");
  // The text read through the handle comes without the file's last line feed.
  EXPECT_EQ(Taken(specs_file_read_text(handle)), expected + "\nW1 CARD 1 3456\nW1 LATER 999");
  EXPECT_EQ(LeftOver(), std::vector<std::string>{});
  specs_file_close(&handle);
  EXPECT_EQ(handle, nullptr);
}

// The first card has 8 characters and a line feed, so index 33 of the whole file lies inside the
// second card. An edit made by plain file offset would damage that card; the header must first be
// filled with blanks, up to 33 characters for the "Y" and up to 74 for the project id.
TEST_F(CardFilesTest, AShortHeaderCardIsFilledOutAndTheNextCardKeptWhole) {
  const std::string path = Scrambled("short.scr", "A1 SHORT\nENOUGH OF A SECOND CARD TO REACH COLUMN 34\n");
  SpecsFileHandle handle = nullptr;
  specs_file_open(&handle, path.c_str());
  EXPECT_EQ(specs_file_set_colour_flag(handle, 1), 1);
  EXPECT_EQ(specs_file_set_project_id(handle, "P12345678"), 1);
  std::string header = "A1 SHORT";
  header.resize(33, ' ');
  header += 'Y';
  header.resize(74, ' ');
  header += "P12345";
  EXPECT_EQ(Plain(path), header + "\nENOUGH OF A SECOND CARD TO REACH COLUMN 34\n");
  specs_file_close(&handle);
}

TEST_F(CardFilesTest, AFileThatDoesNotDecodeIsLeftAlone) {
  std::string bytes = GetFile(Scrambled("deck.scr", "CARD ONE\n"));
  bytes[32320 + 3] = bytes[32320 + 6];  // two equal permutation entries
  PutFile(dir_ / "corrupt.scr", bytes);
  SpecsFileHandle handle = nullptr;
  specs_file_open(&handle, At("corrupt.scr").c_str());
  EXPECT_EQ(specs_file_set_colour_flag(handle, 1), 0);
  // The refused edit must leave the scrambled file as it was, byte for byte.
  EXPECT_EQ(GetFile(dir_ / "corrupt.scr"), bytes);
  EXPECT_EQ(Taken(specs_file_read_text(handle)), "<null>");
  specs_file_close(&handle);
  // The open is not checked; a missing file shows itself at the first edit, which answers 0.
  specs_file_open(&handle, At("missing.scr").c_str());
  EXPECT_EQ(specs_file_set_colour_flag(handle, 1), 0);
  EXPECT_EQ(specs_file_decode_to(handle, ""), 0);
  specs_file_close(&handle);
  EXPECT_EQ(LeftOver(), std::vector<std::string>{});
}

// The cards are found as STD.STD in the scenario's directory by project and scenario name. An
// unknown scenario, an empty project name and a project name that climbs out with ".." each give
// null.
TEST_F(CardFilesTest, ReadsTheProjectCardsOfAScenario) {
  const auto scenario = Scenario("P1", "BaseCase");
  Scrambled("projects/P1/BaseCase/STD.STD", "A1 HEADER\nB CARD\nC CARD\n");
  EXPECT_EQ(Taken(CplOVRLib::GetProjectCards("P1", "BaseCase")), "A1 HEADER\nB CARD\nC CARD");
  EXPECT_EQ(Taken(CplOVRLib::GetProjectCards("P1", "Other")), "<null>");
  EXPECT_EQ(Taken(CplOVRLib::GetProjectCards("", "BaseCase")), "<null>");
  EXPECT_EQ(Taken(CplOVRLib::GetProjectCards("../P1", "BaseCase")), "<null>");
}

// The input is a card file as the deck writers leave it, scrambled; the
// output holds its cards once, plain or scrambled as asked.
TEST_F(CardFilesTest, ExportWritesTheCardsOnceAndReplacesTheOutputOnlyAfterSuccess) {
  const std::string cards = "A1 HEADER\nB CARD\n";
  const std::string input = Scrambled("deck.scr", cards);
  PutFile(dir_ / "deck.txt", cards);
  PutFile(dir_ / "out.dat", "previous");
  // A missing input and a plain, unscrambled one are both refused, and the output of an earlier
  // export stays in place.
  for (const std::string& refused : {At("missing.scr"), At("deck.txt")}) {
    EXPECT_EQ(CplOVRLib::ExportSpecsFormat(refused.c_str(), At("out.dat").c_str(), PL_SPECS_PL2, 0), 0) << refused;
    EXPECT_EQ(GetFile(dir_ / "out.dat"), "previous") << refused;
  }

  // The type given as the number 7 is still accepted. The last argument chooses the form of the
  // output: 0 writes plain cards, 1 scrambled ones.
  EXPECT_EQ(CplOVRLib::ExportSpecsFormat(input.c_str(), At("out.dat").c_str(), static_cast<PL_SPECS_TYPE>(7), 0), 1);
  EXPECT_EQ(GetFile(dir_ / "out.dat"), cards);
  EXPECT_EQ(CplOVRLib::ExportSpecsFormat(input.c_str(), At("scrambled.dat").c_str(), PL_SPECS_CST, 1), 1);
  EXPECT_EQ(Plain(At("scrambled.dat")), cards);
  EXPECT_EQ(LeftOver(), std::vector<std::string>{});
}

// Whatever ends its lines: a line feed, a carriage return and a line feed,
// or a carriage return alone.
TEST_F(CardFilesTest, ScansPlainCardFiles) {
  const std::vector<std::string> lines = {"A1",     "U01 FIRST", "U02",     "R REMARK",
                                          "U01 SECOND", "U02 S", "U03 S", "Q QUOTE", "U01 THIRD"};
  for (const char* line_end : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (const std::string& line : lines) text += line + line_end;
    // The file is written anew in each round, because the cut at the end of a round changes its
    // lines and line ends.
    PutFile(dir_ / "deck.txt", text + std::string(90, 'L') + line_end);
    CplFile file(At("deck.txt").c_str());
    EXPECT_EQ(cardfile_count_areas(&file), 3);
    EXPECT_EQ(cardfile_count_prefixed(&file, "U0"), 6);
    CStrList area;
    EXPECT_EQ(cardfile_get_area(&file, 2, &area), 1);
    // The second area ends before "Q QUOTE", which is a stop and is not taken.
    EXPECT_EQ(area.Texts(), (std::vector<std::string>{"U01 SECOND", "U02 S", "U03 S"}));
    CStrList none;
    EXPECT_EQ(cardfile_get_area(&file, 4, &none), 0);
    EXPECT_EQ(cardfile_get_area(&file, -1, &none), 0);

    EXPECT_EQ(cardfile_cut_long_lines(&file), 1);
    // The 90-column line is cut to 81, and whichever line end the file had, each line now ends in
    // a line feed.
    EXPECT_EQ(GetFile(dir_ / "deck.txt"),
              "A1\nU01 FIRST\nU02\nR REMARK\nU01 SECOND\nU02 S\nU03 S\nQ QUOTE\nU01 THIRD\n" + std::string(81, 'L') +
                  "\n");
  }
  EXPECT_EQ(card_starts_with("U0", "U01"), 0);
  CplFile missing(At("missing.txt").c_str());
  EXPECT_EQ(cardfile_count_areas(&missing), 0);
  EXPECT_EQ(cardfile_cut_long_lines(&missing), 0);
  EXPECT_EQ(LeftOver(), std::vector<std::string>{});
}

}  // namespace
}  // namespace pl::facade
