/*
 * Checks the scrambled-text codec from both sides: through its C-style functions, which keep the
 * open file, its key block and the line list as state shared by the process, and through the
 * record helpers under them. Most tests go one way: plain text is written to a temporary
 * directory, encoded with Scramble, then decoded with Unscramble or cut into raw records with
 * Records. The rest hand the codec damaged files, special nodes or its own input as the target and
 * expect -1. The last test pins the fixed key table, since existing files can be read only with
 * the same values.
 */
#include "project/decks/scrtext.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/test_child.h"
#include "platform/fs/test_files.h"
#include "project/decks/scrtext_record.h"

namespace pl::flatfiles {
namespace {

using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

class ScrTextTest : public pl::fs::testing::TempDirTest {
 protected:
  // The codec hands out no handle, so an open file or a line list would outlive the test that made
  // it. Both are dropped here, also when an assertion ended the test early.
  void TearDown() override {
    scrtext_close();
    scrtext_free_lines();
  }

  // Encodes `text` into a scrambled file and answers its path.
  std::string Scramble(const std::string& text, const std::string& name = "deck.scr") {
    // The plain text stays behind as plain.txt and is overwritten by the next call. Tests that
    // name plain.txt afterwards rely on the text of the latest call.
    PutFile(dir_ / "plain.txt", text);
    const std::string scrambled = At(name);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so compile only
    // in void functions.
    EXPECT_EQ(scrtext_encode_file(At("plain.txt").c_str(), scrambled.c_str()), 0);
    return scrambled;
  }

  std::string Unscramble(const std::string& scrambled) {
    EXPECT_EQ(scrtext_decode_file(scrambled.c_str(), At("decoded.txt").c_str()), 0);
    return GetFile(dir_ / "decoded.txt");
  }

