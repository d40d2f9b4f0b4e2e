#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/settings/registry.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_object.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

constexpr const char* kDefinition = "A1 DEFIN 0100 EQ EQUIPMENT\n";

class IndexFileTest : public FlatKindsTest {
 protected:
  // An indexing file of no project in `dir`.
  static std::unique_ptr<CplFlatFile> OpenWithoutProject(const std::filesystem::path& file) {
    return std::make_unique<CplFlatFile>(0, 24026, file.string().c_str(), nullptr, nullptr);
  }
  // The file the code-of-accounts configuration of `file` reads; empty for none.
  static std::string CodeOfAccountsOf(const CplFlatFile& file) {
    return file.GetConfig() != nullptr ? file.GetConfig()->FnWithPath() : std::string();
  }
};

// An index card: the range in 8-12 and 13-17, the value in 18-24.
std::string IndexCard(const std::string& code, int from, int to, const std::string& value) {
  return Card(code, {{8, Right(std::to_string(from), 5)}, {13, Right(std::to_string(to), 5)}, {18, Right(value, 7)}});
}

TEST_F(IndexFileTest, SetsHoldTheirOwnLinesNumberedFromOne) {
  const std::string text = IndexCard("X2 MATL", 100, 199, "105.00") + "\n" + IndexCard("X4 LOCN", 0, 999, "1.10") +
                           "\n\n" + IndexCard("X2 MATL", 200, 299, "98.50") + "\n";
  int loaded = 0;
  auto file = Load(24026, "INDEXING.DAT", text, &loaded);
  ASSERT_EQ(loaded, 1);
  struct Case {
    unsigned long type;
    int has;
  };
  for (const Case& c : {Case{24028, 1}, Case{24032, 1}, Case{24030, 1}, Case{24033, 1}, Case{24029, 0},
                        Case{24031, 0}, Case{2301, 0}}) {
    EXPECT_EQ(file->HasIndexSpecs(c.type), c.has) << c.type;
  }
  CplProjectConfigItemSetInMemory* material = file->GetIndexSetPtr(24032, 0);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(file->GetIndexSetPtr(24028, 0), material);
  CStrList names;
  ASSERT_EQ(material->GetEntries(names), 1);
  EXPECT_EQ(names.Texts(), (std::vector<std::string>{"Item 1", "Item 2"}));
  const std::unique_ptr<CplProjectConfigItemInMemory> second(material->InstantiateEntry("Item 2"));
  ASSERT_NE(second, nullptr);
  char value[64] = {};
  ASSERT_EQ(second->GetValue("IxMaterialFromCodeOfAccount", value, sizeof value), 1);
  EXPECT_EQ(std::stoi(value), 200);
  ASSERT_EQ(second->GetValue("IxMaterialAccountIndex", value, sizeof value), 1);
  EXPECT_DOUBLE_EQ(std::stod(value), 98.5);

  // A man-hour set exists only once asked for, and stays without entries.
  EXPECT_EQ(file->GetIndexSetPtr(24031, 0), nullptr);
  ASSERT_NE(file->GetIndexSetPtr(24031, 1), nullptr);
  EXPECT_EQ(file->HasIndexSpecs(24031), 0);
}

