// Inside the codec: its one process-wide state (the open file, the key block
// and permutation, the record number, the line list) and the out-of-memory
// report that the codec shows before answering -1.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/decks/scrtext_record.h"

namespace pl::flatfiles {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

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

// Opens a file by path text in any of the system's forms; null on failure.
FilePtr OpenForReading(const char* path);
FilePtr CreateForWriting(const char* path);

// The box the codec shows when memory runs out; answers -1.
int ReportOutOfMemory();

}  // namespace pl::flatfiles