  // Cuts the part after the header into still scrambled records, so that tests can count and
  // compare them without decoding. Bytes at the end that do not fill a record are left out.
  std::vector<std::string> Records(const std::string& scrambled) {
    const std::string bytes = GetFile(scrambled);
    std::vector<std::string> records;
    for (std::size_t at = kDataOffset; at + kRecordLength <= bytes.size(); at += kRecordLength) {
      records.push_back(bytes.substr(at, kRecordLength));
    }
    return records;
  }
};

// 40320 bytes is also the least a file may have: one byte less is refused in
// RefusesShortFilesAndCorruptPermutations.
TEST_F(ScrTextTest, AnEmptyFileIsTheHeaderAloneAndDecodesEmpty) {
  const std::string scrambled = Scramble("");
  EXPECT_EQ(std::filesystem::file_size(scrambled), 40320u);
  EXPECT_EQ(Unscramble(scrambled), "");
}

TEST_F(ScrTextTest, LinesComeBackAsCardsWithoutTrailingBlanks) {
  // The round trip is not exact: blanks at a line's end and the carriage return of a DOS line go,
  // and a last line without a break gains one. Leading blanks, inner blanks and empty lines stay.
  // The tab is character 9, so it returns as 9 + 96 = 105, the letter i.
  const struct {
    std::string plain;
    std::string decoded;
  } cases[] = {
      {"A1 PROJECT\n", "A1 PROJECT\n"},
      {"  lead and  inner   \n", "  lead and  inner\n"},
      {"no final line break", "no final line break\n"},
      {"dos\r\nline\r\n", "dos\nline\n"},
      {"\n\nX\n", "\n\nX\n"},
      {"tab\there\n", "tabihere\n"},  // a character below 32 comes back 96 higher
      {std::string("high \xC3\xA9 bytes\n"), std::string("high \xC3\xA9 bytes\n")},
  };
  for (const auto& c : cases) EXPECT_EQ(Unscramble(Scramble(c.plain)), c.decoded) << c.plain;

  // The 94 characters from 33 to 126 go in as one line, which fits a single record and must come
  // back unchanged.
  std::string printable;
  for (int c = 33; c < 127; ++c) printable += static_cast<char>(c);
  EXPECT_EQ(Unscramble(Scramble(printable + "\n")), printable + "\n");
}

// A piece may have 329 characters but a record keeps 320, so the last 9 of a full piece are lost.
// The long line shows it: 320 a's survive, the 9 b's vanish, and the remaining "cd" becomes a card
// of its own. A line of exactly 329 gives one record, with no empty one after it.
TEST_F(ScrTextTest, LongLinesAreTakenInPiecesOf329) {
  const std::string long_line = std::string(320, 'a') + std::string(9, 'b') + "cd";  // 331 characters
  const std::string exact = std::string(329, 'e');
  const std::string scrambled = Scramble(long_line + "\n" + exact + "\nlast\n");
  EXPECT_EQ(Records(scrambled).size(), 4u);  // 329 + 2 of the long line, the exact line, "last"
  EXPECT_EQ(Unscramble(scrambled), std::string(320, 'a') + "\ncd\n" + std::string(320, 'e') + "\nlast\n");
}

// The bytes differ for equal text, so scrambled files cannot be compared to learn whether their
// texts are equal; they have to be decoded first. Each file carries what its own decoding needs.
TEST_F(ScrTextTest, TwoFilesOfOneTextDifferYetDecodeAlike) {
  const std::string text = "U01 AREA\nE  CP CENTRIF  P-100\n";
  const std::string first = Scramble(text, "first.scr");
  const std::string second = Scramble(text, "second.scr");
  EXPECT_NE(GetFile(first), GetFile(second));
  EXPECT_EQ(Unscramble(first), text);
  EXPECT_EQ(Unscramble(second), text);
}

// With 601 equal cards, a difference between two records can come only from their key rows. Record
// 600 is the first to meet the row of record 0 again.
TEST_F(ScrTextTest, RecordsRepeatTheirKeyRowEvery600) {
  std::string text;
  for (int i = 0; i < 601; ++i) text += "SAME CARD\n";
  const auto records = Records(Scramble(text));
  ASSERT_EQ(records.size(), 601u);
  EXPECT_EQ(records[600], records[0]);
  EXPECT_NE(records[1], records[0]);
  // The fixed table ends with row 23, so a key row made from that table alone would already repeat
  // at record 24. The key block must keep the two apart.
  EXPECT_NE(records[24], records[0]);

  KeyBlock block;
  // Fills the block with 32 to 127, the same range the fixed table keeps to. The block is the same
  // on each run, so the cycle is also checked without a file: 624 is 600 + 24 and must give row
  // 24.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(32 + i % 96);
  EXPECT_EQ(MakeKeyRow(block, 600), MakeKeyRow(block, 0));
  EXPECT_EQ(MakeKeyRow(block, 624), MakeKeyRow(block, 24));
}

TEST_F(ScrTextTest, RefusesShortFilesAndCorruptPermutations) {
  // One byte short of the bare header.
  PutFile(dir_ / "short.scr", std::string(40319, 'x'));
  EXPECT_EQ(scrtext_open_read(At("short.scr").c_str()), -1);
  EXPECT_EQ(scrtext_open_read(At("missing.scr").c_str()), -1);

  std::string bytes = GetFile(Scramble("CARD\n"));
  const struct {
    std::size_t place;  // of the permutation, 0 to 9
    // The values lie just outside what an entry may be: 32 + 10 is one above the highest, 31 one
    // below the lowest, and 0xF0 is negative where char is signed, so a check of the upper bound
    // alone would let it pass.
    char value;
  } corruptions[] = {{0, static_cast<char>(32 + 10)}, {4, static_cast<char>(31)}, {9, '\xF0'}};
  for (const auto& corruption : corruptions) {
    std::string corrupt = bytes;
    // The entries of the permutation stand three bytes apart, the first one 3 bytes into the key
    // block.
    corrupt[kKeyBlockOffset + 3 * corruption.place + 3] = corruption.value;
    PutFile(dir_ / "corrupt.scr", corrupt);
    EXPECT_EQ(scrtext_open_read(At("corrupt.scr").c_str()), -1) << corruption.place;
    EXPECT_EQ(scrtext_decode_file(At("corrupt.scr").c_str(), At("out.txt").c_str()), -1);
  }
  // A duplicate entry is no permutation either.
  std::string duplicate = bytes;
  // Both entries are in range by themselves, so only a check that no value occurs twice can refuse
  // this file.
  duplicate[kKeyBlockOffset + 3 * 1 + 3] = duplicate[kKeyBlockOffset + 3 * 0 + 3];
  PutFile(dir_ / "duplicate.scr", duplicate);
  EXPECT_EQ(scrtext_open_read(At("duplicate.scr").c_str()), -1);
  // A refused open must leave no key block behind, or later calls would work with the keys of a
  // file that is not open.
  EXPECT_EQ(scrtext_key_block(), nullptr);
}

TEST_F(ScrTextTest, AFileCutInsideItsLastRecordIsRefusedByEveryReader) {
  const std::string bytes = GetFile(Scramble("CARD ONE\nCARD TWO\n"));
  // The cuts take 1, 160 and 319 bytes of the 320-byte record. Taking all 320 would leave a whole
  // number of records, which the length alone does not show to be cut.
  for (const std::size_t cut : {std::size_t{1}, kRecordLength / 2, kRecordLength - 1}) {
    PutFile(dir_ / "cut.scr", bytes.substr(0, bytes.size() - cut));
    EXPECT_EQ(scrtext_open_read(At("cut.scr").c_str()), -1) << cut;
    EXPECT_EQ(scrtext_decode_file(At("cut.scr").c_str(), At("out.txt").c_str()), -1) << cut;
    EXPECT_EQ(scrtext_read_lines(At("cut.scr").c_str()), -1) << cut;
    scrtext_free_lines();
  }
}

// A pipe would hold the codec for ever, a directory reads as an empty text,
// and a device or link is no file to scramble into: each is refused at once,
// as the file read and as the file written, and left as it was.
TEST_F(ScrTextTest, NodesThatAreNoRegularFilesAreRefusedEitherWay) {
  const std::string scrambled = Scramble("CARD\n");
  ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ / "folder");
  std::filesystem::create_symlink("/dev/zero", dir_ / "zero");
  std::filesystem::create_symlink("/dev/null", dir_ / "null");
  for (const char* node : {"fifo", "folder", "zero", "null"}) {
    const std::string path = At(node);
    // symlink_status looks at the link and not at its target, so a link replaced by a regular file
    // shows up as a changed type.
    const auto status = std::filesystem::symlink_status(path).type();
    // Opening a pipe with no partner blocks, and /dev/zero never ends. The calls run in a child
    // with a time limit, so a codec that hangs fails this test and does not stop the whole run.
    const auto answers = pl::fs::testing::RunInChildWithin(std::chrono::seconds(5), [&] {
      // Each call that is not refused adds its own bit, so the sum names the culprits: 5 = 1 + 4
      // would mean that encoding accepted the node both as its input and as its output.
      return (scrtext_encode_file(path.c_str(), At("out.scr").c_str()) == -1 ? 0 : 1) +
             (scrtext_decode_file(path.c_str(), At("out.txt").c_str()) == -1 ? 0 : 2) +
             (scrtext_encode_file(At("plain.txt").c_str(), path.c_str()) == -1 ? 0 : 4) +
             (scrtext_decode_file(scrambled.c_str(), path.c_str()) == -1 ? 0 : 8);
    });
    EXPECT_EQ(answers, 0) << node;
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), status) << node;
  }
}

