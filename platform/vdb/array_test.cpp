#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/vdb/array_entries.h"
#include "platform/vdb/test_support.h"

namespace pl::vdb::testing {
namespace {

constexpr wchar_t kArray[] = L"9da2dc47-c351-4fba-a825-b04f8491aaa9";
constexpr wchar_t kFindId[] = L"C1629C0C-6140-4BDB-90A0-EA287548449E";
constexpr wchar_t kFindValue[] = L"ECFB5347-7569-4BC2-8E4E-6B64E6389896";
constexpr wchar_t kInsertBefore[] = L"4DF04B57-CA54-445D-8FE7-9F319C73E31C";
constexpr wchar_t kRemoveAt[] = L"962455EA-E7D3-4C3B-BD9A-497E10F32B9B";
constexpr wchar_t kSetId[] = L"2A6D03B5-F50E-415D-AE3A-8A9CC67EBD79";
constexpr wchar_t kSetValueAt[] = L"FC5F6558-D1F8-458A-86C2-FA080C7F1A31";
constexpr wchar_t kValueAt[] = L"26963576-2743-4DB7-8E48-1FD1949371B4";
constexpr wchar_t kUnitRowAtLocation[] = L"4A1EBE1B-40FA-4E6C-84C9-9C86266F653B";

class ArrayTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    top_ = Create();
    record_ = Lookup(top_.Get(), kTestStreamClass);
  }

  CallResult Call(std::wstring_view method, std::initializer_list<const Var*> arguments) {
    return CallArray(record_.Get(), kArray, method, arguments);
  }
  LONG Integer(std::wstring_view method, std::initializer_list<const Var*> arguments) {
    CallResult result = Call(method, arguments);
    EXPECT_EQ(result.hr, S_OK);
    EXPECT_EQ(result.value.vt(), VT_I4);
    return result.value.get().lVal;
  }
  void Append(std::wstring_view key, double value) {
    const Var k = Var::Text(key);
    const Var v = Var::Real(value);
    ASSERT_EQ(Call(kAppend, {&k, &v}).hr, S_OK);
  }
  LONG Find(std::wstring_view key) {
    const Var k = Var::Text(key);
    return Integer(kFindId, {&k});
  }
  // "key=value" for every entry, by location.
  std::vector<std::wstring> Entries() {
    std::vector<std::wstring> entries;
    const LONG length = Integer(kLength, {});
    for (LONG location = 0; location < length; ++location) {
      const Var where = Var::Integer(location);
      CallResult key = Call(kIdAtLocation, {&where});
      CallResult value = Call(kValueAtLocation, {&where});
      entries.push_back(key.value.text() + L"=" + std::to_wstring(static_cast<int>(value.value.get().dblVal)));
    }
    return entries;
  }

  // Changes at either end of an array of up to `size` entries, each after a
  // lookup of a key deep in the array or not in it: such a lookup scans the
  // whole array unless the key index is kept.
  static std::wstring KeyOf(int i) { return L"key " + std::to_wstring(i); }
  void LookUpAndInsertAtTheFront(int size) {
    const Var front = Var::Integer(0);
    for (int i = size - 1; i >= 0; --i) {
      ASSERT_EQ(Find(KeyOf(size - 1)), i == size - 1 ? -1 : size - 2 - i);
      const Var key = Var::Text(KeyOf(i));
      const Var value = Var::Real(i);
      ASSERT_EQ(Call(kInsertBefore, {&front, &key, &value}).hr, S_OK);
    }
  }
  void LookUpAndAppend(int size) {
    for (int i = 0; i < size; ++i) {
      ASSERT_EQ(Find(KeyOf(size)), -1);
      Append(KeyOf(i), i);
    }
  }
  void LookUpAndRemoveTheFirst(int size) {
    for (int i = 0; i < size; ++i) Append(KeyOf(i), i);
    const Var front = Var::Integer(0);
    for (int left = size; left > 0; --left) {
      ASSERT_EQ(Find(KeyOf(size - 1)), left - 1);
      ASSERT_EQ(Call(kRemoveAtLocation, {&front}).hr, S_OK);
    }
  }
  void LookUpAndRemoveTheLast(int size) {
    for (int i = 0; i < size; ++i) Append(KeyOf(i), i);
    for (int left = size; left > 0; --left) {
      ASSERT_EQ(Find(KeyOf(left - 1)), left - 1);
      const Var last = Var::Integer(left - 1);
      ASSERT_EQ(Call(kRemoveAtLocation, {&last}).hr, S_OK);
    }
  }

