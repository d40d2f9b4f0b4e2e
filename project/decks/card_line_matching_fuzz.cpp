// libFuzzer target: any bytes as a card line, read by a card layout with
// overlapping fields of every slot type, into a value object and a pair
// list, and cut as template fields. What is stored must come from the line:
// no value longer than the line or the field buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/lists/str_list_pair.h"
#include "platform/ui/text_output.h"
#include "project/decks/card_layout_matching.h"
#include "project/decks/card_line_matching.h"
#include "project/decks/card_parser_array.h"
#include "project/decks/match_field.h"

namespace {

// Fields of card 1, in template order; the later ones overlap the earlier.
CplCardParserArray& Layout() {
  static CplCardParserArray layout = [] {
    CplCardParserArray made;
    CplCardParserLineNode& line = made.m_lineMap[1];
    const struct {
      const char* name;
      int first;
      int length;
      int type;
    } fields[] = {{"A", 1, 8, 0}, {"B", 9, 10, 2}, {"C", 15, 20, 0}, {"D", 40, 280, 1}, {"E", 60, 5, 0}};
    for (const auto& field : fields) {
      for (int column = field.first; column < field.first + field.length; ++column) {
        auto [at, added] = line.m_posMap.try_emplace(column);
        if (added) {
          at->second.SetInfo(field.name, field.name, field.type, field.length);
        } else {
          at->second.SetStartName(field.name);
          at->second.SetSlotType(field.type);
        }
      }
    }
    return made;
  }();
  return layout;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (pl::ui::SetTextSink(nullptr), true);
  (void)quiet;
  const std::string line(reinterpret_cast<const char*>(data), size);

  CplStrListPair pairs;
  ProcessLineToPairsByCardLayout(line.c_str(), &pairs, &Layout(), 1);
  for (unsigned long i = 0; i < pairs.GetLength(); ++i) Check(std::string(pairs.GetValueAt(i)).size() <= size);

  CplGenericObjectInMemory object(1, "fuzz");
  ProcessLineByCardLayout(line.c_str(), &object, &Layout(), 1);

  for (const int start : {1, 5, 300, 319}) {
    for (const bool skip : {false, true}) {
      std::string field = pl::decks::CutField(line, start, pl::decks::kCardColumns - start + 1, skip);
      Check(field.size() <= static_cast<std::size_t>(pl::decks::kFieldCapacity) && field.size() <= size);
      for (const int slot_type : {0, 2}) {
        std::string fitted = field;
        if (pl::decks::FitsSlotType(fitted, slot_type)) Check(fitted.size() <= field.size());
      }
    }
  }
  return 0;
}
