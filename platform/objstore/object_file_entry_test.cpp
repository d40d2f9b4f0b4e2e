#include "platform/objstore/object_file_entry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/objstore/damaged_files.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/storage_failures.h"
#include "platform/objstore/test_dir.h"

namespace pl::objstore {
namespace {

namespace stdfs = std::filesystem;

class ObjectFileEntryTest : public testing::StoreTest {
 protected:
  // A whole object file of several pages at `path`, closed.
  void MakeGood(const stdfs::path& path) {
    ASSERT_TRUE(ObjectFile::CreateEmpty(path).ok());
    auto file = ObjectFile::Open(path);
    ASSERT_TRUE(file.ok()) << file.status().message();
    ASSERT_TRUE((*file)->CreateObject("obj").ok());
    for (int i = 0; i < 40; ++i) {
      ASSERT_TRUE((*file)->PutSlot("obj", "slot " + std::to_string(i), SlotValue::Text(std::string(200, 'v'))).ok());
    }
    ASSERT_TRUE((*file)->Close().ok());
  }
  std::size_t PageSize(const std::string& bytes) {
    return (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  }
};

// Whatever stands at an object file's name that is not a whole object file
// of its own is refused by the open, through the table of open files and
// directly, naming the file and the reason; nothing is read from it and
// nothing written to it or through it.
TEST_F(ObjectFileEntryTest, OpenRefusesEntriesThatAreNoWholeRegularFile) {
  MakeGood(dir_ / "good.aee");
  const std::string good = testing::FileBytes(dir_ / "good.aee");
  const std::size_t page = PageSize(good);
  ASSERT_GT(good.size(), 2 * page);
  std::string random(good.size(), '\0');
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>(i * 131 + 7);

  struct Case {
    const char* name;
    std::function<void(const stdfs::path&)> make;
    const char* reason;
  };
  const auto bytes = [](std::string content) {
    return [content](const stdfs::path& path) { testing::PutFileBytes(path, content); };
  };
  const Case cases[] = {
      {"fifo", [](const stdfs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }, "is not a regular file"},
      {"directory", [](const stdfs::path& path) { stdfs::create_directory(path); }, "is not a regular file"},
      {"link", [&](const stdfs::path& path) { stdfs::create_symlink(dir_ / "good.aee", path); }, "is a link"},
      {"short by a byte", bytes(good.substr(0, good.size() - 1)), "is damaged"},
      {"short by a page", bytes(good.substr(0, good.size() - page)), "is damaged"},
      {"longer by a page", bytes(good + std::string(page, '\0')), "is damaged"},
      {"random", bytes(random), "is not an object file"},
      {"empty", bytes(""), "is not an object file"},
  };
  // With a file open, a name is first looked for among the open files,
  // whose keys follow links.
  ASSERT_TRUE(OpenFiles::Instance().Open("good", /*for_write=*/false).ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const stdfs::path path = dir_ / "entry.aee";
    c.make(path);
    const std::uint64_t failures = StorageFailureCount();

    auto through_table = OpenFiles::Instance().Open("entry", /*for_write=*/true);
    ASSERT_FALSE(through_table.ok());
    EXPECT_EQ(ErrorOf(through_table.status()), LoadError::kStorage);
    EXPECT_NE(through_table.status().message().find("entry.aee"), std::string::npos)
        << through_table.status().message();
    EXPECT_NE(through_table.status().message().find(c.reason), std::string::npos) << through_table.status().message();
    EXPECT_GT(StorageFailureCount(), failures);

    auto direct = ObjectFile::Open(path);
    ASSERT_FALSE(direct.ok());
    EXPECT_EQ(ErrorOf(direct.status()), LoadError::kStorage);
    EXPECT_NE(direct.status().message().find(c.reason), std::string::npos) << direct.status().message();

    EXPECT_EQ(ErrorOf(OpenFiles::Instance().Create("entry").status()), LoadError::kFileExists);
    EXPECT_TRUE(testing::FileBytes(dir_ / "good.aee") == good);
    stdfs::remove_all(path);
    RemoveFilesBeside(path);
  }
}

}  // namespace
}  // namespace pl::objstore
