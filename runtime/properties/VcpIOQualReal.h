// VcpIOQualReal: a real property read and written under a qualifier text
// ("Calculated" or "Input", constant text owned elsewhere). Unlike the other
// properties, the qualified read and write let a database failure pass as
// _com_error; `clear` and `unitRow` go through the plain, unqualified path.
#pragma once

#include "platform/export.h"
#include "runtime/core/VcpVariableBase.h"

class PL_EXPORT VcpIOQualReal : public VcpVariableBase {
 public:
  static constexpr double missing = 1e38;

  VcpIOQualReal() = default;
  VcpIOQualReal(VcpBaseRecord* owner, const char* guid, const char* qualifier)
      : VcpVariableBase(owner, guid), qualifier_(qualifier) {}
  VcpIOQualReal(const VcpIOQualReal& other) = default;
  // Copies the binding and the qualifier, not the value.
  VcpIOQualReal& operator=(const VcpIOQualReal& other) = default;
  ~VcpIOQualReal() = default;

  // Keeps the qualifier pointer, then binds.
  void Initialize(VcpBaseRecord* owner, const char* guid, const char* qualifier);

  // Qualified write of `value` as VT_R8; returns it. Raises _com_error.
  double operator=(double value);
  // Qualified read; 1e38 for anything but VT_R8. Raises _com_error.
  operator double() const;  // NOLINT(google-explicit-constructor)
  // Clears the property, without qualifier.
  void clear();
  // Qualified read gave VT_EMPTY or VT_NULL. Raises _com_error.
  bool isNull() const;
  int unitRow() const;

 protected:
  // The qualified value, the caller's to clear; VT_EMPTY without record.
  VARIANT getValue() const;

 private:
  const char* qualifier_ = nullptr;
};
