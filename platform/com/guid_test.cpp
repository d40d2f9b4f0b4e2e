/*
 * Checks that GUID text survives parsing and formatting, that malformed text is refused, and that
 * the OLE forms add braces and upper case.
 */
#include "platform/com/guid.h"

#include <gtest/gtest.h>

#include "platform/com/memory.h"

namespace pl::com {
namespace {

TEST(GuidTest, TextRoundTripsAndIgnoresCase) {
  const std::string lower = "6864483f-b4c1-4633-b223-887806a85624";
  const auto parsed = ParseGuid(lower);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Data1, 0x6864483Fu);
  // The last two digits, "24", must land in the last byte.
  EXPECT_EQ(parsed->Data4[7], 0x24);
  EXPECT_EQ(FormatGuid(*parsed), lower);
  EXPECT_EQ(FormatGuid(*parsed, true), "6864483F-B4C1-4633-B223-887806A85624");

  const auto upper = ParseGuid(std::string_view("{6864483F-B4C1-4633-B223-887806A85624}"));
  ASSERT_TRUE(upper);
  EXPECT_TRUE(IsEqualGUID(*parsed, *upper));
  EXPECT_FALSE(IsEqualGUID(*parsed, GUID_NULL));
}

TEST(GuidTest, RejectsMalformedText) {
  // In turn: empty, one digit short, first dash missing, a non-hex letter, an unclosed brace, and
  // a trailing space. The third still has 36 characters, so only the dash position check catches
  // it.
  for (const char* text : {"", "6864483f-b4c1-4633-b223-887806a8562",
                           "6864483fb4c1-4633-b223-887806a856245", "6864483g-b4c1-4633-b223-887806a85624",
                           "{6864483f-b4c1-4633-b223-887806a85624", "6864483f-b4c1-4633-b223-887806a85624 "}) {
    EXPECT_FALSE(ParseGuid(std::string_view(text))) << text;
  }
}

TEST(GuidTest, OleFormsAreBracedUpperCase) {
  const GUID guid = GuidFromLiteral("26d2c0ab-6e92-4107-a3bd-2c02bda11df4");
  LPOLESTR text = nullptr;
  ASSERT_EQ(StringFromCLSID(guid, &text), S_OK);
  EXPECT_STREQ(text, L"{26D2C0AB-6E92-4107-A3BD-2C02BDA11DF4}");
  CLSID back{};
  EXPECT_EQ(CLSIDFromString(text, &back), S_OK);
  EXPECT_EQ(back, guid);
  CoTaskMemFree(text);

  // `back` still holds a valid GUID here, so the next check proves that failure clears it.
  EXPECT_EQ(CLSIDFromString(L"not a guid", &back), CO_E_CLASSSTRING);
  EXPECT_EQ(back, GUID_NULL);
}

}  // namespace
}  // namespace pl::com
