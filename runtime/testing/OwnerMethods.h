// The GUIDs of the owner's methods that the record layer's variables call, as
// the tests expect them in the fake's call log.
#pragma once

namespace pl::runtime::testing {

inline constexpr char kUnitRowMethod[] = "E418B3BF-CE7E-4158-93C8-4D4E7DB6FC56";

}  // namespace pl::runtime::testing
