/*
 * Checks that PropertyName gives back the text it was made from, that equal GUID texts yield the
 * same BSTR, and that a name still in use keeps its text while others are made.
 */
#include "runtime/core/PropertyName.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/text.h"

namespace {

using pl::runtime::PropertyName;

std::string Narrow(BSTR text) { return pl::com::WideToNarrow(pl::com::BstrView(text)); }

TEST(PropertyNameTest, GivesTheTextAsABstrAndReusesIt) {
  BSTR first = nullptr;
  {
    const PropertyName name("af848d7d-586a-4438-9cf5-4f9dc2bdf7be");
    first = name.Get();
    EXPECT_EQ(Narrow(name.Get()), "af848d7d-586a-4438-9cf5-4f9dc2bdf7be");
  }
  const PropertyName again("af848d7d-586a-4438-9cf5-4f9dc2bdf7be");
  // Equal pointers show that the BSTR outlived the first PropertyName, whose scope has ended.
  EXPECT_EQ(again.Get(), first);
  EXPECT_EQ(Narrow(PropertyName(nullptr).Get()), "");
  // A text of 100 characters is no GUID and is longer than a 64-byte GUID field, so it would show
  // any cut.
  const std::string long_text(100, 'x');
  EXPECT_EQ(Narrow(PropertyName(long_text.c_str()).Get()), long_text);
  EXPECT_EQ(Narrow(PropertyName("Zürich").Get()), "Zürich");
}

TEST(PropertyNameTest, ANameInUseIsNeverReplaced) {
  // The same first eight characters share a cache slot.
  const PropertyName outer("12345678-aaaa-4000-8000-000000000001");
  const BSTR outer_text = outer.Get();
  {
    const PropertyName inner("12345678-bbbb-4000-8000-000000000002");
    EXPECT_EQ(Narrow(inner.Get()), "12345678-bbbb-4000-8000-000000000002");
    // The pointer is compared as well as the text, since a caller may still hold the BSTR it got
    // earlier.
    EXPECT_EQ(outer.Get(), outer_text);
    EXPECT_EQ(Narrow(outer.Get()), "12345678-aaaa-4000-8000-000000000001");
  }
  const PropertyName replacing("12345678-cccc-4000-8000-000000000003");
  EXPECT_EQ(Narrow(outer.Get()), "12345678-aaaa-4000-8000-000000000001");
}

}  // namespace
