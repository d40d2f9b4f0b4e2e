// The object database engine on a data share of 100,000 records: property
// read and write by GUID text, record lookup by GUID, array append and lookup
// by key, each beside a plain std::unordered_map lookup of the same key text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/com.h"
#include "platform/fs/temp.h"
#include "platform/vdb/engine.h"

namespace {

using pl::com::ComPtr;
using pl::com::UniqueBstr;

// The property benchmarks work on one record of these; the lookup benchmarks step through them
// all.
constexpr int kRecordCount = 100000;
// The append benchmark empties the array each time this many appends are counted, and the find
// benchmark searches an array of exactly this length.
constexpr int kArrayLength = 100;
constexpr wchar_t kTestStreamClass[] = L"C207F388-5BE1-4AA2-AD7C-357A0731FA7F";
// The array's own name, the first step of each method path; the three names below are methods on
// it, one of which CallArray puts second.
constexpr wchar_t kArray[] = L"9da2dc47-c351-4fba-a825-b04f8491aaa9";
constexpr wchar_t kAppend[] = L"3F9CB685-35D7-4328-B775-09BD12A7A1AE";
constexpr wchar_t kClear[] = L"BBE3897E-F50A-4331-BAD3-C1137E7AA813";
constexpr wchar_t kFindId[] = L"C1629C0C-6140-4BDB-90A0-EA287548449E";
// The scalar members of the test stream, each written on every record.
constexpr const wchar_t* kProperties[] = {
    L"af848d7d-586a-4438-9cf5-4f9dc2bdf7be", L"0998552d-31cf-4a22-80a5-d0f6a183b4c9",
    L"03ead80e-6abe-4c03-9e32-ecd1ddff1b60", L"e6bba5e6-4cd2-432c-9366-9ac9574e9752",
    L"c76e255a-ab1f-435a-a8d6-a94a263cd438", L"db0b17a3-4e13-4b5f-b4f2-b18b6bd0f59d",
    L"4e87a2bd-421b-4b63-8ed8-79e387678252", L"80803248-6b52-4a49-9328-788e4e58db34",
    L"2348d9d1-decf-4beb-b6cf-571f5f38f08c", L"30a56509-48a1-4571-a842-10502ed3b074",
};
// An index into kProperties, so it must stay below 10. The property read, the property write and
// the plain map read share it, so that all three work with the same key text.
constexpr int kReadProperty = 4;

// With is_transparent here and std::equal_to<> in the map types, find takes a wstring_view as it
// is. The plain lookups then time hashing and comparing, without building a std::wstring for every
// key.
struct TransparentHash {
  using is_transparent = void;
  std::size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>()(text); }
};
using PlainMap = std::unordered_map<std::wstring, double, TransparentHash, std::equal_to<>>;

// Takes the items over: SafeArrayPutElement stores a copy of each, so the originals are cleared
// here and the caller must not clear them again. The array returned is the caller's to destroy.
SAFEARRAY* VariantArray(std::vector<VARIANT> items) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size()));
  for (LONG index = 0; index < static_cast<LONG>(items.size()); ++index) {
    SafeArrayPutElement(array, &index, &items[static_cast<std::size_t>(index)]);
    VariantClear(&items[static_cast<std::size_t>(index)]);
  }
  return array;
}

// One data share of kRecordCount records, built once for all benchmarks.
struct Share {
  // The engine is registered first, because CoCreateInstance can only make a class it can find.
  Share() {
    pl::vdb::RegisterEngine();
    dir = std::make_unique<pl::fs::TempDirectory>(std::move(pl::fs::TempDirectory::Create("vdb_bench").value()));
    ComPtr<IVdbManager> manager;
    CoCreateInstance(CLSID_VdbManager(), nullptr, CLSCTX_INPROC_SERVER, IidOf<IVdbManager>(),
                     reinterpret_cast<void**>(manager.Receive()));
    const UniqueBstr path(pl::com::NarrowToWide((dir->path() / "bench.vds").string()));
    manager->Open(path.Get(), VdbOpenCreate, top.Receive());
    const UniqueBstr stream_class(kTestStreamClass);
    for (const wchar_t* property : kProperties) property_names.emplace_back(property);
    for (int i = 0; i < kRecordCount; ++i) {
      ComPtr<IVdbRecord> record;
      top->Lookup(stream_class.Get(), record.Receive());
      for (std::size_t p = 0; p < property_names.size(); ++p) {
        // Record i holds i + p in property p, so record 50,000 starts with 50,004 in property 4,
        // the one the property benchmarks use.
        VARIANT value = pl::com::MakeR8Variant(static_cast<double>(i + p));
        record->SetValue(property_names[p].Get(), value);
      }
      UniqueBstr id;
      record->GetIdentifier(id.Receive());
      // The map copies the identifier's text before the next line moves the string itself into
      // ids.
      plain_records.emplace(std::wstring(id.View()), i);
      ids.push_back(std::move(id));
      // A second reference to the middle record, which keeps it in hand after the loop's own
      // pointer is gone.
      if (i == kRecordCount / 2) probe = record;
    }
    for (std::size_t p = 0; p < property_names.size(); ++p) {
      plain_properties.emplace(std::wstring(property_names[p].View()), static_cast<double>(p));
    }
  }
  ~Share() {
    probe.Reset();
    top.Reset();  // saves the share while its directory still exists
  }

  // Declared first and so destroyed last, after the pointers into the share.
  std::unique_ptr<pl::fs::TempDirectory> dir;
  ComPtr<IVdbTop> top;
  ComPtr<IVdbRecord> probe;
  std::vector<UniqueBstr> property_names;
  std::vector<UniqueBstr> ids;
  PlainMap plain_properties;
  std::unordered_map<std::wstring, int, TransparentHash, std::equal_to<>> plain_records;
};

