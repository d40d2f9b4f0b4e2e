// Look-ups by name that must not read a whole list each time, through the
// module in a fresh installation home, each at two sizes ten times apart:
//   BM_ItemSetListing    an item set of 2,000 and 20,000 entries listed the
//                        way `plhost config item-set` lists it (the names,
//                        then each entry's slot by its name), and the
//                        editors' grid of the set (GetData), against listing
//                        the names alone (one read of the entries slot): the
//                        listing within 40 times that (each look-up opens
//                        the file and asks the object's version, about 5 us,
//                        where the read takes a fraction of that an entry),
//                        the grid within 200 times; each within 12 times the
//                        time at a tenth of the entries;
//   BM_AreasByName       a project of 500 and 5,000 areas made one by one,
//                        then every area opened by its name, against reading
//                        each area's class from the file by its stored name
//                        (the store's indexed read an open makes; the best
//                        of three, in CPU time): the making within 12 times
//                        the time at a tenth of the areas, the opening within
//                        12 times once the reads' own growth beyond ten
//                        times is taken out (the growth of its time over the
//                        reads', times ten). The opening does work in
//                        proportion to the areas but for the depth of the
//                        file's index (ten times the areas run 10.3 times the
//                        instructions), yet takes 12.5 to 14.3 times the
//                        time: the file's pages outgrow the processor's
//                        caches, which slows the reads alike and which a
//                        growth of the opening's own would count against it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/pump_project_home.h"
#include "bench/sizes.h"
#include "bench/verdict.h"
#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/loader.h"
#include "platform/ui/text_output.h"
#include "project/config/config_item_set.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::bench::CpuSeconds;
using pl::bench::Seconds;

constexpr unsigned long kMaterialIndexSet = 2300;
constexpr unsigned long kAreaClass = 155;

