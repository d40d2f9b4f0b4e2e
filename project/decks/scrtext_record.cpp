/*
 * Does the arithmetic of the scrambled format on memory alone. A key row is mixed from one row of
 * the file's key block and one of the fixed table; encoding adds it to the line's characters and
 * then reorders every group of ten, and decoding undoes the two steps in reverse order. The
 * permutation travels inside the key block and is validated when read back.
 */
#include "project/decks/scrtext_record.h"

#include <cstdint>

namespace pl::flatfiles {
namespace {

// The fixed key table is made at compile time from a fixed seed. Changing the
// seed or the generator would make every scrambled file unreadable; the tests
// pin a few of its characters.
constexpr std::uint64_t kFixedKeySeed = 0x5DEECE66DULL;

constexpr std::array<std::array<unsigned char, kRecordLength>, kFixedKeyRows> MakeFixedKeyTable() {
  std::array<std::array<unsigned char, kRecordLength>, kFixedKeyRows> table{};
  std::uint64_t state = kFixedKeySeed;
  for (auto& row : table) {
    for (auto& c : row) {
      // xorshift64*: plain, portable and the same on every compiler.
      state ^= state >> 12;
      state ^= state << 25;
      state ^= state >> 27;
      const std::uint64_t value = state * 0x2545F4914F6CDD1DULL;
      // Brings the value into codes 32 to 127.
      c = static_cast<unsigned char>((value >> 33) % 96 + 32);
    }
  }
  return table;
}

constexpr auto kFixedKeyTable = MakeFixedKeyTable();

// Runs before padding; a line break left in place would be shifted into the record like text.
std::string_view WithoutLineBreaks(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

unsigned char FixedKey(std::size_t row, std::size_t i) { return kFixedKeyTable[row][i]; }

// The fixed row changes with every record and the block row after each 24: record 23 uses block
// row 0 and fixed row 23, record 24 block row 1 and fixed row 0. The rows repeat after 25 * 24 =
// 600 records.
KeyRow MakeKeyRow(const KeyBlock& block, std::size_t record) {
  const std::size_t block_row = (record / kFixedKeyRows) % kKeyBlockRows;
  const std::size_t fixed_row = record % kFixedKeyRows;
  KeyRow key{};
  for (std::size_t i = 0; i < kRecordLength; ++i) {
    const unsigned char from_block = static_cast<unsigned char>(block[block_row * kRecordLength + i]);
    key[i] = static_cast<unsigned char>((from_block + kFixedKeyTable[fixed_row][i]) % 96 + 32);
  }
  return key;
}

void StorePermutation(const Permutation& permutation, KeyBlock& block) {
  for (std::size_t i = 0; i < kGroupLength; ++i) block[3 * i + 3] = static_cast<char>(permutation[i] + 32);
}

std::optional<Permutation> ReadPermutation(const KeyBlock& block) {
  Permutation permutation{};
  std::array<bool, kGroupLength> seen{};
  for (std::size_t i = 0; i < kGroupLength; ++i) {
    const int entry = static_cast<unsigned char>(block[3 * i + 3]) - 32;
    // The range is tested before seen is indexed. Ten entries in range without a duplicate must
    // cover 0 to 9.
    if (entry < 0 || entry >= static_cast<int>(kGroupLength) || seen[entry]) return std::nullopt;
    seen[entry] = true;
    permutation[i] = entry;
  }
  return permutation;
}

Record EncodeRecord(std::string_view line, const KeyRow& key, const Permutation& permutation) {
  line = WithoutLineBreaks(line);
  Record shifted;
  shifted.fill(' ');
  for (std::size_t i = 0; i < kRecordLength && i < line.size(); ++i) shifted[i] = line[i];
  for (std::size_t i = 0; i < kRecordLength; ++i) {
    const unsigned char c = static_cast<unsigned char>(shifted[i]);
    // "A" (65) with key 50 gives 115 % 96 + 32 = 51. Codes from 128 up are moved but not shifted,
    // and shifted ones stay below 128, so the decoder can tell them apart.
    if (c < 128) shifted[i] = static_cast<char>((c + key[i]) % 96 + 32);
  }
  Record record;
  for (std::size_t group = 0; group < kRecordLength; group += kGroupLength) {
    for (std::size_t i = 0; i < kGroupLength; ++i) record[group + i] = shifted[group + permutation[i]];
  }
  return record;
}

std::string DecodeRecord(const Record& record, const KeyRow& key, const Permutation& permutation) {
  Record shifted;
  for (std::size_t group = 0; group < kRecordLength; group += kGroupLength) {
    // Writes to the place the encoder read from, which inverts the permutation without building a
    // second table.
    for (std::size_t i = 0; i < kGroupLength; ++i) shifted[group + permutation[i]] = record[group + i];
  }
  std::string line(kRecordLength, ' ');
  for (std::size_t i = 0; i < kRecordLength; ++i) {
    const unsigned char c = static_cast<unsigned char>(shifted[i]);
    if (c >= 128) {
      line[i] = static_cast<char>(c);
      continue;
    }
    // Adding 480, five times 96, keeps the sum positive without changing the remainder: 51 with
    // key 50 gives 449 % 96 = 65, "A" again.
    int plain = (c + 480 - key[i] - 32) % 96;
    // Codes 96 to 127 leave remainders 0 to 31: "d" (100) comes out as 4 and is raised back to
    // 100.
    if (plain < 32) plain += 96;
    line[i] = static_cast<char>(plain);
  }
  std::size_t end = line.size();
  // Drops the blank padding, and with it any blanks that ended the original line; an all-blank
  // record becomes an empty line.
  while (end > 0) {
    const unsigned char c = static_cast<unsigned char>(line[end - 1]);
    if (c >= 33 && c <= 126) break;
    --end;
  }
  line.resize(end);
  return line;
}

}  // namespace pl::flatfiles
