// Array operations end to end on the object database engine: every key kind
// and value kind through the whole set of operations, and the ways the
// project objects read, change and empty the arrays of their data-share records.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/fs/test_files.h"
#include "platform/vdb/engine.h"
#include "runtime/arrays/VcpArray.h"
#include "runtime/arrays/VcpUntypedArray.h"
#include "runtime/records/VcpFactory.h"
#include "runtime/records/VcpTestStreamInherit.h"
#include "runtime/testing/Readings.h"

namespace {

using pl::com::ComPtr;

using pl::runtime::testing::Text;

class ArrayEngineTest : public pl::fs::testing::TempDirTest {
 protected:
  // The base SetUp runs first because At gives a path inside its temporary directory, and the
  // engine is registered before a manager is asked for. The assertions are fatal, so when one
  // fails GoogleTest skips the test body instead of running it with a null top_.
  void SetUp() override {
    TempDirTest::SetUp();
    pl::vdb::RegisterEngine();
    manager_ = ComPtr<IVdbManager>::Adopt(VcpFactory::Manager());
    ASSERT_TRUE(manager_);
    const pl::com::UniqueBstr path(pl::com::NarrowToWide(At("arrays.vds")));
    ASSERT_EQ(manager_->Open(path.Get(), VdbOpenCreate, top_.Receive()), S_OK);
  }
  void TearDown() override {
    top_.Reset();
    manager_.Reset();
  }

