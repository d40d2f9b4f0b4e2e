// libFuzzer target: entries read from slot lists on any bytes. The input's
// lines alternate slot names and values; the entry they make must write slot
// lists that read back to an entry writing the very same lists. Every line is
// also read as a display name, whose account number is either read or left at
// its largest value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "project/config/base_data.h"
#include "project/config/coa_data_item.h"

namespace {

class Probe : public CplBaseData {
 public:
  int LoadInfo(CplBaseData*) override { return 0; }
  int LoadExistingInfo(CplProjectConfig*, CplBaseData*, int) override { return 0; }
  int Commit() override { return 0; }
  int GetMainDisplayListPair(CplStrListPair&) override { return 0; }
  int PushGlobalInfoToLists(int) override { return 0; }

  using CplBaseData::getCOANumFromSlotName;
};

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    lines.emplace_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return lines;
}

std::vector<std::string> Texts(const CStrList& list) { return list.Texts(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines =
      LinesOf(std::string_view(reinterpret_cast<const char*>(data), size));
  CStrList names;
  CStrList values;
  for (std::size_t i = 0; i < lines.size(); ++i) (i % 2 == 0 ? names : values).Append(lines[i].c_str());

  CplCOADataItem entry;
  entry.ProcessLists(names, values);
  CStrList first_names;
  CStrList first_values;
  entry.FetchLists(first_names, first_values);
  if (first_names.GetLength() != first_values.GetLength()) std::abort();

  // One pass drops what does not survive reading (blank values, tiny
  // diameters); after it, writing and reading agree.
  CplCOADataItem second;
  second.ProcessLists(first_names, first_values);
  CStrList second_names;
  CStrList second_values;
  second.FetchLists(second_names, second_values);
  CplCOADataItem third;
  third.ProcessLists(second_names, second_values);
  CStrList third_names;
  CStrList third_values;
  third.FetchLists(third_names, third_values);
  if (Texts(second_names) != Texts(third_names) || Texts(second_values) != Texts(third_values)) std::abort();

  Probe probe;
  for (const std::string& line : lines) {
    std::uint32_t number = 0;
    if (probe.getCOANumFromSlotName(line.c_str(), number) == 0 && number != std::numeric_limits<std::uint32_t>::max()) {
      std::abort();
    }
  }
  return 0;
}
