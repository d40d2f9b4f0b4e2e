#include <gtest/gtest.h>

#include "platform/vdb/schema.h"
#include "platform/vdb/test_support.h"

namespace pl::vdb::testing {
namespace {

constexpr wchar_t kCreateFlowsheet[] = L"58f50d3f-f8d9-4d1d-8e53-11d06f74a7b4";
constexpr wchar_t kAddBlock[] = L"e8494da9-075f-4628-8519-c40f99fb9986";
constexpr wchar_t kRemoveBlock[] = L"f7a95db3-4b2e-430a-b630-8105ce89be53";
constexpr wchar_t kBlockOwner[] = L"b6fec974-2f6f-4339-bfcd-45d1d91b3c26";
constexpr wchar_t kSubFlowsheets[] = L"2a6bf3bc-c8a1-42b2-b1cb-b8deca24df04";
constexpr wchar_t kFlowsheetOwner[] = L"3c6b7fbb-4809-4430-a433-c62bf69deb91";
constexpr wchar_t kBlocks[] = L"17d557ee-0e3b-4f65-89cf-8988433f57bb";

class FlowsheetMethodsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(Schema::Register({"VcpFlowsheet", "0C1B0347-8CDF-4384-9334-B8D0AFED0470",
                                  "04EFB39B-F3E2-451F-8D03-914319B89772", {}}).ok());
    top_ = Create();
    block_ = Lookup(top_.Get(), kBaseClass);
    member_ = Lookup(top_.Get(), kBaseClass);
  }

  LONG Length(IVdbRecord* record, const wchar_t* array) {
    const CallResult length = CallArray(record, array, kLength, {});
    return length.value.vt() == VT_I4 ? length.value.get().lVal : -1;
  }

  ComPtr<IVdbTop> top_;
  ComPtr<IVdbRecord> block_;
  ComPtr<IVdbRecord> member_;
};

TEST_F(FlowsheetMethodsTest, BlocksAndFlowsheetsKeepBothDirectionsOfTheirLink) {
  const Var name = Var::Text(L"Economics");
  CallResult created = CallMethod(block_.Get(), kCreateFlowsheet, {&name});
  ASSERT_EQ(created.hr, S_OK);
  ASSERT_EQ(created.value.vt(), VT_DISPATCH);
  auto* flowsheet = static_cast<IVdbRecord*>(created.value.get().pdispVal);
  EXPECT_EQ(Identifier(GetReference(flowsheet, kFlowsheetOwner).Get()), Identifier(block_.Get()));
  EXPECT_EQ(Length(block_.Get(), kSubFlowsheets), 1);

  const Var member = Var::Record(member_.Get());
  const Var tag = Var::Text(L"P-101");
  ASSERT_EQ(CallMethod(flowsheet, kAddBlock, {&member, &tag}).hr, S_OK);
  ASSERT_EQ(CallMethod(flowsheet, kAddBlock, {&member, &tag}).hr, S_OK);
  EXPECT_EQ(Length(flowsheet, kBlocks), 1) << "a name is filed once";
  EXPECT_EQ(Identifier(GetReference(member_.Get(), kBlockOwner).Get()), Identifier(flowsheet));

  ASSERT_EQ(CallMethod(flowsheet, kRemoveBlock, {&member}).hr, S_OK);
  EXPECT_EQ(Length(flowsheet, kBlocks), 0);
  EXPECT_FALSE(GetReference(member_.Get(), kBlockOwner)) << "the block has no owner any more";
  EXPECT_EQ(GetValue(member_.Get(), kBlockOwner).value.vt(), VT_EMPTY);
}

TEST_F(FlowsheetMethodsTest, BadArgumentsFailWithoutChange) {
  const Var empty = Var::Text(L"");
  const Var text = Var::Text(L"P-101");
  const Var none = Var::Record(nullptr);
  EXPECT_EQ(CallMethod(block_.Get(), kCreateFlowsheet, {&empty}).hr, E_INVALIDARG);
  EXPECT_EQ(Length(block_.Get(), kSubFlowsheets), 0);
  EXPECT_EQ(CallMethod(block_.Get(), kAddBlock, {&text, &text}).hr, E_INVALIDARG);
  EXPECT_EQ(CallMethod(block_.Get(), kAddBlock, {&none, &text}).hr, E_INVALIDARG);
  EXPECT_EQ(CallMethod(block_.Get(), kRemoveBlock, {}).hr, E_INVALIDARG);
}

}  // namespace
}  // namespace pl::vdb::testing
