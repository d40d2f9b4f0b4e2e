// Array operations through the record layer on the object database engine:
// Append, FindID and ValueAt on text-keyed arrays of reals holding 1,000,
// 10,000 and 100,000 entries, and FindID through the engine's own call for
// comparison. The complexity fits at the end show how each cost grows with
// the number of entries. An array of 4,000 and of 40,000 entries emptied by
// taking out location 0 as often as it has entries, and one filled by
// putting each entry in before location 0, each against appending them: at
// most three times the appending, and ten times the entries within twelve
// times the time once the appends' own growth beyond ten times is taken out
// (CPU times, the best of five runs). The same growth bound holds a key
// looked up before each change next to either end (location 1, and the one
// before the last), before each removal from either end in turn and, where
// every key is held twice, before each removal of the first entry and each
// new key given to an entry, and where one key is held by all, before each
// removal of the first. An array grown to 4,000 and 40,000 entries, taken
// back to 64 and then used as a queue as many times over costs at most
// twice what a queue of 64 that never grew costs, with the same growth
// bound beside that queue's growth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/sizes.h"
#include "bench/verdict.h"
#include "platform/com/com.h"
#include "platform/fs/temp.h"
#include "platform/vdb/engine.h"
#include "runtime/records/VcpFactory.h"
#include "runtime/records/VcpTestStream.h"

namespace {

constexpr char kRealsByName[] = "9da2dc47-c351-4fba-a825-b04f8491aaa9";
constexpr char kFindIdMethod[] = "C1629C0C-6140-4BDB-90A0-EA287548449E";

std::string KeyOf(int index) { return "utility " + std::to_string(index); }

// One data share with one record per array size, each holding that many
// entries, built on first use and kept for the whole run.
class Share {
 public:
  Share() {
    pl::vdb::RegisterEngine();
    dir_ = std::make_unique<pl::fs::TempDirectory>(std::move(pl::fs::TempDirectory::Create("array_bench").value()));
    manager_ = pl::com::ComPtr<IVdbManager>::Adopt(VcpFactory::Manager());
    const pl::com::UniqueBstr path(pl::com::NarrowToWide((dir_->path() / "bench.vds").string()));
    manager_->Open(path.Get(), VdbOpenCreate, top_.Receive());
  }
  ~Share() {
    owners_.clear();
    top_.Reset();  // saves the share while its directory still exists
  }

  // A record whose text-keyed array of reals holds `size` entries.
  VcpTestStream& Owner(int size) {
    auto found = owners_.find(size);
    if (found != owners_.end()) return *found->second;
    auto owner = std::make_unique<VcpTestStream>(VcpTestStream::Create(top_.Get()));
    for (int i = 0; i < size; ++i) owner->realsByName.Append(KeyOf(i).c_str(), i);
    return *owners_.emplace(size, std::move(owner)).first->second;
  }

  IVdbTop* top() const { return top_.Get(); }

 private:
  std::unique_ptr<pl::fs::TempDirectory> dir_;
  pl::com::ComPtr<IVdbManager> manager_;
  pl::com::ComPtr<IVdbTop> top_;
  std::map<int, std::unique_ptr<VcpTestStream>> owners_;
};

Share& TheShare() {
  static Share share;
  return share;
}

// Keys spread over the whole array, visited in a fixed scattered order.
std::vector<VString> ProbeKeys(int size) {
  std::vector<VString> keys;
  for (int i = 0; i < 1024; ++i) keys.emplace_back(KeyOf(static_cast<int>((i * 7919L) % size)).c_str());
  return keys;
}

void BM_Append(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  // A fresh record each run, so that every run starts from `size` entries.
  VcpTestStream owner = VcpTestStream::Create(TheShare().top());
  for (int i = 0; i < size; ++i) owner.realsByName.Append(KeyOf(i).c_str(), i);
  std::vector<VString> keys;
  for (int i = 0; i < 1024; ++i) keys.emplace_back(KeyOf(size + i).c_str());
  std::size_t next = 0;
  for (auto _ : state) {
    owner.realsByName.Append(keys[next++ & 1023], 1.0);
  }
  state.SetComplexityN(size);
}
BENCHMARK(BM_Append)->Apply(pl::bench::Sizes<1000, 10000, 100000>)->Apply(pl::bench::ComplexityOfSizes);

void BM_FindID(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  VcpTestStream& owner = TheShare().Owner(size);
  const std::vector<VString> keys = ProbeKeys(size);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(owner.realsByName.FindID(keys[next++ & 1023]));
  }
  state.SetComplexityN(size);
}
BENCHMARK(BM_FindID)->Apply(pl::bench::Sizes<1000, 10000, 100000>)->Apply(pl::bench::ComplexityOfSizes);

