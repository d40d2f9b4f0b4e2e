/*
 * Runs the report on small files in a scenario directory made for each test and compares its text,
 * its results, the files left behind and the slots of the index. Record and Echo lay their fields
 * out by column, so the tests depend on the same columns the parser cuts. Runs within one test
 * share the directory, and an index left by one run is what the next item run starts from. One
 * test counts list reads to hold the lookups to linear growth, and the last covers the reader of
 * the three-line count file.
 */
#include "project/costengine/message_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/project_path.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/lists/str_list_reads.h"
#include "platform/objstore/loader.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/testing/home_test.h"

namespace pl::costengine {
namespace {

namespace stdfs = std::filesystem;

// A message record in the engine's columns.
std::string Record(char marker, const std::string& level, const std::string& area, const std::string& code,
                   const std::string& component, const std::string& tag, const std::string& text) {
  // The 38 blanks put the text at column 39. Each field overwrites as many blanks as it is long,
  // so it has to fit its columns or it would cover the next field.
  std::string line(38, ' ');
  const auto put = [&](std::size_t column, const std::string& field) { line.replace(column - 1, field.size(), field); };
  put(2, std::string(1, marker));
  put(3, level);
  put(9, area);
  put(15, code);
  put(19, component);
  put(26, tag);
  return line + text;
}

std::string Echo(const std::string& mode, const std::vector<std::string>& items = {}) {
  // Eighteen blanks place the mark in columns 19 to 23 and the mode from column 25, where
  // BuildReport looks for them.
  std::string echo = std::string(18, ' ') + "RUDAR " + mode + "\n";
  for (const std::string& item : items) {
    std::string line(188, ' ');
    // The first character of an item is its mark in column 19; the rest is set so that it ends at
    // column 188. "Q    7" and "Q7" therefore both give reference 7. An item must not be empty.
    line[18] = item[0];
    line.replace(188 - (item.size() - 1), item.size() - 1, item.substr(1));
    echo += line + "\n";
  }
  return echo;
}

// Two components and one area. The area is keyed "AR0101" by its third field, its object name gets
// a blank at the end, and the display texts lose their inner blanks, so "Area 1" comes out as
// "Area1".
constexpr const char* kCrossFile =
    "7 | DCP  | DCP  7| P-7 | DCPCENTRIFUGAL Feed pump\n"
    "9 | DCP  | DCP  9| P-9 | CENTRIFUGAL PUMP Spare\n"
    "0 | 101  | AR0101| __AREA__1 | Area 1\n";

class MessageReportTest : public project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    MakeInstallDir("ProjectsDir", "projects");
    scenario_dir_ = dir_ / "projects" / "P" / "S";
    stdfs::create_directories(scenario_dir_);
    // The cross file is opened by its bare name, so the scenario directory has to be the current
    // one while the report runs.
    ASSERT_TRUE(fs::SetCurrentDirectory(scenario_dir_.string()).ok());
    CplProjectPath::SetProject("P");
    CplProjectPath::SetScenario("S");
    Write("ZPROJID", kCrossFile);
    Write("RUN.tmp", "work");
  }
  void TearDown() override {
    ASSERT_TRUE(fs::SetCurrentDirectory(dir_.string()).ok());
    HomeTest::TearDown();
  }

  static void Write(const char* name, const std::string& text) { ASSERT_TRUE(fs::AtomicWriteFile(name, text).ok()); }
  // The marker text sets a missing file apart from an empty one.
  static std::string Read(const char* name) {
    auto text = fs::ReadFile(name);
    return text.ok() ? *text : "<missing>";
  }
  // Opens and closes the index on each call, so that the next run does not find it already open.
  // The two marker results tell an index that cannot be opened from a slot that is not there.
  std::string Index(const char* object, const char* slot) {
    const std::string index = (scenario_dir_ / "Errors").string();
    if (!core::OpenFileForReading(index).ok()) return "<no index>";
    std::string value = core::ReadTextOr(index, object, slot, "<none>");
    IgnoreFailure(core::CloseFile(index), "read only");
    return value;
  }

  stdfs::path scenario_dir_;
};

