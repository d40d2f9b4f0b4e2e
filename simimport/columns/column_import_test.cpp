/*
 * Imports whole shares into a scenario and checks the process file that comes out. The
 * parameterized test dumps that file to text and compares it byte for byte with a stored golden,
 * or rewrites the golden when the environment asks for it. The other test fills a share itself,
 * keeps the GUIDs of two streams while the share is being built, and then checks the entries of
 * three outlet slots against them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/ui/box_recorder.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/testing/dump_proc.h"
#include "simimport/testing/import_test_support.h"
#include "simimport/testing/scenario_test_support.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

std::string Bytes(const std::filesystem::path& file) {
  // Binary mode keeps line ends as they are stored, to match the binary write of the golden below.
  // A file that cannot be opened reads as an empty string, so a missing golden shows up as a
  // mismatch with the dump.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ColumnImportTest : public ScenarioFixture, public ::testing::WithParamInterface<const char*> {};

// The whole share imported into a scenario, its process file against the
// golden (PL_UPDATE_GOLDEN=1 rewrites it).
TEST_P(ColumnImportTest, TheImportedProcessFileMatchesItsGolden) {
  const std::string name = GetParam();
  SetSimulator(PL_SIMULATOR_A);
  const std::filesystem::path share = Share(name.c_str(), (name + ".vds").c_str());
  // Declared before the case, so it is destroyed after it and covers the case's whole lifetime.
  const pl::ui::ScopedBoxRecorder boxes;
  CplSimulationCase sim_case(0, "P1", "BaseCase", share.c_str(), PL_SIMULATOR_A);
  ASSERT_TRUE(sim_case.Read());
  Result<std::string> dump = DumpProc(ProcFile());
  ASSERT_TRUE(dump.ok()) << dump.status().message();

  const char* source = std::getenv("PL_TEST_SOURCE_DIR");
  const std::filesystem::path golden =
      std::filesystem::path(source != nullptr ? source : ".") / "simimport" / "testdata" / (name + ".proc.golden");
  // Only the exact value "1" rewrites. The test then returns before the comparison, so an update
  // run says nothing about whether the output changed.
  if (const char* update = std::getenv("PL_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
    std::ofstream(golden, std::ios::binary) << *dump;
    return;
  }
  EXPECT_EQ(*dump, Bytes(golden)) << "differs from " << golden;
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnImportTest, ::testing::Values("F-W", "F-J"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Drops the leading "F-", giving the suffixes "W" and "J", because
                           // gtest does not accept a hyphen in a test name.
                           return std::string(info.param).substr(2);
                         });

using ColumnConnectionsImportTest = ImportFixture;

// F-J's outlet column connections: an entry is keyed by the GUID of the
// block's stream it names, one naming no stream of the block keeps the name
// and is material, and the entry without key writes nothing.
TEST_F(ColumnConnectionsImportTest, FJsEntriesKeyedByStreamByNameOrSkipped) {
  // Filled inside the callback, where the share is at hand, and used after the import to build the
  // expected keys.
  std::string naphtha;
  std::string bottoms;
  ASSERT_TRUE(Import([&](ShareBuilder& share) {
    FillFJ(share);
    naphtha = share.Main().Streams().ValueAt("NAPHTHA").Guid();
    bottoms = share.Main().Streams().ValueAt("S1-BOT").Guid();
  }));
  const auto slot = [](const std::string& key, const std::string& value) {
    return "  \"" + key + "\" " + value + "\n";
  };
  EXPECT_EQ(Object("COL - OUTLET COLUMN NAMES"),
            slot(naphtha, "text \"COL\"") + slot(bottoms, "text \"S1\"") + slot("GHOST", "text \"COL\""));
  EXPECT_EQ(Object("COL - OUTLET STAGE NO."), slot(naphtha, "number 1 \"\"") + slot(bottoms, "number 2 \"\"") +
                                                  slot("GHOST", "number 3 \"\""));
  EXPECT_EQ(Object("COL - OUTLET STREAM TYPE"), slot(naphtha, "text \"MATERIAL\"") +
                                                    slot(bottoms, "text \"MATERIAL\"") +
                                                    slot("GHOST", "text \"MATERIAL\""));
}

}  // namespace
}  // namespace pl::simimport::testing
