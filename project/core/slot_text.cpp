/*
 * Reads a slot's text into a buffer that doubles until the text fits: n, 2n, 4n characters. Only
 * kTooLong earns another try; other errors are returned.
 */
#include "project/core/slot_text.h"

#include <cstring>

#include "platform/objstore/loader.h"

namespace pl::facade {

pl::Result<std::string> ReadWholeSlotText(const char* file, const char* object, const char* slot) {
  using pl::objstore::LoadError;
  std::string text(kSlotTextBufferSize, '\0');
  for (;;) {
    if (pl::objstore::ReadSlotText(file, object, slot, text.data(), text.size(), "") != 0) {
      // Cuts off the unused zeros behind the text.
      text.resize(std::strlen(text.c_str()));
      return text;
    }
    if (pl::objstore::LastError() != LoadError::kTooLong) {
      return pl::objstore::Failure(pl::objstore::LastError(), pl::objstore::LastErrorMessage());
    }
    text.assign(text.size() * 2, '\0');
  }
}

}  // namespace pl::facade