  // `steps` times: looks up the key of the last entry, which a scan would
  // pass the whole array to find, then makes `change` at the location
  // `where` picks from the array's length and the step. The array starts with `filled`
  // entries, keyed KeyOf(i), or with each key held twice when `doubled`.
  enum class Change { kInsert, kRemove, kRekey };
  void LookUpAndChange(int filled, bool doubled, int steps, Change change, LONG (*where)(LONG length, int step)) {
    std::vector<std::wstring> keys;  // by location
    for (int i = 0; i < filled; ++i) {
      keys.push_back(KeyOf(doubled ? i % (filled / 2) : i));
      Append(keys.back(), i);
    }
    for (int step = 0; step < steps; ++step) {
      const std::wstring probe = keys.empty() ? KeyOf(-1) : keys.back();
      const auto first = std::find(keys.begin(), keys.end(), probe);
      ASSERT_EQ(Find(probe), first == keys.end() ? -1 : first - keys.begin()) << "step " << step;
      const LONG location = where(static_cast<LONG>(keys.size()), step);
      const auto at = keys.begin() + location;
      const Var place = Var::Integer(location);
      const Var key = Var::Text(L"new " + std::to_wstring(step));
      const Var value = Var::Real(step);
      if (change == Change::kInsert) {
        ASSERT_EQ(Call(kInsertBefore, {&place, &key, &value}).hr, S_OK) << "step " << step;
        keys.insert(at, key.text());
      } else if (change == Change::kRemove) {
        ASSERT_EQ(Call(kRemoveAtLocation, {&place}).hr, S_OK) << "step " << step;
        keys.erase(at);
      } else {
        ASSERT_EQ(Call(kSetId, {&place, &key}).hr, S_OK) << "step " << step;
        *at = key.text();
      }
    }
  }

  ComPtr<IVdbTop> top_;
  ComPtr<IVdbRecord> record_;
};

TEST_F(ArrayTest, NeverWrittenArrayReadsEmpty) {
  EXPECT_EQ(Integer(kLength, {}), 0);
  EXPECT_EQ(Find(L"WATER"), -1);
  const Var key = Var::Text(L"WATER");
  EXPECT_EQ(Call(kValueAt, {&key}).value.vt(), VT_EMPTY);
}

TEST_F(ArrayTest, EditingScenarioKeepsLocationsAndKeysConsistent) {
  Append(L"A", 1);
  Append(L"B", 2);
  Append(L"C", 3);
  EXPECT_EQ(Find(L"B"), 1);
  EXPECT_EQ(Find(L"b"), -1);  // text keys match exactly
  EXPECT_EQ(Find(L"Z"), -1);

  const Var zero = Var::Integer(0);
  const Var key_z = Var::Text(L"Z");
  const Var twenty_six = Var::Real(26);
  ASSERT_EQ(Call(kInsertBefore, {&zero, &key_z, &twenty_six}).hr, S_OK);
  EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"Z=26", L"A=1", L"B=2", L"C=3"}));

  const Var one = Var::Integer(1);
  ASSERT_EQ(Call(kRemoveAtLocation, {&one}).hr, S_OK);
  EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"Z=26", L"B=2", L"C=3"}));
  EXPECT_EQ(Find(L"C"), 2);

  const Var two = Var::Integer(2);
  const Var key_d = Var::Text(L"D");
  ASSERT_EQ(Call(kSetId, {&two, &key_d}).hr, S_OK);
  const Var key_b = Var::Text(L"B");
  const Var twenty = Var::Real(20);
  ASSERT_EQ(Call(kSetValueAt, {&key_b, &twenty}).hr, S_OK);
  const Var forty = Var::Real(40);
  ASSERT_EQ(Call(kSetValueAtLocation, {&two, &forty}).hr, S_OK);
  EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"Z=26", L"B=20", L"D=40"}));
  EXPECT_EQ(Integer(kFindValue, {&forty}), 2);
  EXPECT_EQ(Integer(kFindValue, {&one}), -1);
  EXPECT_EQ(Call(kValueAt, {&key_d}).value.get().dblVal, 40);

  ASSERT_EQ(Call(kRemoveAt, {&key_z}).hr, S_OK);
  EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"B=20", L"D=40"}));
  const Var end = Var::Integer(2);
  ASSERT_EQ(Call(kInsertBefore, {&end, &key_z, &twenty_six}).hr, S_OK);  // at Length: appends
  EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"B=20", L"D=40", L"Z=26"}));
  EXPECT_EQ(Integer(kUnitRowAtLocation, {&zero}), 0);

  const Var yes = Var::Flag(1);
  ASSERT_EQ(Call(kClear, {&yes}).hr, S_OK);
  EXPECT_EQ(Integer(kLength, {}), 0);
}

