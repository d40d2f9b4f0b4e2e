/*
 * Extends the test stream with a list of reals and adds no database methods of its own.
 * Construction runs in two stages: the VcpTestStream constructor binds the inherited members, then
 * this class's Initialize binds the list and repeats the inherited binding.
 */
#include "runtime/records/VcpTestStreamInherit.h"

#include "runtime/records/NilGuid.h"

namespace {

constexpr char kTestStreamInheritClassGuid[] = "05019012-6EA9-44BD-97FE-BF69232C3E87";

}  // namespace

VcpTestStreamInherit VcpTestStreamInherit::Empty(nullptr, pl::runtime::kNilGuid);

VcpTestStreamInherit::VcpTestStreamInherit(IVdbRecord* record, bool add_ref) : VcpTestStream(record, add_ref) {
  Initialize();
}
VcpTestStreamInherit::VcpTestStreamInherit(IVdbTop* top) : VcpTestStream(top, kTestStreamInheritClassGuid) {
  Initialize();
}
VcpTestStreamInherit::VcpTestStreamInherit(IVdbTop* top, const char* guid) : VcpTestStream(top, guid) {
  Initialize();
}
VcpTestStreamInherit::VcpTestStreamInherit(const VcpTestStreamInherit& other)
    : VcpTestStream(other.Record(), true) {
  Initialize();
}
VcpTestStreamInherit::VcpTestStreamInherit(const VcpTestStream& other) : VcpTestStream(other.Record(), true) {
  Initialize();
}
VcpTestStreamInherit::VcpTestStreamInherit(const VcpBase& other) : VcpTestStream(other.Record(), true) {
  Initialize();
}
VcpTestStreamInherit::~VcpTestStreamInherit() = default;

VcpTestStreamInherit& VcpTestStreamInherit::operator=(const VcpTestStreamInherit& other) {
  VcpTestStream::operator=(other);
  return *this;
}

VcpTestStreamInherit VcpTestStreamInherit::Create(IVdbTop* top) { return VcpTestStreamInherit(top); }

// The base constructor cannot do this work: while it runs, `realList` is not yet constructed and a
// call to Initialize reaches only the base's own. Hence each constructor here calls it again.
void VcpTestStreamInherit::Initialize() {
  realList.Initialize(this, "2cf7ad59-c2d6-4b00-8472-1bf86d6e7304");
  VcpTestStream::Initialize();
}
