// Whole-buffer reads and writes on an open descriptor: write(2) and read(2)
// may move fewer bytes than asked and are cut short by signals; these go on
// until the buffer is done, the file ends or a real error comes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pl::fs {

// Writes all of `bytes` at the descriptor's position. False on failure,
// with errno set; some of the bytes may have been written.
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes);

// Up to `limit` bytes from the descriptor's position: fewer only when the
// file ends first or a read fails (what came before the failure is kept).
// The text takes at most twice the room of the bytes read, whatever the limit.
std::string ReadUpTo(int fd, std::size_t limit);

}  // namespace pl::fs
