/*
 * Defines the statics for the open share and unit texts.
 */
#include "simimport/case/CplSimulationCase.h"

IVdbTop* CplSimulationCase::m_VdbTop = nullptr;
std::map<int, std::string> CplSimulationCase::m_siunitmap;
