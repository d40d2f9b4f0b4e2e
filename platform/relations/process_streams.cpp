/*
 * Compares the whole name, ignoring case, with two words per side; null is answered first, since a
 * string_view must not be built from it.
 */
#include "platform/relations/process_streams.h"

#include <string_view>

#include "platform/lists/text_compare.h"

int ovr_proc_is_stream(const char* name, int /*flag*/) {
  if (name == nullptr) return kProcNoStream;
  const std::string_view text = name;
  for (const char* feed : {"FEED", "INLET"}) {
    if (pl::lists::CompareNoCase(text, feed) == 0) return kProcFeedStream;
  }
  for (const char* product : {"PRODUCT", "OUTLET"}) {
    if (pl::lists::CompareNoCase(text, product) == 0) return kProcProductStream;
  }
  return kProcNoStream;
}