// Built on the first call. Each benchmark calls this before its timed loop, so the building is not
// measured. What one benchmark writes to the share is still there for the next.
Share& TheShare() {
  static Share share;
  return share;
}

void BM_PropertyRead(benchmark::State& state) {
  Share& share = TheShare();
  BSTR name = share.property_names[kReadProperty].Get();
  for (auto _ : state) {
    VARIANT value;
    BSTR text = nullptr;
    share.probe->GetValue(name, &text, &value);
    // Keeps the compiler from treating the value read as unused.
    benchmark::DoNotOptimize(value.dblVal);
  }
}
BENCHMARK(BM_PropertyRead);

void BM_PlainMapPropertyRead(benchmark::State& state) {
  Share& share = TheShare();
  const std::wstring_view name = share.property_names[kReadProperty].View();
  for (auto _ : state) {
    // The result is used without a check against end(), since the constructor enters every
    // property name in the map.
    const auto found = share.plain_properties.find(name);
    benchmark::DoNotOptimize(found->second);
  }
}
BENCHMARK(BM_PlainMapPropertyRead);

void BM_PropertyWrite(benchmark::State& state) {
  Share& share = TheShare();
  BSTR name = share.property_names[kReadProperty].Get();
  double number = 0;
  for (auto _ : state) {
    share.probe->SetValue(name, pl::com::MakeR8Variant(number));
    // Each write stores a number different from the one before.
    number += 1;
  }
}
BENCHMARK(BM_PropertyWrite);

void BM_RecordLookup(benchmark::State& state) {
  Share& share = TheShare();
  std::size_t next = 0;
  for (auto _ : state) {
    IVdbRecord* record = nullptr;
    share.top->Lookup(share.ids[next].Get(), &record);
    // Lookup hands over a reference, which is given back in every round; its release is part of
    // the time measured.
    record->Release();
    // 7919 shares no factor with 100,000, so every record is visited once before any comes again,
    // and neighbours in time are far apart in ids: 0, 7919 and so on to 95,028, then 2,947.
    next = (next + 7919) % share.ids.size();
  }
}
BENCHMARK(BM_RecordLookup);

void BM_PlainMapRecordLookup(benchmark::State& state) {
  Share& share = TheShare();
  std::size_t next = 0;
  for (auto _ : state) {
    const auto found = share.plain_records.find(share.ids[next].View());
    benchmark::DoNotOptimize(found->second);
    // The same stride as in BM_RecordLookup, so both benchmarks ask for the same keys in the same
    // order.
    next = (next + 7919) % share.ids.size();
  }
}
BENCHMARK(BM_PlainMapRecordLookup);

// An array method call as the record layer makes it: path and arguments in
// new SAFEARRAYs for every call.
VARIANT CallArray(IVdbRecord* record, const wchar_t* method, std::vector<VARIANT> arguments) {
  // The path has two steps, the array and then the method to call on it.
  const pl::com::ScopedSafeArray path(
      VariantArray({pl::com::MakeBstrVariant(kArray), pl::com::MakeBstrVariant(method)}));
  // VariantArray clears the arguments it is given, so the callers are left with only the result to
  // clear.
  const pl::com::ScopedSafeArray array(VariantArray(std::move(arguments)));
  VARIANT result;
  record->CallMethodPath(path.Get(), array.Get(), &result);
  return result;
}

void BM_ArrayAppend(benchmark::State& state) {
  Share& share = TheShare();
  ComPtr<IVdbRecord> record = share.probe;
  int appended = 0;
  for (auto _ : state) {
    VARIANT result = CallArray(record.Get(), kAppend,
                               {pl::com::MakeBstrVariant(L"COMPONENT-" + std::to_wstring(appended)),
                                pl::com::MakeR8Variant(appended)});
    VariantClear(&result);
    // Clearing at 100 keeps the array from growing with the number of iterations, which would make
    // later appends differ from early ones. The timer is stopped meanwhile, so the clearing is not
    // counted.
    if (++appended == kArrayLength) {
      state.PauseTiming();
      VARIANT flag;
      VariantInit(&flag);
      flag.vt = VT_BOOL;
      flag.boolVal = 1;
      VARIANT cleared = CallArray(record.Get(), kClear, {flag});
      VariantClear(&cleared);
      appended = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ArrayAppend);

void BM_ArrayFindId(benchmark::State& state) {
  Share& share = TheShare();
  ComPtr<IVdbRecord> record = share.probe;
  VARIANT flag;
  VariantInit(&flag);
  flag.vt = VT_BOOL;
  flag.boolVal = 1;
  // The array belongs to the shared probe record and may hold entries from BM_ArrayAppend, so it
  // is emptied before the 100 entries searched here are added. All of this happens before the
  // timed loop.
  VARIANT cleared = CallArray(record.Get(), kClear, {flag});
  VariantClear(&cleared);
  for (int i = 0; i < kArrayLength; ++i) {
    VARIANT result = CallArray(record.Get(), kAppend,
                               {pl::com::MakeBstrVariant(L"COMPONENT-" + std::to_wstring(i)), pl::com::MakeR8Variant(i)});
    VariantClear(&result);
  }
  // COMPONENT-50, half way through entries 0 to 99, so the search meets neither the first nor the
  // last entry.
  const std::wstring key = L"COMPONENT-" + std::to_wstring(kArrayLength / 2);
  for (auto _ : state) {
    VARIANT result = CallArray(record.Get(), kFindId, {pl::com::MakeBstrVariant(key)});
    benchmark::DoNotOptimize(result.lVal);
  }
}
BENCHMARK(BM_ArrayFindId);

}  // namespace

BENCHMARK_MAIN();