TEST_F(ArrayTest, BadLocationsAndAbsentKeysFailAndChangeNothing) {
  Append(L"A", 1);
  Append(L"B", 2);
  const Var minus_one = Var::Integer(-1);
  const Var two = Var::Integer(2);
  const Var three = Var::Integer(3);
  const Var key = Var::Text(L"Q");
  const Var value = Var::Real(9);
  struct Case {
    const wchar_t* method;
    std::vector<const Var*> arguments;
  };
  const Case cases[] = {
      {kRemoveAtLocation, {&two}},         {kRemoveAtLocation, {&minus_one}}, {kValueAtLocation, {&two}},
      {kIdAtLocation, {&minus_one}},       {kSetValueAtLocation, {&two, &value}}, {kSetId, {&two, &key}},
      {kInsertBefore, {&three, &key, &value}}, {kRemoveAt, {&key}},       {kSetValueAt, {&key, &value}},
      {kUnitRowAtLocation, {&two}},
  };
  for (const Case& c : cases) {
    const Var property = Var::Text(kArray);
    const Var method = Var::Text(c.method);
    const pl::com::ScopedSafeArray path(MakeArray({&property.get(), &method.get()}));
    SAFEARRAY* made = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(c.arguments.size()));
    for (LONG i = 0; i < static_cast<LONG>(c.arguments.size()); ++i) {
      SafeArrayPutElement(made, &i, const_cast<VARIANT*>(&c.arguments[static_cast<std::size_t>(i)]->get()));
    }
    const pl::com::ScopedSafeArray arguments(made);
    Var result;
    EXPECT_TRUE(FAILED(record_->CallMethodPath(path.Get(), arguments.Get(), result.out()))) << c.method;
    EXPECT_FALSE(pl::com::TakeErrorDescription().empty()) << c.method;
    EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"A=1", L"B=2"})) << c.method;
  }
  EXPECT_EQ(Call(kLength, {&two}).hr, E_INVALIDARG);  // wrong argument count
  EXPECT_EQ(Call(L"11111111-2222-3333-4444-555555555555", {}).hr, DISP_E_MEMBERNOTFOUND);
}

TEST_F(ArrayTest, KeylessRecordAndNumericKeys) {
  ComPtr<IVdbRecord> member = Lookup(top_.Get(), kTestStreamClass);
  const Var none;
  const Var record = Var::Record(member.Get());
  ASSERT_EQ(Call(kAppend, {&none, &record}).hr, S_OK);
  const Var seven = Var::Integer(7);
  const Var half = Var::Real(0.5);
  ASSERT_EQ(Call(kAppend, {&seven, &half}).hr, S_OK);
  EXPECT_EQ(Integer(kFindId, {&none}), -1);  // the empty key names no entry
  EXPECT_EQ(Integer(kFindId, {&seven}), 1);
  EXPECT_EQ(Integer(kFindValue, {&record}), 0);
  const Var zero = Var::Integer(0);
  CallResult value = Call(kValueAtLocation, {&zero});
  ASSERT_EQ(value.value.vt(), VT_DISPATCH);
  EXPECT_EQ(value.value.get().pdispVal, static_cast<IDispatch*>(member.Get()));
  EXPECT_EQ(Call(kIdAtLocation, {&zero}).value.vt(), VT_EMPTY);

  // A property holding a single value is not an array.
  ASSERT_EQ(SetValue(record_.Get(), L"af848d7d-586a-4438-9cf5-4f9dc2bdf7be", Var::Real(1)), S_OK);
  EXPECT_EQ(CallArray(record_.Get(), L"af848d7d-586a-4438-9cf5-4f9dc2bdf7be", kLength, {}).hr, DISP_E_TYPEMISMATCH);
}


