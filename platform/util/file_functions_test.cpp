#include "platform/util/file_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/util/app_files.h"
#include "platform/util/drawing_ref.h"
#include "platform/util/file.h"

namespace {

using FileFunctionsTest = pl::objstore::testing::StoreTest;

TEST_F(FileFunctionsTest, TemporaryFilesAreUniqueAndNamesChecked) {
  char first[kTempNameBufferSize];
  char second[kTempNameBufferSize];
  ASSERT_EQ(dir_get_temp_file_prefix_ext(".", "SPEC", ".TMP", first), 1);
  ASSERT_EQ(dir_get_temp_file_prefix_ext(".", "SPEC", ".TMP", second), 1);
  EXPECT_STRNE(first, second);
  EXPECT_EQ(ffile_exists(first), 1);  // made, so no one else can take the name
  EXPECT_EQ(pl::fs::Extension(first), ".TMP");
  char out[kTempNameBufferSize];
  for (const char* prefix : {"../SPEC", "a/b", "x\\y"}) {
    EXPECT_EQ(dir_get_temp_file_prefix_ext(".", prefix, ".TMP", out), 0) << prefix;
  }
  char tiny[8];
  EXPECT_EQ(dir_get_temp_file_prefix_ext_n(".", "SPEC", ".TMP", tiny, sizeof tiny), 0);
  EXPECT_EQ(pl::fs::ListDirectory(".")->size(), 2u);  // nothing left behind by the refusals
}

TEST_F(FileFunctionsTest, TextObjectFileSlotsRoundTrip) {
  const char* path = "PROJECTS.OBI";
  char value[64];
  EXPECT_NE(ascob_get_slot_value_l(path, "Projects", "Plant", value, sizeof value), 0);
  ASSERT_EQ(ascob_update_slot_value(path, "Projects", "Plant=1 [a]", "line one\nback\\slash"), 0);
  ASSERT_EQ(ascob_update_slot_value(path, "Other", "x", "y"), 0);
  ASSERT_EQ(ascob_update_slot_value(path, "Projects", "Second", ""), 0);
  ASSERT_EQ(ascob_get_slot_value_l(path, "Projects", "Plant=1 [a]", value, sizeof value), 0);
  EXPECT_STREQ(value, "line one\nback\\slash");
  ASSERT_EQ(ascob_get_slot_value_l(path, "Projects", "Second", value, sizeof value), 0);
  EXPECT_STREQ(value, "");
  char small[4];
  EXPECT_NE(ascob_get_slot_value_l(path, "Projects", "Plant=1 [a]", small, sizeof small), 0);
  EXPECT_STREQ(small, "lin");
}

TEST_F(FileFunctionsTest, AnIndexWrittenBeforeBracketsWereEscapedStillReads) {
  // Slot names starting with "[" were written bare, "]" and "=" escaped.
  const char* path = "OLD.OBI";
  ASSERT_TRUE(pl::fs::AtomicWriteFile(path, "[Projects]\n[P1=first]\n[P2\\]=second\nback\\\\=third\n"
                                            "[Other[1\\]]\nx=y\n").ok());
  const struct {
    const char* object;
    const char* slot;
    const char* value;
  } cases[] = {{"Projects", "[P1", "first]"},
               {"Projects", "[P2]", "second"},
               {"Projects", "back\\", "third"},
               {"Other[1]", "x", "y"},
               {"Projects", "added", "[new]"}};
  ASSERT_EQ(ascob_update_slot_value(path, "Projects", "added", "[new]"), 0);
  for (const auto& c : cases) {
    char value[64] = {};
    EXPECT_EQ(ascob_get_slot_value_l(path, c.object, c.slot, value, sizeof value), 0) << c.slot;
    EXPECT_STREQ(value, c.value);
  }
}

TEST_F(FileFunctionsTest, ObjectFileAndTreeCopies) {
  ASSERT_EQ(_pl_ld_22("EMPTY"), 1);
  ASSERT_EQ(_pl_ld_20("EMPTY", "Project Information", ""), 1);
  ASSERT_EQ(_pl_ld_33("EMPTY"), 1);
  ASSERT_EQ(ffile_obj_file_copy("EMPTY", "proj"), 1);
  EXPECT_EQ(ffile_exists("PROJ.aee"), 1);
  EXPECT_EQ(ffile_exists("."), 0);

  ASSERT_TRUE(pl::fs::MakeDirectories("cache/Plant/BaseCase").ok());
  ASSERT_TRUE(pl::fs::AtomicWriteFile("cache/Plant/BaseCase/proj.aee", "x").ok());
  ASSERT_EQ(CplFileLib::CopyTree("cache/Plant", "archive/Plant"), 1);
  EXPECT_EQ(ffile_exists("archive/Plant/BaseCase/proj.aee"), 1);
  EXPECT_EQ(CplFileLib::CopyTree("cache", "cache/inner"), 0);  // into itself

  CplFile card("archive/card.txt");
  ASSERT_EQ(card.copyFrom("cache/Plant/BaseCase/proj.aee"), 1);
  EXPECT_EQ(*pl::fs::ReadFile("archive/card.txt"), "x");
}

TEST_F(FileFunctionsTest, InstallationFilesAndDrawingReferences) {
  ASSERT_TRUE(pl::settings::SetHome((dir_ / "home").string()).ok());
  char text[CplAppFiles::kPathSize];
  EXPECT_EQ(CplAppFiles::GetTemplatesDir(text), 0);
  ASSERT_EQ(PlRegSetInstallDir("TemplatesDir", (dir_ / "templates").string().c_str()), 1);
  ASSERT_EQ(CplAppFiles::GetTemplatesDir(text), 1);
  EXPECT_EQ(std::string(text), (dir_ / "templates").string());

  EXPECT_EQ(CplAppFiles::GetPFDPIDCrossMapFile(text), 0);
  EXPECT_STREQ(text, "");
  ASSERT_EQ(PlRegSetInstallDir("SystemCacheDir", (dir_ / "system").string().c_str()), 1);
  ASSERT_EQ(CplAppFiles::GetPFDPIDCrossMapFile(text), 1);
  EXPECT_EQ(std::string(text), (dir_ / "system" / "PFDPIDMAP").string());
  char small[8];
  EXPECT_EQ(CplAppFiles::GetPFDPIDCrossMapFile(small, sizeof small), 0);
  EXPECT_STREQ(small, "");

  // The report files count only when they exist.
  ASSERT_EQ(PlRegSetInstallDir("PLSRefDir", (dir_ / "reports").string().c_str()), 1);
  ASSERT_TRUE(pl::fs::MakeDirectories((dir_ / "reports" / "OBPLSADR.DAT").string()).ok());
  EXPECT_EQ(CplAppFiles::GetObplsAddressFile(text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(CplAppFiles::GetPLSRefFile(text), 0);
  ASSERT_TRUE(pl::fs::AtomicWriteFile((dir_ / "reports" / "PLSREF.DAT").string(), "").ok());
  ASSERT_EQ(CplAppFiles::GetPLSRefFile(text), 1);
  EXPECT_EQ(std::string(text), (dir_ / "reports" / "PLSREF.DAT").string());

  ASSERT_EQ(CplDrawingRef::GetRefCompFile("PUMPS:P-CENTRIF", text), 1);
  EXPECT_EQ(std::string(text), (dir_ / "templates" / "PUMPS").string());
  ASSERT_EQ(CplDrawingRef::GetRefCompObjectName("PUMPS:P-CENTRIF", text), 1);
  EXPECT_STREQ(text, "P-CENTRIF");
  ASSERT_EQ(CplDrawingRef::GetRefCompFile("VALVE", text), 1);
  EXPECT_EQ(pl::fs::FileName(text), "REFCOMP");
  for (const char* bad : {"..:X", "a/b:X", "LIB:", ""}) {
    EXPECT_EQ(CplDrawingRef::GetRefCompFile(bad, text), 0) << bad;
    EXPECT_STREQ(text, "") << bad;
  }
  pl::settings::ClearHome();
}

TEST_F(FileFunctionsTest, DrawingReferenceOfAModelKeyByKind) {
  ASSERT_TRUE(pl::settings::SetHome((dir_ / "home").string()).ok());
  const std::string table = (dir_ / "templates" / "DWGREF").string();
  ASSERT_TRUE(pl::fs::MakeDirectories((dir_ / "templates").string()).ok());
  ASSERT_EQ(PlRegSetInstallDir("TemplatesDir", (dir_ / "templates").string().c_str()), 1);
  char name[260] = "x";
  EXPECT_EQ(CplDrawingRef::GetRefObject("DCP CENTRIF", 1, name, sizeof name), 0) << "no table";
  EXPECT_STREQ(name, "");

  ASSERT_EQ(_pl_ld_22(table.c_str()), 1);
  ASSERT_EQ(_pl_ld_20(table.c_str(), "PFD", ""), 1);
  ASSERT_EQ(_pl_ld_13(table.c_str(), "PFD", "DCP CENTRIF", "RCPUMP:PUMP"), 1);
  ASSERT_EQ(_pl_ld_20(table.c_str(), "PID", ""), 1);
  ASSERT_EQ(_pl_ld_13(table.c_str(), "PID", "DCP CENTRIF", "RCPUMP:PUMP PID"), 1);
  ASSERT_EQ(_pl_ld_34(table.c_str()), 1);

  struct Case {
    const char* key;
    int kind;
    int size;
    const char* name;  // null: none
  };
  const Case cases[] = {
      {"DCP CENTRIF   ", 1, 260, "RCPUMP:PUMP"},  // as stored, blank padded
      {"DCP CENTRIF", 2, 260, "RCPUMP:PUMP PID"},
      {"DCP CENTRIF", 0, 260, nullptr},           // no object of the kind
      {"DCP CENTRIF", 4, 260, nullptr},           // no such kind
      {"DTW TOWER", 1, 260, nullptr},
      {"   ", 1, 260, nullptr},
      {"DCP CENTRIF", 1, 5, nullptr},             // never handed out cut
  };
  for (const Case& c : cases) {
    std::fill(std::begin(name), std::end(name), 'x');
    EXPECT_EQ(CplDrawingRef::GetRefObject(c.key, c.kind, name, c.size), c.name != nullptr ? 1 : 0) << c.key;
    EXPECT_STREQ(name, c.name != nullptr ? c.name : "") << c.key << " " << c.kind;
  }
  EXPECT_EQ(_pl_ld_57(table.c_str()), 0) << "the table is closed again";
  pl::settings::ClearHome();
}

TEST_F(FileFunctionsTest, FileListsGiveTheBaseNamesOfMatchingFilesOnly) {
  std::filesystem::create_directories(dir_ / "proj" / "SUB.DAT");
  for (const char* name : {"coa.dat", "PIPESPEC.DAT", "USER.DAT.bak", "notes.txt"}) {
    ASSERT_TRUE(pl::fs::AtomicWriteFile((dir_ / "proj" / name).string(), "x").ok());
  }
  char out[64];
  struct Case {
    const char* pattern;
    int answer;
    const char* listed;
  };
  const Case kCases[] = {
      {"PROJ\\*.DAT", 1, "PIPESPEC\ncoa"},  // any case, a directory left out
      {"proj/*.d?t", 1, "PIPESPEC\ncoa"},
      {"proj/*.xls", 1, ""},
      {"missing/*.DAT", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(dir_get_filelist_basename(c.pattern, out, sizeof out), c.answer) << c.pattern;
    EXPECT_STREQ(out, c.listed) << c.pattern;
  }
  char tiny[8];
  EXPECT_EQ(dir_get_filelist_basename("proj/*.DAT", tiny, sizeof tiny), 0);
  EXPECT_STREQ(tiny, "");
}

}  // namespace
