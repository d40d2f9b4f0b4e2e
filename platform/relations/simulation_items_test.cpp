/*
 * Checks the two simulator reload calls on a scenario directory other than the current one. Each
 * test makes a process file there, makes the calls with its path, then opens the file written
 * beside it and reads the result.
 */
#include "platform/relations/simulation_items.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"

namespace {

using SimulationItemsTest = pl::objstore::testing::StoreTest;

std::string ReadSlot(const std::string& file, const char* object, const char* slot) {
  std::vector<char> buffer(kSlotTextBufferSize);
  if (_pl_ld_10(file.c_str(), object, slot, buffer.data(), "") == 0) return "<missing>";
  return buffer.data();
}

// A scenario directory that is not the current one, with its "proc".
std::string MakeProc(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::string proc = (dir / "proc").string();
  // Opened to create the file and closed again, so the calls under test start from a file on disk.
  EXPECT_EQ(_pl_ld_22(proc.c_str()), 1);
  EXPECT_EQ(_pl_ld_33(proc.c_str()), 1);
  return proc;
}

TEST_F(SimulationItemsTest, AStreamIsMirroredAndListedOnceBesideTheProcessFile) {
  const std::string proc = MakeProc(dir_ / "P" / "BaseCase");
  // The second round repeats the first and must also answer 1 without adding anything.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ovr_add_stream_data(proc.c_str(), "__SIMDAT_STREAM__", "sim_list", "S1", 3005), 1);
  }
  const std::string streams = (dir_ / "P" / "BaseCase" / "ovrproj").string();
  ASSERT_EQ(_pl_ld_31(streams.c_str()), 1);
  EXPECT_EQ(ReadSlot(streams, "__SIMDAT_STREAM__S1", "__CLASS_ID__"), "3005");
  std::vector<char> names(kSlotNamesBufferSize);
  ASSERT_EQ(_pl_ld_6(streams.c_str(), "sim_list", names.data()), 1);
  // The whole list is this one name, so the repeated call did not list the stream twice.
  EXPECT_STREQ(names.data(), "__SIMDAT_STREAM__S1");
  // The stream file must follow the process file's path and not appear in the current directory.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ovrproj.aee"));
  EXPECT_EQ(ovr_add_stream_data(proc.c_str(), "__SIMDAT_STREAM__", "sim_list", "", 3005), 0);
}

TEST_F(SimulationItemsTest, ABlockBecomesAConnectorComponentOfItsConnectionFile) {
  const std::string proc = MakeProc(dir_ / "P" / "BaseCase");
  EXPECT_EQ(ovr_proc_add_connector_component(proc.c_str(), "B1", "procCN"), 1);
  const std::string connections = (dir_ / "P" / "BaseCase" / "procCN").string();
  ASSERT_EQ(_pl_ld_31(connections.c_str()), 1);
  EXPECT_EQ(_pl_ld_27(connections.c_str(), "B1"), 1);
  // The directory "none" is not made, so there is no process file to read the block from.
  EXPECT_EQ(ovr_proc_add_connector_component((dir_ / "none" / "proc").c_str(), "B1", "procCN"), 0);
  EXPECT_EQ(ovr_proc_add_connector_component(proc.c_str(), "", "procCN"), 0);
}

}  // namespace
