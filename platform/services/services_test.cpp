/*
 * Tests the display-name map, the version record, the short code of a model key and the unique
 * naming of streams. The map, its resolver and the given stream names are process-wide, so the
 * tests reset them to stay independent of each other. Stream naming is checked twice: by a few
 * worked cases, and by thousands of repeatable pseudo-random requests compared with a simple
 * model.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/text.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/test_files.h"
#include "platform/services/ccp_code.h"
#include "platform/services/display_mapper.h"
#include "platform/services/stream_names.h"
#include "platform/services/version_info.h"

namespace {

using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

class DisplayMapperTest : public pl::fs::testing::TempDirTest {
 protected:
  // Runs even after a failed assertion, so neither a resolver nor an open map reaches the next
  // test.
  void TearDown() override {
    DisplayMapper::SetNodeResolver({});
    DisplayMapper::Close();
  }
};

TEST_F(DisplayMapperTest, MapIsKeptInTheScenarioDirectoryAcrossCloseAndOpen) {
  PutFile(dir_ / "P1/BaseCase/proj.aee");
  ASSERT_EQ(DisplayMapper::OpenCreate(At("p1\\basecase").c_str()), 1);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "P1/BaseCase/DISPMAP.DAT"));
  ASSERT_EQ(DisplayMapper::SetNodeData("8857AB63-F773-4990-87FF-D61274BA0CB9", "Feed Pump\tP-101"), 1);
  // '#' sorts before '8', so this node is written directly below the header line, where it must
  // not be taken for a comment. Its text needs both the backslash and the newline escaped.
  ASSERT_EQ(DisplayMapper::SetNodeData("#2#P-101", "second \\ variant\n"), 1);
  ASSERT_EQ(DisplayMapper::Close(), 1);
  EXPECT_EQ(DisplayMapper::SetNodeData("x", "y"), 0);  // nothing open

  ASSERT_EQ(DisplayMapper::OpenCreate(At("P1/BaseCase").c_str()), 1);
  char data[256];
  ASSERT_EQ(DisplayMapper::GetNodeData("8857AB63-F773-4990-87FF-D61274BA0CB9", data), 1);
  EXPECT_STREQ(data, "Feed Pump\tP-101");
  ASSERT_EQ(DisplayMapper::GetNodeData("#2#P-101", data), 1);
  EXPECT_STREQ(data, "second \\ variant\n");
  char small[6] = "#####";
  // Size 5 leaves four bytes for text and one for the terminating zero, hence "seco".
  EXPECT_EQ(DisplayMapper::GetNodeData("#2#P-101", small, 5), 1);
  EXPECT_STREQ(small, "seco");
  // The buffer still holds the previous node's text, so this also shows that a miss empties it.
  EXPECT_EQ(DisplayMapper::GetNodeData("Main", data), 0);
  EXPECT_STREQ(data, "");

  EXPECT_EQ(DisplayMapper::OpenCreate(At("P1/NoSuchCase").c_str()), 0);
  // Parse refuses a line without a tab, and the file must survive the failed opening unchanged.
  PutFile(dir_ / "P2/BaseCase/DISPMAP.DAT", "a line without a tab\n");
  EXPECT_EQ(DisplayMapper::OpenCreate(At("P2/BaseCase").c_str()), 0);
  EXPECT_EQ(GetFile(dir_ / "P2/BaseCase/DISPMAP.DAT"), "a line without a tab\n");
}

// An opening of the map takes the temporary a killed write of it left (an
// unpack killed while the map was first written), and nothing else.
TEST_F(DisplayMapperTest, OpeningTheMapRemovesTheTemporaryAKilledWriteLeft) {
  pl::fs::testing::PutFile(dir_ / "P1" / "BaseCase" / ".DISPMAP.DAT.q7Rt2Z", "half a map");
  // Same ending, but it belongs to another file, so the cleanup for DISPMAP.DAT has to leave it.
  pl::fs::testing::PutFile(dir_ / "P1" / "BaseCase" / ".PROJ.AEE.q7Rt2Z", "another file's");
  ASSERT_EQ(DisplayMapper::OpenCreate(At("P1/BaseCase").c_str()), 1);
  ASSERT_EQ(DisplayMapper::Close(), 1);
  const auto entries = pl::fs::ListDirectory(At("P1/BaseCase"));
  ASSERT_TRUE(entries.ok());
  EXPECT_EQ(*entries, (std::vector<std::string>{".PROJ.AEE.q7Rt2Z", "DISPMAP.DAT"}));
}

TEST_F(DisplayMapperTest, TheResolverNamesOnlyNodesTheMapLacks) {
  DisplayMapper::SetNodeResolver([](const std::string& name) -> std::optional<std::string> {
    if (name == "P1") return "Pump one";
    return std::nullopt;
  });
  char data[256];
  EXPECT_EQ(DisplayMapper::GetNodeData("P1", data), 1);  // no map open
  EXPECT_STREQ(data, "Pump one");
  PutFile(dir_ / "P1/BaseCase/proj.aee");
  ASSERT_EQ(DisplayMapper::OpenCreate(At("P1/BaseCase").c_str()), 1);
  ASSERT_EQ(DisplayMapper::SetNodeData("P1", "Mapped"), 1);
  // Map and resolver both know "P1" now, and the map's text wins.
  EXPECT_EQ(DisplayMapper::GetNodeData("P1", data), 1);
  EXPECT_STREQ(data, "Mapped");
  EXPECT_EQ(DisplayMapper::GetNodeData("P2", data), 0);
  EXPECT_STREQ(data, "");
  DisplayMapper::SetNodeResolver({});
  ASSERT_EQ(DisplayMapper::Close(), 1);
  // With the resolver removed and the map closed, no source is left for a name that both knew
  // before.
  EXPECT_EQ(DisplayMapper::GetNodeData("P1", data), 0);
}

TEST(SingleServicesTest, VersionRecordStaysBelowTheNewerVersionStamp) {
  OVR_VERSION_INFO info;
  ASSERT_EQ(ovr_dlgs_GetVersionInfo(&info), 1);
  const long build = std::atol(info.szBuildNumber);
  EXPECT_EQ(build, kProgramBuildNumber);
  EXPECT_LT(build, 4300);  // our own stamps must not read as a newer version's
  EXPECT_GE(build, 2100);
  EXPECT_EQ(std::string(info.szVersion).substr(15, 4), "2024");  // third word: the cost-basis year
  EXPECT_EQ(ovr_dlgs_GetVersionInfo(nullptr), 0);
}

TEST(SingleServicesTest, ShortCodeIsTheCategoryOfTheModelKey) {
  struct Case {
    const char* name;
    int result;
    const char* code;
  };
  // In these cases the code is what follows the first character: "DCP " gives "CP" and "BPIP"
  // gives "PIP". Blanks in that place, or a name of one letter, give 0.
  const Case cases[] = {
      {"DCP CENTRIF   P-101", 1, "CP"}, {"BPIPPIPE      L-1", 1, "PIP"}, {"C             X", 0, ""}, {"D", 0, ""}};
  for (const Case& c : cases) {
    // The old text must be gone even when the call answers 0.
    char code[256] = "old";
    EXPECT_EQ(get_ccp_code(c.name, code), c.result) << c.name;
    EXPECT_STREQ(code, c.code) << c.name;
  }
}

TEST(SingleServicesTest, StreamNamesAreMadeUniqueWithinTheirBuffer) {
  pl::services::ForgetStreamNames();
  char name[256] = "S1";
  ASSERT_EQ(NameProcessDuplicates(name, "guid-a"), 1);
  EXPECT_STREQ(name, "S1");
  std::strcpy(name, "s1");
  // "s1" and "S1" count as one name, but the result keeps the spelling that was asked for.
  ASSERT_EQ(NameProcessDuplicates(name, "guid-b"), 1);
  EXPECT_STREQ(name, "s1_2");
  std::strcpy(name, "S1");
  // "s1_2" is already held by guid-b, so the walk goes on to 3.
  ASSERT_EQ(NameProcessDuplicates(name, "guid-c"), 1);
  EXPECT_STREQ(name, "S1_3");
  std::strcpy(name, "S1");
  ASSERT_EQ(NameProcessDuplicates(name, "guid-a"), 1);  // its own name again
  EXPECT_STREQ(name, "S1");

  // Five bytes hold four characters and the terminating zero. The suffix "_2" takes two of the
  // four, which cuts "ABCD" to "AB".
  char tight[5] = "ABCD";
  ASSERT_EQ(NameProcessDuplicates(tight, "guid-x", sizeof tight), 1);
  std::strcpy(tight, "ABCD");
  ASSERT_EQ(NameProcessDuplicates(tight, "guid-y", sizeof tight), 1);
  EXPECT_STREQ(tight, "AB_2");
  pl::services::ForgetStreamNames();
}

// The naming of many streams: each name is the one a walk from "_2" upwards
// over every name given before finds, the walk kept here as the model.
TEST(SingleServicesTest, StreamNamesAreTheFirstFreeNumberedNameInAnyOrder) {
  std::map<std::string, std::string> model;  // folded name -> object
  const auto model_name = [&](std::string& name, const std::string& object, int size) {
    std::string candidate = name;
    for (int number = 2;; ++number) {
      // Adds the candidate when it is free, or else finds its holder. Either a new entry or the
      // object's own earlier one ends the walk.
      const auto [holder, added] = model.try_emplace(pl::fs::FoldCase(candidate), object);
      if (added || holder->second == object) break;
      const std::string suffix = "_" + std::to_string(number);
      // The suffix, the terminating zero and at least one byte of the name must fit. With size 5,
      // "_99" still does and "_100" does not.
      if (suffix.size() + 1 >= static_cast<std::size_t>(size)) return 0;
      // Cut again from the full name for each number, since a longer suffix leaves less room: with
      // size 5, "ABCD" becomes "AB_2" but later "A_10".
      candidate = std::string(pl::com::Utf8Prefix(name, static_cast<std::size_t>(size) - 1 - suffix.size())) + suffix;
    }
    name = candidate;
    return 1;
  };
  // Long names that differ only at their end are alike once cut for a suffix.
  const std::string wanted[] = {"S1",
                                "s1",
                                "S1_2",
                                "s1_3",
                                "S1_x",
                                "ABCDEF",
                                "\xc3\x84"
                                "BC",
                                std::string(254, 'L') + "\xc3\x84",
                                std::string(253, 'M') + "A1",
                                std::string(253, 'm') + "A2",
                                std::string(252, 'M') + "B12"};
  // The two small sizes force cuts on short names; the repeated 256 makes full-size buffers more
  // frequent.
  const int sizes[] = {256, 256, 256, 5, 8};
  pl::services::ForgetStreamNames();
  // The fixed seed gives the same requests in every run, so a failing request number can be
  // reproduced.
  std::mt19937 random(7);
  for (int request = 0; request < 3000; ++request) {
    std::string name = wanted[random() % std::size(wanted)];
    // Only 40 objects share 3000 requests, so objects keep coming back and must get the names they
    // already hold.
    const std::string object = "guid-" + std::to_string(random() % 40);
    const int size = sizes[random() % std::size(sizes)];
    if (name.size() >= static_cast<std::size_t>(size)) name = std::string(pl::com::Utf8Prefix(name, size - 1));
    std::vector<char> buffer(name.begin(), name.end());
    // The zero padding terminates the name, which was cut to at most size - 1 bytes above.
    buffer.resize(static_cast<std::size_t>(size), '\0');
    const int result = NameProcessDuplicates(buffer.data(), object.c_str(), size);
    // The model leaves this untouched when it answers 0, so the comparison also checks that a
    // refused name stays as it was.
    std::string expected = name;
    ASSERT_EQ(result, model_name(expected, object, size)) << request << " " << name << " " << object;
    ASSERT_EQ(std::string(buffer.data()), expected) << request << " " << name << " " << object << " " << size;
  }
  pl::services::ForgetStreamNames();
}

}  // namespace