void BM_ItemSetListing(benchmark::State& state) {
  if (!pl::bench::TheBenchHome().ready()) return state.SkipWithError("the installation home could not be made");
  const int entries = static_cast<int>(state.range(0));
  const std::string project = "Entries" + std::to_string(entries);
  char from[] = "BaseCase";
  char to[] = "BaseCase";
  if (CplOVRLib::CopyProject("US_IP", project.c_str(), 1, from, to, 0) == 0) {
    return state.SkipWithError("the project could not be made");
  }
  const auto previous = pl::ui::SetTextSink(nullptr);
  {
    // The entries written as the set writes them, in one transaction.
    CplProjectConfigItemSet set(1, kMaterialIndexSet, nullptr, nullptr, nullptr, project.c_str(), pl::bench::kScenario,
                                1, nullptr);
    const std::string file = set.FnWithPath();
    _pl_ld_32(file.c_str());
    CplGenericSlot listed(1, file.c_str(), set.ObjectName(), CplProjectConfigItemSet::kEntriesSlot, 1, 0);
    CplValueObject values(1, file.c_str(), set.ObjectName());
    for (int i = 1; i <= entries; ++i) {
      const std::string slot = CplProjectConfigItemSet::kEntryPrefix + std::to_string(i);
      if (listed.SetValue(slot.c_str(), ("Item " + std::to_string(i)).c_str(), 0) == 0 ||
          values.SetValue(slot.c_str(), "", 0) == 0) {
        pl::ui::SetTextSink(previous);
        return state.SkipWithError("an entry could not be written");
      }
    }
    if (_pl_ld_33(file.c_str()) == 0) return state.SkipWithError("the set could not be saved");
  }
  double names = 1e30;
  double listing = 1e30;
  double grid = 1e30;
  for (auto _ : state) {
    CplProjectConfigItemSet set(1, kMaterialIndexSet, nullptr, nullptr, nullptr, project.c_str(), pl::bench::kScenario,
                                0, nullptr);
    names = std::min(names, Seconds([&] {
                       CStrList listed;
                       set.GetEntries(listed);
                       benchmark::DoNotOptimize(listed.GetLength());
                     }));
    std::size_t found = 0;
    listing = std::min(listing, Seconds([&] {
                         CStrList listed;
                         set.GetEntries(listed);
                         for (const std::string& name : listed.Texts()) found += set.EntrySlotName(name.c_str()).size();
                       }));
    if (found == 0) return state.SkipWithError("no entry was found by its name");
    unsigned long count = 0;
    grid = std::min(grid, Seconds([&] {
                      CStrList grid_names;
                      CStrList values;
                      CStrList units;
                      set.GetData(count, grid_names, values, units, nullptr);
                    }));
    if (count != static_cast<unsigned long>(entries)) return state.SkipWithError("the grid missed entries");
  }
  pl::ui::SetTextSink(previous);
  pl::bench::Verdict verdict(state);
  verdict.Note("names_ms", names * 1e3);
  verdict.Note("listing_ms", listing * 1e3);
  verdict.Note("grid_ms", grid * 1e3);
  verdict.Bound("listing_vs_names", listing / names, 40.0);
  verdict.Bound("grid_vs_names", grid / names, 200.0);
  static std::map<int, double> listings;
  static std::map<int, double> grids;
  verdict.BoundGrowth("listing_growth", listings, entries, listing);
  verdict.BoundGrowth("grid_growth", grids, entries, grid);
}
BENCHMARK(BM_ItemSetListing)->Apply(pl::bench::Sizes<2000, 20000>)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_AreasByName(benchmark::State& state) {
  if (!pl::bench::TheBenchHome().ready()) return state.SkipWithError("the installation home could not be made");
  const int areas = static_cast<int>(state.range(0));
  double made = 1e30;
  double opened = 1e30;
  double reads = 1e30;
  int run = 0;
  for (auto _ : state) {
    const std::string name = "Areas" + std::to_string(areas) + "-" + std::to_string(++run);
    char from[] = "BaseCase";
    char to[] = "BaseCase";
    if (CplOVRLib::CopyProject("US_IP", name.c_str(), 1, from, to, 0) == 0) {
      return state.SkipWithError("the project could not be made");
    }
    CplProject project(1, name.c_str(), pl::bench::kScenario, 0, nullptr, nullptr, 0);
    const std::string file = project.FnWithPath();
    _pl_ld_32(file.c_str());
    made = std::min(made, Seconds([&] {
                      for (int a = 1; a <= areas; ++a) {
                        CplProjectObject area(("Area " + std::to_string(a)).c_str(), kAreaClass, project, 1);
                      }
                    }));
    std::vector<std::string> stored;
    for (int a = 1; a <= areas; ++a) {
      stored.emplace_back(CplProjectObject(("Area " + std::to_string(a)).c_str(), kAreaClass, project, 0).ObjectName());
    }
    int valid = 0;
    int read = 0;
    // Short: the best of three.
    for (int again = 0; again < 3; ++again) {
      valid = 0;
      read = 0;
      opened = std::min(opened, CpuSeconds([&] {
                          for (int a = 1; a <= areas; ++a) {
                            CplProjectObject area(("Area " + std::to_string(a)).c_str(), kAreaClass, project, 0);
                            valid += area.IsValid();
                          }
                        }));
      reads = std::min(reads, CpuSeconds([&] {
                         for (const std::string& object : stored) {
                           double id = 0;
                           read += _pl_ld_9(file.c_str(), object.c_str(), pl::classes::kClassIdSlot, &id) == 1 &&
                                   id == kAreaClass;
                         }
                       }));
    }
    if (_pl_ld_33(file.c_str()) == 0) return state.SkipWithError("the project could not be saved");
    if (valid != areas) return state.SkipWithError("an area was not found by its name");
    if (read != areas) return state.SkipWithError("an area's class was not read by its stored name");
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("made_ms", made * 1e3);
  verdict.Note("opened_ms", opened * 1e3);
  verdict.Note("reads_ms", reads * 1e3);
  static std::map<int, double> makings;
  static std::map<int, double> openings_by_reads;
  verdict.BoundGrowth("made_growth", makings, areas, made);
  openings_by_reads[areas] = opened / reads;
  if (const auto smaller = openings_by_reads.find(areas / 10); smaller != openings_by_reads.end()) {
    verdict.Bound("opened_growth_beside_reads", 10 * openings_by_reads[areas] / smaller->second, 12.0);
  }
}
BENCHMARK(BM_AreasByName)->Apply(pl::bench::Sizes<500, 5000>)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