TEST_F(IndexFileTest, CommitWritesNameLevelAndCardsOfEachSetInTurn) {
  // Values as the card writer writes them, so that the cards come back as read.
  const std::string location = IndexCard("X4 LOCN", 0, 999, "1.1");
  const std::string man_hours = IndexCard("X3 MHRS", 300, 399, "110");
  const std::string material = IndexCard("X2 MATL", 100, 199, "105.25");
  const std::string text = "CALIBRATION LEVEL:2\n" + location + "\n" + man_hours + "\nCOA FILE: ALT.COA\n" + material +
                           "\nCOA FILE:OTHER.COA\n# kept\nZZ unknown\n";
  int loaded = 0;
  auto file = Load(24026, "INDEXING.DAT", text, &loaded);
  ASSERT_EQ(loaded, 1);
  EXPECT_EQ(file->HasCOAFile(), 1);
  // A commit would lose the second name and the line of no role: refused,
  // the file kept.
  EXPECT_EQ(file->SkippedLines().size(), 2u);
  ASSERT_EQ(file->Commit(), 0);
  EXPECT_EQ(ReadBack("INDEXING.DAT"), text);
  file = Load(24026, "INDEXING.DAT", text.substr(0, text.find("COA FILE:OTHER")) + "# kept\n", &loaded);
  ASSERT_EQ(loaded, 1);
  ASSERT_EQ(file->Commit(), 1);
  // The blank after the marker stays part of the name; comments go first.
  EXPECT_EQ(ReadBack("INDEXING.DAT"),
            "# kept\nCOA FILE: ALT.COA\nCALIBRATION LEVEL:2\n" + material + "\n" + man_hours + "\n" + location + "\n");
}

