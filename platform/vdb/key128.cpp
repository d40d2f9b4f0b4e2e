#include "platform/vdb/key128.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <type_traits>

namespace pl::vdb {
namespace {

constexpr std::size_t kTextLength = 36;

// Each byte's digit value in the low four bits, or kNotHex.
constexpr std::uint32_t kNotHex = 0x10;
constexpr std::array<std::uint8_t, 256> MakeHexTable() {
  std::array<std::uint8_t, 256> table{};
  for (auto& entry : table) entry = kNotHex;
  for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<std::uint8_t>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) table[c] = static_cast<std::uint8_t>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) table[c] = static_cast<std::uint8_t>(c - 'A' + 10);
  return table;
}
constexpr std::array<std::uint8_t, 256> kHex = MakeHexTable();

// Where the 32 hex digits of "8-4-4-4-12" text stand.
constexpr std::array<std::uint8_t, 32> MakeDigitPositions() {
  std::array<std::uint8_t, 32> positions{};
  std::size_t digit = 0;
  for (std::uint8_t i = 0; i < kTextLength; ++i) {
    if (i != 8 && i != 13 && i != 18 && i != 23) positions[digit++] = i;
  }
  return positions;
}
constexpr std::array<std::uint8_t, 32> kDigitPositions = MakeDigitPositions();

template <typename Char>
std::optional<Key128> ParseKeyText(std::basic_string_view<Char> text) {
  if (text.size() == kTextLength + 2 && text.front() == Char('{') && text.back() == Char('}')) {
    text = text.substr(1, kTextLength);
  }
  if (text.size() != kTextLength) return std::nullopt;
  if (text[8] != Char('-') || text[13] != Char('-') || text[18] != Char('-') || text[23] != Char('-')) {
    return std::nullopt;
  }
  // Branch-free and fully unrolled; each digit is placed on its own so that
  // the digits do not wait on one another. A character that is no hex digit
  // sets kNotHex in `invalid`.
  std::uint64_t words[2] = {0, 0};
  std::uint32_t invalid = 0;
#pragma GCC unroll 32
  for (std::size_t digit = 0; digit < 32; ++digit) {
    const auto c = static_cast<std::make_unsigned_t<Char>>(text[kDigitPositions[digit]]);
    const std::uint32_t entry = kHex[c & 0xFF] | (c > 0xFF ? kNotHex : 0);
    invalid |= entry;
    words[digit / 16] |= std::uint64_t{entry & 0xF} << (60 - 4 * (digit % 16));
  }
  if (invalid & kNotHex) return std::nullopt;
  return Key128{words[0], words[1]};
}

}  // namespace

Key128 KeyFromGuid(const GUID& guid) {
  Key128 key;
  key.high = std::uint64_t{guid.Data1} << 32 | std::uint64_t{guid.Data2} << 16 | guid.Data3;
  for (std::uint8_t byte : guid.Data4) key.low = key.low << 8 | byte;
  return key;
}

GUID GuidFromKey(Key128 key) {
  GUID guid{};
  guid.Data1 = static_cast<std::uint32_t>(key.high >> 32);
  guid.Data2 = static_cast<std::uint16_t>(key.high >> 16);
  guid.Data3 = static_cast<std::uint16_t>(key.high);
  for (int i = 7; i >= 0; --i) {
    guid.Data4[i] = static_cast<std::uint8_t>(key.low);
    key.low >>= 8;
  }
  return guid;
}

std::optional<Key128> ParseKey(std::wstring_view text) { return ParseKeyText(text); }
std::optional<Key128> ParseKey(std::string_view text) { return ParseKeyText(text); }

Key128 KeyFromLiteral(std::string_view text) {
  const std::optional<Key128> key = ParseKey(text);
  if (!key) {
    std::fprintf(stderr, "malformed GUID literal: %.*s\n", static_cast<int>(text.size()), text.data());
    std::abort();
  }
  return *key;
}

std::wstring FormatKey(Key128 key, bool upper_case) {
  const char* digits = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
  std::wstring text(kTextLength, L'-');
  std::size_t position = 0;
  for (int nibble = 0; nibble < 32; ++nibble) {
    if (position == 8 || position == 13 || position == 18 || position == 23) ++position;
    const std::uint64_t word = nibble < 16 ? key.high : key.low;
    const int shift = 60 - 4 * (nibble % 16);
    text[position++] = static_cast<wchar_t>(digits[(word >> shift) & 0xF]);
  }
  return text;
}

namespace {

// While set, new keys are 00000000-0000-4000-8000-<counter>, counting from 1.
std::optional<std::uint64_t>& DeterministicCounter() {
  static std::optional<std::uint64_t> counter;
  return counter;
}

}  // namespace

namespace testing {

ScopedDeterministicIds::ScopedDeterministicIds() : previous_(DeterministicCounter()) { DeterministicCounter() = 0; }

ScopedDeterministicIds::~ScopedDeterministicIds() { DeterministicCounter() = previous_; }

}  // namespace testing

Key128 NewRandomKey() {
  if (std::optional<std::uint64_t>& counter = DeterministicCounter()) {
    ++*counter;
    return Key128{0x4000ull, (0x80ull << 56) | (*counter & 0xFFFFFFFFFFFFull)};
  }
  static std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  Key128 key{generator(), generator()};
  key.high = (key.high & ~0xF000ull) | 0x4000ull;                       // version 4
  key.low = (key.low & ~(0xC0ull << 56)) | (0x80ull << 56);             // RFC 4122 variant
  return key;
}

}  // namespace pl::vdb
