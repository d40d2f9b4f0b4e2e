// VcpTestStream: a test record of the object model with one member of every
// binding kind, used as the element type of reference and array bindings.
#pragma once

#include "platform/export.h"
#include "runtime/arrays/VcpArray.h"
#include "runtime/properties/VcpBool.h"
#include "runtime/properties/VcpCalcInputReal.h"
#include "runtime/properties/VcpInteger.h"
#include "runtime/properties/VcpReal.h"
#include "runtime/properties/VcpReference.h"
#include "runtime/properties/VcpString.h"
#include "runtime/records/VcpBase.h"

class PL_EXPORT VcpTestStream : public VcpBase {
 public:
  VcpTestStream(IVdbRecord* record, bool add_ref);
  explicit VcpTestStream(IVdbTop* top);
  VcpTestStream(IVdbTop* top, const char* guid);
  VcpTestStream(const VcpTestStream& other);
  explicit VcpTestStream(const VcpBase& other);
  VcpTestStream& operator=(const VcpTestStream& other);
  ~VcpTestStream() override;

  static VcpTestStream Create(IVdbTop* top);
  static VcpTestStream Empty;

  void SetPressure(double pressure);
  // 1e38 when the database gives no real.
  double GetPressure();
  void SetConnectedStream(const VcpTestStream& stream);
  VcpTestStream GetConnectedStream();
  VString GetStreamID();

  VcpReal realValue;
  VcpInteger integerValue;
  VcpBool flagValue;
  VcpString textValue;
  VcpReference<VcpTestStream> connectedStream;
  VcpArray<VString, int> integersByName;
  VcpArray<VString, VString> textsByName;
  VcpArray<VString, double> realsByName;
  VcpArray<VString, VcpTestStream> streamsByName;
  VcpReal secondRealValue;
  VcpCalcInputReal calcInputValue;

 protected:
  void Initialize();
};
