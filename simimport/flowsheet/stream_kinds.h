// The kinds a stream record's StreamKind gives to streams that carry energy
// rather than material.
#pragma once

namespace pl::simimport {

inline constexpr int kHeatStream = 2;
inline constexpr int kWorkStream = 3;

}  // namespace pl::simimport
