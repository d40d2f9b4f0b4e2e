/*
 * Handles the lifetime of a tray section and its stages: each stage with a parent holds one
 * counted reference, and the release that brings the count to zero deletes the section.
 */
#include "simimport/flowsheet/CplSimTraySection.h"

#include "runtime/core/VcpBaseRecord.h"
#include "simimport/flowsheet/heater_blocks.h"

CplSimTraySection::CplSimTraySection(unsigned long user_instance, const char* file, const char* object, int flag)
    : CplSimBlock(user_instance, file, object, flag) {}

CplSimTraySection::~CplSimTraySection() {
  m_pTemperatureProfile.reset();
  m_pPressureProfile.reset();
  m_pVapourProfile.reset();
  m_pLiquidProfile.reset();
  m_pDutyProfile.reset();
  m_StageMap.clear();
  m_pInletConnections.reset();
  m_pExitConnections.reset();
  m_pWaterDrawConnections.reset();
  m_pEnergyConnections.reset();
  m_pCondenser.reset();
  m_pReboiler.reset();
}

void CplSimTraySection::Release() {
  // Callers must not touch the section after giving up their reference, since this may have
  // deleted it.
  if (--m_nRefCount == 0) delete this;
}

CplSimColumnStage::~CplSimColumnStage() {
  m_pVcpRecord.reset();
  if (m_pParentTS != nullptr) m_pParentTS->Release();
}

void CplSimColumnStage::SetName(const char* name) {
  // Null removes the name, so Name() returns null again; an empty text remains a name.
  if (name == nullptr) {
    m_pszName.reset();
  } else {
    m_pszName = name;
  }
}

void CplSimColumnStage::SetParentTS(CplSimTraySection* section) {
  if (section == nullptr || section == m_pParentTS) return;
  section->AddRef();
  if (m_pParentTS != nullptr) m_pParentTS->Release();
  m_pParentTS = section;
}