  ComPtr<IVdbManager> manager_;
  ComPtr<IVdbTop> top_;
};

// The n-th sample of each key and value kind, and how two of them compare.
template <typename T>
struct Sample;

// The samples are 1, 11, 21, 31 and 41, all different, so a wrong entry shows up as a wrong value.
template <>
struct Sample<int> {
  static int Make(IVdbTop*, int n) { return 10 * n + 1; }
  static bool Same(int a, int b) { return a == b; }
};
template <>
struct Sample<double> {
  static double Make(IVdbTop*, int n) { return n + 0.5; }
  static bool Same(double a, double b) { return a == b; }
};
template <>
struct Sample<VString> {
  static VString Make(IVdbTop*, int n) { return VString(("entry " + std::to_string(n)).c_str()); }
  static bool Same(VString a, VString b) { return Text(a) == Text(b); }
};
// There is only one such key, so key comparisons hold trivially in the keyless runs and the values
// alone tell the entries apart.
template <>
struct Sample<VcpNoId> {
  static VcpNoId Make(IVdbTop*, int) { return {}; }
  static bool Same(const VcpNoId&, const VcpNoId&) { return true; }
};
// Each call creates another record, so the sample number is not needed: two samples differ by
// being different records. Same compares the record pointers, not their contents.
template <>
struct Sample<VcpTestStream> {
  static VcpTestStream Make(IVdbTop* top, int) { return VcpTestStream::Create(top); }
  static bool Same(const VcpTestStream& a, const VcpTestStream& b) { return a.Record() == b.Record(); }
};
template <>
struct Sample<VcpTestStreamInherit> {
  static VcpTestStreamInherit Make(IVdbTop* top, int) { return VcpTestStreamInherit::Create(top); }
  static bool Same(const VcpTestStreamInherit& a, const VcpTestStreamInherit& b) {
    return a.Record() == b.Record();
  }
};

// Packs a key kind and a value kind into one type, since a typed test takes a single type
// parameter.
template <typename K, typename V>
struct Kinds {
  using Key = K;
  using Value = V;
};

template <typename T>
class ArrayKindsTest : public ArrayEngineTest {};

using AllKinds = ::testing::Types<Kinds<VString, double>, Kinds<VString, int>, Kinds<VString, VString>,
                                  Kinds<VString, VcpTestStream>, Kinds<int, VcpTestStream>, Kinds<int, VString>,
                                  Kinds<double, double>, Kinds<VcpNoId, double>, Kinds<VcpNoId, VcpTestStream>,
                                  Kinds<VcpTestStream, double>, Kinds<VcpTestStream, VcpTestStreamInherit>>;
TYPED_TEST_SUITE(ArrayKindsTest, AllKinds);

TYPED_TEST(ArrayKindsTest, EveryOperationReachesTheSameEntries) {
  using K = typename TypeParam::Key;
  using V = typename TypeParam::Value;
  constexpr bool kKeyed = !std::is_same_v<K, VcpNoId>;
  IVdbTop* top = this->top_.Get();
  VcpTestStreamInherit owner = VcpTestStreamInherit::Create(top);
  VcpArray<K, V> array(&owner, "6f0e5d4c-3b2a-4918-8776-5a4b3c2d1e0f");
  std::vector<K> keys;
  std::vector<V> values;
  // Only samples 0 to 2 are appended. Numbers 3 and 4 stay outside the array at first, to serve as
  // an absent key and as replacements.
  for (int n = 0; n < 5; ++n) {
    keys.push_back(Sample<K>::Make(top, n));
    values.push_back(Sample<V>::Make(top, n));
  }
  const auto same_key = [](const K& a, const K& b) { return Sample<K>::Same(a, b); };
  const auto same_value = [](const V& a, const V& b) { return Sample<V>::Same(a, b); };

  EXPECT_EQ(array.Length(), 0);
  for (int n = 0; n < 3; ++n) array.Append(keys[n], values[n]);
  ASSERT_EQ(array.Length(), 3);
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(same_key(array.IDAtLocation(n), keys[n])) << n;
    EXPECT_TRUE(same_value(array.ValueAtLocation(n), values[n])) << n;
  }
  EXPECT_EQ(array.FindValue(values[2]), 2);
  if constexpr (kKeyed) {
    EXPECT_EQ(array.FindID(keys[1]), 1);
    EXPECT_EQ(array.FindID(keys[4]), -1);
    EXPECT_TRUE(same_value(array.ValueAt(keys[1]), values[1]));
    // This leaves (k0,v0), (k1,v3), (k2,v2). Removing k0 then moves the others up, so k1 stands at
    // location 0.
    array.SetValueAt(keys[1], values[3]);
    EXPECT_TRUE(same_value(array.ValueAtLocation(1), values[3]));
    array.RemoveAt(keys[0]);
    ASSERT_EQ(array.Length(), 2);
    EXPECT_TRUE(same_key(array.IDAtLocation(0), keys[1]));
  } else {
    EXPECT_EQ(array.FindID(keys[0]), -1);  // no key names an entry
    // Without keys the first entry has to go by location. Both branches leave two entries, which
    // the shared steps below rely on.
    array.RemoveAtLocation(0);
  }
  // The new entry goes in front, giving (k3,v4) before the two that remain; the steps after it
  // change that entry's value to v0 and its key to k4 without altering the length.
  array.InsertBeforeLocation(0, keys[3], values[4]);
  ASSERT_EQ(array.Length(), 3);
  EXPECT_TRUE(same_key(array.IDAtLocation(0), keys[3]));
  EXPECT_TRUE(same_value(array.ValueAtLocation(0), values[4]));
  array.SetValueAtLocation(0, values[0]);
  EXPECT_TRUE(same_value(array.ValueAtLocation(0), values[0]));
  array.SetID(0, keys[4]);
  EXPECT_TRUE(same_key(array.IDAtLocation(0), keys[4]));
  EXPECT_EQ(array.unitRow(), 0);
  EXPECT_EQ(array.unitRowAtLocation(0), 0);
  array.RemoveAtLocation(0);
  EXPECT_EQ(array.Length(), 2);
  array.Clear(true);
  EXPECT_EQ(array.Length(), 0);
}

TEST_F(ArrayEngineTest, UtilityAmountsAreSummedByName) {
  VcpTestStream block = VcpTestStream::Create(top_.Get());
  const auto add = [&](const char* utility, double amount) {
    // FindID must decide before ValueAt is used: for an absent name ValueAt gives 1e38, and a sum
    // built on that would be meaningless. Steam is appended with 2.0 and then set to 2.0 + 5.0 =
    // 7.0.
    if (block.realsByName.FindID(utility) == -1) {
      block.realsByName.Append(utility, amount);
    } else {
      block.realsByName.SetValueAt(utility, block.realsByName.ValueAt(utility) + amount);
    }
  };
  add("Steam", 2.0);
  add("Power", 3.0);
  add("Steam", 5.0);
  ASSERT_EQ(block.realsByName.Length(), 2);
  EXPECT_EQ(block.realsByName.ValueAt("Steam"), 7.0);

  // Deleting an item takes its share off the entry found by name.
  const int location = block.realsByName.FindID("Power");
  ASSERT_NE(location, -1);
  block.realsByName.SetValueAtLocation(location, block.realsByName.ValueAtLocation(location) - 1.0);
  EXPECT_EQ(block.realsByName.ValueAt("Power"), 2.0);
  EXPECT_EQ(block.realsByName.FindID("Cooling water"), -1);
  EXPECT_EQ(block.realsByName.ValueAt("Cooling water"), 1e38);  // missing, never a found amount

  // Resetting empties the array from the front, reading each name first.
  std::vector<std::string> removed;
  // The length is read once, before anything is removed. Read in the loop condition it would
  // shrink while i grows: with two entries the loop would stop after one and leave Power behind.
  const int length = block.realsByName.Length();
  for (int i = 0; i < length; ++i) {
    // Location 0 is right in each pass because the remaining entries move up; the name has to be
    // read before its entry is gone.
    removed.push_back(Text(block.realsByName.IDAtLocation(0)));
    block.realsByName.RemoveAtLocation(0);
  }
  EXPECT_EQ(removed, (std::vector<std::string>{"Steam", "Power"}));
  EXPECT_EQ(block.realsByName.Length(), 0);
}

