// VcpBase: the base of every record class. It binds no members and adds the
// reflective operations through which a caller asks any record about itself.
// Each is one database method call that drops failures: a wrapper without
// record, or a failed call, gives the empty text, 99999999, VT_EMPTY, false or
// a data mover without record.
//
// Every record class X with direct base B follows this pattern:
//   X(IVdbRecord*, bool)        B's same constructor, then Initialize()
//   explicit X(IVdbTop*)        a new record of X's class GUID in the top
//   X(IVdbTop*, const char*)    the record the top gives for the GUID text
//   X(const X&), explicit X(const Ancestor&)
//                               the source's record with a reference of its own
//   Initialize() (protected)    binds X's members in declaration order, then B's
//   static X Create(IVdbTop*), static X Empty
//   X& operator=(const X&)      takes the record; members stay bound to *this
//   virtual ~X()
#pragma once

#include "platform/com/variant.h"
#include "platform/export.h"
#include "runtime/core/VString.h"
#include "runtime/core/VcpBaseRecord.h"

class VcpDataMover;

class PL_EXPORT VcpBase : public VcpBaseRecord {
 public:
  VcpBase(IVdbRecord* record, bool add_ref);
  explicit VcpBase(IVdbTop* top);
  VcpBase(IVdbTop* top, const char* guid);
  VcpBase(const VcpBase& other);
  VcpBase& operator=(const VcpBase& other);
  ~VcpBase() override;

  static VcpBase Create(IVdbTop* top);
  static VcpBase Empty;

  bool CanCastTo(VString class_name);
  VString ObjectType();
  // The VARIANT results below belong to the caller.
  VARIANT ObjectAtPath(VString path);
  int NumberOfVariables();
  VString VariableTypeAtLocation(int location);
  VARIANT ValueAtLocation(int location);
  VARIANT ValueAt(VString identifier);
  int LocationOfID(VString identifier);
  VString IDAtLocation(int location);
  VString GuidAtLocation(int location);
  int UnitRow(VString variable_guid);
  VString EconVariableName(VString variable_guid);
  VString FmAccessName(VString variable_guid);
  VcpDataMover GetConverterByName(VString first, VString second);
  VcpDataMover GetConverterByGuidString(VString first, VString second);
  VARIANT GetArgumentData(VString name);
  VARIANT TypeAtLocation(int location);
  VString StringId();
  void TakeMutex();
  void ReleaseMutex();
  void SetSavePullData(bool save);
  void PullData();
  VString GetLatestPulledData();

 protected:
  void Initialize() { VcpBaseRecord::Initialize(); }
};
