/*
 * Leaves a failure's description for the caller and answers its code.
 */
#include "platform/vdb/errors.h"

#include "platform/com/com_error.h"

namespace pl::vdb {

HRESULT Fail(HRESULT code, std::wstring description) {
  pl::com::SetErrorDescription(std::move(description));
  return code;
}

}  // namespace pl::vdb
