/*
 * Checks the classification over a table of names: both words of each side in mixed case, a name
 * with a suffix, an empty one and null.
 */
#include "platform/relations/process_streams.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessStreams, PortNamesTellTheSideOfTheProcess) {
  struct Case {
    const char* name;
    int side;
  };
  const Case kCases[] = {
      {"FEED", kProcFeedStream},      {"inlet", kProcFeedStream}, {"Product", kProcProductStream},
      {"OUTLET", kProcProductStream}, {"FEED 2", kProcNoStream},  {"", kProcNoStream},
      {nullptr, kProcNoStream},
  };
  for (const Case& c : kCases) EXPECT_EQ(ovr_proc_is_stream(c.name, 0), c.side) << (c.name ? c.name : "null");
}

}  // namespace
