/*
 * Carries out the methods that link blocks and flowsheets in a data share. Each link is kept on
 * both sides: the owner files the member by name in an array property, and the member holds a
 * reference back to its owner. The methods check their arguments before they write to records, and
 * each write is followed by a change notice on the record written. References may therefore form
 * cycles, which the data share breaks when it is destroyed.
 */
#include "platform/vdb/flowsheet_methods.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/vdb/data_share.h"
#include "platform/vdb/errors.h"
#include "platform/vdb/record.h"
#include "platform/vdb/schema.h"

namespace pl::vdb {
namespace {

// Members of the block and flowsheet classes that the methods keep.
const Key128 kBlockOwningFlowsheet = KeyFromLiteral("b6fec974-2f6f-4339-bfcd-45d1d91b3c26");
const Key128 kBlockSubFlowsheets = KeyFromLiteral("2a6bf3bc-c8a1-42b2-b1cb-b8deca24df04");
const Key128 kFlowsheetOwningBlock = KeyFromLiteral("3c6b7fbb-4809-4430-a433-c62bf69deb91");
const Key128 kFlowsheetBlocks = KeyFromLiteral("17d557ee-0e3b-4f65-89cf-8988433f57bb");

// Turns the property into an array on first use, clearing any single value so that it does not
// hold both. Even a call that only means to read can therefore create an empty array.
ArrayEntries& EntriesOf(RecordObject& record, Key128 property) {
  RecordObject::Property& slot = record.PropertySlot(property);
  if (!slot.entries) {
    slot.value = Value{};
    slot.entries = std::make_unique<ArrayEntries>();
  }
  return *slot.entries;
}

// Files `member` under `name`, replacing what was filed under it.
void File(RecordObject& owner, Key128 property, std::wstring_view name, RecordObject& member) {
  ArrayEntries& entries = EntriesOf(owner, property);
  const Value key{std::wstring(name)};
  if (const auto found = entries.FindKey(key)) {
    const LONG location = static_cast<LONG>(*found);
    // The entry keeps its location and key, so filing a second record under the name F1 leaves one
    // F1 entry, now holding the second record.
    entries.ReplaceValue(*found, Value{RecordRef(&member)});
    owner.Changed(property, VdbChangeArray, location, L"entry replaced");
  } else {
    entries.Append(ArrayEntry{key, Value{RecordRef(&member)}});
    // The new entry is the last one, so the first append to an empty array reports location 0.
    owner.Changed(property, VdbChangeArray, static_cast<LONG>(entries.size() - 1), L"entry appended");
  }
}

// A null owner stores an empty value, which is how a block is marked as belonging to no flowsheet.
void SetOwner(RecordObject& member, Key128 property, RecordObject* owner) {
  member.StoreValue(property, owner != nullptr ? Value{RecordRef(owner)} : Value{});
  member.Changed(property, VdbChangeReference, -1, L"owner written");
}

HRESULT ReadName(const Arguments& arguments, std::size_t index, const wchar_t* method, std::wstring_view* name) {
  const HRESULT hr = arguments.Text(index, method, name);
  if (FAILED(hr)) return hr;
  if (name->empty()) return Fail(E_INVALIDARG, std::wstring(method) + L": the name is empty");
  return S_OK;
}

HRESULT ReadRecord(const RecordObject& self, const Arguments& arguments, std::size_t index, const wchar_t* method,
                   RecordRef* record) {
  Value value;
  const HRESULT hr = ValueFromVariant(arguments[index], *self.share(), &value);
  if (FAILED(hr)) return hr;
  const RecordRef* held = std::get_if<RecordRef>(&value.data);
  // The order matters: the value must be a reference, then not null, before live() can be asked. A
  // record that was deleted but is still held fails the last test.
  if (held == nullptr || !*held || !(*held)->live()) {
    return Fail(E_INVALIDARG, std::wstring(method) + L": expected a live record of this data share");
  }
  *record = *held;
  return S_OK;
}

}  // namespace

HRESULT CreateFlowsheet(RecordObject& block, const Arguments& arguments, VARIANT* result) {
  HRESULT hr = arguments.ExpectCount(1, L"CreateFlowsheet");
  if (FAILED(hr)) return hr;
  std::wstring_view name;
  if (FAILED(hr = ReadName(arguments, 0, L"CreateFlowsheet", &name))) return hr;
  // The class is found before Create runs, so a missing class leaves no ownerless record in the
  // share.
  const RecordClass* flowsheet_class = Schema::FindByName(L"VcpFlowsheet");
  if (flowsheet_class == nullptr) return Fail(E_FAIL, L"CreateFlowsheet: the flowsheet class is not registered");
  RecordObject* flowsheet = block.share()->Create(flowsheet_class->id);
  if (flowsheet == nullptr) return Fail(E_OUTOFMEMORY, L"CreateFlowsheet: no record could be made");
  SetOwner(*flowsheet, kFlowsheetOwningBlock, &block);
  File(block, kBlockSubFlowsheets, name, *flowsheet);
  return ValueToVariant(Value{RecordRef(flowsheet)}, result);
}

HRESULT AddBlock(RecordObject& flowsheet, const Arguments& arguments, VARIANT*) {
  HRESULT hr = arguments.ExpectCount(2, L"AddBlock");
  if (FAILED(hr)) return hr;
  RecordRef block;
  if (FAILED(hr = ReadRecord(flowsheet, arguments, 0, L"AddBlock", &block))) return hr;
  std::wstring_view name;
  // Both arguments are read before the first write, so an empty name leaves the flowsheet and the
  // block as they were.
  if (FAILED(hr = ReadName(arguments, 1, L"AddBlock", &name))) return hr;
  File(flowsheet, kFlowsheetBlocks, name, *block.get());
  SetOwner(*block.get(), kBlockOwningFlowsheet, &flowsheet);
  return S_OK;
}

HRESULT RemoveBlock(RecordObject& flowsheet, const Arguments& arguments, VARIANT*) {
  HRESULT hr = arguments.ExpectCount(1, L"RemoveBlock");
  if (FAILED(hr)) return hr;
  RecordRef block;
  if (FAILED(hr = ReadRecord(flowsheet, arguments, 0, L"RemoveBlock", &block))) return hr;
  ArrayEntries& entries = EntriesOf(flowsheet, kFlowsheetBlocks);
  const Value member{block};
  // Goes from the end so that a removal does not disturb the locations still to be visited; three
  // entries are visited as 2, 1, 0. There is no early exit, because a block may be filed under
  // several names.
  for (std::size_t location = entries.size(); location-- > 0;) {
    if (entries[location].value == member) {
      static_cast<void>(entries.Remove(location));
      flowsheet.Changed(kFlowsheetBlocks, VdbChangeArray, static_cast<LONG>(location), L"entry removed");
    }
  }
  const RecordObject::Property* owner = block->FindProperty(kBlockOwningFlowsheet);
  // The owner is cleared only if it is still this flowsheet. A block added to A and then to B
  // names B as its owner, and removing it from A must leave that in place.
  if (owner != nullptr && owner->value == Value{RecordRef(&flowsheet)}) {
    SetOwner(*block.get(), kBlockOwningFlowsheet, nullptr);
  }
  return S_OK;
}

}  // namespace pl::vdb
