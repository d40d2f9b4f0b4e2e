// The free-space test of the cache and archive copies: whether the file
// system of a directory (or of its nearest existing parent, for a directory
// yet to be made) has room for a scenario to be copied in.
#pragma once

#include <cstdint>
#include <string_view>

namespace pl::session {

// Room a copy asks for: 2 MB.
inline constexpr std::uint64_t kCopyFreeSpace = std::uint64_t{2} << 20;

// Whether at least `needed` bytes are available to this user at `dir`.
bool HasFreeSpace(std::string_view dir, std::uint64_t needed = kCopyFreeSpace);

}  // namespace pl::session
