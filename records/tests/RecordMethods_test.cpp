// The methods of the generated record classes on the recording fake: what
// each argument form sends, how each result form reads the answer, and the
// reference balance of a record result.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "records/process/VcpBlock.h"
#include "records/process/VcpComponent.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpPropertyHolder.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "records/process/VcpTopRecord.h"
#include "records/process/VcpUnitProcedure.h"
#include "runtime/records/VcpSynchronizer.h"
#include "runtime/testing/FakeDatabase.h"
#include "runtime/testing/Readings.h"

namespace {

namespace fake = pl::runtime::testing;
using fake::FakeDatabase;
using fake::FakeRecord;

using pl::runtime::testing::Text;

// Runs methods of generated record proxies against recording fake records and checks both
// directions of the traffic. Wrap makes a proxy whose record starts with an empty log, a test
// calls a method on it, and OnlyCall hands back the one entry that the call left there. For
// results, a test first scripts an answer on the fake record under the method's GUID text and then
// checks what the proxy makes of it. Reference counts are compared around the calls, because
// sending or returning a record must leave them balanced.
class RecordMethodsTest : public ::testing::Test {
 protected:
  // A proxy of class T on a new fake record, with the fake's log cleared.
  template <typename T>
  T Wrap(const wchar_t* identifier) {
    // The log is cleared after the proxy is built because wrapping itself reads the record's
    // identifier, and that read would otherwise count as a call of the method under test.
    FakeRecord* record = database_.MakeRecord(identifier);
    T proxy(record, true);
    record->ClearCalls();
    return proxy;
  }

  // The count is checked with EXPECT, so a surplus call fails the test but the last entry is still
  // returned. The reference points into the record's log: read it before the next call on that
  // record or ClearCalls.
  static const fake::Call& OnlyCall(const VcpBaseRecord& proxy) {
    const auto& calls = static_cast<FakeRecord*>(proxy.Record())->calls();
    EXPECT_EQ(calls.size(), 1u);
    return calls.back();
  }

