#include "project/libraries/legacy_library_import.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/test_files.h"
#include "platform/fs/tree.h"
#include "platform/fs/unique_fd.h"
#include "platform/objstore/open_files.h"
#include "platform/ui/text_output.h"
#include "project/api/pl_api.h"
#include "project/core/object_file_slots.h"
#include "project/decks/scrtext.h"
#include "project/libraries/ucl_library_test_support.h"

namespace {

namespace stdfs = std::filesystem;
using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

class LegacyLibraryImportTest : public pl::libraries::testing::UclLibraryTest {
 protected:
  pl::libraries::LibraryImport Import(const std::string& source, const std::string& destination,
                                      unsigned long class_id, int specs_type = 0) {
    return pl::libraries::ImportExternalLibrariesFile(source.c_str(), destination.c_str(), specs_type, class_id, {});
  }

  // A text of two entries for a library of the class.
  std::string TextFor(unsigned long class_id) {
    if (class_id == 9000) {
      pl::libraries::testing::UclLine second;
      second.id = "C10002";
      return WriteText("ucl.txt", FileOf({pl::libraries::testing::UclLine{}, second}));
    }
    pl::libraries::testing::EmlRecord second;
    second.id = "E50002";
    return WriteText("eml.txt", LibraryTest::FileOf({pl::libraries::testing::EmlRecord{}, second}));
  }

  // The entries of the library `file` of the class.
  static std::vector<std::string> EntriesOf(const std::string& file, unsigned long class_id) {
    if (class_id == 9000) {
      CplUCLLibrary library(1, file.c_str(), 1, 0);
      return library.IsValid() != 0 ? Entries(library) : std::vector<std::string>{};
    }
    CplEMLLibrary library(1, file.c_str(), 1, 0);
    return library.IsValid() != 0 ? Entries(library) : std::vector<std::string>{};
  }

  static std::set<std::string> Listed(const stdfs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
  }

  // An empty object file at `path`, as an import's work file is made.
  static void PutObjectFile(const stdfs::path& path) {
    const std::string name = path.string().substr(0, path.string().size() - 4);
    ASSERT_TRUE(pl::core::CreateObjectFile(name).ok()) << path;
    ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseUnder(path, pl::objstore::OpenFiles::Ending::kCommit).ok());
  }
};

// A new library is built beside its name and put in place whole; what an
// import killed on the way left beside it (its work file, with the store's
// files beside that) goes with the next import of the library, whatever the
// letter case it was named in. A work file another import still holds, and
// every file that only looks like one, stay.
TEST_F(LegacyLibraryImportTest, ANewLibraryIsPutInPlaceWholeAndWhatAKilledImportLeftGoes) {
  const std::vector<std::string> left = {".~NEWLIB.AbC123.aee", ".~NEWLIB.AbC123.aee-wal", ".~NEWLIB.AbC123.aee-shm",
                                         ".~newlib.xyZ789.aee"};
  const std::vector<std::string> not_ours = {".~NEWLIB.AbC12.aee",  ".~NEWLIBX.AbC123.aee", "~NEWLIB.AbC123.aee",
                                             ".~NEWLIB.AbC-23.aee", ".~NEWLIB.AbC123.aeex", ".~NEWLIB.AbC123.aef",
                                             ".NEWLIB.aee.AbC123",  ".~NEWLIBxAbC123.aee"};
  const std::string held = ".~NEWLIB.Held12.aee";
  for (const unsigned long class_id : {9000UL, 9500UL}) {
    for (const bool library_there : {false, true}) {
      SCOPED_TRACE(std::to_string(class_id) + (library_there ? ", the library there" : ", a new library"));
      const stdfs::path dir = dir_ / ("k" + std::to_string(class_id) + (library_there ? "there" : "new")) / "ip";
      stdfs::create_directories(dir);
      const std::string made = (dir / "NEWLIB").string();
      const std::string text = TextFor(class_id);
      std::set<std::string> kept = {"NEWLIB.aee", held};
      if (library_there) {
        ASSERT_EQ(Import(text, made, class_id).result, 1);
        // A run killed once its library was in place left the work file as
        // a second name of the library.
        stdfs::create_hard_link(dir / "NEWLIB.aee", dir / ".~NEWLIB.Linked.aee");
      }
      for (const std::string& name : left) {
        if (name.ends_with(".aee")) {
          PutObjectFile(dir / name);
        } else {
          pl::fs::testing::PutFile(dir / name, "");
        }
      }
      for (const std::string& name : not_ours) pl::fs::testing::PutFile(dir / name, "not a work file");
      kept.insert(not_ours.begin(), not_ours.end());
      // Named as work files are, but a link and a directory.
      if (!stdfs::exists(dir_ / "elsewhere.aee")) PutObjectFile(dir_ / "elsewhere.aee");
      stdfs::create_symlink(dir_ / "elsewhere.aee", dir / ".~NEWLIB.Linkd1.aee");
      stdfs::create_directory(dir / ".~NEWLIB.Direc1.aee");
      kept.insert({".~NEWLIB.Linkd1.aee", ".~NEWLIB.Direc1.aee"});
      PutObjectFile(dir / held);
      const pl::fs::UniqueFd holder(::open((dir / held).c_str(), O_RDONLY | O_CLOEXEC));
      ASSERT_EQ(::flock(holder.get(), LOCK_EX | LOCK_NB), 0);

      const auto outcome = Import(text, made, class_id);
      EXPECT_EQ(outcome.refused, "");
      EXPECT_EQ(EntriesOf(made, class_id).size(), 2U);
      // At rest, as the next process finds it.
      ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseUnder(dir, pl::objstore::OpenFiles::Ending::kCommit).ok());
      EXPECT_EQ(Listed(dir), kept);
      EXPECT_TRUE(stdfs::exists(dir_ / "elsewhere.aee")) << "a link's target";
    }
  }
}

