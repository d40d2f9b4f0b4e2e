// The streams of the fixtures F-A (simulator A) and F-B (simulator B) as the
// stream reader writes them, against their goldens.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "records/process/VcpStream.h"
#include "simimport/streams/stream_test_support.h"
#include "simimport/testing/dump_proc.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::streams::testing {
namespace {

class FixtureStreamsTest : public StreamTest {
 protected:
  // Reads in location order. It must run before ExpectGolden, which dumps what these reads left in
  // the database.
  void ReadEveryStream(PL_SIMULATOR_TYPE type) {
    VcpArray<VString, VcpStream>& streams = share_->Main().Streams();
    const int length = streams.Length();
    for (int location = 0; location < length; ++location) Read(streams.ValueAtLocation(location), type);
  }

  // Compares the dump of "proc" with the golden, or rewrites it under PL_UPDATE_GOLDEN=1.
  void ExpectGolden(const char* name) {
    const Result<std::string> dump = pl::simimport::testing::DumpProc(db_->DB());
    ASSERT_TRUE(dump.ok()) << dump.status().message();
    const char* source = std::getenv("PL_TEST_SOURCE_DIR");
    // Without PL_TEST_SOURCE_DIR the golden is looked for under the working directory.
    const std::filesystem::path golden =
        std::filesystem::path(source != nullptr ? source : ".") / "simimport" / "testdata" / name;
    // Only the exact text "1" rewrites. The return skips the comparison, so an updating run says
    // nothing about whether the output had changed.
    if (const char* update = std::getenv("PL_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
      std::ofstream(golden, std::ios::binary) << *dump;
      return;
    }
    // A golden that cannot be opened reads as empty text, so it shows up as a difference below.
    // Binary mode on both sides keeps line ends byte for byte.
    std::ifstream in(golden, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(*dump, expected) << "differs from " << golden << " (PL_UPDATE_GOLDEN=1 rewrites it)";
  }
};

// The simulator type has to match the filler, because it decides which phases are read and which
// unit texts are written.
TEST_F(FixtureStreamsTest, FAStreams) {
  pl::simimport::testing::AddFAStreams(*share_);
  ReadEveryStream(PL_SIMULATOR_A);
  ExpectGolden("F-A.streams.golden");
}

// This filler is also told which flowsheet receives the streams; it is the main one, where
// ReadEveryStream looks.
TEST_F(FixtureStreamsTest, FBStreams) {
  pl::simimport::testing::AddFBStreams(*share_, share_->Main());
  ReadEveryStream(PL_SIMULATOR_B);
  ExpectGolden("F-B.streams.golden");
}

}  // namespace
}  // namespace pl::simimport::streams::testing