TEST_F(ArrayEngineTest, RecordEntriesAreWalkedAndRemovedWithoutLosingReferences) {
  VcpTestStream block = VcpTestStream::Create(top_.Get());
  const VcpTestStream flowsheet = VcpTestStream::Create(top_.Get());
  const int alone = VcpBaseRecord::CurrentRefCount(flowsheet.Record());
  block.streamsByName.Append("Economics", flowsheet);
  // An entry without record is still an entry: it counts in Length and reads back as a proxy
  // without record.
  block.streamsByName.Append("Main", VcpTestStream::Empty);
  const int stored = VcpBaseRecord::CurrentRefCount(flowsheet.Record());
  EXPECT_EQ(stored, alone + 1);  // the share's own reference for the entry
  for (int i = 0; i < block.streamsByName.Length(); ++i) {
    // The proxy holds a reference only for its pass through the loop, so the count is back at
    // stored afterwards.
    const VcpTestStream entry = block.streamsByName.ValueAtLocation(i);
    EXPECT_EQ(entry.Record(), i == 0 ? flowsheet.Record() : nullptr);
  }
  EXPECT_EQ(block.streamsByName.ValueAt("Nowhere").Record(), nullptr);
  EXPECT_EQ(VcpBaseRecord::CurrentRefCount(flowsheet.Record()), stored);

  block.streamsByName.RemoveAt("Economics");
  block.streamsByName.RemoveAt("Economics");  // no longer there: nothing happens, nothing is reported
  EXPECT_EQ(block.streamsByName.Length(), 1);
  EXPECT_EQ(VcpBaseRecord::CurrentRefCount(flowsheet.Record()), alone);
}

TEST_F(ArrayEngineTest, CopiesUntypedViewsAndNewProxiesReachTheSameArray) {
  VcpTestStreamInherit owner = VcpTestStreamInherit::Create(top_.Get());
  VcpArray<VcpNoId, double> copy(owner.realList);
  copy.Append(VcpNoId(), 1.5);
  owner.realList.Append(VcpNoId(), 2.5);
  EXPECT_EQ(owner.realList.Length(), 2);

  VcpUntypedArray untyped(owner.realList);
  EXPECT_EQ(untyped.Length(), 2);
  EXPECT_EQ(untyped.unitRow(), owner.realList.unitRow());
  EXPECT_EQ(untyped.unitRowAtLocation(1), owner.realList.unitRowAtLocation(1));
  VARIANT value = untyped.ValueAtLocation(1);
  EXPECT_EQ(value.vt, VT_R8);
  EXPECT_EQ(value.dblVal, 2.5);
  VariantClear(&value);

  VARIANT text = pl::com::MakeBstrVariant(L"Zürich");
  VARIANT key = pl::com::MakeBstrVariant(L"name");
  VcpUntypedArray texts(owner.textsByName);
  // Append does not take over the VARIANTs: key is used again for ValueAt, and both are cleared by
  // the caller at the end.
  texts.Append(key, text);
  EXPECT_EQ(Text(owner.textsByName.ValueAt("name")), "Zürich");
  VARIANT found = texts.ValueAt(key);
  EXPECT_EQ(found.vt, VT_BSTR);
  VariantClear(&found);
  VariantClear(&key);
  VariantClear(&text);

  // The entries belong to the record, not to the proxy.
  const std::string guid = owner.Guid();
  { const VcpTestStreamInherit gone(owner); }
  // Opened by guid through the top, this proxy is made without reference to owner, and still finds
  // the two entries appended before.
  VcpTestStreamInherit again(top_.Get(), guid.c_str());
  EXPECT_EQ(again.realList.Length(), 2);
}

}  // namespace
