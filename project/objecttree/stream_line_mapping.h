// The product setting "Settings\Process" "StreamToLineAutoMapping" of the
// current user: whether connecting a stream to a component records it in
// the component's P&ID lines. Absent or 0 is off.
#pragma once

namespace pl::objecttree {

bool StreamToLineAutoMapping();

}  // namespace pl::objecttree