TEST_F(ArrayTest, APlainValueWrittenOverEntriesReplacesThem) {
  Append(L"WATER", 1);
  Append(L"STEAM", 2);
  ASSERT_EQ(SetValue(record_.Get(), kArray, Var::Real(3.5)), S_OK);
  const CallResult read = GetValue(record_.Get(), kArray);
  ASSERT_EQ(read.hr, S_OK);
  ASSERT_EQ(read.value.vt(), VT_R8);
  EXPECT_EQ(read.value.get().dblVal, 3.5);
  EXPECT_EQ(Call(kLength, {}).hr, DISP_E_TYPEMISMATCH) << "no entries are left behind the value";
}


// Keys repeat, and entries are inserted, removed and rekeyed at random (with
// a fixed seed): every lookup by key must answer the lowest location holding
// the key, as a plain scan of a model array does, also after a reload.
TEST_F(ArrayTest, KeyLookupsFindTheFirstEntryAsAScanWouldAcrossEdits) {
  constexpr int kMatchesNothing = -1;
  struct PoolKey {
    Var key;
    int match;  // keys with equal `match` are equal keys
  };
  std::vector<std::wstring> member_ids;
  for (int i = 0; i < 2; ++i) member_ids.push_back(Identifier(Lookup(top_.Get(), kTestStreamClass).Get()));
  const auto make_pool = [&] {
    std::vector<PoolKey> pool;
    pool.push_back({Var(), kMatchesNothing});
    pool.push_back({Var::Integer(1), 1});
    pool.push_back({Var::Integer(2), 2});
    pool.push_back({Var::Real(1), 3});  // not the integer 1
    pool.push_back({Var::Real(0), 4});
    pool.push_back({Var::Real(-0.0), 4});
    pool.push_back({Var::Text(L"A"), 5});
    pool.push_back({Var::Text(L"a"), 6});
    pool.push_back({Var::Text(L"B"), 7});
    pool.push_back({Var::Flag(VARIANT_TRUE), 8});
    pool.push_back({Var::Record(nullptr), 9});
    pool.push_back({Var::Record(Lookup(top_.Get(), member_ids[0]).Get()), 10});
    pool.push_back({Var::Record(Lookup(top_.Get(), member_ids[1]).Get()), 11});
    pool.push_back({Var::Real(std::nan("")), kMatchesNothing});  // last: see the reload below
    return pool;
  };
  std::vector<PoolKey> pool = make_pool();
  const std::size_t nan_key = pool.size() - 1;
  struct ModelEntry {
    std::size_t key;  // into the pool
    double value;
  };
  std::vector<ModelEntry> model;
  const auto first_in_model = [&](std::size_t key) -> LONG {
    if (pool[key].match == kMatchesNothing) return -1;
    for (std::size_t location = 0; location < model.size(); ++location) {
      if (pool[model[location].key].match == pool[key].match) return static_cast<LONG>(location);
    }
    return -1;
  };
  const auto expect_lookups_match_model = [&](const std::string& when) {
    ASSERT_EQ(Integer(kLength, {}), static_cast<LONG>(model.size())) << when;
    for (std::size_t key = 0; key < pool.size(); ++key) {
      const LONG expected = first_in_model(key);
      ASSERT_EQ(Integer(kFindId, {&pool[key].key}), expected) << when << ", key " << key;
      const CallResult value = Call(kValueAt, {&pool[key].key});
      if (expected < 0) {
        EXPECT_EQ(value.value.vt(), VT_EMPTY) << when << ", key " << key;
      } else {
        EXPECT_EQ(value.value.get().dblVal, model[static_cast<std::size_t>(expected)].value) << when << ", key " << key;
      }
    }
  };

  std::mt19937 random(20240611);
  const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
  // Often the first or the last location, where changes are commonest.
  const auto pick_location = [&](std::size_t count) {
    const std::size_t end = pick(4);
    return end == 0 ? count - 1 : end == 1 ? 0 : pick(count);
  };
  double next_value = 0;
  for (int step = 0; step < 1500; ++step) {
    const std::string when = "step " + std::to_string(step);
    const std::size_t key = pick(pool.size());
    const Var& key_var = pool[key].key;
    const Var value = Var::Real(++next_value);
    // Between about 20 and 60 entries, so that the index is built, dropped and rebuilt.
    std::size_t operation = pick(100);
    if (model.size() < 20) operation = pick(40);
    if (model.size() > 60) operation = 40 + pick(30);
    if (operation < 25) {
      ASSERT_EQ(Call(kAppend, {&key_var, &value}).hr, S_OK) << when;
      model.push_back(ModelEntry{key, next_value});
    } else if (operation < 40) {
      const std::size_t location = pick_location(model.size() + 1);
      const Var where = Var::Integer(static_cast<LONG>(location));
      ASSERT_EQ(Call(kInsertBefore, {&where, &key_var, &value}).hr, S_OK) << when;
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(location), ModelEntry{key, next_value});
    } else if (operation < 60) {
      const std::size_t location = pick_location(model.size());
      const Var where = Var::Integer(static_cast<LONG>(location));
      ASSERT_EQ(Call(kRemoveAtLocation, {&where}).hr, S_OK) << when;
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(location));
    } else if (operation < 70) {
      const LONG location = first_in_model(key);
      const HRESULT hr = Call(kRemoveAt, {&key_var}).hr;
      if (location < 0) {
        ASSERT_TRUE(FAILED(hr)) << when;
        pl::com::TakeErrorDescription();
      } else {
        ASSERT_EQ(hr, S_OK) << when;
        model.erase(model.begin() + location);
      }
    } else if (operation < 90) {
      const std::size_t location = pick_location(model.size());
      const Var where = Var::Integer(static_cast<LONG>(location));
      ASSERT_EQ(Call(kSetId, {&where, &key_var}).hr, S_OK) << when;
      model[location].key = key;
    } else if (operation < 99) {
      const LONG location = first_in_model(key);
      const HRESULT hr = Call(kSetValueAt, {&key_var, &value}).hr;
      if (location < 0) {
        ASSERT_TRUE(FAILED(hr)) << when;
        pl::com::TakeErrorDescription();
      } else {
        ASSERT_EQ(hr, S_OK) << when;
        model[static_cast<std::size_t>(location)].value = next_value;
      }
    } else {
      const Var yes = Var::Flag(VARIANT_TRUE);
      ASSERT_EQ(Call(kClear, {&yes}).hr, S_OK) << when;
      model.clear();
    }
    expect_lookups_match_model(when);
  }

  // A reloaded array answers the same. The file cannot hold a NaN yet, so
  // those keys go first.
  const Var no_key;
  for (std::size_t location = 0; location < model.size(); ++location) {
    if (model[location].key != nan_key) continue;
    const Var where = Var::Integer(static_cast<LONG>(location));
    ASSERT_EQ(Call(kSetId, {&where, &no_key}).hr, S_OK);
    model[location].key = 0;
  }
  for (std::size_t i = 0; i < 30; ++i) {
    const std::size_t key = pick(nan_key);
    const Var value = Var::Real(++next_value);
    ASSERT_EQ(Call(kAppend, {&pool[key].key, &value}).hr, S_OK);
    model.push_back(ModelEntry{key, next_value});
  }
  const std::wstring record_id = Identifier(record_.Get());
  ASSERT_EQ(top_->Save(), S_OK);
  pool.clear();
  record_.Reset();
  top_.Reset();
  ASSERT_EQ(Open("share.vds", VdbOpenExisting, &top_), S_OK);
  record_ = Lookup(top_.Get(), record_id);
  pool = make_pool();
  for (int round = 0; round < 10; ++round) expect_lookups_match_model("after reload, round " + std::to_string(round));
}