TEST_F(MessageReportTest, ReportPutsFatalGroupsFirstUnderTheirHeaders) {
  Write("INPUTF.U000", Echo("PROJ"));
  // The blank line and the stray continuation take no number, so the project warning is message 1.
  // The six headers that follow in the file are numbered 1 to 6, the continuation under the fatal
  // one not counted.
  Write("RUN.MSG", "\n" + Record('+', "INFO", "", "", "", "", "stray continuation") + "\n" +
                       Record('|', "WARN", "", "001", "", "", "PROJECT WARNING") + "\n" +
                       Record('|', "WARN", "0101", "002", "", "", "AREA WARNING") + "\n" +
                       Record('>', "FATAL", "", "003", "7", "TAG-7", "PUMP FATAL") + "\n" +
                       Record('+', "", "", "", "", "", "more on it") + "\n" +
                       Record('>', "INFO", "", "004", "7", "TAG-7", "PUMP INFO") + "\n" +
                       Record('|', "ERROR", "", "005", "", "", "LATE PROJECT ERROR") + "\n" +
                       Record('>', "WARN", "", "006", "12", "TAG-12", "UNKNOWN ITEM") + "\n");
  ASSERT_EQ(CplAppTasks::GenerateErrorMessageFile("RUN.tmp"), 1);

  // The fatal group stands third in the message file but leads the report. The quoted part of each
  // line is columns 15 to 23 with their padding.
  EXPECT_EQ(Read("RUN.MG1"),
            "\n\nComponent Item Description: Feedpump\nUser Tag Number: TAG-7\n*Component Ref #: 7\n"
            "    FATAL> '003 7    ' PUMP FATAL\n      more on it\n"
            "\n\nProject Level Messages\n"
            "    WARN > '001      ' PROJECT WARNING\n"
            "\n\nArea Name: Area1\n*Area Ref #: 01\n"
            "    WARN > '002      ' AREA WARNING\n"
            "    INFO > '004 7    ' PUMP INFO\n"
            "\n\nComponent Item Description: Not Found Due to Invalid Component ID in the .MSG File\n"
            "User Tag Number: TAG-12\n*Component Ref #: \n"
            "    WARN > '006 12   ' UNKNOWN ITEM\n");
  EXPECT_FALSE(fs::Exists("RUN.FATAL"));
  EXPECT_FALSE(fs::Exists("RUN.tmp")) << "fatal messages remove the work file";

  // Six groups were numbered, the dropped one included, so the next number is 7.
  EXPECT_EQ(Index("Errors", "CpNextIndex"), "7");
  EXPECT_EQ(Index("Errors", "Warn 1"), "WARN > '001      ' PROJECT WARNING");
  // The index holds the continuation without the report's indent.
  EXPECT_EQ(Index("Errors", "Fatal 3"), "FATAL> '003 7    ' PUMP FATAL\nmore on it");
  EXPECT_EQ(Index("Errors", "Error 5"), "<none>") << "a project group after an area group is dropped";
  EXPECT_EQ(Index("Errors", "Warn 6"), "WARN > '006 12   ' UNKNOWN ITEM");
  EXPECT_EQ(Index("Project Errors", "CpErrors"), "Warn 1");
  // The object name ends with the blank that the cross file reader adds to area names.
  EXPECT_EQ(Index("__AREA__1 ", "CpErrors"), "Warn 2");
  // Fatal and other messages of one component share a list, in the order of the message file,
  // although the report separates them.
  EXPECT_EQ(Index("P-7", "CpErrors"), "Fatal 3\nInfo 4");
}

TEST_F(MessageReportTest, AnswersByWhatTheMessagesHold) {
  struct Case {
    const char* name;
    std::string echo;
    std::string messages;
    int answer;
    bool report;
    bool work_file;
  };
  // The columns after the messages are the expected result, whether the report is there afterwards
  // and whether the work file is. In the first case the report remains because it is made empty
  // before the echo is looked at.
  const Case cases[] = {
      {"no engine echo", "not an echo\n", Record('|', "INFO", "", "1", "", "", "X") + "\n", -1, true, true},
      {"no messages", Echo("PROJ"), "", 0, false, true},
      {"information only", Echo("SCAN"), Record('|', "INFO", "", "1", "", "", "X") + "\n", 2, true, true},
      {"a fatal message", Echo("PROJ"), Record('|', "FATAL", "", "1", "", "", "X") + "\n", 1, true, false},
  };
  for (const Case& c : cases) {
    Write("RUN.tmp", "work");
    Write("INPUTF.U000", c.echo);
    Write("RUN.MSG", c.messages);
    EXPECT_EQ(write_error_message_report("RUN.MG1", "INPUTF.U000", "RUN.MSG", "RUN.FATAL"), c.answer) << c.name;
    // The call above is not given the work file. The fatal case therefore runs again through the
    // task, which is expected to remove it.
    if (c.answer == 1) CplAppTasks::GenerateErrorMessageFile("RUN.tmp");
    EXPECT_EQ(fs::Exists("RUN.MG1"), c.report) << c.name;
    // A fatal file may be left over only when the result is negative.
    EXPECT_FALSE(fs::Exists("RUN.FATAL") && c.answer >= 0) << c.name;
    EXPECT_EQ(fs::Exists("RUN.tmp"), c.work_file) << c.name;
  }
  // A link at the work name's path is never followed or removed.
  Write("target", "kept");
  stdfs::create_symlink("target", "LINK.tmp");
  Write("INPUTF.U000", Echo("PROJ"));
  Write("LINK.MSG", Record('|', "FATAL", "", "1", "", "", "X") + "\n");
  EXPECT_EQ(CplAppTasks::GenerateErrorMessageFile("LINK.tmp"), 1);
  EXPECT_TRUE(stdfs::is_symlink("LINK.tmp"));
  EXPECT_EQ(Read("target"), "kept");
}