// The library is still written only over a library of its own kind: an
// object file of another kind at its name, or a library of the other kind,
// is refused, named, and left as it was, through the module's entry and
// the API alike, and nothing is left beside it.
TEST_F(LegacyLibraryImportTest, AnObjectFileThatHoldsNoLibraryOfTheKindIsRefusedAndKept) {
  const struct {
    const char* label;
    const char* object;  // the file at the library's name holds; null: the other kind's library
    const char* said;    // null: the library of the other kind is named
  } targets[] = {
      {"another object", "Some Object", "it is an object file that holds no library"},
      {"the other kind", nullptr, nullptr},
  };
  for (const unsigned long class_id : {9000UL, 9500UL}) {
    const unsigned long other_class = class_id == 9000 ? 9500 : 9000;
    for (const auto& target : targets) {
      for (const bool through_api : {false, true}) {
        SCOPED_TRACE(std::to_string(class_id) + ", " + target.label + (through_api ? ", the API" : ""));
        const stdfs::path dir =
            dir_ / ("other" + std::to_string(class_id) + target.label + (through_api ? "api" : "")) / "ip";
        stdfs::create_directories(dir);
        const std::string made = (dir / "NEWLIB").string();
        if (target.object != nullptr) {
          ASSERT_TRUE(pl::core::CreateObjectFile(made).ok());
          ASSERT_TRUE(pl::core::CreateObject(made, target.object).ok());
        } else {
          ASSERT_EQ(Import(TextFor(other_class), made, other_class).result, 1);
        }
        ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseUnder(dir, pl::objstore::OpenFiles::Ending::kCommit).ok());
        const std::vector<std::string> entries_before = EntriesOf(made, other_class);
        const std::string before = pl::fs::testing::GetFile(made + ".aee");

        if (through_api) {
          std::string destination = made;
          EXPECT_EQ(plImportExternalLibrariesFile(TextFor(class_id).c_str(), destination.data(), 0, class_id), 0);
        } else {
          const auto outcome = Import(TextFor(class_id), made, class_id);
          EXPECT_EQ(outcome.result, 0);
          const char* const kinds[] = {"a unit-cost library", "an equipment-model library"};
          const bool ucl = class_id == 9000;
          const std::string said = std::string("NEWLIB.aee' is not written as ") + kinds[ucl ? 0 : 1] + ": " +
                                   (target.said != nullptr ? target.said : std::string("it is ") + kinds[ucl ? 1 : 0]);
          EXPECT_NE(outcome.refused.find(said), std::string::npos) << outcome.refused;
        }
        ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseUnder(dir, pl::objstore::OpenFiles::Ending::kCommit).ok());
        EXPECT_EQ(pl::fs::testing::GetFile(made + ".aee"), before);
        EXPECT_EQ(EntriesOf(made, class_id), std::vector<std::string>{});
        EXPECT_EQ(EntriesOf(made, other_class), entries_before);
        EXPECT_EQ(Listed(dir), std::set<std::string>{"NEWLIB.aee"});
      }
    }
  }
}