// A key looked up between changes at or next to either end of the array, as
// an importer does that asks whether a key is there before putting an entry in
// at the front or taking the first out, also where keys are held twice: the
// array's work, counted at two sizes, grows no more than the number of
// changes does.
TEST_F(ArrayTest, LookupsBetweenChangesNearEitherEndGrowWithTheArray) {
  constexpr double kMaxGrowth = 12;
  struct Case {
    const char* name;
    std::function<void(int size)> run;
  };
  const Case cases[] = {
      {"looked up, then put in at the front", [this](int size) { LookUpAndInsertAtTheFront(size); }},
      {"looked up, then taken from the front", [this](int size) { LookUpAndRemoveTheFirst(size); }},
      {"looked up, then appended", [this](int size) { LookUpAndAppend(size); }},
      {"looked up, then taken from the back", [this](int size) { LookUpAndRemoveTheLast(size); }},
      {"looked up, then put in at location 1",
       [this](int size) { LookUpAndChange(0, false, size, Change::kInsert, [](LONG n, int) { return std::min<LONG>(n, 1); }); }},
      {"looked up, then put in before the last",
       [this](int size) { LookUpAndChange(0, false, size, Change::kInsert, [](LONG n, int) { return std::max<LONG>(n - 1, 0); }); }},
      {"looked up, then taken from location 1",
       [this](int size) { LookUpAndChange(size, false, size - 1, Change::kRemove, [](LONG n, int) { return std::min<LONG>(n - 1, 1); }); }},
      {"looked up, then taken from before the last",
       [this](int size) { LookUpAndChange(size, false, size - 1, Change::kRemove, [](LONG n, int) { return std::max<LONG>(n - 2, 0); }); }},
      {"keys held twice, looked up, then the first taken out",
       [this](int size) { LookUpAndChange(size, true, size, Change::kRemove, [](LONG, int) { return LONG{0}; }); }},
      {"keys held twice, looked up, then each entry re-keyed in turn",
       [this](int size) { LookUpAndChange(size, true, size, Change::kRekey, [](LONG, int step) { return LONG{step}; }); }},
  };
  for (const Case& c : cases) {
    std::uint64_t work[2];
    for (int round = 0; round < 2; ++round) {
      const int size = round == 0 ? 300 : 3000;
      record_ = Lookup(top_.Get(), kTestStreamClass);  // a new array, without index
      const std::uint64_t before = ArrayWork();
      c.run(size);
      work[round] = ArrayWork() - before;
    }
    EXPECT_LE(static_cast<double>(work[1]), kMaxGrowth * static_cast<double>(work[0]))
        << c.name << ": " << work[0] << " -> " << work[1] << " entries scanned, indexed or moved";
  }
}

