/*
 * Turns the VARIANT of a method call into a plain value and frees it on every path. The functions
 * take the VARIANT by value but own what it points to, so a caller must not clear its own copy
 * afterwards.
 */
#include "runtime/core/MethodCall.h"

namespace pl::runtime {
namespace {

// Frees the result whatever the conversion does.
class ResultHolder {
 public:
  explicit ResultHolder(VARIANT& result) : result_(result) {}
  ResultHolder(const ResultHolder&) = delete;
  ResultHolder& operator=(const ResultHolder&) = delete;
  ~ResultHolder() { VcpBaseRecord::MyVariantClear(&result_); }

 private:
  VARIANT& result_;
};

}  // namespace

// The returned string is a copy of the text, made before the holder's destructor frees the BSTR.
VString TextResult(VARIANT result) {
  const ResultHolder holder(result);
  if (result.vt == VT_BSTR) return VString(&result);
  return VString("");
}

int IntegerResult(VARIANT result) {
  const ResultHolder holder(result);
  if (result.vt == VT_I4) return static_cast<int>(result.lVal);
  // A 16-bit value widens with its sign, so -5 stays -5.
  if (result.vt == VT_I2) return result.iVal;
  return 99999999;
}

double RealResult(VARIANT result) {
  const ResultHolder holder(result);
  return result.vt == VT_R8 ? result.dblVal : 1e38;
}

bool FlagResult(VARIANT result) {
  const ResultHolder holder(result);
  switch (result.vt) {
    case VT_BOOL:
      return result.boolVal != 0;
    case VT_I2:
      return result.iVal != 0;
    case VT_I4:
      return result.lVal != 0;
    default:
      return false;
  }
}

void NoResult(VARIANT result) { VcpBaseRecord::MyVariantClear(&result); }

}  // namespace pl::runtime
