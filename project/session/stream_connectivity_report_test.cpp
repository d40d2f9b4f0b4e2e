// The stream connectivity report and the streams file, on the demo scenario:
//   FEED -> pump -> S-1 -> drum -> S-2 -> tower -> S-3, STEAM -> tower.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/test_files.h"
#include "platform/ui/text_output.h"
#include "project/core/units_startup.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/demo_scenario.h"
#include "project/testing/template_source.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;
using pl::project::testing::kDemoArea;
using pl::project::testing::kDemoProject;
using pl::project::testing::kDemoScenario;

using pl::fs::testing::GetFile;

class StreamReportTest : public pl::project::testing::DemoScenarioTest {
 protected:
  stdfs::path Dir() const { return pl::fs::NormalizeSeparators(project_->Path()); }
  stdfs::path Report() const { return Dir() / "StreamConnectivity.txt"; }
  // The report less its first three lines (the header, whose date varies).
  std::string Body() const {
    const std::string text = GetFile(Report());
    std::size_t at = 0;
    // The text begins with a line break, so four are passed: the one at position 0 and those
    // ending the project, scenario and date lines. A text with fewer is returned whole, which lets
    // a failed comparison show it.
    for (int i = 0; i < 4 && at != std::string::npos; ++i) at = text.find('\n', at + (i == 0 ? 0 : 1));
    return at == std::string::npos ? text : text.substr(at + 1);
  }
  // The heading is written even when no stream follows it, as the component test expects at the
  // end of its body.
  static constexpr const char* kUnconnected = "\n\n====Unconnected Streams====\n\n";
};

TEST_F(StreamReportTest, WithoutAreasTheReportHoldsTheHeaderAndTheUnconnectedStreams) {
  CplStream loose("LOOSE", 3305, *project_, 1);
  ASSERT_EQ(loose.IsValid(), 1);
  // A second argument of 0 leaves the areas out and the answer is 0; the next test passes 1 and
  // gets the component lines and the answer 1.
  EXPECT_EQ(project_->GenerateStreamConnectivityReport(0, 0), 0);
  const std::string text = GetFile(Report());
  // rfind with position 0 can match only at the start, so this checks a prefix.
  EXPECT_EQ(text.rfind("\n Project Name  | P1 \n Scenario Name | BaseCase \n Date          | ", 0), 0u) << text;
  EXPECT_NE(text.find(" 20"), std::string::npos) << "asctime's date";
  EXPECT_EQ(Body(), std::string(" ") + kUnconnected + "LOOSE\n") << "streams connected at one end are not listed";

  // Written into the scenario's directory, wherever the current directory is.
  stdfs::remove(Report());
  // The earlier report was removed first, so finding it again proves that this call wrote it; dir_
  // is where a bare file name would have landed.
  ASSERT_TRUE(pl::fs::SetCurrentDirectory(dir_.string()).ok());
  project_->GenerateStreamConnectivityReport(0, 0);
  EXPECT_TRUE(stdfs::exists(Report()));
  EXPECT_FALSE(stdfs::exists(dir_ / "StreamConnectivity.txt"));
}

TEST_F(StreamReportTest, EachComponentListsItsInletAndOutletStreams) {
  CplProjectObject area(kDemoArea, 155, *project_, 0);
  // A component with no streams connected, to show that it still gets a line with both sides
  // empty.
  CplProjectObject spare("P-9", 1705, "DCP CENTRIF", area, 1);
  ASSERT_EQ(spare.IsValid(), 1);
  ASSERT_EQ(spare.SetValue("__pl__ORDER_NUMBER", "99", 0), 1);
  EXPECT_EQ(project_->GenerateStreamConnectivityReport(0, 1), 1);
  const std::string body = Body();
  EXPECT_EQ(body.rfind(" \n========================Area 1\n", 0), 0u) << body;
  EXPECT_NE(body.find("\nP-101\t|                 FEED |S-1\n"), std::string::npos) << body;
  EXPECT_NE(body.find("\nT-1\t|            S-2,STEAM |S-3\n"), std::string::npos) << body;
  // The inlets are set flush right in 21 columns: FEED follows 17 blanks, S-2,STEAM follows 12,
  // and no inlet leaves all 21 blank.
  EXPECT_NE(body.find("\nP-9\t|" + std::string(21, ' ') + " |\n"), std::string::npos) << body;
  EXPECT_EQ(body.substr(body.size() - std::string(kUnconnected).size()), kUnconnected);
}

TEST_F(StreamReportTest, TheSimulatorCaseListsAreShownNotWritten) {
  {
    CplGenericObject other(0, (Dir() / "proc").c_str(), "_other_object_", 1, nullptr, 1);
    ASSERT_EQ(other.SetValue("B-1", "x", 0), 1);
  }
  pl::ui::ScopedTextCapture capture;
  project_->GenerateStreamConnectivityReport(1, 0);
  // Take also empties the capture, so the second Take below sees only what the call with a first
  // argument of 0 printed, which is nothing.
  EXPECT_EQ(capture.Take(), "Other Objects\n  B-1\nParent Objects\n");
  EXPECT_EQ(GetFile(Report()).find("B-1"), std::string::npos);
  project_->GenerateStreamConnectivityReport(0, 0);
  EXPECT_EQ(capture.Take(), "");
}

TEST_F(StreamReportTest, TheStreamsFileTakesEveryStreamAndAnswersZero) {
  // Without a template for the streams' entries nothing is filled or committed.
  const std::string before = GetFile(Dir() / "STREAM.DAT");
  // The answer is 0 with and without the template, so only the file's text tells the two cases
  // apart.
  EXPECT_EQ(project_->CreateStreamsInfo(), 0);
  EXPECT_EQ(GetFile(Dir() / "STREAM.DAT"), before);

  ASSERT_EQ(init_units_library(0), 1);
  // The template must be written before the CplTemplateList below is made. It gives the stream
  // name 12 characters from position 5, enough for each demo name, the longest being STEAM with 5.
  pl::testing::WriteMainTemplate(
      MakeInstallDir("TemplatesDir", "test-templates"), true, "External Streams",
      {{"ExStreamName", {{"Card Number", "1"}, {"Card Pos", "5"}, {"Data Length", "12"}, {"Slot Type", "0"}}}});
  {
    // The inner block ends the template list before term_units_library is called.
    const CplTemplateList templates;
    EXPECT_EQ(project_->CreateStreamsInfo(), 0);
  }
  term_units_library();
  const std::string streams = GetFile(Dir() / "STREAM.DAT");
  // The names are looked for anywhere in the file, so neither their order nor their columns are
  // checked.
  for (const char* name : {"FEED", "S-1", "S-2", "S-3", "STEAM"}) {
    EXPECT_NE(streams.find(name), std::string::npos) << name << " in\n" << streams;
  }
}

}  // namespace
}  // namespace pl::session