void BM_ValueAt(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  VcpTestStream& owner = TheShare().Owner(size);
  const std::vector<VString> keys = ProbeKeys(size);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(owner.realsByName.ValueAt(keys[next++ & 1023]));
  }
  state.SetComplexityN(size);
}
BENCHMARK(BM_ValueAt)->Apply(pl::bench::Sizes<1000, 10000, 100000>)->Apply(pl::bench::ComplexityOfSizes);

// The engine's own FindID with ready-made path and key arrays: the floor
// under the record layer's time.
void BM_EngineFindID(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  IVdbRecord* record = TheShare().Owner(size).Record();
  std::vector<pl::com::ScopedSafeArray> arguments;
  for (int i = 0; i < 1024; ++i) {
    VARIANT key = pl::com::MakeBstrVariant(pl::com::NarrowToWide(KeyOf(static_cast<int>((i * 7919L) % size))));
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    LONG index = 0;
    SafeArrayPutElement(array, &index, &key);
    VariantClear(&key);
    arguments.emplace_back(array);
  }
  VARIANT path_items[2] = {pl::com::MakeBstrVariant(pl::com::NarrowToWide(kRealsByName)),
                           pl::com::MakeBstrVariant(pl::com::NarrowToWide(kFindIdMethod))};
  const pl::com::ScopedSafeArray path(SafeArrayCreateVector(VT_VARIANT, 0, 2));
  for (LONG i = 0; i < 2; ++i) {
    SafeArrayPutElement(path.Get(), &i, &path_items[i]);
    VariantClear(&path_items[i]);
  }
  std::size_t next = 0;
  for (auto _ : state) {
    VARIANT result;
    record->CallMethodPath(path.Get(), arguments[next++ & 1023].Get(), &result);
    benchmark::DoNotOptimize(result.lVal);
  }
  state.SetComplexityN(size);
}
BENCHMARK(BM_EngineFindID)->Apply(pl::bench::Sizes<1000, 10000, 100000>)->Apply(pl::bench::ComplexityOfSizes);

// Bounds the growth of a row's time from a tenth of the entries beside the
// appends' growth of the same run: as the entries outgrow the processor's
// caches the appends slow as much as the row (the appends of 40,000 entries
// take 20 to 37 times those of 4,000 on a busy machine), which a growth of
// the row's own would count against it. Ten times the entries within twelve
// times the time once the appends' growth beyond ten times is taken out: the
// growth of the row's time counted in appends (over the time of one append
// of the same run), which is the growth over the appends', times ten.
void BoundGrowthBesideAppends(pl::bench::Verdict& verdict, std::map<int, double>& in_appends, int size,
                              double seconds, double append) {
  verdict.BoundGrowth("growth_beside_appends", in_appends, size, seconds / (append / size));
}

