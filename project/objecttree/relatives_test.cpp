/*
 * Tests how a project object records, finds and deletes its relatives, each given by a relation
 * number, an object name, a class and a file. The tests work on the sample component of the
 * project that the shared fixture supplies. They cover repeated and incomplete entries, lookups
 * with a class other than the recorded one, and many long names handled while the caller holds the
 * relation file open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "project/core/object_file_slots.h"
#include "project/objecttree/objecttree_test_support.h"

namespace pl::objecttree::testing {
namespace {

using RelativesTest = ObjectTreeTest;

TEST_F(RelativesTest, DuplicatesReplaceAndTheTypeSlot) {
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  ASSERT_EQ(pump.IsValid(), 1);
  EXPECT_EQ(pump.SetRelative(1000010, "Steam", 3305, "ovrproj", 0), 1);
  EXPECT_EQ(Slot("proj", kSampleComponent, "type"), "Steam") << "the other object's name";
  EXPECT_EQ(pump.SetRelative(1000010, "Steam", 3305, "ovrproj", 0), 0) << "recorded already";
  EXPECT_EQ(pump.SetRelative(1000010, "Steam", 3305, "ovrproj", 1), 1) << "rewritten";
  // A null name and an empty file name are both refused, and the single entry counted below shows
  // that neither left a record.
  EXPECT_EQ(pump.SetRelative(1000010, nullptr, 3305, "ovrproj", 0), 0);
  EXPECT_EQ(pump.SetRelative(1000010, "Steam", 3305, "", 0), 0);

  std::unique_ptr<TList<CplObjectInfoNode>> relatives(pump.GetRelatives(1000010, 0));
  ASSERT_TRUE(relatives);
  ASSERT_EQ(relatives->GetLength(), 1u);
  CplObjectInfoNode* steam = relatives->ItemAt(0);
  EXPECT_STREQ(steam->ObjectName(), "Steam");
  EXPECT_STREQ(steam->Fn(), "ovrproj");
  EXPECT_EQ(steam->ClassId(), 3305u);
  EXPECT_EQ(steam->Relation(), 1000010u);
  EXPECT_EQ(steam->HasPath(), 1) << "the node carries this object's directory";

  // The caller owns each returned list. The reset deletes the previous one, so steam must not be
  // used from here on.
  relatives.reset(pump.GetRelatives(1000010, 1705));
  ASSERT_TRUE(relatives);
  EXPECT_EQ(relatives->GetLength(), 0u) << "another class";
  relatives.reset(pump.GetRelatives());
  ASSERT_TRUE(relatives);
  EXPECT_EQ(relatives->GetLength(), 2u) << "the parent and the stream";
}

TEST_F(RelativesTest, ARelativeWithoutClassIsMissedByCheckButDeleted) {
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  ASSERT_EQ(pump.SetRelative(3000000, "Utilities", 0, "STD", 0), 1);
  EXPECT_EQ(pump.CheckRelation(3000000, "Utilities", 2233, "STD"), 0);
  EXPECT_EQ(pump.CheckRelation(3000000, "Utilities", 0, "STD"), 1);
  EXPECT_EQ(pump.DeleteRelation(3000000, "Utilities", 2233, "STD"), 1) << "found again without a class";
  // Checked with class 0, under which the relative was stored; a check with 2233 would answer 0
  // even if the deletion had failed.
  EXPECT_EQ(pump.CheckRelation(3000000, "Utilities", 0, "STD"), 0);
  EXPECT_EQ(pump.DeleteRelation(3000000, "Utilities", 2233, "STD"), 0) << "nothing left to delete";
}

TEST_F(RelativesTest, LongRelativesAreReadWholeAndACallersOpenFileStaysOpen) {
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  const std::string relation_file = File("PROJNAZ");
  ASSERT_TRUE(pl::core::OpenFileForWriting(relation_file).ok());
  // Names longer than a relative's value ever was, and more than 65,536
  // characters of them in all.
  constexpr int kCount = 110;
  // With its number added each name has at least 701 characters, so 110 of them come to more than
  // 77,000.
  const std::string padding(700, 'x');
  for (int i = 0; i < kCount; ++i) {
    const std::string name = padding + std::to_string(i);
    ASSERT_EQ(pump.SetRelative(3000000, name.c_str(), 2233, "STD", 0), 1) << i;
  }
  std::unique_ptr<TList<CplObjectInfoNode>> relatives(pump.GetRelatives(3000000, 0));
  ASSERT_TRUE(relatives);
  ASSERT_EQ(relatives->GetLength(), static_cast<unsigned long>(kCount));
  EXPECT_EQ(std::string(relatives->ItemAt(kCount - 1)->ObjectName()), padding + std::to_string(kCount - 1));
  EXPECT_EQ(relatives->ItemAt(0)->ClassId(), 2233u);
  EXPECT_TRUE(pl::core::IsFileOpen(relation_file)) << "the caller's open file was not closed";

  // Given the relation alone, one call removes all 110 entries.
  EXPECT_EQ(pump.DeleteRelation(3000000), 1);
  relatives.reset(pump.GetRelatives(3000000, 0));
  EXPECT_TRUE(!relatives || relatives->GetLength() == 0);
  EXPECT_TRUE(pl::core::IsFileOpen(relation_file));
  EXPECT_TRUE(pl::core::CloseFile(relation_file).ok());
}

}  // namespace
}  // namespace pl::objecttree::testing