TEST_F(MessageReportTest, ItemRunDropsOnlyTheEvaluatedItemsMessages) {
  // Each round makes a fresh index with "Warn 1" for component 7 and "Warn 2" for component 9,
  // then overwrites the stored next number by hand to see how the item run takes it.
  for (const char* next : {"0", "abc", "12"}) {
    Write("INPUTF.U000", Echo("PROJ"));
    Write("RUN.MSG",
          Record('>', "WARN", "", "1", "7", "", "SEVEN") + "\n" + Record('>', "WARN", "", "1", "9", "", "NINE") + "\n");
    ASSERT_EQ(write_error_message_report("RUN.MG1", "INPUTF.U000", "RUN.MSG", "RUN.FATAL"), 2);
    const std::string index = (scenario_dir_ / "Errors").string();
    ASSERT_TRUE(core::OpenFileForWriting(index).ok());
    ASSERT_TRUE(core::PutText(index, "Errors", "CpNextIndex", next).ok());
    ASSERT_TRUE(core::SaveAndCloseFile(index).ok());

    // Only the line marked Q names an evaluated item. The one marked x carries reference 9 but
    // must leave that item's messages alone.
    Write("INPUTF.U000", Echo("ITEM", {"Q    7", "x    9"}));
    Write("RUN.MSG", Record('>', "INFO", "", "1", "7", "", "SEVEN AGAIN") + "\n");
    ASSERT_EQ(write_error_message_report("RUN.MG1", "INPUTF.U000", "RUN.MSG", "RUN.FATAL"), 2);
    // "0" and "abc" give no usable number, so the item run starts again from 1; "12" is taken as
    // it stands.
    const int first = std::string(next) == "12" ? 12 : 1;
    EXPECT_EQ(Index("P-7", "CpErrors"), "Info " + std::to_string(first)) << next;
    EXPECT_EQ(Index("P-9", "CpErrors"), "Warn 2") << "an item the echo does not name keeps its messages";
    EXPECT_EQ(Index("Errors", "Warn 2"), "WARN > '1   9    ' NINE");
    if (first != 1) {
      EXPECT_EQ(Index("Errors", "Warn 1"), "<none>") << "the item's old message is gone";
    }
  }

  // A full list keeps the message but does not list it.
  const std::string index = (scenario_dir_ / "Errors").string();
  ASSERT_TRUE(core::OpenFileForWriting(index).ok());
  // The list is filled to 6144 - 100 - 6 = 6038 characters. With the seven of "Info 13" and the
  // room of 100 that makes 6145, over the limit, so the name is refused.
  ASSERT_TRUE(core::PutText(index, "P-9", "CpErrors", std::string(kErrorListField - kErrorListRoom - 6, 'x')).ok());
  ASSERT_TRUE(core::SaveAndCloseFile(index).ok());
  // This echo names no items, so no component's messages are dropped and the filled list is still
  // there when the new message arrives.
  Write("INPUTF.U000", Echo("ITEM"));
  Write("RUN.MSG", Record('>', "INFO", "", "1", "9", "", "NINE AGAIN") + "\n");
  ASSERT_EQ(write_error_message_report("RUN.MG1", "INPUTF.U000", "RUN.MSG", "RUN.FATAL"), 2);
  EXPECT_EQ(Index("P-9", "CpErrors").find("Info"), std::string::npos);
  // The last round of the loop began at 12 and used one number, so this message is 13. Its text is
  // kept although its name found no room in the list.
  EXPECT_EQ(Index("Errors", "Info 13"), "INFO > '1   9    ' NINE AGAIN");
}

