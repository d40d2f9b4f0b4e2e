/*
 * Tests the behaviour that the kinds of flat file share: reading comment lines, stamping versions,
 * refusing damaged files, rewriting safely and exchanging parts by class identifier. Most cases
 * put a small text into the scenario folder, open a flat file on it, load, inspect or change the
 * content, commit, and compare the file's bytes with the expected text. The pipe-spec cache
 * outlives each flat file object, so two of the loops empty it after every round. Index sets and
 * part exchange are tested on objects that never load a file.
 */
#include "project/flatfiles/cpl_flat_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/base/slot.h"
#include "platform/fs/test_files.h"
#include "platform/ui/text_output.h"
#include "project/config/config_in_memory.h"
#include "project/core/class_ids.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/flat_file_test_support.h"
#include "project/testing/home_test.h"

namespace pl::flatfiles {
namespace {

using pl::classes::kCurrencyListClass;
using pl::classes::kIndirectsClass;
using pl::classes::kPipeSpecsClass;
// One pipe-specification card without its line break. A commit is expected to write this exact
// text back, so its spacing must already be what the writer generates.
constexpr const char* kSpec = "| A1A     A106B      150";

// A missing slot and a value that gives no text both read as "<absent>", so an empty result means
// that the slot is there and holds an empty text.
std::string SlotText(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<absent>";
  return text.str();
}

// The first request passes 0 and must not make the set as a side effect; the last one shows that
// making 24031 leaves 24032 absent.
TEST(FlatFileIndexSetsTest, AnIndexSetExistsOnceAskedForWithTheCreateFlag) {
  CplFlatFile file(0, 24026, "INDEXING.DAT", "P1", "S1");
  EXPECT_EQ(file.GetIndexSetPtr(24031, 0), nullptr);
  CplProjectConfigItemSetInMemory* man_hours = file.GetIndexSetPtr(24031, 1);
  ASSERT_NE(man_hours, nullptr);
  EXPECT_EQ(man_hours->ClassId(), 24031u);
  // Once made, the set is handed out whatever the flag says; asking again with 1 must return the
  // same object, not replace it with an empty one.
  EXPECT_EQ(file.GetIndexSetPtr(24031, 0), man_hours);
  EXPECT_EQ(file.GetIndexSetPtr(24031, 1), man_hours);
  EXPECT_EQ(file.GetIndexSetPtr(24032, 0), nullptr);
}

class FlatFileFrameTest : public testing::FlatFileTest {};

TEST_F(FlatFileFrameTest, CommentLinesGiveVersionTableNameAndRemarks) {
  struct Case {
    const char* comments;
    const char* version;     // "CpVersion", or "<absent>"
    const char* table_name;  // "CpTableName", or "<absent>"
    const char* remarks;     // "CpRemarks"
  };
  // A table name is whatever stands from the twelfth character on. In "#TABLENAME Heavy" the mark
  // takes ten characters and the blank one, so the name starts at the H; in "# see TABLENAME here"
  // the twelfth character is the N inside the word. "#TABLENAME" alone is too short, which leaves
  // the slot present but empty. The version line need not come first.
  const Case cases[] = {
      {"#VERSION_NUM\n", "<absent>", "<absent>", "#VERSION_NUM"},  // 12 characters: a remark
      {"#VERSION_NUM4299abc\n# one\n", "4299", "<absent>", "# one"},
      {"# one\n#VERSION_NUM17\n", "17", "<absent>", "# one"},
      {"#TABLENAME Heavy\n# x\n", "<absent>", "Heavy", "# x"},
      {"# see TABLENAME here\n", "<absent>", "NAME here", "<absent>"},  // cut at the twelfth character
      {"#TABLENAME\n", "<absent>", "", "<absent>"},
      {"# a\n#   \n# b\n", "<absent>", "<absent>", "# a\n#   \n# b"},
  };
  for (const Case& c : cases) {
    auto file = Open(kPipeSpecsClass, Put("PIPESPEC.DAT", std::string(c.comments) + kSpec + "\n"));
    ASSERT_EQ(file->Load(), 1) << c.comments;
    CplProjectConfigItemSetInMemory& set = *file->GetSpecsSet();
    std::string version = SlotText(set, "CpVersion");
    // Only the leading whole number is compared, so the check does not depend on how the slot
    // formats a number as text.
    if (version != "<absent>") version = std::to_string(std::strtoul(version.c_str(), nullptr, 10));
    EXPECT_EQ(version, c.version) << c.comments;
    EXPECT_EQ(SlotText(set, "CpTableName"), c.table_name) << c.comments;
    EXPECT_EQ(SlotText(set, "CpRemarks"), c.remarks) << c.comments;
    unsigned long number = 0;
    EXPECT_EQ(file->GetVersion(number), std::string(c.version) != "<absent>" ? 1 : 0) << c.comments;
    // Each round puts another text under the same name; with the cache emptied, the next Load has
    // to read that text.
    CplFlatFile::ClearPipeSpecCache();
  }
}

// A version stored as a number no version number holds reads as 0.
TEST_F(FlatFileFrameTest, AStoredVersionNoVersionNumberHoldsReadsAsNone) {
  // Converting a negative, too large or infinite double to unsigned long is undefined in C++, so
  // such values must be caught before the conversion.
  const struct {
    double stored;
    unsigned long version;
  } cases[] = {{12.0, 12}, {-3.0, 0}, {1e300, 0}, {std::numeric_limits<double>::infinity(), 0}};
  auto file = Open(kPipeSpecsClass, Put("PIPESPEC.DAT", std::string("#VERSION_NUM12\n") + kSpec + "\n"));
  ASSERT_EQ(file->Load(), 1);
  for (const auto& c : cases) {
    ASSERT_EQ(file->GetSpecsSet()->SetValue("CpVersion", c.stored, "", 0), 1) << c.stored;
    // Starts at 99 so that a call that left the argument untouched would not pass for a version of
    // 0. The answer stays 1 because the slot itself is present.
    unsigned long version = 99;
    EXPECT_EQ(file->GetVersion(version), 1) << c.stored;
    EXPECT_EQ(version, c.version) << c.stored;
  }
}

TEST_F(FlatFileFrameTest, RemarksAreWrittenWithTheirMarkAndVersionsRestampedAfterRemoval) {
  const std::string path = Put("PIPESPEC.DAT", std::string("#VERSION_NUM12\n") + kSpec + "\n");
  auto file = Open(kPipeSpecsClass, path);
  ASSERT_EQ(file->Load(), 1);
  unsigned long version = 0;
  ASSERT_EQ(file->GetVersion(version), 1);
  EXPECT_EQ(version, 12u);

  CStrList remarks;
  for (const char* line : {"x", "plain", "$dollar", "#hash", "   "}) remarks.Append(line);
  ASSERT_EQ(file->SaveRemarks(remarks), 1);
  EXPECT_EQ(file->HasRemarks(), 1);
  CStrList back;
  ASSERT_EQ(file->GetRemarks(back), 1);
  EXPECT_EQ(back.GetTextList('|'), "x|plain|$dollar|#hash|   ");

  // Removing the version answers 0 although it takes effect; HasVersion is what confirms the
  // removal.
  EXPECT_EQ(file->SetVersion(0), 0);
  EXPECT_EQ(file->HasVersion(), 0);
  ASSERT_EQ(file->Commit(), 1);
  // The removed 12 is replaced by the stamp 4299, ahead of the remarks. Of the five remarks,
  // "plain" gains a "#", the three others with text are written as they stand, and the blank one
  // is dropped, though GetRemarks still returned it before the commit.
  EXPECT_EQ(Read(path), std::string("#VERSION_NUM4299\nx\n#plain\n$dollar\n#hash\n") + kSpec + "\n");

  // Saving an empty list also answers 0, and it removes the remarks already held.
  EXPECT_EQ(file->SaveRemarks(CStrList()), 0);
  EXPECT_EQ(file->HasRemarks(), 0);
}

// Without a Load there are no parts and no failed load to hold Commit back, so it replaces the
// existing text with an empty file and answers 1. A caller that wants to keep the text must load
// first.
TEST_F(FlatFileFrameTest, CommitOfANeverLoadedEditableFileEmptiesItAndCreatesAMissingOne) {
  const std::string path = Put("CURRENCY.DAT", "CU USD EUR 0.9\n");
  auto unloaded = Open(22010, path);
  ASSERT_EQ(unloaded->Commit(), 1);
  EXPECT_EQ(Read(path), "");

  const std::string missing = (scenario_ / "NEWSPECS.DAT").string();
  auto fresh = Open(kPipeSpecsClass, missing);
  // A missing file makes the object invalid but is not a failed load: Load answers 1, which leaves
  // Commit free to create the file.
  EXPECT_EQ(fresh->IsValid(), 0);
  ASSERT_EQ(fresh->Load(), 1);  // an empty set, which commits nothing
  ASSERT_EQ(fresh->Commit(), 1);
  ASSERT_TRUE(std::filesystem::exists(missing));
  EXPECT_EQ(Read(missing), "");
}

// What stands at a flat file's name but is no regular file is refused by
// every kind with its reason, never read as an empty file, and left as it
// is by the commit. A pipe is refused without waiting for a writer.
TEST_F(FlatFileFrameTest, WhatIsNoRegularFileIsRefusedWithItsReasonAndKept) {
  // Target of the link case. Its text is compared after all rounds, to show that no commit wrote
  // through the link.
  const std::string regular = Put("REGULAR.DAT", "# a file\n");
  const struct {
    const char* kind;
    std::function<void(const std::filesystem::path&)> make;
  } nodes[] = {
      {"directory", [](const auto& at) { std::filesystem::create_directories(at / "keep"); }},
      {"pipe", [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
      {"link", [&regular](const auto& at) { std::filesystem::create_symlink(regular, at); }},
      {"dangling link", [](const auto& at) { std::filesystem::create_symlink("/nonexistent/file", at); }},
  };
  for (const unsigned long class_id :
       {22011ul, 22004ul, 22010ul, 22005ul, 24000ul, 24026ul, 22018ul, 22021ul, 22023ul}) {
    for (const auto& node : nodes) {
      const std::filesystem::path at = scenario_ / "BLOCKED.DAT";
      node.make(at);
      // symlink_status does not follow links, so a link is recorded as a link, dangling or not. A
      // commit that moved a new file over it would change the type and be noticed below.
      const auto before = std::filesystem::symlink_status(at).type();
      const std::string what = std::to_string(class_id) + " at a " + node.kind;
      pl::ui::ScopedTextCapture output;
      auto file = Open(class_id, at.string());
      EXPECT_EQ(file->Load(), 0) << what;
      EXPECT_TRUE(file->LoadRefused()) << what;
      EXPECT_NE(file->LoadRefusal().find("is not a regular file"), std::string::npos)
          << what << ": " << file->LoadRefusal();
      EXPECT_NE(output.Take().find(file->LoadRefusal()), std::string::npos) << what;
      EXPECT_EQ(file->Commit(), 0) << what;
      EXPECT_EQ(std::filesystem::symlink_status(at).type(), before) << what;
      CplFlatFile::ClearPipeSpecCache();
      // Frees the name for the next node. For a link this removes the link itself, not the file it
      // points to.
      std::filesystem::remove_all(at);
    }
  }
  EXPECT_EQ(Read(regular), "# a file\n");
}

TEST_F(FlatFileFrameTest, AFileThatIsNoFlatFileIsRefusedWithItsLineAndNeverWrittenBack) {
  std::string random_bytes;
  // The fixed seed gives the same bytes on every run, which keeps the reported line stable. The
  // top byte is taken because the low bits of such a generator repeat after short periods.
  std::uint32_t state = 12345;
  for (int i = 0; i < 8192; ++i) {
    state = state * 1103515245u + 12345u;
    random_bytes += static_cast<char>(state >> 24);
  }
  std::string too_many;
  // The "<=" makes one line more than the limit, so the text is too long even without the two
  // lines put ahead of it.
  for (std::size_t i = 0; i <= kMaxFlatFileLines; ++i) too_many += "IP 1\n";
  struct Case {
    unsigned long class_id;
    const char* name;
    std::string text;
    const char* where;  // the line the report names
  };
  const Case cases[] = {
      {kPipeSpecsClass, "PIPESPEC.DAT", random_bytes, "line 2:"},  // a carriage return ends line 1,
      {kPipeSpecsClass, "PIPESPEC.DAT", std::string("# specs\n") + kSpec + "\n" + kSpec + std::string("\0 lost\n", 7),
       "line 3:"},
      {kPipeSpecsClass, "PIPESPEC.DAT", std::string("#VERSION_NUM") + std::string(20, '9') + "\n" + kSpec + "\n",
       "line 1:"},
      {kIndirectsClass, "INDIRECT.DAT", "IP 1\nIP \x01\x02\n", "line 2:"},
      {kCurrencyListClass, "CURRENCY.DAT", std::string("CU USD\n\0", 9), "line 2:"},
      {kCurrencyListClass, "CURRENCY.DAT", "$ rates\nCUR USD EUR          .92 Euro\n\nCUR USD JPY        1e999 Yen\n",
       "line 4: GpUsrCurrencyConversionRate \"1e999\" is a number out of range"},
      {kCurrencyListClass, "CURRENCY.DAT", "CUR USD JPY      -1e-999 Yen\n", "line 1: GpUsrCurrencyConversionRate"},
      {kIndirectsClass, "INDIRECT.DAT", "# more than a flat file holds\n\n" + too_many, "line 200002: a flat file holds"},
  };
  for (const Case& c : cases) {
    const std::string path = Put(c.name, c.text);
    for (int load = 0; load < 2; ++load) {  // the second load finds nothing cached either
      pl::ui::ScopedTextCapture output;
      auto file = Open(c.class_id, path);
      EXPECT_EQ(file->Load(), 0) << c.name << " " << c.where;
      EXPECT_TRUE(file->LoadRefused());
      // Good lines before the damage are not kept either; a refused load leaves no entry set at
      // all.
      EXPECT_EQ(file->GetSpecsSet(), nullptr);
      const std::string report = output.Take();
      EXPECT_NE(report.find(path), std::string::npos) << report;
      EXPECT_NE(report.find(c.where), std::string::npos) << report;
      EXPECT_EQ(file->Commit(), 0);
      EXPECT_EQ(Read(path), c.text) << c.name << " " << c.where;
    }
  }
  // A text file again loads as before.
  const std::string path = Put("PIPESPEC.DAT", std::string(kSpec) + "\n");
  auto file = Open(kPipeSpecsClass, path);
  EXPECT_EQ(file->Load(), 1);
  EXPECT_FALSE(file->LoadRefused());
}

TEST_F(FlatFileFrameTest, AWriteThatFailsMidwayLeavesTheOldFile) {
  const std::string old_text = std::string("# old\n") + kSpec + "\n";
  const std::string path = Put("PIPESPEC.DAT", old_text);
  auto file = Open(kPipeSpecsClass, path);
  ASSERT_EQ(file->Load(), 1);
  CStrList remarks;
  // This remark alone is far longer than the 64 bytes allowed below, so the new text cannot be
  // written whole.
  remarks.Append(std::string(4096, 'r').c_str());
  ASSERT_EQ(file->SaveRemarks(remarks), 1);
  // In a child whose files may not grow past 64 bytes, the write fails.
  const auto commit_in_small_limits = [&] {
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
    // Commit can answer with 0.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{64, 64};
    setrlimit(RLIMIT_FSIZE, &small);
    const int committed = file->Commit();
    // The exit status carries both checks out of the child: 0 only when Commit answered 0 and the
    // old text is still there.
    std::_Exit(committed == 0 && pl::fs::testing::GetFile(path) == old_text ? 0 : 1);
  };
  // The statement runs in a child process, so the lowered limit and the ignored signal do not
  // reach the other tests.
  EXPECT_EXIT(commit_in_small_limits(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Read(path), old_text);
}

class FlatFileWithoutTemplatesTest : public pl::project::testing::HomeTest {};

TEST_F(FlatFileWithoutTemplatesTest, ALoadWithoutItsTemplateLeavesTheFileAlone) {
  const std::string path = At("PIPESPEC.DAT");
  const std::string text = std::string(kSpec) + "\n";
  pl::fs::testing::PutFile(path, text);
  CplFlatFile file(0, kPipeSpecsClass, path.c_str(), nullptr, nullptr);
  EXPECT_EQ(file.Load(), 0);
  EXPECT_EQ(file.HasSpecs(), 0);
  // The file itself could be read, but without a template no entries were made from it; a commit
  // that went ahead here would lose the card.
  EXPECT_EQ(file.Commit(), 0);
  EXPECT_EQ(pl::fs::testing::GetFile(path), text);
}

TEST_F(FlatFileFrameTest, ExchangeOfPartsThatDoNotExistYet) {
  struct Case {
    unsigned long class_id;
    int get_answer;
    unsigned long count_after_get;  // 99: left as it was
    int save_answer;                 // saving one entry (count 1), or 0 for a bulk set
  };
  // A count of 99 shows that the call never set it. Class 24021 answers 0 yet sets the count to 1
  // and fills in names. Saving makes the absent part for every class here but 22003 and 22011.
  const Case cases[] = {
      {22001, 0, 99, 1}, {22002, 0, 99, 1}, {22003, 0, 99, 0}, {24001, 0, 0, 1},
      {24020, 0, 0, 1},  {24021, 0, 1, 1},  {24031, 0, 0, 1},  {22011, 0, 99, 0},
  };
  for (const Case& c : cases) {
    CplFlatFile file(0, c.class_id, At("VOLMOD.DAT").c_str(), "P1", "BaseCase");
    CStrList names;
    CStrList values;
    CStrList facets;
    unsigned long count = 99;
    EXPECT_EQ(file.GetFlatFileData(count, names, values, facets), c.get_answer) << c.class_id;
    EXPECT_EQ(count, c.count_after_get) << c.class_id;
    if (c.class_id == 24021) {
      EXPECT_EQ(names.GetLength(), 6u);
    }
    CStrList save_names;
    CStrList save_values;
    CStrList save_facets;
    save_names.Append("Anything");
    save_values.Append("1");
    save_facets.Append(" ");
    const unsigned long save_count = c.class_id == 24020 ? 0 : 1;
    EXPECT_EQ(file.SaveFlatFileData(save_count, save_names, save_values, save_facets), c.save_answer) << c.class_id;
  }
}

TEST_F(FlatFileFrameTest, EntriesOfTheCurrencyConversionPartUnderItsClass) {
  CplFlatFile file(0, 22001, At("CIVMATMH.DAT").c_str(), "P1", "BaseCase");
  CStrList names;
  CStrList values;
  CStrList facets;
  names.Append("ExCurConvRate");
  // One string per slot carries the values of all entries, joined by the list separator. The count
  // of 2 matches the two pieces here and the two blank facets below.
  values.Append("1.1__$_LIST_$___1.2");
  facets.Append(" __$_LIST_$___ ");
  ASSERT_EQ(file.SaveFlatFileData(2, names, values, facets), 1);
  EXPECT_EQ(file.HasCurConv(), 1);
  CStrList entries;
  ASSERT_EQ(file.GetEntries(entries), 1);
  EXPECT_EQ(entries.GetTextList(','), "Item 1,Item 2");
  // GetEntries picks its set by the current class identifier. Under 22005 it looks for the entry
  // set, so the conversion set still held does not count.
  file.SetClassId(22005);
  CStrList specs;
  EXPECT_EQ(file.GetEntries(specs), 0);  // no entry set
}

}  // namespace
}  // namespace pl::flatfiles
