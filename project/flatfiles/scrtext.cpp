/*
 * Reads a text file line by line into fixed-size buffers through one shared stream: open, read
 * until -1, then close.
 */
#include "project/flatfiles/scrtext.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "platform/fs/resolve.h"

namespace {

std::unique_ptr<std::ifstream>& OpenFile() {
  static std::unique_ptr<std::ifstream> file;
  return file;
}

// Text of 511 bytes fits whole; 512 bytes lose the last one to the terminator.
void CopyCut(const std::string& text, char* out) {
  const std::size_t length = text.size() < kScrTextRecordSize ? text.size() : kScrTextRecordSize - 1;
  std::memcpy(out, text.data(), length);
  out[length] = '\0';
}

}  // namespace

// The previous file is closed first, so a failed open leaves none open.
int scrtext_open_read(const char* path) {
  scrtext_close();
  if (path == nullptr) return -1;
  const auto resolved = pl::fs::ResolveExisting(path);
  if (!resolved.ok()) return -1;
  auto file = std::make_unique<std::ifstream>(*resolved, std::ios::binary);
  if (!*file) return -1;
  OpenFile() = std::move(file);
  return 0;
}

int scrtext_read_record(char* record) {
  std::string line;
  // A null buffer is refused before a line is consumed.
  if (record == nullptr || !OpenFile() || !std::getline(*OpenFile(), line)) return -1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  CopyCut(line, record);
  return 0;
}

void scrtext_decode_record(const char* record, char* line) {
  if (record == nullptr || line == nullptr) return;
  // The temporary copy lets both pointers name the same buffer.
  CopyCut(std::string(record, strnlen(record, kScrTextRecordSize)), line);
}

void scrtext_close() { OpenFile().reset(); }