// Each group, and in an item run each item of the echo, finds its object
// among the reference cross file's keys without a search of the whole list:
// the list entries a run reads grow as the components do, where a search
// for each of them grows with their square.
TEST_F(MessageReportTest, ListReadsGrowLinearlyWithTheComponents) {
  for (const char* mode : {"PROJ", "ITEM"}) {
    std::map<int, std::uint64_t> reads;
    for (const int components : {100, 1000}) {
      std::string cross;
      std::string messages;
      std::vector<std::string> items;
      for (int i = 1; i <= components; ++i) {
        const std::string reference = std::to_string(i);
        cross += reference + " | DCP  | DCP  " + reference + "| P-" + reference + " | DCPCENTRIFUGAL Pump\n";
        messages += Record('>', "WARN", "", "1", reference, "", "PUMP WARNING") + "\n";
        // Every component is also an evaluated item, so the ITEM run makes one lookup for each
        // echo line besides those for its groups.
        items.push_back("Q" + reference);
      }
      Write("ZPROJID", cross);
      Write("INPUTF.U000", Echo(mode, items));
      Write("RUN.MSG", messages);
      // The counter runs on from one run to the next, so the reads of a run are the difference
      // between its values before and after.
      const std::uint64_t before = lists::StrListReads();
      ASSERT_EQ(write_error_message_report("RUN.MG1", "INPUTF.U000", "RUN.MSG", "RUN.FATAL"), 2) << mode;
      reads[components] = lists::StrListReads() - before;
      // Shows that the last component really was listed, as a run that did nothing would also read
      // few entries.
      EXPECT_NE(Index(("P-" + std::to_string(components)).c_str(), "CpErrors").find("Warn "), std::string::npos)
          << mode << " " << components;
    }
    // Ten times the components may cost at most 10.5 times the reads. Linear growth gives about
    // 10, while a search of the whole list for each lookup would come near 100.
    EXPECT_LE(static_cast<double>(reads[1000]), 10.5 * static_cast<double>(reads[100]))
        << mode << ": " << reads[100] << " entries read for 100 components, " << reads[1000] << " for 1,000";
  }
}

TEST_F(MessageReportTest, WithoutACurrentScenarioNothingIsTouched) {
  CplProjectPath::SetProject(nullptr);
  Write("INPUTF.U000", Echo("PROJ"));
  // With a current project this fatal message would give 1 and remove the work file, so the 0 and
  // the remaining file show that the run ended before doing any work.
  Write("RUN.MSG", Record('|', "FATAL", "", "1", "", "", "X") + "\n");
  EXPECT_EQ(CplAppTasks::GenerateErrorMessageFile("RUN.tmp"), 0);
  EXPECT_TRUE(fs::Exists("RUN.tmp"));
  EXPECT_FALSE(fs::Exists("RUN.MG1"));
}

TEST(ErrorCountFile, ReadsThreeLinesOrNothing) {
  auto temp = fs::TempDirectory::Create("pl_counts");
  ASSERT_TRUE(temp.ok());
  const std::string path = (temp->path() / "W.err").string();
  struct Case {
    const char* text;
    int answer;
    int counts[3];
  };
  // A good file gives 1 and its three counts; a damaged one gives 0 and three zeros, even where
  // some of its lines are readable. The largest int, 2147483647, is still accepted and 2147483648
  // is not.
  const Case cases[] = {
      {"0\n2\n5\n", 1, {0, 2, 5}},
      {"0\r\n2\r\n5", 1, {0, 2, 5}},
      {"0\r2\r5\r", 1, {0, 2, 5}},  // carriage returns alone end lines too
      {"  +3 \n0\n 0\n", 1, {3, 0, 0}},
      {"2147483647\n0\n0", 1, {2147483647, 0, 0}},
      {"1\n2\n", 0, {0, 0, 0}},
      {"", 0, {0, 0, 0}},
      // A count no engine writes marks the file as damaged, whichever line holds it.
      {"99999999999999999999\n1\n1", 0, {0, 0, 0}},
      {"99999999999\n0\n0", 0, {0, 0, 0}},
      {"0\n2147483648\n0", 0, {0, 0, 0}},
      {"0\n0\n-1", 0, {0, 0, 0}},
      // A line that holds no count, or more than one, is no count of 0 or of its leading digits.
      {"abc\n0\n0", 0, {0, 0, 0}},
      {"0\n\n0", 0, {0, 0, 0}},
      {"3 x\n0\n0", 0, {0, 0, 0}},
      {"0\n1.5\n0", 0, {0, 0, 0}},
      {"0\n0\ninf", 0, {0, 0, 0}},
      {"nan\n0\n0", 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(fs::AtomicWriteFile(path, c.text).ok());
    // The starting value 7 occurs in no expected result, so a count that was never set shows up as
    // a failure.
    int counts[3] = {7, 7, 7};
    EXPECT_EQ(CplAppTasks::GenerateErrorNumbers(path.c_str(), &counts[0], &counts[1], &counts[2]), c.answer) << c.text;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(counts[i], c.counts[i]) << c.text << " count " << i;
  }
  // A file that is not there differs from a damaged one: the result is 0 as well, but the count
  // keeps its value. Null is passed for the other two counts.
  int untouched = 7;
  EXPECT_EQ(CplAppTasks::GenerateErrorNumbers((temp->path() / "none.err").c_str(), &untouched, nullptr, nullptr), 0);
  EXPECT_EQ(untouched, 7);
}

}  // namespace
}  // namespace pl::costengine