// The writer writes one name and one level after their markers, every
// comment line as it stands and every index card: each other head line
// would be lost, so its file is refused.
TEST_F(IndexFileTest, EveryLineKindRepeatedIsWrittenBackOrRefused) {
  const std::string material = IndexCard("X2 MATL", 100, 199, "105.25");
  const std::string man_hours = IndexCard("X3 MHRS", 300, 399, "110");
  const std::string location = IndexCard("X4 LOCN", 0, 999, "1.1");
  struct Case {
    const char* kind;
    std::string text;
    const char* refusal;  // null: committed, every line kept
  };
  const Case cases[] = {
      {"material", material + "\n" + IndexCard("X2 MATL", 200, 299, "98.5") + "\n", nullptr},
      {"man-hour", man_hours + "\n" + IndexCard("X3 MHRS", 400, 499, "90") + "\n", nullptr},
      {"location", location + "\n" + IndexCard("X4 LOCN", 0, 999, "1.2") + "\n", nullptr},
      {"comment", "# first\n" + material + "\n#  second, among the cards\n" + man_hours + "\n#\n", nullptr},
      {"version and table name as comments", "#VERSION_NUM4299\n#TABLENAME INDICES\n" + material + "\n", nullptr},
      {"comments alone", "# remarks\n# and no index yet\n", nullptr},
      {"code of accounts", "COA FILE:A.COA\n" + material + "\nCOA FILE:B.COA\n",
       "line 3 repeats the code-of-accounts line \"CO\" of line 1"},
      {"the same code of accounts", "COA FILE:A.COA\nCOA FILE:A.COA\n" + material + "\n",
       "line 2 repeats the code-of-accounts line \"CO\" of line 1"},
      {"calibration", material + "\nCALIBRATION LEVEL:2\nCALIBRATION LEVEL:3\n",
       "line 3 repeats the calibration line \"CA\" of line 2"},
      {"code of accounts without marker", "CO A.COA\n" + material + "\n",
       "line 1 is a code-of-accounts line \"CO\" without its marker \"COA FILE:\""},
      {"calibration without marker", material + "\nCA 2\n",
       "line 2 is a calibration line \"CA\" without its marker \"CALIBRATION LEVEL:\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    int loaded = 0;
    auto file = Load(24026, "INDEXING.DAT", c.text, &loaded);
    ASSERT_EQ(loaded, 1);
    if (c.refusal != nullptr) {
      const std::vector<std::string>& skipped = file->SkippedLines();
      EXPECT_EQ(skipped.size(), 1u);
      EXPECT_NE(skipped.empty() ? std::string::npos : skipped[0].find(c.refusal), std::string::npos);
      EXPECT_EQ(file->Commit(), 0);
      EXPECT_EQ(ReadBack("INDEXING.DAT"), c.text);
      continue;
    }
    EXPECT_TRUE(file->SkippedLines().empty());
    ASSERT_EQ(file->Commit(), 1);
    const std::string written = ReadBack("INDEXING.DAT");
    for (const std::string& line : pl::flatfiles::SplitLines(c.text)) {
      EXPECT_NE(written.find(line + "\n"), std::string::npos) << line << " not in\n" << written;
    }
    const auto comments = [](const std::string& text) {
      std::vector<std::string> found;
      for (const std::string& line : pl::flatfiles::SplitLines(text)) {
        if (pl::flatfiles::IsCommentLine(line)) found.push_back(line);
      }
      return found;
    };
    EXPECT_EQ(comments(written), comments(c.text)) << written;
  }
}

// Each kind of index line with a value split between two fields, each
// read as a value of its own (an account running over into the next
// account or the index, an index running past its field): the file is
// refused naming the line, the fields and the columns, and kept. Accounts
// and an index that fill their fields exactly stand side by side and are
// read and written back whole.
TEST_F(IndexFileTest, AValueRunningOverItsFieldRefusesTheFile) {
  const std::string whole = IndexCard("X2 MATL", 1000, 19999, "1234.56") + "\n" +
                            IndexCard("X3 MHRS", 2000, 29999, "1.05") + "\n" + IndexCard("X4 LOCN", 300, 99999, "1.1") +
                            "\n";
  int loaded = 0;
  auto file = Load(24026, "INDEXING.DAT", whole, &loaded);
  ASSERT_EQ(loaded, 1) << file->LoadRefusal();
  ASSERT_EQ(file->Commit(), 1);
  for (const std::string& line : pl::flatfiles::SplitLines(whole)) {
    EXPECT_NE(ReadBack("INDEXING.DAT").find(line + "\n"), std::string::npos) << line;
  }
  const struct {
    std::string line;
    const char* refusal;
  } cases[] = {
      {Card("X2 MATL", {{10, "1000"}, {18, Right("1.05", 7)}}),
       "IxMaterialFromCodeOfAccount \"1000\" at columns 10-13 runs past its field into IxMaterialToCodeOfAccount at "
       "column 13"},
      {Card("X3 MHRS", {{8, Right("300", 5)}, {15, "3999"}}),
       "IxLaborToCodeOfAccount \"3999\" at columns 15-18 runs past its field into IxLaborAccountIndex at column 18"},
      {Card("X4 LOCN", {{8, Right("10", 5)}, {15, "9999"}}),
       "IxLocationToCodeOfAccount \"9999\" at columns 15-18 runs past its field into IxBaseLocationIndex at column 18"},
      {IndexCard("X4 LOCN", 10, 999, "1.15") + "5",
       "IxBaseLocationIndex \"1.155\" at columns 21-25 runs past its field"},
  };
  for (const auto& c : cases) {
    const std::string text = IndexCard("X2 MATL", 100, 199, "1.05") + "\n" + c.line + "\n";
    file = Load(24026, "INDEXING.DAT", text, &loaded);
    EXPECT_EQ(loaded, 0) << c.line;
    EXPECT_EQ(file->LoadRefusal(), std::string("line 2: ") + c.refusal) << c.line;
    EXPECT_EQ(file->Commit(), 0) << c.line;
    EXPECT_EQ(ReadBack("INDEXING.DAT"), text) << c.line;
  }
}

TEST_F(IndexFileTest, WritingWritesOnlyWhatTheFileHolds) {
  struct Case {
    const char* text;
    int answer;
    const char* written;  // null: the file as it was
  };
  const Case cases[] = {
      {"COA FILE:ALT.COA\n", 1, "COA FILE:ALT.COA\n"},
      // Without the marker the line names nothing, and the level stays empty.
      {"CO ALT.COA\nCA 2\nCALIBRATION LEVEL:3\n", 0, nullptr},
      {"# a remark only\n", 1, nullptr},
  };
  for (const Case& c : cases) {
    auto file = Load(24026, "INDEXING.DAT", c.text);
    EXPECT_EQ(file->UnLoad(), c.answer) << c.text;
    EXPECT_EQ(ReadBack("INDEXING.DAT"), c.written != nullptr ? c.written : c.text) << c.text;
  }
}

TEST_F(IndexFileTest, CodeOfAccountsOfAProjectIsItsOwnElseTheSystems) {
  Put("COA.DAT", kDefinition);
  auto file = Load(24026, "INDEXING.DAT", "COA FILE:ALT.COA\n");
  EXPECT_TRUE(pl::fs::EqualsIgnoreCase(pl::fs::FileName(CodeOfAccountsOf(*file)), "COA.DAT"));

  std::filesystem::remove(scenario_ / "COA.DAT");
  const std::filesystem::path system = InstallDir("SystemCacheDir");
  pl::fs::testing::PutFile(system / "PELORIN.COA", kDefinition);
  file = Load(24026, "INDEXING.DAT", "COA FILE:ALT.COA\n");
  EXPECT_EQ(CodeOfAccountsOf(*file), pl::fs::Join(system.string(), "PELORIN.COA"));
}

TEST_F(IndexFileTest, NameOfAFileOfNoProjectIsLookedUpInTheCodeOfAccountsDirectory) {
  const std::filesystem::path coa = dir_ / "coa";
  pl::fs::testing::PutFile(coa / "ALT.COA", kDefinition);
  pl::fs::testing::PutFile(dir_ / "OUTSIDE.COA", kDefinition);
  ASSERT_EQ(PlRegSetInstallDir("COADir", (coa.string() + "/").c_str()), 1);  // a trailing separator
  const std::filesystem::path index = dir_ / "INDEXING.DAT";
  struct Case {
    const char* line;
    bool found;
  };
  for (const Case& c : {Case{"COA FILE:ALT.COA", true}, Case{"COA FILE:alt.coa", true},
                        Case{"COA FILE:../OUTSIDE.COA", false}, Case{"COA FILE:MISSING.COA", false}}) {
    pl::fs::testing::PutFile(index, std::string(c.line) + "\n");
    auto file = OpenWithoutProject(index);
    ASSERT_EQ(file->Load(), 1) << c.line;
    if (c.found) {
      // One separator between the directory and the name.
      EXPECT_TRUE(pl::fs::EqualsIgnoreCase(CodeOfAccountsOf(*file), (coa / "ALT.COA").string()))
          << CodeOfAccountsOf(*file);
    } else {
      EXPECT_EQ(file->GetConfig(), nullptr) << c.line;
    }
    // The name is written back as it was read.
    EXPECT_EQ(file->UnLoad(), 1) << c.line;
    EXPECT_EQ(Read(index.string()), std::string(c.line) + "\n");
  }
}

TEST_F(IndexFileTest, FileWithoutSetsFitsAnyCodeOfAccountsAndAnEmptySetNone) {
  Put("COA.DAT", kDefinition);
  auto file = Load(24026, "INDEXING.DAT", "COA FILE:ALT.COA\n");
  CplProjectConfig* coa = file->GetConfig();
  ASSERT_NE(coa, nullptr);
  EXPECT_EQ(file->IsIndexCompatible(nullptr), 0);
  EXPECT_EQ(file->IsIndexCompatible(coa), 1);
  ASSERT_NE(file->GetIndexSetPtr(24031, 1), nullptr);
  EXPECT_EQ(file->IsIndexCompatible(coa), 0);
}

// Without the index templates the file's index lines cannot be read.
class IndexFileWithoutTemplatesTest : public pl::project::testing::HomeTest {
 protected:
  CplTemplateList templates_;
  CplCardParserArrayList layouts_;
};

TEST_F(IndexFileWithoutTemplatesTest, UnreadIndexLinesAreNotWrittenAway) {
  const std::string path = (dir_ / "INDEXING.DAT").string();
  const std::string text = "COA FILE:ALT.COA\n" + IndexCard("X2 MATL", 100, 199, "105.00") + "\n";
  pl::fs::testing::PutFile(path, text);
  CplFlatFile file(0, 24026, path.c_str(), nullptr, nullptr);
  EXPECT_EQ(file.Load(), 1);
  EXPECT_EQ(file.HasIndexSpecs(24032), 0);
  EXPECT_EQ(file.Commit(), 0);
  EXPECT_EQ(pl::fs::testing::GetFile(path), text);
}

}  // namespace
}  // namespace pl::flatfiles::testing