TEST_F(LegacyLibraryImportTest, FlatAndAccountsFilesGainTheirExtension) {
  PutFile(dir_ / "old" / "pipes.txt", "pipe specs\n");
  struct Case {
    unsigned long class_id;
    const char* extension;
  } const cases[] = {{2213, ".DAT"}, {2220, ".COA"}};
  for (const Case& c : cases) {
    const auto outcome = Import((dir_ / "old" / "pipes.txt").string(), (dir_ / "NEWFILE").string(), c.class_id);
    EXPECT_EQ(outcome.result, 1) << c.class_id;
    EXPECT_EQ(outcome.destination, (dir_ / "NEWFILE").string() + c.extension);
    EXPECT_EQ(GetFile(outcome.destination), "pipe specs\n");
    EXPECT_EQ(Import((dir_ / "missing.txt").string(), (dir_ / "OTHER").string(), c.class_id).result, 0);
  }
  EXPECT_EQ(Import((dir_ / "old" / "pipes.txt").string(), (dir_ / "X").string(), 7777).result, 1);  // nothing to do
  EXPECT_EQ(Import((dir_ / "old" / "pipes.txt").string(), (dir_ / "X").string(), 2205, 6).result, 0);
}

// Every class that writes a configuration file writes it only where a
// library may be written: never into a scenario of the cache or the archive,
// over a user's cost library or into the installation; a new file elsewhere
// is written.
TEST_F(LegacyLibraryImportTest, EveryClassWritesItsFileOnlyWhereItMay) {
  const stdfs::path scenario = cache_ / "P1" / "BaseCase";
  ASSERT_TRUE(pl::fs::CopyTree((archive_ / "P1" / "BaseCase").string(), scenario.string(), cache_.string()).ok());
  PutFile(dir_ / "src" / "CONF.TXT", "flat file\n");
  ASSERT_TRUE(pl::fs::CopyFile((scenario / "DESIGN.aee").string(), (dir_ / "src" / "CONF.aee").string()).ok());
  const std::string user_library = (dir_ / "lib" / "ip" / "USERUCL").string();
  stdfs::create_directories(dir_ / "lib" / "ip");
  const std::string text = WriteText("good.txt", FileOf({pl::libraries::testing::UclLine{}}));
  ASSERT_EQ(Import(text, user_library, 9000).result, 1);
  ASSERT_TRUE(pl::fs::CopyFile(user_library + ".aee", (dir_ / "lib" / "ip" / "USERUCL.DAT").string()).ok());
  ASSERT_TRUE(pl::fs::CopyFile(user_library + ".aee", (dir_ / "lib" / "ip" / "USERUCL.COA").string()).ok());

  const struct {
    unsigned long class_id;
    int specs_type;
    const char* extension;  // of the file written: ".aee" for an object file
  } classes[] = {{1805, 0, ".aee"}, {1905, 0, ".aee"}, {2005, 0, ".aee"}, {2105, 0, ".aee"},
                 {2205, 1, ".aee"}, {2205, 4, ".STD"}, {2305, 0, ".aee"}, {2405, 0, ".aee"},
                 {2505, 0, ".aee"}, {2605, 0, ".aee"}, {2213, 0, ".DAT"}, {2220, 0, ".COA"}};
  const struct {
    const char* what;
    stdfs::path object_base;  // the destination for an object file, with its ".STD" card file
    stdfs::path plain_base;   // the destination for a flat or accounts file
  } targets[] = {
      {"a scenario's file in the cache", scenario / "proj", scenario / "PIPESPEC"},
      {"the locked archive's file", archive_ / "P1" / "BaseCase" / "STD", archive_ / "P1" / "BaseCase" / "COA"},
      {"a user's cost library", user_library, user_library},
      {"the installation's file", home_ / "templates" / "ip" / "TPLMAIN", home_ / "reference" / "coa" / "ALT"},
  };
  for (const auto& c : classes) {
    const std::string source = (dir_ / "src" / (c.extension == std::string(".aee") ? "CONF.aee" : "CONF.TXT")).string();
    for (const auto& target : targets) {
      const stdfs::path base = c.extension == std::string(".DAT") || c.extension == std::string(".COA")
                                   ? target.plain_base
                                   : target.object_base;
      const stdfs::path written = base.string() + (c.extension == std::string(".STD") ? ".aee" : c.extension);
      const bool existed = stdfs::exists(written);
      const std::string before = existed ? GetFile(written) : "";
      const auto outcome = Import(source, base.string(), c.class_id, c.specs_type);
      SCOPED_TRACE(std::to_string(c.class_id) + " type " + std::to_string(c.specs_type) + " into " + target.what);
      EXPECT_EQ(outcome.result, 0);
      EXPECT_NE(outcome.refused.find("is not written"), std::string::npos) << outcome.refused;
      EXPECT_EQ(stdfs::exists(written), existed);
      if (existed) {
        EXPECT_EQ(GetFile(written), before);
      }
    }
    const std::string fresh = (dir_ / "out" / ("NEW" + std::to_string(c.class_id) + "_" +
                                               std::to_string(c.specs_type)))
                                  .string();
    stdfs::create_directories(dir_ / "out");
    const auto outcome = Import(source, fresh, c.class_id, c.specs_type);
    EXPECT_EQ(outcome.refused, "") << c.class_id;
    if (c.class_id != 2205) {  // a basis needs its converters
      EXPECT_EQ(outcome.result, 1) << c.class_id;
    }
  }
  EXPECT_NE(CplUCLLibrary(1, user_library.c_str(), 1, 0).IsValid(), 0);
}

