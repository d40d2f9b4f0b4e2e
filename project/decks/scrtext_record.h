// The record form of the scrambled text files, without any file: the fixed
// key table, the key row of a record, the permutation kept in a file's key
// block, and the turning of one text line into one 320-byte record and back.
// Everything here is pure, so the file functions (scrtext.h) and the tests
// share one definition of the format.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pl::flatfiles {

inline constexpr std::size_t kRecordLength = 320;
inline constexpr std::size_t kFillerRecords = 100;
inline constexpr std::size_t kStampOffset = kFillerRecords * kRecordLength;  // 32,000
inline constexpr std::size_t kKeyBlockRows = 25;
inline constexpr std::size_t kKeyBlockSize = kKeyBlockRows * kRecordLength;  // 8,000
inline constexpr std::size_t kKeyBlockOffset = kStampOffset + kRecordLength;  // 32,320
inline constexpr std::size_t kDataOffset = kKeyBlockOffset + kKeyBlockSize;   // 40,320
inline constexpr std::size_t kFixedKeyRows = 24;
inline constexpr std::size_t kGroupLength = 10;
// Added to each character of the creation time in the stamp record.
inline constexpr int kStampAddend = 17;

using Record = std::array<char, kRecordLength>;
using KeyBlock = std::array<char, kKeyBlockSize>;
using KeyRow = std::array<unsigned char, kRecordLength>;
// Place i of every group of ten takes the character from place permutation[i].
using Permutation = std::array<int, kGroupLength>;

// Character i of row `row` (below kFixedKeyRows) of the fixed key table, a
// code from 32 to 127. The table is the same for every file ever written.
unsigned char FixedKey(std::size_t row, std::size_t i);

// The key row of record `record` (counting from 0 since the file was opened).
KeyRow MakeKeyRow(const KeyBlock& block, std::size_t record);

// Where the permutation stands in a key block: entry i at byte 3 * i + 3, as
// the character of code entry + 32.
void StorePermutation(const Permutation& permutation, KeyBlock& block);
// The permutation of a key block; nothing when the stored bytes are not a
// permutation of 0 to 9 (a corrupt or foreign file).
std::optional<Permutation> ReadPermutation(const KeyBlock& block);

// One line (trailing line breaks dropped, blank-padded or cut to 320
// characters) shifted by the key row and reordered by the permutation.
Record EncodeRecord(std::string_view line, const KeyRow& key, const Permutation& permutation);
// The line of a record: reordered back, shifted back, and cut after its last
// printable non-blank character.
std::string DecodeRecord(const Record& record, const KeyRow& key, const Permutation& permutation);

}  // namespace pl::flatfiles
