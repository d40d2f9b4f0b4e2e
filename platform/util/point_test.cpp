#include "platform/util/point.h"

#include <gtest/gtest.h>

namespace {

TEST(PointTest, TextRoundTripsAndOnlyThreeIntegersRead) {
  const CplPoint point(12, -3, 0);
  ASSERT_EQ(point.Text(), "12,-3,0");
  int x = 7;
  int y = 7;
  int z = 7;
  ASSERT_EQ(CplPoint(point.Text().c_str()).GetPoint(&x, &y, &z), 1);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, -3);
  EXPECT_EQ(z, 0);
  ASSERT_EQ(CplPoint(" 4 , 5 ,6 ").GetPoint(&x, &y, nullptr), 1);
  EXPECT_EQ(z, 0) << "no third coordinate asked";

  for (const char* bad : {"", "1,2", "1,2,3,4", "1,,3", "a,2,3", "1.5,2,3", "99999999999,1,1"}) {
    const CplPoint read(bad);
    x = 7;
    EXPECT_FALSE(read.IsValid()) << bad;
    EXPECT_EQ(read.GetPoint(&x, &y, &z), 0) << bad;
    EXPECT_EQ(x, 7) << bad;
    EXPECT_EQ(read.Text(), "") << bad;
  }
  EXPECT_FALSE(CplPoint(nullptr).IsValid());
}

}  // namespace
