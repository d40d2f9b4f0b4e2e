/*
 * Helpers shared by the column readers for building object names, reading key and property texts,
 * and reaching objects in the column's own object file. A column name starts as the block's name
 * text and is qualified only when its flowsheet has a parent block. Objects and slots are
 * addressed through the column's user instance and full file path, so they land beside the column
 * object.
 */
#include "simimport/columns/column_objects.h"

#include "platform/base/facet.h"
#include "platform/base/odb.h"
#include "platform/com/text.h"
#include "platform/objstore/loader.h"
#include "records/process/VcpBlock.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/subflowsheet_name.h"
#include "simimport/open/CplFlowsheet.h"

namespace pl::simimport::columns {

namespace {

constexpr std::size_t kDisplayNameLimit = 255;
constexpr int kFlagFacet = 4;

}  // namespace

std::string ColumnName(const CplSimulationOp& column, VcpBlock& record) {
  return Qualified(column, TextOf(record.BlockName()).value_or(""));
}

std::string Qualified(const CplSimulationOp& object, std::string name) {
  const CplFlowsheet* flowsheet = object.ParentFS();
  // At the top level there is no parent block, and the name goes back unchanged.
  if (flowsheet == nullptr || flowsheet->ParentBlock() == nullptr) return name;
  const CplSimulationCase* owner = flowsheet->OwnerCase();
  // Changes `name` in place. A flowsheet without an owner case is named by the rules of
  // PL_SIMULATOR_A.
  MakeSubflowsheetName(name, flowsheet->ParentBlock(),
                       owner != nullptr ? owner->SimulatorType() : PL_SIMULATOR_A);
  return name;
}

std::string Joined(std::string_view owner, std::string_view label) {
  std::string name(owner);
  name += " - ";
  name += label;
  return name;
}

std::string DisplayName(std::string name) {
  // The result can be shorter than the limit: a two-byte character in bytes 255 and 256 is dropped
  // whole, which leaves 254 bytes.
  name.resize(pl::com::Utf8Prefix(name, kDisplayNameLimit).size());
  return name;
}

std::optional<std::string> KeySuffix(const char* key, std::string_view prefix) {
  if (key == nullptr) return std::nullopt;
  const std::string_view text(key);
  if (!text.starts_with(prefix)) return std::nullopt;
  // With prefix "AB", both "AB" and "AB." give the empty text and "AB.C" gives "C". Without this
  // check "AB" would make substr start past the end and throw.
  if (text.size() <= prefix.size() + 1) return std::string();
  return std::string(text.substr(prefix.size() + 1));
}

std::string UtilityId(std::string_view name) {
  std::string id = "FM-UTIL-";
  id += name;
  return id;
}

std::optional<std::string> TextOf(VcpString& property) {
  VString text = property;
  const char* narrow = text.CValue();
  // Tested first because a std::string must not be built from a null pointer.
  if (narrow == nullptr) return std::nullopt;
  return std::string(narrow);
}

std::unique_ptr<CplSimulationOp> MakeObject(const CplSimulationOp& column, const std::string& name) {
  const std::string file = column.FnWithPath();
  return std::make_unique<CplSimulationOp>(column.UserInstance(), file.c_str(), name.c_str(), 1);
}

void SetFileSlot(const CplSimulationOp& column, const char* object, const char* slot, const char* text) {
  const std::string file = column.FnWithPath();
  CplODB database(column.UserInstance(), file.c_str());
  // The object has to exist before the loader call below writes its slot.
  if (database.ObjectExists(object) == 0) database.CreateObject(object);
  _pl_ld_13(file.c_str(), object, slot, text);
}

void HideIdentitySlots(CplSimulationOp& object) {
  for (const char* slot : {"__UNITOP_GUID", "__FLOWSHEET_GUID", "Display Name", "object name"}) {
    CplFacet hidden(1, kFlagFacet);
    object.SetFacet(slot, "Hidden", hidden, 0);
  }
}

}  // namespace pl::simimport::columns
