/*
 * Passes one owner and GUID to three members; just the qualifier text tells the two qualified ones
 * apart.
 */
#include "runtime/properties/VcpCalcInputReal.h"

namespace {

constexpr char kCalculated[] = "Calculated";
constexpr char kInput[] = "Input";

}  // namespace

void VcpCalcInputReal::Initialize(VcpBaseRecord* owner, const char* guid) {
  calculated.Initialize(owner, guid, kCalculated);
  input.Initialize(owner, guid, kInput);
  value.Initialize(owner, guid);
}