TEST_F(LegacyLibraryImportTest, FailedUnitCostImportRemovesOnlyALibraryItMade) {
  const std::string good = WriteText("good.txt", FileOf({pl::libraries::testing::UclLine{}}));
  const std::string bad = WriteText("bad.txt", {"no header here"});
  const std::string made = (dir_ / "lib" / "ip" / "NEWUCL").string();
  stdfs::create_directories(dir_ / "lib" / "ip");

  EXPECT_EQ(Import(bad, made, 9000).result, 0);
  EXPECT_EQ(CplUCLLibrary(1, made.c_str(), 1, 0).IsValid(), 0);  // made by the call, so removed again
  EXPECT_FALSE(stdfs::exists(made + ".aee")) << "with its file";

  EXPECT_EQ(Import(good, made, 9000).result, 1);
  EXPECT_EQ(Import(bad, made, 9000).result, 0);
  EXPECT_EQ(Import(good, made, 9000).result, 0);                  // nothing new stored
  const CplUCLLibrary kept(1, made.c_str(), 1, 0);
  EXPECT_NE(kept.IsValid(), 0);  // it existed before: kept with its entry
}

TEST_F(LegacyLibraryImportTest, OnlyARegularFileIsImportedAndNothingIsLeftBehind) {
  const std::string made = (dir_ / "lib" / "ip" / "NEWLIB").string();
  stdfs::create_directories(dir_ / "lib" / "ip");
  stdfs::create_directories(dir_ / "a directory");
  const auto temporaries = [] {
    std::vector<stdfs::path> found;
    for (const auto& entry : stdfs::directory_iterator(stdfs::temp_directory_path())) {
      if (entry.path().filename().string().rfind("library", 0) == 0) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  const std::vector<stdfs::path> before = temporaries();
  // /dev/zero would be read, and copied, forever.
  for (const std::string& source : {std::string("/dev/zero"), (dir_ / "a directory").string()}) {
    for (const unsigned long class_id : {9000UL, 9500UL}) {
      EXPECT_EQ(Import(source, made, class_id).result, 0) << source << ", " << class_id;
      EXPECT_FALSE(stdfs::exists(made + ".aee")) << source << ", " << class_id;
    }
  }
  EXPECT_EQ(temporaries(), before);
}

TEST_F(LegacyLibraryImportTest, FlatFormGivesTheNameBackOnlyWhereItFits) {
  const std::string source = (dir_ / "pipes.txt").string();
  PutFile(source, "pipe specs\n");
  const std::string base = (dir_ / "NEWFILE").string();
  std::vector<char> room(base.size() + 5);
  std::copy(base.begin(), base.end(), room.begin());
  EXPECT_EQ(plImportExternalLibrariesFileN(source.c_str(), room.data(), room.size(), 0, 2213), 1);
  EXPECT_EQ(std::string(room.data()), base + ".DAT");

  std::vector<char> tight(base.size() + 4);  // no room for the terminator after ".COA"
  std::copy(base.begin(), base.end(), tight.begin());
  EXPECT_EQ(plImportExternalLibrariesFileN(source.c_str(), tight.data(), tight.size(), 0, 2220), 0);
  EXPECT_EQ(std::string(tight.data()), base);
  EXPECT_FALSE(stdfs::exists(base + ".COA"));

  std::string unsized = base;  // the unsized form never writes into the caller's text
  EXPECT_EQ(plImportExternalLibrariesFile(source.c_str(), unsized.data(), 0, 2220), 1);
  EXPECT_EQ(unsized, base);
  EXPECT_EQ(GetFile(base + ".COA"), "pipe specs\n");
}

}  // namespace

namespace {

TEST_F(LegacyLibraryImportTest, StandardBasisLibraryGoesThroughTheInstalledConverter) {
  const stdfs::path old = dir_ / "old";
  PutFile(old / "plain.txt", "T 1" + std::string(66, ' ') + "119" + std::string(8, ' ') + "  3000\nT 2" +
                                 std::string(71, ' ') + "I-P\n");
  ASSERT_EQ(scrtext_encode_file((old / "plain.txt").c_str(), (old / "OLDSTD.STD").c_str()), 0);
  std::vector<std::string> converted;
  const pl::decks::LegacyConverters converters{
      nullptr,
      [&converted](const std::string& input, const std::string& output, const std::string& units) {
        converted.push_back(stdfs::path(input).filename().string() + " " + units);
        PutFile(output, GetFile(input));
      },
      nullptr};
  const std::string destination = (dir_ / "NEWSTD").string();
  const auto outcome = pl::libraries::ImportExternalLibrariesFile((old / "OLDSTD.STD").c_str(), destination.c_str(),
                                                                  4, 2205, converters);
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(converted, (std::vector<std::string>{"std.tmp I-P"}));
  EXPECT_EQ(GetFile(destination + ".STD"), GetFile(old / "OLDSTD.STD"));  // the card file kept beside it

  PutFile(old / "BAD.STD", "not scrambled");  // the converter refuses it: nothing imported
  EXPECT_EQ(pl::libraries::ImportExternalLibrariesFile((old / "BAD.STD").c_str(), destination.c_str(), 5, 2205,
                                                       converters)
                .result,
            0);
  EXPECT_EQ(converted.size(), 1u);

  // A card whose value the import would lose refuses the deck, said with
  // its line and column.
  PutFile(old / "lost.txt", GetFile(old / "plain.txt") + "G EQUIP  7  10.0\n");
  ASSERT_EQ(scrtext_encode_file((old / "lost.txt").c_str(), (old / "LOST.STD").c_str()), 0);
  pl::ui::ScopedTextCapture output;
  EXPECT_EQ(
      pl::libraries::ImportExternalLibrariesFile((old / "LOST.STD").c_str(), destination.c_str(), 4, 2205, converters)
          .result,
      0);
  const std::string said = output.Take();
  EXPECT_NE(said.find(", line 3: column 10: \"7\" stands between the card's code and its first field"),
            std::string::npos)
      << said;
}

}  // namespace
