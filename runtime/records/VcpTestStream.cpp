/*
 * Binds a test record's members to database properties and calls its methods by GUID. Each
 * constructor first lets VcpBase settle the record, then runs Initialize, which ties the members
 * to this object. After that there are two routes to the database: the public bindings work by
 * property GUID, while the pressure, connected stream and stream ID methods go through
 * CallRecordMethod.
 */
#include "runtime/records/VcpTestStream.h"

#include "runtime/core/MethodCall.h"
#include "runtime/records/NilGuid.h"

using pl::runtime::CallRecordMethod;

namespace {

constexpr char kTestStreamClassGuid[] = "C207F388-5BE1-4AA2-AD7C-357A0731FA7F";

constexpr char kSetPressure[] = "192915a8-a480-4225-8437-ae072d69f302";
constexpr char kGetPressure[] = "3282cae7-4e34-4482-82a5-51c31e5afa6b";
constexpr char kSetConnectedStream[] = "8b4989ce-1437-4e0d-8c62-7c6b58e17382";
constexpr char kGetConnectedStream[] = "bbe77761-0bc9-4696-883a-6e37b20f2033";
constexpr char kGetStreamID[] = "24cf9e5f-5a19-4e30-89f6-18ff6156fab5";

}  // namespace

VcpTestStream VcpTestStream::Empty(nullptr, pl::runtime::kNilGuid);

VcpTestStream::VcpTestStream(IVdbRecord* record, bool add_ref) : VcpBase(record, add_ref) { Initialize(); }
VcpTestStream::VcpTestStream(IVdbTop* top) : VcpBase(top, kTestStreamClassGuid) { Initialize(); }
VcpTestStream::VcpTestStream(IVdbTop* top, const char* guid) : VcpBase(top, guid) { Initialize(); }
VcpTestStream::VcpTestStream(const VcpTestStream& other) : VcpBase(other.Record(), true) { Initialize(); }
VcpTestStream::VcpTestStream(const VcpBase& other) : VcpBase(other.Record(), true) { Initialize(); }
VcpTestStream::~VcpTestStream() = default;

// Assigns the base part only. The bindings are left out on purpose of safety for their owner: each
// keeps the `this` it was given in Initialize and so goes on serving the object assigned to.
VcpTestStream& VcpTestStream::operator=(const VcpTestStream& other) {
  VcpBase::operator=(other);
  return *this;
}

VcpTestStream VcpTestStream::Create(IVdbTop* top) { return VcpTestStream(top); }

// Must run from a constructor body, when the members already exist. Each binding gets this object
// as its owner, so a new member needs its own line here with its property GUID. A derived class
// runs this again after the base constructor has done so, so the steps must bear repeating.
void VcpTestStream::Initialize() {
  realValue.Initialize(this, "af848d7d-586a-4438-9cf5-4f9dc2bdf7be");
  integerValue.Initialize(this, "0998552d-31cf-4a22-80a5-d0f6a183b4c9");
  flagValue.Initialize(this, "03ead80e-6abe-4c03-9e32-ecd1ddff1b60");
  textValue.Initialize(this, "e6bba5e6-4cd2-432c-9366-9ac9574e9752");
  connectedStream.Initialize(this, "ec6cf705-aba0-4a1b-b4ae-8d549587faca");
  integersByName.Initialize(this, "333dcd8d-fc3a-406d-8f10-dea8e75d7ea7");
  textsByName.Initialize(this, "557b78b2-d1d8-48bd-a576-63641513cea5");
  realsByName.Initialize(this, "9da2dc47-c351-4fba-a825-b04f8491aaa9");
  streamsByName.Initialize(this, "7c2c6db8-4ea6-4198-b899-3b7d7b04946b");
  secondRealValue.Initialize(this, "c76e255a-ab1f-435a-a8d6-a94a263cd438");
  calcInputValue.Initialize(this, "db0b17a3-4e13-4b5f-b4f2-b18b6bd0f59d");
  VcpBase::Initialize();
}

void VcpTestStream::SetPressure(double pressure) {
  pl::runtime::NoResult(CallRecordMethod(*this, kSetPressure, pressure));
}

double VcpTestStream::GetPressure() { return pl::runtime::RealResult(CallRecordMethod(*this, kGetPressure)); }

void VcpTestStream::SetConnectedStream(const VcpTestStream& stream) {
  pl::runtime::NoResult(CallRecordMethod(*this, kSetConnectedStream, stream));
}

VcpTestStream VcpTestStream::GetConnectedStream() {
  return pl::runtime::RecordResult<VcpTestStream>(CallRecordMethod(*this, kGetConnectedStream));
}

VString VcpTestStream::GetStreamID() { return pl::runtime::TextResult(CallRecordMethod(*this, kGetStreamID)); }
