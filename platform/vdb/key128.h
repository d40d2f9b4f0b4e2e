// Key128: a GUID as two 64-bit words, the form in which the engine keys
// records, classes and properties. GUID text is parsed once into a key; the
// parser takes either letter case and optional braces and never allocates.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/export.h"

namespace pl::vdb {

struct Key128 {
  std::uint64_t high = 0;  // Data1, Data2, Data3
  std::uint64_t low = 0;   // Data4, byte 0 most significant

  friend bool operator==(const Key128&, const Key128&) = default;
  friend auto operator<=>(const Key128&, const Key128&) = default;
};

struct Key128Hash {
  std::size_t operator()(const Key128& key) const noexcept {
    std::uint64_t mixed = key.high ^ (key.low * 0x9E3779B97F4A7C15ull);
    mixed ^= mixed >> 29;
    return static_cast<std::size_t>(mixed * 0xBF58476D1CE4E5B9ull);
  }
};

Key128 KeyFromGuid(const GUID& guid);
GUID GuidFromKey(Key128 key);

// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", either case, braces optional.
std::optional<Key128> ParseKey(std::wstring_view text);
std::optional<Key128> ParseKey(std::string_view text);

// A key written in the source as text; aborts at start-up on a typo.
Key128 KeyFromLiteral(std::string_view text);

// 36 characters without braces, lower case unless `upper_case`.
std::wstring FormatKey(Key128 key, bool upper_case = false);

// A new random (version 4) key.
Key128 NewRandomKey();

namespace testing {

// For fixtures whose output must not change from run to run: while one lives,
// NewRandomKey answers 00000000-0000-4000-8000-000000000001, ...-000000000002,
// and so on; the one made before it takes over again when it goes.
class PL_EXPORT ScopedDeterministicIds {
 public:
  ScopedDeterministicIds();
  ~ScopedDeterministicIds();
  ScopedDeterministicIds(const ScopedDeterministicIds&) = delete;
  ScopedDeterministicIds& operator=(const ScopedDeterministicIds&) = delete;

 private:
  std::optional<std::uint64_t> previous_;
};

}  // namespace testing

}  // namespace pl::vdb
