/*
 * Forwards the reflective operations to the wrapped database record. Each one passes its method
 * GUID and arguments to CallRecordMethod, which gives back a VARIANT; a result helper then turns
 * that into text, an integer, a flag or a record, or drops it. Operations declared to return
 * VARIANT skip the helper and hand the value on. The class keeps no state of its own here: the
 * record and its reference live in VcpBaseRecord, which the constructors fill before they call
 * Initialize.
 */
#include "runtime/records/VcpBase.h"

#include "runtime/core/MethodCall.h"
#include "runtime/records/NilGuid.h"
#include "runtime/records/VcpDataMover.h"

using pl::runtime::CallRecordMethod;

namespace {

// Used just by the constructor that takes a top alone, and through it by Create; the constants
// below name methods instead.
constexpr char kClassGuid[] = "04EFB39B-F3E2-451F-8D03-914319B89772";

// These texts are the names by which the record finds its methods, so they must match it exactly.
// The C++ method names play no part in the call.
constexpr char kCanCastTo[] = "5ff7aee2-5679-46eb-a8e6-e205b961539e";
constexpr char kObjectType[] = "3458a085-2781-4d09-af89-24c171c35d42";
constexpr char kObjectAtPath[] = "b39f4736-2d05-4098-81a4-977e287cda0d";
constexpr char kNumberOfVariables[] = "21de9bf1-c9a5-41e5-b3be-2c8b63397a3c";
constexpr char kVariableTypeAtLocation[] = "a0df097f-c7c9-4ca4-8052-426cdfc4450e";
constexpr char kValueAtLocation[] = "8d807cf8-38e2-44f7-958b-4a56cfabcd31";
constexpr char kValueAt[] = "7625742a-12c9-4038-839c-ebadff7bb126";
constexpr char kLocationOfID[] = "7a428b8a-c4ab-4a82-85cb-536c55e7bd0c";
constexpr char kIDAtLocation[] = "e8f4019e-b756-4257-a889-ceb57b477aab";
constexpr char kGuidAtLocation[] = "e931d7e9-be61-434c-9776-1afe6e76530c";
constexpr char kUnitRow[] = "e418b3bf-ce7e-4158-93c8-4d4e7db6fc56";
constexpr char kEconVariableName[] = "61a2b5f8-725c-445d-b68f-3e4957d3d3ca";
constexpr char kFmAccessName[] = "606098a3-fb0e-49bb-9675-c406b3ecf2bd";
constexpr char kGetConverterByName[] = "d2894120-d2bd-4414-bcbc-28bb7824608f";
constexpr char kGetConverterByGuidString[] = "ce51fe56-ca64-4ed4-8eca-b078e59e02eb";
constexpr char kGetArgumentData[] = "c2bf74fb-0bab-4938-a64d-a648badcbe45";
constexpr char kTypeAtLocation[] = "498f744d-b9b0-40ac-9a1d-4607d116b614";
constexpr char kStringId[] = "a289fa90-f614-480e-899a-7225adfc53c1";
constexpr char kTakeMutex[] = "bd37ce8c-9366-4395-8dcc-7e640809a931";
constexpr char kReleaseMutex[] = "c4443bdc-1196-427d-82b0-bd4b9f85249c";
constexpr char kSetSavePullData[] = "0617f15e-5d0b-4d9b-b43b-e14ff917af5e";
constexpr char kPullData[] = "5494d083-a7a0-4ca4-9f49-8874d95aba1f";
constexpr char kGetLatestPulledData[] = "736b0032-cb6b-4bcc-9567-80717014477f";

}  // namespace

// A shared wrapper without record, built from a null top. Its operations can still be called and
// give the missing values, for example 99999999 from NumberOfVariables.
VcpBase VcpBase::Empty(nullptr, pl::runtime::kNilGuid);

// Inside a constructor this call runs VcpBase's Initialize even when a derived object is being
// built; the derived constructor runs its own afterwards.
VcpBase::VcpBase(IVdbRecord* record, bool add_ref) : VcpBaseRecord(record, add_ref) { Initialize(); }
VcpBase::VcpBase(IVdbTop* top) : VcpBaseRecord(top, kClassGuid) { Initialize(); }
VcpBase::VcpBase(IVdbTop* top, const char* guid) : VcpBaseRecord(top, guid) { Initialize(); }
// Passes true so that the copy counts its own reference. With false, both destructors would
// release the single reference of the source.
VcpBase::VcpBase(const VcpBase& other) : VcpBaseRecord(other.Record(), true) { Initialize(); }
VcpBase::~VcpBase() = default;

