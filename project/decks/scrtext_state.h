// Inside the codec: its one process-wide state (the open file, the key block
// and permutation, the record number, the line list) and the out-of-memory
// report that the codec shows before answering -1.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/regular_file.h"
#include "project/decks/scrtext_record.h"

namespace pl::flatfiles {

using FilePtr = pl::fs::StdioFile;

struct ScrTextState {
  FilePtr file;
  std::unique_ptr<KeyBlock> key_block;
  Permutation permutation{};
  std::size_t next_record = 0;
  std::size_t fixed_rows = kFixedKeyRows;
  std::vector<std::string> lines;
  std::optional<std::size_t> cursor;
};

ScrTextState& State();

// Opens a regular file by path text in any of the system's forms; null on
// failure and for anything else at the name (a pipe, a device, a directory,
// a link), which the codec neither reads nor writes into.
FilePtr OpenForReading(const char* path);
FilePtr CreateForWriting(const char* path);

// The box the codec shows when memory runs out; answers -1.
int ReportOutOfMemory();

}  // namespace pl::flatfiles
