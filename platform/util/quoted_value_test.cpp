#include "platform/util/quoted_value.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/util/number_field.h"

namespace {

TEST(QuotedValueTest, AMessageQuotesAShortValueWholeAndALongOneByItsHeadAndLength) {
  const std::string head(pl::util::kQuotedHead, 'A');
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"", "\"\""},
      {"12x", "\"12x\""},
      {head, "\"" + head + "\""},
      {head + "B", "\"" + head + "...\" (61 characters)"},
      {head + std::string(1 << 20, 'B'), "\"" + head + "...\" (1048636 characters)"},
  };
  for (const auto& c : cases) EXPECT_EQ(pl::util::QuotedValue(c.text), c.quoted) << c.text.size();
}

TEST(QuotedValueTest, ANumberFieldOfAMegabyteIsRefusedInALine) {
  const std::string field = "1" + std::string(1 << 20, 'x');
  const auto read = pl::util::ReadNumberField(field);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.status().message(), "\"1" + std::string(pl::util::kQuotedHead - 1, 'x') +
                                         "...\" (1048577 characters) is no number");
}

}  // namespace
