/*
 * Exercises configuration objects through the calls a neighbour in the same layer would make,
 * reaching the protected ones through OpenConfig. The tests go from the file and object name a
 * class picks, through making, copying and deleting objects, to units, groups, related files and
 * contractor-set data. They either build an object on the fixture's project or pass file, project,
 * scenario and basis path one by one, with null for what should be missing. What a call did is
 * checked in the stored file as well as by its return value, so a step that opens, saves or closes
 * a file has to stay in its place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/fs/test_files.h"
#include "project/config/config_class_names.h"
#include "project/config/project_config.h"
#include "project/core/object_file_slots.h"
#include "project/objecttree/objecttree_test_support.h"

namespace {

// The protected members a caller inside the layer reaches.
class OpenConfig : public CplProjectConfig {
 public:
  using CplProjectConfig::CplProjectConfig;
  using CplProjectConfig::getConfigFileName;
  using CplProjectConfig::getDefaultObjectName;
  using CplProjectConfig::GetLF;
  using CplProjectConfig::GetRF;
  using CplProjectConfig::LoadConsetData;
  using CplProjectConfig::SaveConsetData;
  using CplProjectConfig::SetBasisPath;
  using CplProjectConfig::UnLoadConsetData;
};

class ConfigObjectTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  static std::string Text(const std::filesystem::path& path) { return pl::fs::testing::GetFile(path); }
};

// Constructs each class without a file or object name, so that both come from the class id alone.
TEST_F(ConfigObjectTest, ClassesChooseTheirFileAndObjectName) {
  struct Case {
    unsigned long class_id;
    const char* file;  // "" for none
    const char* name;  // "" for none
  };
  const Case cases[] = {
      {2112, "DESIGN", "Pumps"},
      {2227, "SCHD", "Schedule Settings Specs"},
      {2220, "COA.DAT", "COATemp"},
      {2219, "STD", "Standard Basis Input File"},
      {2419, "STD", "Standard Basis Input File"},
      {2305, "OP", "Operating Unit Costs"},
      {2405, "INV", "Investment Analysis Parameters"},
      {2245, "", "Standard Basis Output Units Specifications"},
      {10015, "SCHD", "Primavera Data"},
      {2289, "", ""},
  };
  for (const Case& c : cases) {
    OpenConfig config(*project_, c.class_id, "", 0);
    EXPECT_STREQ(config.Fn(), c.file) << c.class_id;
    EXPECT_STREQ(config.ObjectName(), c.name) << c.class_id;
    // The text only gives the buffer a known start; the check is on the return value, which is 1
    // exactly when the class has a default name.
    char name[512] = "unchanged";
    EXPECT_EQ(config.getDefaultObjectName(name), *c.name != '\0' ? 1 : 0) << c.class_id;
    // A null buffer gives 0 even for a class such as 2112 that has a name and a file.
    EXPECT_EQ(config.getDefaultObjectName(nullptr), 0);
    EXPECT_EQ(config.getConfigFileName(nullptr), 0);
  }
  // A name given by the caller wins over the class default, which for 2112 would be "Pumps".
  OpenConfig named(*project_, 2112, "My Pumps", 0);
  EXPECT_STREQ(named.ObjectName(), "My Pumps");

  // Every listed class once, many sharing a name.
  std::set<std::string> names;
  int listed = 0;
  // The limit has to stay above the highest listed class id, or the count below comes out short.
  for (unsigned long id = 0; id < 30000; ++id) {
    if (const char* name = pl::config::DefaultObjectNameOf(id)) {
      names.insert(name);
      ++listed;
    }
  }
  EXPECT_EQ(listed, pl::config::DefaultObjectNameCount());
  // Names shared by several classes collapse in the set. A new class under an existing name
  // changes only the listed count, one under a new name changes this number too.
  EXPECT_EQ(names.size(), 104u);
}

TEST_F(ConfigObjectTest, ExistsMakesAMissingObjectEvenWhenNotAskedTo) {
  // Without this precondition the later HasObject check would pass on an object that was there
  // from the start.
  ASSERT_FALSE(HasObject("STD", "Equipment Specs Copy"));
  OpenConfig config(0, 2210, File("STD").c_str(), "Equipment Specs Copy", "P1", "BaseCase", 0, nullptr);
  EXPECT_EQ(config.IsValid(), 1);
  EXPECT_TRUE(HasObject("STD", "Equipment Specs Copy"));
  EXPECT_EQ(config.Delete(), 1);
  // Asking again after the Delete must not bring the object back, although the first IsValid found
  // one where none had been.
  EXPECT_EQ(config.IsValid(), 0);
  EXPECT_FALSE(HasObject("STD", "Equipment Specs Copy"));
}

// The test opens the file itself before the object uses it. Delete has to remove the object and
// still leave the file open, because closing it is up to whoever opened it.
TEST_F(ConfigObjectTest, DeleteLeavesAFileItsHolderOpenedOpen) {
  const std::string std_file = File("STD");
  ASSERT_TRUE(pl::core::OpenFileForWriting(std_file).ok());
  OpenConfig config(0, 2210, std_file.c_str(), "Held Specs", "P1", "BaseCase", 0, nullptr);
  ASSERT_EQ(config.IsValid(), 1);
  EXPECT_EQ(config.Delete(), 1);
  EXPECT_TRUE(pl::core::IsFileOpen(std_file));
  EXPECT_FALSE(pl::core::ObjectExists(std_file, "Held Specs"));
  ASSERT_TRUE(pl::core::SaveAndCloseFile(std_file).ok());
}

TEST_F(ConfigObjectTest, CreateOfATextFileMakesItEmptyAndKeepsAnExistingOne) {
  const auto dir = home_ / "basis";
  std::filesystem::create_directories(dir);
  // With no file name, the class supplies the name and the basis directory supplies the place.
  OpenConfig missing(0, 22011, nullptr, nullptr, nullptr, nullptr, 0, dir.c_str());
  EXPECT_STREQ(missing.Fn(), "PIPESPEC.DAT");
  EXPECT_EQ(missing.Exists(), 0);
  EXPECT_EQ(missing.Create(), 1);
  EXPECT_EQ(Text(dir / "PIPESPEC.DAT"), "");
  pl::fs::testing::PutFile(dir / "PIPESPEC.DAT", "kept\n");
  // Create reports 1 for a file that is already there as well, so its result does not tell a new
  // file from a kept one; the text does.
  EXPECT_EQ(missing.Create(), 1);
  EXPECT_EQ(Text(dir / "PIPESPEC.DAT"), "kept\n");
}

TEST_F(ConfigObjectTest, CreateCopiesOnlyARealBasisFile) {
  // A class of neither the standard basis nor the schedule file, in a project.
  OpenConfig in_project(0, 2305, File("OP").c_str(), nullptr, "P1", "BaseCase", 0, nullptr);
  EXPECT_EQ(in_project.Create(), 0);

  // Outside a project: the basis object file is copied over the object's.
  const auto dir = home_ / "basis";
  std::filesystem::create_directories(dir / "out");
  const std::string basis = (dir / "STD").string();
  ASSERT_TRUE(pl::core::CreateObjectFile(basis).ok());
  ASSERT_TRUE(pl::core::CreateObject(basis, "Standard Basis Input File").ok());
  ASSERT_TRUE(pl::core::PutText(basis, "Standard Basis Input File", "Country Base", "UK").ok());
  // The basis is saved and closed before Create, so that the file on disk holds the text to be
  // copied.
  ASSERT_TRUE(pl::core::SaveAndCloseFile(basis).ok());
  const std::string target = (dir / "out" / "STD").string();
  OpenConfig copied(0, 2205, target.c_str(), nullptr, nullptr, nullptr, 0, basis.c_str());
  ASSERT_EQ(copied.Create(), 1);
  ASSERT_TRUE(pl::core::OpenFileForReading(target).ok());
  // The fallback differs from the expected text, so a missing slot fails the test instead of
  // passing unnoticed.
  EXPECT_EQ(pl::core::ReadTextOr(target, "Standard Basis Input File", "Country Base", "<none>"), "UK");
  ASSERT_TRUE(pl::core::CloseFile(target).ok());

  // A directory as basis, or the target itself, copies nothing.
  OpenConfig from_dir(0, 2205, target.c_str(), nullptr, nullptr, nullptr, 0, dir.c_str());
  EXPECT_EQ(from_dir.Create(), 0);
  // Naming the target as its own basis counts as success, while a directory gives 0. The read
  // afterwards shows that neither attempt damaged the earlier copy.
  OpenConfig from_itself(0, 2205, target.c_str(), nullptr, nullptr, nullptr, 0, target.c_str());
  EXPECT_EQ(from_itself.Create(), 1);
  ASSERT_TRUE(pl::core::OpenFileForReading(target).ok());
  EXPECT_EQ(pl::core::ReadTextOr(target, "Standard Basis Input File", "Country Base", "<none>"), "UK");
  ASSERT_TRUE(pl::core::CloseFile(target).ok());
}

// The directory is tried first and must match a whole name. "/data/metals/" holds neither "/met/"
// nor "/ip/", so the basis path decides, and there "/met" is enough: metric. For "/data/x" nothing
// matches and the answer is a known 0, inch-pound.
TEST_F(ConfigObjectTest, UnitsOfABasisFileComeFromItsDirectoryThenItsBasisPath) {
  struct Case {
    const char* file;
    const char* basis;
    int known;
    int metric;
  };
  const Case cases[] = {
      {"/data/Met/STD", nullptr, 1, 1},
      {"/data/ip/STD", nullptr, 1, 0},
      // The directory is the basis path too, where "met" may start a name.
      {"/data/metals/STD", nullptr, 1, 1},
      {"/data/x/STD", nullptr, 1, 0},
      {"/data/x/STD", "C:\\basis\\met", 1, 1},
      {"/data/x/STD", "/basis/MET/", 1, 1},
      {"/data/x/STD", "C:\\basis\\imperial\\", 1, 0},
  };
  for (const Case& c : cases) {
    OpenConfig config(0, 2210, c.file, "Equipment Specs", nullptr, nullptr, 0, c.basis);
    // 7 is neither unit system, so a result left unwritten shows up.
    int metric = 7;
    EXPECT_EQ(config.GetUnits(metric), c.known) << c.file << " " << (c.basis ? c.basis : "");
    if (c.known != 0) {
      EXPECT_EQ(metric, c.metric) << c.file;
    }
  }
  OpenConfig nowhere(0, 2210, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
  int metric = 7;
  // With neither file nor basis path the units are unknown, and GetUnits must leave the caller's
  // variable as it was.
  EXPECT_EQ(nowhere.GetUnits(metric), 0);
  EXPECT_EQ(metric, 7);
}

TEST_F(ConfigObjectTest, OutputUnitsFollowTheirFileThenTheProjectAndAreCached) {
  const std::string std_file = File("STD");
  Put("STD", "Standard Basis Input File", {{"Output Units of Measure", "METRIC"}});
  OpenConfig group(0, 2245, std_file.c_str(), nullptr, "P1", "BaseCase", 0, nullptr);
  // Caching has to be switched on before the first GetUnits, otherwise the second read would go to
  // the file again.
  group.CacheUnits(1);
  int metric = 0;
  ASSERT_EQ(group.GetUnits(metric), 1);
  EXPECT_EQ(metric, 1);  // inside an inch-pound project

  // Two blanks are trimmed to nothing, which counts as no answer from the file and not as
  // inch-pound.
  Put("STD", "Standard Basis Input File", {{"Output Units of Measure", "  "}});
  ASSERT_EQ(group.GetUnits(metric), 1);
  EXPECT_EQ(metric, 1);  // the file is not read again
  group.CacheUnits(1);   // forgets: the blank text gives way to the project
  ASSERT_EQ(group.GetUnits(metric), 1);
  EXPECT_EQ(metric, 0);
}

TEST_F(ConfigObjectTest, GroupListLeavesOutGroupZero) {
  OpenConfig config(0, 2352, File("STD").c_str(), nullptr, "P1", "BaseCase", 1, nullptr);
  ASSERT_EQ(config.IsValid(), 1);
  // The sample's contractor set goes first.
  ASSERT_EQ(config.DeleteGroupInfo(), 1);
  CStrList groups;
  EXPECT_EQ(config.GetGroupList(groups), 0);
  // The stored list holds one group number a line; group 0 is in it but is not handed out.
  Put("STD", "Conset Info", {{"_Group_List", "0\n1\n2"}});
  ASSERT_EQ(config.GetGroupList(groups), 1);
  EXPECT_EQ(groups.Texts(), (std::vector<std::string>{"1", "2"}));
  // An empty entry name is refused. The accepted call after it also adds the new group 3 to the
  // list.
  EXPECT_EQ(config.SetGroupEntry(3, 2352, ""), 0);
  ASSERT_EQ(config.SetGroupEntry(3, 2352, "CS1"), 1);
  ASSERT_EQ(config.GetGroupList(groups), 1);
  EXPECT_EQ(groups.Texts(), (std::vector<std::string>{"1", "2", "3"}));
}

// A group's entries of a class are kept whole however many there are.
TEST_F(ConfigObjectTest, AGroupKeepsEveryEntryOfAClass) {
  OpenConfig config(0, 2352, File("STD").c_str(), nullptr, "P1", "BaseCase", 1, nullptr);
  ASSERT_EQ(config.IsValid(), 1);
  std::string many;
  // Makes "Item 1" to "Item 1200" joined by line breaks, 10892 characters in all, so that a fixed
  // buffer of ordinary size would cut it.
  for (int i = 1; i <= 1200; ++i) many += (i > 1 ? "\nItem " : "Item ") + std::to_string(i);
  // Writes the stored form directly: the group number names the slot, the class id the value in
  // it, and the names stand one a line.
  CplGenericSlot group(0, File("STD").c_str(), config.ObjectName(), "4");
  ASSERT_EQ(group.SetValue("2313", many.c_str(), 0), 1);
  ASSERT_EQ(config.SetGroupEntry(4, 2313, "Item 1201"), 1);
  CStrList ids;
  CStrList names;
  ASSERT_EQ(config.GetGroupEntry(4, ids, names), 1);
  const long at = ids.GetIndex("2313");
  // Must stop the test here, since a negative index would turn into a huge one in the cast below.
  ASSERT_GE(at, 0);
  EXPECT_EQ(std::string(names.GetTextAt(static_cast<unsigned long>(at))), many + "\nItem 1201");
}

TEST_F(ConfigObjectTest, RelationAndLinkFilesAndBasisPath) {
  char file[512] = {};
  OpenConfig costs(*project_, 2305, nullptr, 0);
  // Operating costs keep relations and links in files of their own, while the equipment specs keep
  // their relations in the object's own file.
  ASSERT_EQ(costs.GetRF(file), 1);
  EXPECT_TRUE(std::string(file).ends_with("OPAZ")) << file;
  ASSERT_EQ(costs.GetLF(file), 1);
  EXPECT_TRUE(std::string(file).ends_with("OPLK")) << file;
  OpenConfig specs(*project_, 2210, nullptr, 0);
  ASSERT_EQ(specs.GetRF(file), 1);
  EXPECT_EQ(std::string(file), specs.FnWithPath());

  const struct {
    const char* given;
    const char* kept;
  } paths[] = {{"C:\\basis \\", "C:\\basis"}, {"/basis/", "/basis"}, {"/basis", "/basis"}, {"", ""}};
  for (const auto& p : paths) {
    // A trailing separator is dropped and then the blank before it. An empty path stays empty and
    // is not the same as null, which is checked last.
    specs.SetBasisPath(p.given);
    EXPECT_STREQ(specs.BasisPath(), p.kept) << p.given;
  }
  specs.SetBasisPath(nullptr);
  EXPECT_EQ(specs.BasisPath(), nullptr);
}

TEST_F(ConfigObjectTest, ContractSetDataIsLoadedOnceUntilUnloaded) {
  OpenConfig config(*project_, 2352, nullptr, 0);
  EXPECT_EQ(config.SaveConsetData(), 0);
  config.LoadConsetData("CS1");
  ASSERT_EQ(config.IsDataLoaded(), 1);
  CplBaseData* data = config.GetConsetData();
  // A second load is refused even for another contractor set; the data already loaded, and
  // pointers to it, stay in place.
  EXPECT_EQ(config.LoadConsetData("CS2"), 0);
  EXPECT_EQ(config.GetConsetData(), data);
  EXPECT_EQ(config.GetIndexData(), data);
  // Unloading returns 0 both when it drops data and when there is none, so IsDataLoaded is what
  // tells the two apart.
  EXPECT_EQ(config.UnLoadConsetData(1), 0);
  EXPECT_EQ(config.IsDataLoaded(), 0);
  EXPECT_EQ(config.UnLoadConsetData(1), 0);
}

}  // namespace
