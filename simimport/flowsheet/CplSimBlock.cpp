#include "simimport/flowsheet/CplSimBlock.h"

#include <strings.h>

#include "runtime/records/VcpBase.h"

CplSimBlock::CplSimBlock(unsigned long user_instance, const char* file, const char* object, int flag)
    : CplSimulationOp(user_instance, file, object, flag) {}

CplSimBlock::~CplSimBlock() {
  m_FeedStreams.clear();
  m_ProductStreams.clear();
  m_EnergyStreams.clear();
}

int CplSimBlock::DoRead(const char* type) {
  return type != nullptr && type[0] != '\0' && strcasecmp(type, "PetroleumDistillation") != 0 ? 1 : 0;
}

void CplSimBlock::ReadData() {
  if (GetVcpRecord() == nullptr) return;
  ReadFeedConnections();
  ReadProductConnections();
  ReadSubFlowsheet();
  ReadUtilities();
}

void CplSimBlock::ReadFeedConnections() {}
void CplSimBlock::ReadProductConnections() {}
void CplSimBlock::ReadSubFlowsheet() {}
void CplSimBlock::ReadUtilities() {}
