/*
 * Drives the synchroniser by sending method GUIDs to a database record. The constructors settle
 * which record that is, and the methods then go through CallRecordMethod without arguments.
 * SyncOut, SyncIn and ShutDown give the answer to NoResult, so no value reaches their callers;
 * RemoveOrphanRecords returns a number.
 */
#include "runtime/records/VcpSynchronizer.h"

#include "runtime/core/MethodCall.h"
#include "runtime/records/NilGuid.h"

using pl::runtime::CallRecordMethod;

namespace {

constexpr char kSynchronizerClassGuid[] = "BBBB9796-3B88-465E-B815-33371D7E9320";

constexpr char kSyncOut[] = "e57e37a3-efc3-4a66-aac3-f74c9357c693";
constexpr char kSyncIn[] = "efb6e63e-d29b-4495-b056-baa7df249a1a";
constexpr char kShutDown[] = "288a4abc-20d2-4a18-8d99-486ace375643";
constexpr char kRemoveOrphanRecords[] = "36ceb77f-cd03-44d0-bae9-773e6418635c";

}  // namespace

VcpSynchronizer VcpSynchronizer::Empty(nullptr, pl::runtime::kNilGuid);

VcpSynchronizer::VcpSynchronizer(IVdbRecord* record, bool add_ref) : VcpBase(record, add_ref) { Initialize(); }
VcpSynchronizer::VcpSynchronizer(IVdbTop* top) : VcpBase(top, kSynchronizerClassGuid) { Initialize(); }
VcpSynchronizer::VcpSynchronizer(IVdbTop* top, const char* guid) : VcpBase(top, guid) { Initialize(); }
// Both wrappers end up on the same record; `true` asks for a reference of this object's own, since
// `other` keeps its one.
VcpSynchronizer::VcpSynchronizer(const VcpSynchronizer& other) : VcpBase(other.Record(), true) { Initialize(); }
VcpSynchronizer::VcpSynchronizer(const VcpBase& other) : VcpBase(other.Record(), true) { Initialize(); }
VcpSynchronizer::~VcpSynchronizer() = default;

VcpSynchronizer& VcpSynchronizer::operator=(const VcpSynchronizer& other) {
  VcpBase::operator=(other);
  return *this;
}

VcpSynchronizer VcpSynchronizer::Create(IVdbTop* top) { return VcpSynchronizer(top); }

void VcpSynchronizer::SyncOut() { pl::runtime::NoResult(CallRecordMethod(*this, kSyncOut)); }

void VcpSynchronizer::SyncIn() { pl::runtime::NoResult(CallRecordMethod(*this, kSyncIn)); }

void VcpSynchronizer::ShutDown() { pl::runtime::NoResult(CallRecordMethod(*this, kShutDown)); }

// The fallback 99999999 is an ordinary int, so callers must test for it before adding or comparing
// counts.
int VcpSynchronizer::RemoveOrphanRecords() {
  return pl::runtime::IntegerResult(CallRecordMethod(*this, kRemoveOrphanRecords));
}
