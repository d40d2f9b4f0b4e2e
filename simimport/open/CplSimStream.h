// CplSimStream: the import object of one stream of the data share. Its
// ReadData writes the stream's results as slots of its object: the utility
// the stream carries, its unit cost, the type and duty or power of a heat or
// work stream, and for a material stream the stream data of its simulator
// with its phases, components and (simulator A) substreams.
#pragma once

#include "platform/export.h"
#include "simimport/open/CplSimulationOp.h"

class VcpBaseRecord;

class PL_EXPORT CplSimStream : public CplSimulationOp {
 public:
  CplSimStream(unsigned long user_instance, const char* file, const char* object, int flag)
      : CplSimulationOp(user_instance, file, object, flag) {}

  // Writes nothing without a record proxy. The simulator is that of the
  // parent flowsheet's case; without one the stream reads as simulator A's.
  void ReadData() override;
  // "Unit Cost" from the stream's cost and its cost basis (0 to 3).
  void GetCostFactor();
  // The slots of one phase (0 vapour, 1 liquid, 2 light liquid, 3 heavy
  // liquid, 4 solid): simulator B's, and simulator A's with the values of the
  // stream's property holder. A null phase or another index writes nothing.
  void ReadPhaseDataTrelix(VcpBaseRecord* phase, int index);
  void ReadPhaseData(VcpBaseRecord* phase, int index);
  // "COMPONENT NAME" and "COMPONENT MASS FRAC." of the first substream.
  void ReadComponentData();

  // Solid mass flow in kg/s, summed by the simulator-A substream readers.
  double m_dSolidMassFlow = 0;

 private:
  void ReadTrelixStreamData();
  void ReadFmStreamData();
  void ReadFmMixedSubstream();
  void ReadFmSolidSubstreams();
  void ReadFmComponentData();
};
