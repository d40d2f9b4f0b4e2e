/*
 * Runs the named loader calls against real object files: a round trip of slots, objects and lists,
 * the error numbers that failures carry, and typed reads. Each test creates its file and objects
 * before it writes slots.
 */
#include "project/core/object_file_slots.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"

namespace pl::core {
namespace {

using pl::objstore::ErrorOf;
using pl::objstore::LoadError;

// Two tests create "proj", and creating an existing file fails, so they rely on the fixture giving
// each test a fresh store.
class ObjectFileSlotsTest : public pl::objstore::testing::StoreTest {};

TEST_F(ObjectFileSlotsTest, SlotsObjectsAndListsRoundTrip) {
  ASSERT_TRUE(CreateObjectFile("proj").ok());
  ASSERT_TRUE(CreateObject("proj", "Area 1").ok());
  // The object already exists here, so this covers the branch that creates nothing.
  ASSERT_TRUE(EnsureObject("proj", "Area 1").ok());
  ASSERT_TRUE(PutText("proj", "Area 1", "Description", std::string(200000, 'x')).ok());
  ASSERT_TRUE(PutNumber("proj", "Area 1", "Class ID", 155).ok());
  // The list object has not been created yet; this call has to make it, which the ObjectExists
  // check below confirms.
  ASSERT_TRUE(AddListEntry("proj", "__AREA_ITEMS__", "Area 1").ok());

  EXPECT_EQ(ReadText("proj", "Area 1", "Description")->size(), 200000u);  // beyond the loader's buffer
  EXPECT_EQ(*ReadNumber("proj", "Area 1", "Class ID"), 155);
  EXPECT_TRUE(ObjectExists("proj", "__AREA_ITEMS__"));
  EXPECT_TRUE(ReadText("proj", "__AREA_ITEMS__", "Area 1").ok());

  ASSERT_TRUE(RemoveListEntry("proj", "__AREA_ITEMS__", "Area 1").ok());
  ASSERT_TRUE(CommitOpenFiles().ok());
  ASSERT_TRUE(SaveAndCloseFile("proj").ok());
  EXPECT_FALSE(IsFileOpen("proj"));
}

TEST_F(ObjectFileSlotsTest, FailuresCarryTheLoadersErrorNumber) {
  ASSERT_TRUE(CreateObjectFile("proj").ok());
  ASSERT_TRUE(CreateObject("proj", "A").ok());

  // The _pl_ld_55 check must stay ahead of the next loader call, because it asks for the last
  // error and not for the one kept in the status.
  const Result<std::string> missing = ReadText("proj", "A", "nothing");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(ErrorOf(missing.status()), LoadError::kNoSlot);
  EXPECT_EQ(_pl_ld_55(), static_cast<int>(LoadError::kNoSlot));  // C callers see the same outcome
  EXPECT_EQ(ReadTextOr("proj", "A", "nothing", "fallback"), "fallback");

  ASSERT_TRUE(PutText("proj", "A", "text", "abc").ok());
  // The slot exists but holds text, so the error is kWrongType and not kNoSlot.
  EXPECT_EQ(ErrorOf(ReadNumber("proj", "A", "text").status()), LoadError::kWrongType);
  EXPECT_FALSE(CreateObjectFile("proj").ok());  // it exists
  EXPECT_FALSE(OpenFileForReading("absent").ok());
  EXPECT_FALSE(PutText("absent", "A", "x", "y").ok());
}

TEST_F(ObjectFileSlotsTest, TypedReadsGiveTheKindAndTheWholeValue) {
  ASSERT_TRUE(CreateObjectFile("proc").ok());
  ASSERT_TRUE(CreateObject("proc", "S1").ok());
  ASSERT_TRUE(PutNumber("proc", "S1", "TEMPERATURE", 350, "DEG F").ok());
  // Long enough to send ReadTypedSlot through its buffer-doubling loop; the exact size checked
  // below also shows that no zero padding is left in the text.
  ASSERT_TRUE(PutText("proc", "S1", "DESCRIPTION", std::string(20000, 'd')).ok());

  const Result<TypedSlot> number = ReadTypedSlot("proc", "S1", "TEMPERATURE");
  ASSERT_TRUE(number.ok());
  EXPECT_EQ(number->kind, TypedSlot::Kind::kNumber);
  EXPECT_EQ(number->number, 350);
  EXPECT_EQ(number->units, "DEG F");

  const Result<TypedSlot> text = ReadTypedSlot("proc", "S1", "DESCRIPTION");
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(text->kind, TypedSlot::Kind::kText);
  EXPECT_EQ(text->text.size(), 20000u);  // beyond the loader's typed-read buffer

  EXPECT_EQ(ErrorOf(ReadTypedSlot("proc", "S1", "PRESSURE").status()), LoadError::kNoSlot);
  EXPECT_TRUE(StartLoader().ok());
}

}  // namespace
}  // namespace pl::core
