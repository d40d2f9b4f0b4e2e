/*
 * Asks the platform for a temporary file and keeps its name, which serves both as the sign of
 * success and as what the destructor removes; an empty name removes nothing.
 */
#include "project/decks/temp_card_file.h"

#include "platform/fs/files.h"
#include "platform/util/file_functions.h"

namespace pl::facade {

TempCardFile::TempCardFile(const char* prefix) : TempCardFile(prefix, ".", ".TMP") {}

TempCardFile::TempCardFile(const char* prefix, const char* dir, const char* extension) {
  char name[kTempNameBufferSize] = {};
  if (dir_get_temp_file_prefix_ext(dir, prefix, extension, name) != 0) path_ = name;
}

TempCardFile::~TempCardFile() {
  if (!path_.empty()) pl::IgnoreFailure(pl::fs::RemoveFile(path_), "removes a temporary");
}

}  // namespace pl::facade
