#include "project/decks/temp_card_file.h"

#include "platform/fs/files.h"
#include "platform/util/file_functions.h"

namespace pl::facade {

TempCardFile::TempCardFile(const char* prefix) : TempCardFile(".", prefix) {}

TempCardFile::TempCardFile(const char* directory, const char* prefix) {
  char name[kTempNameBufferSize] = {};
  if (dir_get_temp_file_prefix_ext(directory, prefix, ".TMP", name) != 0) path_ = name;
}

TempCardFile::~TempCardFile() {
  if (!path_.empty()) pl::IgnoreFailure(pl::fs::RemoveFile(path_), "removes a temporary");
}

}  // namespace pl::facade
