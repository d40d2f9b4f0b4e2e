#include "platform/objstore/repair.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/objstore/damaged_files.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/test_dir.h"

namespace pl::objstore {
namespace {

using testing::FileBytes;
using testing::PutFileBytes;

const std::string kLongText(40000, 'Q');

class RepairTest : public testing::StoreTest {
 protected:
  // "Kept" with parents, slots of every kind and a facet, then "Long",
  // whose text runs over many pages of their own.
  void SetUp() override {
    StoreTest::SetUp();
    path_ = dir_ / "f.aee";
    ASSERT_TRUE(ObjectFile::CreateEmpty(path_).ok());
    auto file = ObjectFile::Open(path_);
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE((*file)->CreateObject("Kept", "Parent A\nParent B").ok());
    for (const auto& [name, value] : Values()) ASSERT_TRUE((*file)->PutSlot("Kept", name, value).ok());
    ASSERT_TRUE((*file)->PutFacet("Kept", "text", Facet{"Units", 1, SlotValue::Text("kg")}).ok());
    ASSERT_TRUE((*file)->CreateObject("Long").ok());
    ASSERT_TRUE((*file)->PutSlot("Long", "text", SlotValue::Text(kLongText)).ok());
    ASSERT_TRUE((*file)->Close().ok());
  }

  static std::vector<std::pair<std::string, SlotValue>> Values() {
    return {{"text", SlotValue::Text("a value")},
            {"number", SlotValue::Number(12.5, "M")},
            {"list", SlotValue::List({"one", "two"})}};
  }

  bool Intact() {
    auto file = ObjectFile::Open(path_);
    if (!file.ok()) return false;
    auto intact = (*file)->IsIntact();
    return intact.ok() && *intact;
  }

  // The object "Kept" as the setup wrote it.
  void ExpectKept() {
    auto file = ObjectFile::Open(path_);
    ASSERT_TRUE(file.ok());
    auto names = (*file)->ObjectNames();
    ASSERT_TRUE(names.ok());
    ASSERT_FALSE(names->empty());
    EXPECT_EQ(names->front(), "Kept");
    EXPECT_EQ(*(*file)->Parents("Kept"), "Parent A\nParent B");
    for (const auto& [name, value] : Values()) {
      auto back = (*file)->GetSlot("Kept", name);
      ASSERT_TRUE(back.ok()) << name;
      EXPECT_EQ(*back, value) << name;
    }
    auto facet = (*file)->GetFacet("Kept", "text", "Units");
    ASSERT_TRUE(facet.ok());
    EXPECT_EQ(facet->value, SlotValue::Text("kg"));
  }

  // Puts the damaged bytes in place, repairs them and finds the file whole
  // again, "Kept" as it was.
  void RepairDamaged(const std::string& bytes) {
    PutFileBytes(path_, bytes);
    ASSERT_FALSE(Intact());
    ASSERT_TRUE(RepairObjectFile(path_).ok());
    EXPECT_TRUE(Intact());
    ExpectKept();
  }

  std::filesystem::path path_;
};

TEST_F(RepairTest, AWholeFileIsLeftAsItIs) {
  const std::string before = FileBytes(path_);
  struct stat was {};
  ASSERT_EQ(::stat(path_.c_str(), &was), 0);
  EXPECT_TRUE(RepairObjectFile(path_).ok());
  struct stat is {};
  ASSERT_EQ(::stat(path_.c_str(), &is), 0);
  EXPECT_EQ(is.st_ino, was.st_ino);
  EXPECT_EQ(FileBytes(path_), before);
}

TEST_F(RepairTest, DamageOutsideTheValuesIsRepairedWithEveryValueKept) {
  // The header's count of free pages, which the check compares with the
  // free list.
  std::string bytes = FileBytes(path_);
  bytes[39] = static_cast<char>(bytes[39] + 5);
  RepairDamaged(bytes);
  auto file = ObjectFile::Open(path_);
  ASSERT_TRUE(file.ok());
  EXPECT_EQ((*file)->GetSlot("Long", "text")->text, kLongText);
}

TEST_F(RepairTest, AnUnreadableValueIsDroppedAndTheRestKept) {
  // Break the link of an overflow page of the long text: its first four
  // bytes name the next page, and its text follows them.
  std::string bytes = FileBytes(path_);
  const std::size_t page = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  std::size_t broken = 0;
  for (std::size_t at = page; at + page <= bytes.size(); at += page) {
    if (bytes.compare(at + 4, 64, kLongText, 0, 64) == 0) broken = at;
  }
  ASSERT_NE(broken, 0u);
  bytes.replace(broken, 4, "\xff\xff\xff\xff");
  RepairDamaged(bytes);
  auto file = ObjectFile::Open(path_);
  ASSERT_TRUE(file.ok());
  EXPECT_TRUE(*(*file)->ObjectExists("Long"));
}

TEST_F(RepairTest, AFileThatIsNoObjectFileIsLeftAndRefusedAndAnyOtherEndsWhole) {
  for (const testing::DamagedForm& form : testing::DamagedForms(FileBytes(path_), dir_)) {
    PutFileBytes(path_, form.bytes);
    const Status repaired = RepairObjectFile(path_);
    if (repaired.ok()) {
      EXPECT_TRUE(Intact()) << form.name;
    } else {
      EXPECT_EQ(FileBytes(path_), form.bytes) << form.name;
    }
    if (std::string(form.name) != "truncated") {
      EXPECT_FALSE(repaired.ok()) << form.name;
    }
  }
  EXPECT_FALSE(RepairObjectFile(dir_ / "missing.aee").ok());
}

TEST_F(RepairTest, TheTableOfOpenFilesRefusesAFileInUseAndClosesAKeptOne) {
  OpenFiles& files = OpenFiles::Instance();
  auto open = files.Open("f", /*for_write=*/true);
  ASSERT_TRUE(open.ok());
  ASSERT_TRUE((*open)->PutSlot("Kept", "added", SlotValue::Text("uncommitted")).ok());
  EXPECT_FALSE(files.Repair("F").ok());
  ASSERT_TRUE(files.Close("f").ok());  // kept connected, the write not yet committed
  ASSERT_TRUE(files.Repair("f").ok());
  auto reopened = files.Open("f", /*for_write=*/false);
  ASSERT_TRUE(reopened.ok());
  EXPECT_EQ((*reopened)->GetSlot("Kept", "added")->text, "uncommitted");
}

}  // namespace
}  // namespace pl::objstore
