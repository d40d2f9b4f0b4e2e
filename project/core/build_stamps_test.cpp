/*
 * Checks how a build number is parsed from text, how the cost basis year is cut from a version
 * line, and how a build stamp is read from and written to a slot of an object. The first two tests
 * call plain functions, while the stamp tests run on the StoreTest fixture and create their own
 * object file before they touch it. Values are read through the Stamp helper, and the refusal test
 * calls ReadBuildStamp directly because it needs the error text.
 */
#include "project/core/build_stamps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/objstore/test_dir.h"
#include "platform/services/version_info.h"

namespace pl::core {
namespace {

class BuildStampsTest : public pl::objstore::testing::StoreTest {};

// Text after the number is ignored, and a number too large for 32 bits is held at 2147483647
// instead of wrapping.
TEST(BuildNumbersTest, LeadingIntegerHeldToThirtyTwoBitsAndMinusOneComparesAsTheHighestUnsigned) {
  EXPECT_EQ(BuildNumberOf("4299"), 4299);
  EXPECT_EQ(BuildNumberOf("1802 patch"), 1802);
  EXPECT_EQ(BuildNumberOf(""), 0);
  EXPECT_EQ(BuildNumberOf("99999999999"), 2147483647);
  EXPECT_EQ(UnsignedBuild(-1), 4294967295u);
  EXPECT_GT(UnsignedBuild(-1), UnsignedBuild(4300));  // no build-bound step takes an unstamped file
  EXPECT_EQ(GetProgramBuild().number, kProgramBuildNumber);
  EXPECT_EQ(GetProgramBuild().text, std::to_string(kProgramBuildNumber));
}

// A run of blanks counts as one separator, so 1999 is still the third word of the second case and
// its last two characters give 99. A word shorter than two characters, such as 7, is taken whole.
TEST(BuildNumbersTest, CostBasisYearIsTheEndOfTheThirdWord) {
  struct Case {
    const char* version;
    const char* year;
  };
  const Case cases[] = {
      {"Velora Pelorin 2024 Version 40.0", "24"},
      {"  Velora   Pelorin   1999", "99"},
      {"A B 7 C", "7"},
      {"Velora Pelorin", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CostBasisYearOf(c.version), c.year) << c.version;
  EXPECT_EQ(CostBasisYear(), "24");
}

// The stamp read, or -2 when it is refused.
int Stamp(const char* file, const char* info_object) {
  const Result<int> stamp = ReadBuildStamp(file, info_object);
  // -2 keeps a refusal apart from -1, which stands for a missing object or slot.
  return stamp.ok() ? *stamp : -2;
}

TEST_F(BuildStampsTest, StampsReadMissingAsMinusOneAndAreWrittenOverHigherOnes) {
  ASSERT_TRUE(CreateObjectFile("DESIGN").ok());
  EXPECT_EQ(Stamp("DESIGN", kDesignCriteriaFileInformation), -1);  // no object
  ASSERT_TRUE(EnsureObject("DESIGN", kDesignCriteriaFileInformation).ok());
  EXPECT_EQ(Stamp("DESIGN", kDesignCriteriaFileInformation), -1);  // no slot
  ASSERT_TRUE(PutText("DESIGN", kDesignCriteriaFileInformation, kBuildStampSlot, "4400 later").ok());
  EXPECT_EQ(Stamp("DESIGN", kDesignCriteriaFileInformation), 4400);

  ASSERT_TRUE(WriteBuildStamp("DESIGN", kDesignCriteriaFileInformation).ok());
  EXPECT_EQ(Stamp("DESIGN", kDesignCriteriaFileInformation), kProgramBuildNumber);
  ASSERT_TRUE(WriteBuildStamp("DESIGN", kScheduleFileInformation).ok());  // the object is made
  EXPECT_EQ(Stamp("DESIGN", kScheduleFileInformation), kProgramBuildNumber);
}

// No build wrote a stamp that is no build number: it is refused, as the
// project's own stamp is, rather than read as the nearest build.
TEST_F(BuildStampsTest, AStampThatIsNoBuildNumberIsRefusedNamingTheFile) {
  ASSERT_TRUE(CreateObjectFile("STD").ok());
  ASSERT_TRUE(EnsureObject("STD", kStandardBasisFileInformation).ok());
  // The first stamp is too large even for 64 bits and the second is below the 32-bit range;
  // neither may be held at the nearest limit, as BuildNumberOf does.
  for (const char* stamp : {"99999999999999999999", "-99999999999", "build", ""}) {
    SCOPED_TRACE(stamp);
    ASSERT_TRUE(PutText("STD", kStandardBasisFileInformation, kBuildStampSlot, stamp).ok());
    const Result<int> read = ReadBuildStamp("STD", kStandardBasisFileInformation);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.status().message(), "The build stamp \"" + std::string(stamp) + "\" of STD is no build number");
  }
}

}  // namespace
}  // namespace pl::core
