/*
 * Reads one block in a fixed order, type check, feed side, product side, sub-flowsheet, utilities,
 * through virtual steps that a derived reader can replace without changing that order.
 */
#include "simimport/flowsheet/CplSimBlock.h"

#include <strings.h>

#include "runtime/records/VcpBase.h"

CplSimBlock::CplSimBlock(unsigned long user_instance, const char* file, const char* object, int flag)
    : CplSimulationOp(user_instance, file, object, flag) {}

CplSimBlock::~CplSimBlock() = default;

int CplSimBlock::DoRead(const char* type) {
  return type != nullptr && type[0] != '\0' && strcasecmp(type, "PetroleumDistillation") != 0 ? 1 : 0;
}

VcpBlock CplSimBlock::BlockRecord() const {
  return VcpBlock(GetVcpRecord() != nullptr ? GetVcpRecord()->Record() : nullptr, true);
}

void CplSimBlock::EndReading() {
  SetVcpRecord(nullptr);
  // Assigning a new list destroys the streams and also gives back the vector's storage, which
  // clear() would keep.
  m_FeedStreams = StreamList();
  m_ProductStreams = StreamList();
  m_EnergyStreams = StreamList();
}

void CplSimBlock::ReadData() {
  if (GetVcpRecord() == nullptr) return;
  VcpBlock block = BlockRecord();
  if (DoRead(block.ObjectType().CValue()) == 0) return;
  ReadFeedConnections();
  ReadProductConnections();
  ReadSubFlowsheet();
  ReadUtilities();
}
