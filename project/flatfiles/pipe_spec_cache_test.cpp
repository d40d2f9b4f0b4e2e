#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/slot.h"
#include "project/config/config_in_memory.h"
#include "project/config/in_memory_caches.h"
#include "project/core/class_ids.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_file_test_support.h"

namespace pl::flatfiles {
namespace {

using pl::classes::kPipeSpecsClass;

std::string FirstName(CplFlatFile& file) {
  if (file.GetSpecsSet() == nullptr) return "<no set>";
  const std::unique_ptr<CplProjectConfigItemInMemory> item(file.GetSpecsSet()->InstantiateEntry("Item 1"));
  CplSlot value;
  if (item == nullptr || item->GetValue("GpCustomPipeSpecName", value) == 0 || value.Text() == nullptr) return "";
  return value.Text();
}

// A specification line: the name in its eight columns from column 3, the
// material and the flange class after it.
std::string Spec(const std::string& name) {
  return "| " + name + std::string(8 - name.size(), ' ') + "A106B      150\n";
}

class PipeSpecCacheTest : public testing::FlatFileTest {};

TEST_F(PipeSpecCacheTest, AnUnchangedFileIsParsedOnceAndATouchedOneAgain) {
  const std::string path = Put("PIPESPEC.DAT", Spec("A1A"));
  auto first = Open(kPipeSpecsClass, path);
  ASSERT_EQ(first->Load(), 1);
  EXPECT_EQ(first->IsShared(), 1);
  auto second = Open(kPipeSpecsClass, path);
  ASSERT_EQ(second->Load(), 1);
  EXPECT_EQ(second->GetSpecsSet(), first->GetSpecsSet());
  EXPECT_EQ(second->IsShared(), 1);

  // What one holder changes without committing, the next load sees.
  const std::unique_ptr<CplProjectConfigItemInMemory> item(second->GetSpecsSet()->InstantiateEntry("Item 1"));
  ASSERT_EQ(item->SetValue("GpCustomPipeSpecName", "EDITED", 0), 1);
  ASSERT_EQ(item->Commit(), 1);
  auto third = Open(kPipeSpecsClass, path);
  ASSERT_EQ(third->Load(), 1);
  EXPECT_EQ(FirstName(*third), "EDITED");

  pl::fs::testing::PutFile(path, Spec("B2B"));
  Touch(path);
  auto fourth = Open(kPipeSpecsClass, path);
  ASSERT_EQ(fourth->Load(), 1);
  EXPECT_NE(fourth->GetSpecsSet(), first->GetSpecsSet());
  EXPECT_EQ(FirstName(*fourth), "B2B");
}

// A file dated a day ahead (as a copy that keeps dates may leave it) is
// shared like any other, and a rewrite of the same size given the same date
// is parsed anew.
TEST_F(PipeSpecCacheTest, AFileDatedAheadIsSharedAndItsRewriteWithTheSameDateIsNot) {
  const std::string path = Put("PIPESPEC.DAT", Spec("A1A"));
  const auto ahead = std::filesystem::file_time_type::clock::now() + std::chrono::hours(24);
  std::filesystem::last_write_time(path, ahead);
  auto first = Open(kPipeSpecsClass, path);
  ASSERT_EQ(first->Load(), 1);
  auto second = Open(kPipeSpecsClass, path);
  ASSERT_EQ(second->Load(), 1);
  EXPECT_EQ(second->GetSpecsSet(), first->GetSpecsSet());

  pl::fs::testing::PutFile(path, Spec("B2B"));
  std::filesystem::last_write_time(path, ahead);
  auto third = Open(kPipeSpecsClass, path);
  ASSERT_EQ(third->Load(), 1);
  EXPECT_NE(third->GetSpecsSet(), first->GetSpecsSet());
  EXPECT_EQ(FirstName(*third), "B2B");
}

TEST_F(PipeSpecCacheTest, FilesDifferingOnlyInCaseDoNotShare) {
  const std::string upper = Put("PIPESPEC.DAT", Spec("UPPER"));
  const std::string lower = Put("pipespec.dat", Spec("LOWER"));
  auto first = Open(kPipeSpecsClass, upper);
  ASSERT_EQ(first->Load(), 1);
  auto second = Open(kPipeSpecsClass, lower);
  ASSERT_EQ(second->Load(), 1);
  EXPECT_NE(second->GetSpecsSet(), first->GetSpecsSet());
  EXPECT_EQ(FirstName(*first), "UPPER");
  EXPECT_EQ(FirstName(*second), "LOWER");
}

TEST_F(PipeSpecCacheTest, SharedContentOutlivesTheCachesReplacementAndClearing) {
  const std::string path = Put("PIPESPEC.DAT", Spec("A1A"));
  auto holder = Open(kPipeSpecsClass, path);
  ASSERT_EQ(holder->Load(), 1);
  auto sharer = Open(kPipeSpecsClass, path);
  ASSERT_EQ(sharer->Load(), 1);
  holder.reset();  // the first holder goes; the cache and the sharer keep the content

  auto other = Open(kPipeSpecsClass, Put("OTHER.DAT", Spec("O1O")));
  ASSERT_EQ(other->Load(), 1);  // replaces the cache
  EXPECT_EQ(FirstName(*sharer), "A1A");
  CplFlatFile::ClearPipeSpecCache();
  EXPECT_EQ(FirstName(*sharer), "A1A");
  EXPECT_EQ(FirstName(*other), "O1O");

  auto again = Open(kPipeSpecsClass, path);
  ASSERT_EQ(again->Load(), 1);  // parsed anew: the cache was cleared
  EXPECT_NE(again->GetSpecsSet(), sharer->GetSpecsSet());
}

TEST_F(PipeSpecCacheTest, OnlyPipeSpecificationFilesAreCached) {
  const std::string path = Put("CURRENCY.DAT", "CUR USD EUR          .92\n");
  auto currency = Open(22010, path);
  ASSERT_EQ(currency->Load(), 1);
  EXPECT_FALSE(CplFlatFile::SetPipeSpecCache(*currency));
  EXPECT_FALSE(CplFlatFile::GetPipeSpecCache(*currency));
  EXPECT_EQ(currency->IsShared(), 0);
}

// The values a load read reach the shared set and the loader's item cache,
// whichever holder uses them first.
TEST_F(PipeSpecCacheTest, ValuesOfALoadReachEveryHolderWhoeverUsesThemFirst) {
  const std::string path = Put("PIPESPEC.DAT", Spec("A1A") + Spec("B2B"));
  auto first = Open(kPipeSpecsClass, path);
  ASSERT_EQ(first->Load(), 1);
  auto second = Open(kPipeSpecsClass, path);
  ASSERT_EQ(second->Load(), 1);
  EXPECT_EQ(FirstName(*second), "A1A");

  ASSERT_NE(first->ItemsCache(), nullptr);
  CplItemInMemoryCache* items = first->ItemsCache()->ItemCache(2380);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->Length(), 2u);
  for (const auto& [position, name] : {std::pair{0u, "A1A"}, std::pair{1u, "B2B"}}) {
    CplSlot value;
    ASSERT_NE(items->Item(position), nullptr);
    ASSERT_EQ(items->Item(position)->GetValue("GpCustomPipeSpecName", value), 1);
    EXPECT_STREQ(value.Text(), name);
  }
  EXPECT_EQ(FirstName(*first), "A1A");
}

}  // namespace
}  // namespace pl::flatfiles
