#include "project/decks/specs_file.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/resolve.h"
#include "platform/util/file_functions.h"
#include "platform/util/string_lib.h"
#include "project/core/stdio_file.h"
#include "project/core/text_tests.h"
#include "project/decks/temp_card_file.h"
#include "project/flatfiles/scrtext.h"

namespace {


using pl::core::IsEmptyText;

// Decodes the handle's file into a temporary plain copy, lets `patch` change
// that copy, and encodes it back. A file that does not decode is not
// re-encoded, so its cards are never replaced by an empty deck.
int PatchHeader(SpecsFileHandle handle, const std::function<void(std::FILE*)>& patch) {
  if (handle == nullptr || ffile_exists(handle->Path()) == 0) return 0;
  const pl::facade::TempCardFile plain("PLFL");
  if (!plain.ok() || scrtext_decode_file(handle->Path(), plain.path()) != 0) return 0;
  if (pl::core::StdioFile file{std::fopen(plain.path(), "r+")}) patch(file.get());
  return scrtext_encode_file(plain.path(), handle->Path()) == 0 ? 1 : 0;
}

void WriteAt(std::FILE* file, long offset, const std::string& text) {
  if (std::fseek(file, offset, SEEK_SET) == 0) std::fwrite(text.data(), 1, text.size(), file);
}

}  // namespace

void specs_file_open(SpecsFileHandle* handle, const char* path) {
  if (handle != nullptr) *handle = new CplFile(path);
}

void specs_file_close(SpecsFileHandle* handle) {
  if (handle == nullptr) return;
  delete *handle;
  *handle = nullptr;
}

int specs_file_decode_to(SpecsFileHandle handle, const char* path) {
  if (handle == nullptr || IsEmptyText(path)) return 0;
  scrtext_decode_file(handle->Path(), path);
  return 1;
}

int specs_file_encode_from(SpecsFileHandle handle, const char* path) {
  if (handle == nullptr || IsEmptyText(path)) return 0;
  scrtext_encode_file(path, handle->Path());
  return 1;
}

int specs_file_set_header_flags(SpecsFileHandle handle, int flag) {
  return PatchHeader(handle, [flag](std::FILE* file) {
    WriteAt(file, 37, flag != 0 ? "R" : " ");
    WriteAt(file, 74, "PROJID\n");
  });
}

int specs_file_set_project_id(SpecsFileHandle handle, const char* id) {
  const std::string text = id != nullptr ? id : "";
  return PatchHeader(handle, [&text](std::FILE* file) {
    WriteAt(file, 74, text.size() < 6 ? text : text.substr(0, 6) + "\n");
  });
}

int specs_file_set_colour_flag(SpecsFileHandle handle, int flag) {
  return PatchHeader(handle, [flag](std::FILE* file) { WriteAt(file, 33, flag != 0 ? "Y" : "N"); });
}

int specs_file_clear_w1_column(SpecsFileHandle handle) {
  return PatchHeader(handle, [](std::FILE* file) {
    std::string line;
    long start = 0;
    for (int c = std::fgetc(file);; c = std::fgetc(file)) {
      if (c != EOF && c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      if (line.size() > 9 && line.compare(0, 2, "W1") == 0) {
        WriteAt(file, start + 9, " ");
        return;
      }
      if (c == EOF) return;
      start += static_cast<long>(line.size()) + 1;
      line.clear();
    }
  });
}

char* specs_file_read_text(SpecsFileHandle handle) {
  if (handle == nullptr || ffile_exists(handle->Path()) == 0) return nullptr;
  if (scrtext_open_read(handle->Path()) != 0) return nullptr;
  std::string text;
  char record[kScrTextRecordSize];
  char line[kScrTextRecordSize];
  while (scrtext_read_record(record) == 0) {
    if (!text.empty()) text += '\n';
    text += scrtext_decode_record(record, line);
  }
  scrtext_close();
  return CplStringLib::Duplicate(text.c_str());
}
