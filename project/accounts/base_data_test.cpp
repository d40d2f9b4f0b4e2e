/*
 * Exercises two helpers of CplBaseData directly: reading an account number from the parentheses in
 * a slot name, and setting one account group on a whole list. Probe's overrides just return 0; its
 * using-declarations open the two helpers to the tests.
 */
#include "project/config/base_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The base's own operations, reached through the least derived data set.
class Probe : public CplBaseData {
 public:
  int LoadInfo(CplBaseData*) override { return 0; }
  int LoadExistingInfo(CplProjectConfig*, CplBaseData*, int) override { return 0; }
  int Commit() override { return 0; }
  int GetMainDisplayListPair(CplStrListPair&) override { return 0; }
  int PushGlobalInfoToLists(int) override { return 0; }

  using CplBaseData::getCOANumFromSlotName;
  using CplBaseData::pushTypeInfo;
};

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

TEST(CplBaseDataTest, AccountNumberComesFromTheLastParentheses) {
  struct Case {
    const char* name;
    int result;
    std::uint32_t number;
  };
  // kNone equals 4294967295, so the third row's number looks like a failure and only the result 1
  // tells them apart. One more, 4294967296, no longer fits 32 bits and fails.
  const Case cases[] = {
      {"Pumps (312)", 1, 312},
      {"A (1) (B)", 0, kNone},
      {"(4294967295)", 1, 4294967295U},
      {"(4294967296)", 0, kNone},
      {")(", 0, kNone},
      {"Fans (-5)", 0, kNone},
      {"   ", 0, kNone},
      {"Fans ()", 0, kNone},
      {"Fans ( 7 )", 1, 7},
      {"No number", 0, kNone},
      {"(99999999999999999999)", 0, kNone},
  };
  Probe probe;
  for (const Case& c : cases) {
    // No row expects 5, so a failed read has to overwrite the number with kNone to pass.
    std::uint32_t number = 5;
    EXPECT_EQ(probe.getCOANumFromSlotName(c.name, number), c.result) << c.name;
    EXPECT_EQ(number, c.number) << c.name;
  }
}

TEST(CplBaseDataTest, AccountGroupIsPushedIntoEveryEntryOfAList) {
  Probe probe;
  CplCOADataList list;
  CplCOADataItem entry;
  list.Append(&entry, 0);
  list.Append(&entry, 0);
  EXPECT_EQ(probe.pushTypeInfo(nullptr, "EQ"), 0);
  EXPECT_EQ(probe.pushTypeInfo(&list, nullptr), 0);
  EXPECT_EQ(probe.pushTypeInfo(&list, "EQ"), 1);
  EXPECT_STREQ(list.GetCOAAt(0)->GetType(), "EQ");
  EXPECT_STREQ(list.GetCOAAt(1)->GetType(), "EQ");
}

}  // namespace