void BM_EmptyFromTheFront(benchmark::State& state) {
  static std::map<int, double> relative_removal;
  const int size = static_cast<int>(state.range(0));
  double append = 1e30;
  double removal = 1e30;
  for (auto _ : state) {
    VcpTestStream owner = VcpTestStream::Create(TheShare().top());
    std::vector<VString> keys;
    for (int i = 0; i < size; ++i) keys.emplace_back(KeyOf(i).c_str());
    append = std::min(append, pl::bench::CpuSeconds([&] {
                        for (int i = 0; i < size; ++i) owner.realsByName.Append(keys[static_cast<std::size_t>(i)], i);
                      }));
    removal = std::min(removal, pl::bench::CpuSeconds([&] {
                         for (int i = 0; i < size; ++i) owner.realsByName.RemoveAtLocation(0);
                       }));
    if (owner.realsByName.Length() != 0) return state.SkipWithError("the array was not emptied");
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("append_ms", append * 1e3);
  verdict.Note("removal_ms", removal * 1e3);
  verdict.Bound("removal_vs_append", removal / append, 3.0);
  BoundGrowthBesideAppends(verdict, relative_removal, size, removal, append);
}
BENCHMARK(BM_EmptyFromTheFront)->Apply(pl::bench::Sizes<4000, 40000>)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FillFromTheFront(benchmark::State& state) {
  static std::map<int, double> relative_insertion;
  const int size = static_cast<int>(state.range(0));
  std::vector<VString> keys;
  for (int i = 0; i < size; ++i) keys.emplace_back(KeyOf(i).c_str());
  double append = 1e30;
  double insertion = 1e30;
  for (auto _ : state) {
    VcpTestStream appended = VcpTestStream::Create(TheShare().top());
    VcpTestStream inserted = VcpTestStream::Create(TheShare().top());
    append = std::min(append, pl::bench::CpuSeconds([&] {
                        for (int i = 0; i < size; ++i)
                          appended.realsByName.Append(keys[static_cast<std::size_t>(i)], i);
                      }));
    insertion = std::min(insertion, pl::bench::CpuSeconds([&] {
                           for (int i = size - 1; i >= 0; --i) {
                             inserted.realsByName.InsertBeforeLocation(0, keys[static_cast<std::size_t>(i)], i);
                           }
                         }));
    if (inserted.realsByName.Length() != size || inserted.realsByName.FindID(keys.back()) != size - 1) {
      return state.SkipWithError("the entries are not in the order of their keys");
    }
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("append_ms", append * 1e3);
  verdict.Note("insertion_ms", insertion * 1e3);
  verdict.Bound("insertion_vs_append", insertion / append, 3.0);
  BoundGrowthBesideAppends(verdict, relative_insertion, size, insertion, append);
}
BENCHMARK(BM_FillFromTheFront)->Apply(pl::bench::Sizes<4000, 40000>)->Unit(benchmark::kMillisecond)->Iterations(5);

// A change next to either end, or where every key is held twice or one key
// by all, with a lookup of a key the array does not hold before each: as
// many changes as the array has entries, less two.
enum class Change {
  kInsertAtOne,
  kInsertBeforeTheLast,
  kRemoveAtOne,
  kRemoveBeforeTheLast,
  kRemoveAtEitherEndInTurn,
  kKeysTwiceRemoveTheFirst,
  kKeysTwiceRekeyEach,
  kOneKeyRemoveTheFirst,
  kCount,
};

void BM_LookUpAndChange(benchmark::State& state, Change change) {
  static std::map<int, double> in_appends[static_cast<int>(Change::kCount)];
  const int size = static_cast<int>(state.range(0));
  const bool twice = change == Change::kKeysTwiceRemoveTheFirst || change == Change::kKeysTwiceRekeyEach;
  const bool one_key = change == Change::kOneKeyRemoveTheFirst;
  std::vector<VString> keys;
  std::vector<VString> new_keys;
  for (int i = 0; i < size; ++i) {
    keys.emplace_back(KeyOf(one_key ? 0 : twice ? i % (size / 2) : i).c_str());
    new_keys.emplace_back(KeyOf(size + i).c_str());
  }
  const VString absent(KeyOf(-1).c_str());
  double append = 1e30;
  double changes = 1e30;
  for (auto _ : state) {
    VcpTestStream owner = VcpTestStream::Create(TheShare().top());
    auto& array = owner.realsByName;
    append = std::min(append, pl::bench::CpuSeconds([&] {
                        for (int i = 0; i < size; ++i) array.Append(keys[static_cast<std::size_t>(i)], i);
                      }));
    int found = 0;
    changes = std::min(changes, pl::bench::CpuSeconds([&] {
                         for (int i = 0; i < size - 2; ++i) {
                           found += array.FindID(absent) != -1;
                           const VString& key = new_keys[static_cast<std::size_t>(i)];
                           switch (change) {
                             case Change::kInsertAtOne: array.InsertBeforeLocation(1, key, i); break;
                             case Change::kInsertBeforeTheLast: array.InsertBeforeLocation(size + i - 1, key, i); break;
                             case Change::kRemoveAtOne: array.RemoveAtLocation(1); break;
                             case Change::kRemoveBeforeTheLast: array.RemoveAtLocation(size - i - 2); break;
                             case Change::kRemoveAtEitherEndInTurn: array.RemoveAtLocation(i % 2 == 0 ? 0 : size - i - 1); break;
                             case Change::kKeysTwiceRemoveTheFirst: array.RemoveAtLocation(0); break;
                             case Change::kKeysTwiceRekeyEach: array.SetID(i, key); break;
                             case Change::kOneKeyRemoveTheFirst: array.RemoveAtLocation(0); break;
                             case Change::kCount: break;
                           }
                         }
                       }));
    if (found != 0) return state.SkipWithError("a key the array does not hold was found");
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("append_ms", append * 1e3);
  verdict.Note("changes_ms", changes * 1e3);
  BoundGrowthBesideAppends(verdict, in_appends[static_cast<int>(change)], size, changes, append);
}
BENCHMARK_CAPTURE(BM_LookUpAndChange, insert_at_1, Change::kInsertAtOne)
    ->Apply(pl::bench::Sizes<4000, 40000>)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LookUpAndChange, insert_before_the_last, Change::kInsertBeforeTheLast)
    ->Apply(pl::bench::Sizes<4000, 40000>)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LookUpAndChange, remove_at_1, Change::kRemoveAtOne)
    ->Apply(pl::bench::Sizes<4000, 40000>)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LookUpAndChange, remove_before_the_last, Change::kRemoveBeforeTheLast)
    ->Apply(pl::bench::Sizes<4000, 40000>)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LookUpAndChange, remove_at_either_end_in_turn, Change::kRemoveAtEitherEndInTurn)
    ->Apply(pl::bench::Sizes<4000, 40000>)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LookUpAndChange, keys_twice_remove_the_first, Change::kKeysTwiceRemoveTheFirst)
    ->Apply(pl::bench::Sizes<4000, 40000>)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LookUpAndChange, keys_twice_rekey_each, Change::kKeysTwiceRekeyEach)
    ->Apply(pl::bench::Sizes<4000, 40000>)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LookUpAndChange, one_key_remove_the_first, Change::kOneKeyRemoveTheFirst)
    ->Apply(pl::bench::Sizes<4000, 40000>)->Unit(benchmark::kMillisecond)->Iterations(5);

