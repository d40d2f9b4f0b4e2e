#include "platform/vdb/property_holder_methods.h"

#include <string>
#include <string_view>

#include "platform/vdb/key128.h"
#include "platform/vdb/record.h"
#include "platform/vdb/value.h"

namespace pl::vdb {
namespace {

// The holder's values by property key.
const Key128 kHolderValues = KeyFromLiteral("b604bbc7-c614-4d3b-a770-b8e207d5cd83");

}  // namespace

HRESULT GetPropertySP(RecordObject& holder, const Arguments& arguments, VARIANT* result) {
  HRESULT hr = arguments.ExpectCount(5, L"GetPropertySP");
  if (FAILED(hr)) return hr;
  std::wstring key;
  for (std::size_t i = 0; i < 3; ++i) {
    std::wstring_view word;
    if (FAILED(hr = arguments.Text(i, L"GetPropertySP", &word))) return hr;
    if (i > 0) key += L' ';
    key += word;
  }
  const RecordObject::Property* values = holder.FindProperty(kHolderValues);
  if (values == nullptr || !values->entries) return S_OK;
  const std::optional<std::size_t> location = values->entries->FindKey(Value{std::move(key)});
  if (!location) return S_OK;
  return ValueToVariant((*values->entries)[*location].value, result);
}

}  // namespace pl::vdb
