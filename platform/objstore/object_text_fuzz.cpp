// libFuzzer target: the text form of an object file on any bytes, with end
// lines required and implied. Whatever parses must write back, and the
// written text (which has every end line) must parse to the same objects.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/objstore/object_text.h"

namespace {

void Check(std::string_view bytes, pl::objstore::ObjectEnds ends) {
  const auto objects = pl::objstore::ParseObjectText(bytes, ends);
  if (!objects.ok()) return;
  const auto written = pl::objstore::FormatObjectText(*objects);
  if (!written.ok()) return;  // names the writer refuses (a name ending in a blank before " :")
  const auto again = pl::objstore::ParseObjectText(*written);
  if (!again.ok() || again->size() != objects->size()) std::abort();
  for (std::size_t i = 0; i < objects->size(); ++i) {
    const auto& left = (*objects)[i];
    const auto& right = (*again)[i];
    if (left.name != right.name || left.slots.size() != right.slots.size()) std::abort();
    for (std::size_t j = 0; j < left.slots.size(); ++j) {
      if (left.slots[j].name != right.slots[j].name) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes, pl::objstore::ObjectEnds::kRequired);
  Check(bytes, pl::objstore::ObjectEnds::kImplied);
  return 0;
}