// The entries of a queue, and the location of the last of them.
constexpr int kQueued = 64;
constexpr int kLastQueued = kQueued - 1;

// `size` steps of a queue: the last key looked up, an entry appended, the
// first taken out. `keys[last]` is the last key now, and the new keys are
// `keys` from `next` on.
void QueueSteps(VcpTestStream& owner, const std::vector<VString>& keys, std::size_t last, std::size_t next, int size,
                int& misses) {
  auto& array = owner.realsByName;
  for (int step = 0; step < size; ++step, last = next++) {
    misses += array.FindID(keys[last]) != kLastQueued;
    array.Append(keys[next], step);
    array.RemoveAtLocation(0);
  }
}

// An array grown to `size` entries with a lookup before each, taken back to
// 64 from its end, then used as a queue for `size` steps, against a queue
// that never grew taking the same steps in the same run.
void BM_QueueAfterAPeak(benchmark::State& state) {
  static std::map<int, double> in_plain_queue;
  const int size = static_cast<int>(state.range(0));
  std::vector<VString> keys;
  for (int i = 0; i < 2 * size + 1; ++i) keys.emplace_back(KeyOf(i).c_str());
  const VString& absent = keys.back();
  double plain = 1e30;
  double after_peak = 1e30;
  int misses = 0;
  for (auto _ : state) {
    VcpTestStream never_grew = VcpTestStream::Create(TheShare().top());
    VcpTestStream grew = VcpTestStream::Create(TheShare().top());
    for (int i = 0; i < kQueued; ++i) {
      misses += never_grew.realsByName.FindID(absent) != -1;
      never_grew.realsByName.Append(keys[static_cast<std::size_t>(i)], i);
    }
    for (int i = 0; i < size; ++i) {
      misses += grew.realsByName.FindID(absent) != -1;
      grew.realsByName.Append(keys[static_cast<std::size_t>(i)], i);
    }
    for (int left = size; left > kQueued; --left) grew.realsByName.RemoveAtLocation(left - 1);
    const auto first_new = static_cast<std::size_t>(size);
    plain = std::min(
        plain, pl::bench::CpuSeconds([&] { QueueSteps(never_grew, keys, kLastQueued, first_new, size, misses); }));
    after_peak = std::min(after_peak,
                          pl::bench::CpuSeconds([&] { QueueSteps(grew, keys, kLastQueued, first_new, size, misses); }));
  }
  if (misses != 0) return state.SkipWithError("a lookup answered another location");
  pl::bench::Verdict verdict(state);
  verdict.Note("never_grew_ms", plain * 1e3);
  verdict.Note("after_peak_ms", after_peak * 1e3);
  verdict.Bound("after_peak_vs_never_grew", after_peak / plain, 2.0);
  verdict.BoundGrowth("growth_beside_never_grew", in_plain_queue, size, after_peak / (plain / size));
}
BENCHMARK(BM_QueueAfterAPeak)->Apply(pl::bench::Sizes<4000, 40000>)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