// A change in the middle moves half the entries, each of which takes its new
// place in the index, and a lookup after it costs no scan. The same changes
// are made with and without a lookup before each, on an array whose index is
// built: each lookup adds a step or two, and each moved entry costs two steps
// (its move, and its new place in the index) and the change a few more.
TEST_F(ArrayTest, ChangesInTheMiddleCostWhatTheyMoveAndLookupsBetweenThemNoScan) {
  constexpr int kChanges = 100;
  for (const int size : {300, 3000}) {
    std::uint64_t work[2] = {};
    std::uint64_t moved = 0;
    for (const bool look_up : {false, true}) {
      record_ = Lookup(top_.Get(), kTestStreamClass);
      for (int i = 0; i < size; ++i) Append(KeyOf(i), i);
      for (int i = 0; i < 20; ++i) ASSERT_EQ(Find(KeyOf(size)), -1);  // enough scans to build the index
      // Put in just past the middle and taken out again: the entries after it
      // move up, then back.
      const LONG middle = size / 2 + 1;
      const Var where = Var::Integer(middle);
      const Var key = Var::Text(L"middle");
      const Var value = Var::Real(-1);
      moved = 0;
      const std::uint64_t before = ArrayWork();
      for (int i = 0; i < kChanges; ++i) {
        if (look_up) {
          ASSERT_EQ(Find(KeyOf(size - 1)), size - 1 + i % 2);
        }
        if (i % 2 == 0) {
          ASSERT_EQ(Call(kInsertBefore, {&where, &key, &value}).hr, S_OK);
        } else {
          ASSERT_EQ(Call(kRemoveAtLocation, {&where}).hr, S_OK);
        }
        moved += static_cast<std::uint64_t>(size - middle);
      }
      work[look_up] = ArrayWork() - before;
    }
    EXPECT_LE(work[1] - work[0], 2u * kChanges) << "size " << size << ": the lookups scanned";
    EXPECT_LE(work[0], 2 * moved + 8u * kChanges) << "size " << size << ": " << moved << " entries moved";
  }
}

}  // namespace
}  // namespace pl::vdb::testing