  // GoogleTest builds a new fixture for each test, so no record or scripted answer carries over.
  // The proxies are locals of the test bodies and are gone before this member is destroyed.
  FakeDatabase database_;
};

TEST_F(RecordMethodsTest, ArgumentsTravelInOrderInTheirForms) {
  VcpBlock block = Wrap<VcpBlock>(L"block");
  VcpStream stream = Wrap<VcpStream>(L"stream");
  VcpComponent component = Wrap<VcpComponent>(L"component");
  VcpFlowsheet flowsheet = Wrap<VcpFlowsheet>(L"flowsheet");
  VcpSubstream substream = Wrap<VcpSubstream>(L"substream");
  VcpPropertyHolder holder = Wrap<VcpPropertyHolder>(L"holder");
  VcpUnitProcedure procedure = Wrap<VcpUnitProcedure>(L"procedure");
  VcpTopRecord top = Wrap<VcpTopRecord>(L"top");

  // One row per argument form. The lambdas and the pointer in on refer to the proxies above, which
  // must outlive the table. Expected arguments are written as type and value: true travels as
  // BOOL:1, an empty text as BSTR: with nothing after it, and a proxy without record as a null
  // DISPATCH, so no argument is dropped for being empty.
  struct Case {
    const char* what;
    std::function<void()> call;
    const VcpBaseRecord* on;
    const char* method;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases = {
      {"text and record", [&] { block.ConnectInlet("Feed", stream); }, &block,
       "0a6fe07d-09e4-4602-bfac-278da5fcf2d6", {"BSTR:Feed", "DISPATCH:stream"}},
      {"flag and record without one", [&] { block.ListAvailablePorts(true, VcpStream::Empty); }, &block,
       "5d114378-29a9-4128-83c5-1f7a76514bb2", {"BOOL:1", "DISPATCH:<null>"}},
      {"flag false", [&] { top.SetReadingOutput(false); }, &top, "ce12e4e3-e63c-464e-9784-feadfc5e3bfa", {"BOOL:0"}},
      {"record first, text second", [&] { flowsheet.AddBlock(block, "E-101"); }, &flowsheet,
       "e8494da9-075f-4628-8519-c40f99fb9986", {"DISPATCH:block", "BSTR:E-101"}},
      {"record and real", [&] { substream.AddComponentMassFrac(component, 0.25); }, &substream,
       "322d86eb-a9aa-432d-9e0f-55715f7a96fc", {"DISPATCH:component", "R8:0.25"}},
      {"five arguments of a getter", [&] { holder.GetPropertySP("KMX", "MIXED", "VAPOR", "", 0.0); }, &holder,
       "9cb26b01-4333-414b-9679-e871223baeb1", {"BSTR:KMX", "BSTR:MIXED", "BSTR:VAPOR", "BSTR:", "R8:0"}},
      {"nine arguments", [&] { procedure.AddValue("a", "b", 1.5, 2.5, "c", "d", 3.5, 7, "e"); }, &procedure,
       "778ebb33-fa07-46d7-8ff8-4791ce4e9129",
       {"BSTR:a", "BSTR:b", "R8:1.5", "R8:2.5", "BSTR:c", "BSTR:d", "R8:3.5", "I4:7", "BSTR:e"}},
      {"none", [&] { holder.ClearAll(); }, &holder, "17ee548b-878d-42af-ad20-2d197424c2c3", {}},
  };
  for (const Case& tested : cases) {
    SCOPED_TRACE(tested.what);
    // block and holder serve two rows each; without this the second row would find two entries in
    // the log.
    static_cast<FakeRecord*>(tested.on->Record())->ClearCalls();
    tested.call();
    const fake::Call& call = OnlyCall(*tested.on);
    EXPECT_EQ(call.operation, "CallMethod");
    EXPECT_EQ(call.name, tested.method);
    EXPECT_EQ(call.arguments, tested.arguments);
  }
  // The records sent keep their reference counts.
  EXPECT_EQ(static_cast<FakeRecord*>(stream.Record())->References(), 2u);
  // Two is one reference from MakeRecord and one from the proxy. The stream was sent by
  // ConnectInlet and the block by AddBlock, and a reference kept by either call would show here as
  // a third.
  EXPECT_EQ(static_cast<FakeRecord*>(block.Record())->References(), 2u);
}

TEST_F(RecordMethodsTest, ResultsAreReadByTheirForm) {
  VcpTopRecord top = Wrap<VcpTopRecord>(L"top");
  VcpBlock block = Wrap<VcpBlock>(L"block");
  VcpPropertyHolder holder = Wrap<VcpPropertyHolder>(L"holder");
  auto* top_record = static_cast<FakeRecord*>(top.Record());
  auto* block_record = static_cast<FakeRecord*>(block.Record());
  auto* holder_record = static_cast<FakeRecord*>(holder.Record());
  constexpr char kGetBlockGuid[] = "9ada1716-4cda-4e72-9d95-8befb3bc4b30";
  constexpr char kCountInlets[] = "518f7f30-6d40-4dd0-8643-62b4a82ebbdf";
  constexpr char kGetPropertySP[] = "9cb26b01-4333-414b-9679-e871223baeb1";

  // The three reads cover no answer, a text and a number. The number 5 is not turned into the text
  // "5"; an answer of the wrong type reads like a missing one.
  EXPECT_EQ(Text(top.GetBlockGuid("B1")), "") << "nothing answered: the empty text, not the null one";
  top_record->Answer(kGetBlockGuid, fake::Text(L"1f6e2c0a-0000-0000-0000-000000000001"));
  EXPECT_EQ(Text(top.GetBlockGuid("B1")), "1f6e2c0a-0000-0000-0000-000000000001");
  top_record->Answer(kGetBlockGuid, fake::I4(5));
  EXPECT_EQ(Text(top.GetBlockGuid("B1")), "") << "a number is no text";

  // 99999999 stands for a missing integer, so that an answered 0 remains a real count of zero.
  EXPECT_EQ(block.CountInlets("Feed"), 99999999);
  block_record->Answer(kCountInlets, fake::I4(0));
  EXPECT_EQ(block.CountInlets("Feed"), 0);

  // Reals follow the same pattern with 1e38 as the missing value, and an answered 0.0 must come
  // through as 0.0.
  EXPECT_EQ(holder.GetPropertySP("KMX", "MIXED", "VAPOR", "", 0.0), 1e38);
  holder_record->Answer(kGetPropertySP, fake::R8(0.0));
  EXPECT_EQ(holder.GetPropertySP("KMX", "MIXED", "VAPOR", "", 0.0), 0.0);

  // On an object without a record nothing is sent and the missing values come back.
  EXPECT_EQ(VcpPropertyHolder::Empty.GetPropertySP("KMX", "MIXED", "VAPOR", "", 0.0), 1e38);
  EXPECT_EQ(VcpBlock::Empty.CountInlets("Feed"), 99999999);
  EXPECT_EQ(Text(VcpTopRecord::Empty.GetStreamGuid("S1")), "");
}

TEST_F(RecordMethodsTest, RecordResultHoldsExactlyOneReferenceOfItsOwn) {
  VcpBlock block = Wrap<VcpBlock>(L"block");
  FakeRecord* stream = database_.MakeRecord(L"stream");
  constexpr char kGetInlet[] = "fd70a9d0-2ee9-4903-8053-54804906bdf8";
  static_cast<FakeRecord*>(block.Record())->Answer(kGetInlet, fake::Dispatch(stream));
  // Counted after the answer is scripted, since the stored answer holds a reference too. With one
  // from MakeRecord and one from the answer the count is 2, it rises to 3 while inlet lives and
  // falls back to 2 when inlet goes.
  const ULONG before = stream->References();
  {
    const VcpStream inlet = block.GetInlet("Feed", 2);
    EXPECT_EQ(inlet.Record(), stream);
    EXPECT_STREQ(inlet.Guid(), "stream");
    EXPECT_EQ(stream->References(), before + 1);
    const fake::Call& call = static_cast<FakeRecord*>(block.Record())->calls().front();
    EXPECT_EQ(call.name, kGetInlet);
    EXPECT_EQ(call.arguments, (std::vector<std::string>{"BSTR:Feed", "I4:2"}));
  }
  EXPECT_EQ(stream->References(), before);

  // No record in the answer, or no record to ask: a proxy without record.
  static_cast<FakeRecord*>(block.Record())->Answer(kGetInlet, fake::I4(3));
  // An integer answer holds no record, so the 3 must not end up as a pointer in the proxy.
  EXPECT_EQ(block.GetInlet("Feed", 0).Record(), nullptr);
  const VcpStream none = VcpBlock::Empty.GetOutlet("Product", 0);
  EXPECT_EQ(none.Record(), nullptr);
  // The proxy without record can still be used: its members read as missing values instead of
  // failing.
  EXPECT_EQ(static_cast<double>(none.VcpSubstream_1), 1e38);

  VcpTopRecord top = Wrap<VcpTopRecord>(L"top");
  FakeRecord* synchronizer = database_.MakeRecord(L"synchronizer");
  // This answer comes as an IUnknown, not an IDispatch, and must give the same record with the
  // same single extra reference.
  static_cast<FakeRecord*>(top.Record())->Answer("0c6eba8b-f31b-45b7-8202-167c88e8869c", fake::Unknown(synchronizer));
  const ULONG synchronizer_before = synchronizer->References();
  {
    const VcpSynchronizer found = top.GetSynchronizer("a", "b");
    EXPECT_EQ(found.Record(), synchronizer);
    EXPECT_EQ(synchronizer->References(), synchronizer_before + 1);
  }
  EXPECT_EQ(synchronizer->References(), synchronizer_before);
}

// The method takes over the VARIANT's contents, so the test makes no VariantClear of its own; a
// caller that still needs the text has to keep a copy.
TEST_F(RecordMethodsTest, AVariantArgumentIsTheMethodsToFree) {
  VcpTopRecord top = Wrap<VcpTopRecord>(L"top");
  VARIANT converter;
  VariantInit(&converter);
  converter.vt = VT_BSTR;
  converter.bstrVal = SysAllocString(L"units");
  top.SetUnitsConverter(converter);  // the text is freed by the call; a leak would show under the sanitizers
  // The log holds the argument as described text, so it can be compared after the BSTR itself has
  // been freed.
  const fake::Call& call = OnlyCall(top);
  EXPECT_EQ(call.name, "5c5dba28-6dec-455a-9e50-0a4dcf8110a2");
  EXPECT_EQ(call.arguments, (std::vector<std::string>{"BSTR:units"}));
}

}  // namespace