TEST_F(ScrTextTest, RefusesToWriteOverTheFileItReads) {
  const std::string plain_text = "CARD ONE\nCARD TWO\n";
  const std::string scrambled = Scramble(plain_text);
  const std::string scrambled_bytes = GetFile(scrambled);
  // A hard link is the same file under an unrelated name, so comparing paths cannot detect it.
  std::filesystem::create_hard_link(scrambled, dir_ / "linked.scr");
  std::filesystem::create_hard_link(At("plain.txt"), dir_ / "linked.txt");
  // The same file by its own name, in another letter case, and by a second link.
  for (const char* target : {"deck.scr", "DECK.SCR", "linked.scr"}) {
    EXPECT_EQ(scrtext_decode_file(scrambled.c_str(), At(target).c_str()), -1) << target;
    // The answer -1 is not enough: a target truncated before the check would already have
    // destroyed the input.
    EXPECT_EQ(GetFile(scrambled), scrambled_bytes) << target;
    EXPECT_EQ(scrtext_key_block(), nullptr);
  }
  for (const char* target : {"plain.txt", "Plain.TXT", "linked.txt"}) {
    EXPECT_EQ(scrtext_encode_file(At("plain.txt").c_str(), At(target).c_str()), -1) << target;
    EXPECT_EQ(GetFile(dir_ / "plain.txt"), plain_text) << target;
  }
  EXPECT_EQ(Unscramble(scrambled), plain_text);
}