// Initialize is not repeated, because assignment changes the record and not the object that
// members are bound to.
VcpBase& VcpBase::operator=(const VcpBase& other) {
  VcpBaseRecord::operator=(other);
  return *this;
}

VcpBase VcpBase::Create(IVdbTop* top) { return VcpBase(top); }

// A non-zero integer counts as true, so I2 5 and I4 -1 both do, as does a boolean -1. Text and
// real numbers give false, even "12" or 2.0.
bool VcpBase::CanCastTo(VString class_name) {
  return pl::runtime::FlagResult(CallRecordMethod(*this, kCanCastTo, class_name));
}

// Only a string answer yields its text; a real 2.0 gives empty text, not "2". The result is never
// the null string.
VString VcpBase::ObjectType() { return pl::runtime::TextResult(CallRecordMethod(*this, kObjectType)); }

// The value keeps whatever type the record answered with, so callers must check vt before reading
// it and clear it afterwards. The same holds for the other VARIANT operations below.
VARIANT VcpBase::ObjectAtPath(VString path) { return CallRecordMethod(*this, kObjectAtPath, path); }

// Zero is a real count, while 99999999 means that no integer came back. Test for that value before
// using the result as a loop bound.
int VcpBase::NumberOfVariables() {
  return pl::runtime::IntegerResult(CallRecordMethod(*this, kNumberOfVariables));
}

VString VcpBase::VariableTypeAtLocation(int location) {
  return pl::runtime::TextResult(CallRecordMethod(*this, kVariableTypeAtLocation, location));
}

VARIANT VcpBase::ValueAtLocation(int location) { return CallRecordMethod(*this, kValueAtLocation, location); }

VARIANT VcpBase::ValueAt(VString identifier) { return CallRecordMethod(*this, kValueAt, identifier); }

// A missing answer is 99999999 here as well, not a negative number, so check for it before passing
// the result to an operation that takes a location.
int VcpBase::LocationOfID(VString identifier) {
  return pl::runtime::IntegerResult(CallRecordMethod(*this, kLocationOfID, identifier));
}

VString VcpBase::IDAtLocation(int location) {
  return pl::runtime::TextResult(CallRecordMethod(*this, kIDAtLocation, location));
}

VString VcpBase::GuidAtLocation(int location) {
  return pl::runtime::TextResult(CallRecordMethod(*this, kGuidAtLocation, location));
}

int VcpBase::UnitRow(VString variable_guid) {
  return pl::runtime::IntegerResult(CallRecordMethod(*this, kUnitRow, variable_guid));
}

VString VcpBase::EconVariableName(VString variable_guid) {
  return pl::runtime::TextResult(CallRecordMethod(*this, kEconVariableName, variable_guid));
}

VString VcpBase::FmAccessName(VString variable_guid) {
  return pl::runtime::TextResult(CallRecordMethod(*this, kFmAccessName, variable_guid));
}

// The mover holds one reference, released by its destructor. A failed call gives a mover without
// record, but a failure while reading the returned record's identifier still raises _com_error.
VcpDataMover VcpBase::GetConverterByName(VString first, VString second) {
  return pl::runtime::RecordResult<VcpDataMover>(CallRecordMethod(*this, kGetConverterByName, first, second));
}

VcpDataMover VcpBase::GetConverterByGuidString(VString first, VString second) {
  return pl::runtime::RecordResult<VcpDataMover>(
      CallRecordMethod(*this, kGetConverterByGuidString, first, second));
}

VARIANT VcpBase::GetArgumentData(VString name) { return CallRecordMethod(*this, kGetArgumentData, name); }

VARIANT VcpBase::TypeAtLocation(int location) { return CallRecordMethod(*this, kTypeAtLocation, location); }

VString VcpBase::StringId() { return pl::runtime::TextResult(CallRecordMethod(*this, kStringId)); }

// Returns normally without a record or after a failed call too, so coming back from here does not
// prove that the mutex is held.
void VcpBase::TakeMutex() { pl::runtime::NoResult(CallRecordMethod(*this, kTakeMutex)); }

void VcpBase::ReleaseMutex() { pl::runtime::NoResult(CallRecordMethod(*this, kReleaseMutex)); }

void VcpBase::SetSavePullData(bool save) { pl::runtime::NoResult(CallRecordMethod(*this, kSetSavePullData, save)); }

void VcpBase::PullData() { pl::runtime::NoResult(CallRecordMethod(*this, kPullData)); }

VString VcpBase::GetLatestPulledData() {
  return pl::runtime::TextResult(CallRecordMethod(*this, kGetLatestPulledData));
}