TEST_F(ScrTextTest, RecordByRecordReadingAndTheStamp) {
  // Taken before encoding, so that the stamp must lie between this second and the one in which it
  // is read.
  const long before = static_cast<long>(std::time(nullptr));
  const std::string scrambled = Scramble("ONE\nTWO\n");
  ASSERT_EQ(scrtext_open_read(scrambled.c_str()), 0);
  EXPECT_NE(scrtext_key_block(), nullptr);
  const long stamp = scrtext_read_stamp();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, static_cast<long>(std::time(nullptr)));
  char record[kScrTextRecordSize];
  char line[kScrTextRecordSize];
  // Each decoded line is copied into a string, which lets the loop reuse both buffers for the next
  // record.
  std::vector<std::string> lines;
  while (scrtext_read_record(record) == 0) lines.emplace_back(scrtext_decode_record(record, line));
  EXPECT_EQ(lines, (std::vector<std::string>{"ONE", "TWO"}));
  scrtext_close();
  EXPECT_EQ(scrtext_key_block(), nullptr);
  // Once closed there are no keys: reading and encoding answer -1, while decoding gives an empty
  // string and not a null pointer.
  EXPECT_EQ(scrtext_read_record(record), -1);
  EXPECT_STREQ(scrtext_decode_record(record, line), "");
  EXPECT_EQ(scrtext_encode_record("X", record, sizeof record), -1);
}

TEST_F(ScrTextTest, MergesFilesThroughTheLineList) {
  const std::string first = Scramble("A\nB\n", "first.scr");
  const std::string second = Scramble("C\n", "second.scr");
  ASSERT_EQ(scrtext_merge_files(first.c_str(), second.c_str(), At("merged.scr").c_str()), 0);
  EXPECT_EQ(Unscramble(At("merged.scr")), "A\nB\nC\n");
  // The second input is missing, so the merge must fail without leaving a target that holds only
  // the first file's lines.
  EXPECT_EQ(scrtext_merge_files(first.c_str(), At("missing.scr").c_str(), At("none.scr").c_str()), -1);
  EXPECT_EQ(scrtext_exists(At("none.scr").c_str()), 0);
  EXPECT_EQ(scrtext_exists(first.c_str()), 1);

  ASSERT_EQ(scrtext_read_lines(first.c_str()), 0);
  // Room for three characters and the closing zero, enough for the one-letter lines read here.
  char line[4];
  EXPECT_EQ(scrtext_next_line(line, sizeof line), 0);  // the cursor stood nowhere
  EXPECT_EQ(scrtext_next_line(line, sizeof line), 1);
  EXPECT_STREQ(line, "A");
  EXPECT_EQ(scrtext_next_line(line, sizeof line), 1);
  EXPECT_STREQ(line, "B");
  EXPECT_EQ(scrtext_next_line(line, sizeof line), 0);  // past the last line: back to the first
  EXPECT_EQ(scrtext_next_line(line, sizeof line), 1);
  EXPECT_STREQ(line, "A");
  ASSERT_EQ(scrtext_append_line("LONGER"), 0);
  scrtext_free_lines();
  // One 0 could just mean that the cursor stands before the first line, as above. The second 0 in
  // a row shows that the list is empty.
  EXPECT_EQ(scrtext_next_line(line, sizeof line), 0);
  EXPECT_EQ(scrtext_next_line(line, sizeof line), 0);
}

// Samples both ends of the table, the first eight values of row 0 and the last eight of row 23, so
// a shifted or resized table is noticed.
TEST(ScrTextRecordTest, TheFixedKeyTableStaysAsFilesWereWritten) {
  // Every scrambled file depends on these characters: they must never change.
  std::vector<int> first_row;
  for (std::size_t i = 0; i < 8; ++i) first_row.push_back(FixedKey(0, i));
  std::vector<int> last_row;
  for (std::size_t i = 312; i < 320; ++i) last_row.push_back(FixedKey(23, i));
  EXPECT_EQ(first_row, (std::vector<int>{44, 67, 35, 70, 32, 127, 78, 40}));
  EXPECT_EQ(last_row, (std::vector<int>{106, 119, 50, 99, 123, 39, 95, 85}));
  for (std::size_t row = 0; row < kFixedKeyRows; ++row) {
    for (std::size_t i = 0; i < kRecordLength; ++i) {
      // ASSERT stops at the first value out of range; EXPECT could report thousands of them.
      ASSERT_GE(FixedKey(row, i), 32);
      ASSERT_LE(FixedKey(row, i), 127);
    }
  }
}

}  // namespace
}  // namespace pl::flatfiles
