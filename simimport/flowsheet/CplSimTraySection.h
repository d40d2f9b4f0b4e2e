// The tray section of a column and what it makes while it reads: one
// profile object per profile (temperatures, pressures, vapour and liquid
// flows, duties), one stage object per stage record, and the condenser and
// reboiler objects of its column. A tray section is counted: its maker
// holds the first reference and each of its stages one more.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

class CplSimColumnStage;
class CplSimHeater;
class VcpSection;
class VcpTraySizing;

class PL_EXPORT CplSimTSProfile : public CplSimulationOp {
 public:
  using CplSimulationOp::CplSimulationOp;
};

class PL_EXPORT CplSimTraySection : public CplSimBlock {
 public:
  using ConnectionMap = std::map<std::string, std::string>;

  // How a stream meets a stage: through an inlet or outlet connection, or
  // in one of the stage's three draw lists (the last one water draws).
  enum DrawType { kInlet = 0, kOutlet = 1, kDraw = 2, kSideDraw = 3, kWaterDraw = 4 };

  CplSimTraySection(unsigned long user_instance, const char* file, const char* object, int flag);
  ~CplSimTraySection() override;

  // Profiles and connections of the stages, the stage count and efficiency,
  // the condenser and reboiler, then the sizing sections.
  void ReadData() override;
  void Init();
  void ReadStageData();
  void CreateDutyProfile();
  // Records `stream` as met at `stage`; the first stage that names a stream
  // keeps it. A stream without record is ignored.
  void AddConnection(VcpStream stream, const char* stage, DrawType kind);
  // The connection maps as pairs of list slots, streams in GUID order.
  void SetAllConnections();

  void ReadCondenserData();
  void ReadReboilerData();
  // True when the condenser's exit streams were read.
  bool SetCondenserStreams();
  // True when a bottoms product was written.
  bool SetReboilerStreams();
  void ReadSizingUtility(VcpTraySizing sizing);
  void ReadAcidGasSection();

  void AddRef() { ++m_nRefCount; }
  // Gives up one reference; the last one deletes the section.
  void Release();

  CplSimTSProfile* GetTemperatureProfile() const { return m_pTemperatureProfile.get(); }
  CplSimTSProfile* GetPressureProfile() const { return m_pPressureProfile.get(); }
  CplSimTSProfile* GetVapourProfile() const { return m_pVapourProfile.get(); }
  CplSimTSProfile* GetLiquidProfile() const { return m_pLiquidProfile.get(); }
  CplSimTSProfile* GetDutyProfile() const { return m_pDutyProfile.get(); }

 protected:
  // The reflux and bottoms return make the condenser and reboiler; the exit
  // streams keep them only when those blocks receive them.
  void ReadFeedConnections() override;
  void ReadProductConnections() override;

  int m_nRefCount = 1;
  std::unique_ptr<CplSimHeater> m_pReboiler;
  std::unique_ptr<CplSimHeater> m_pCondenser;
  std::unique_ptr<CplSimTSProfile> m_pTemperatureProfile;
  std::unique_ptr<CplSimTSProfile> m_pPressureProfile;
  std::unique_ptr<CplSimTSProfile> m_pVapourProfile;
  std::unique_ptr<CplSimTSProfile> m_pLiquidProfile;
  std::unique_ptr<CplSimTSProfile> m_pDutyProfile;
  // The stage objects by the GUID text of their stage record.
  std::map<std::string, std::unique_ptr<CplSimColumnStage>> m_StageMap;
  // A stream's GUID text to its stage name: stage inlets, stage exits and
  // side draws, water draws, heat streams.
  std::unique_ptr<ConnectionMap> m_pInletConnections;
  std::unique_ptr<ConnectionMap> m_pExitConnections;
  std::unique_ptr<ConnectionMap> m_pWaterDrawConnections;
  std::unique_ptr<ConnectionMap> m_pEnergyConnections;
  std::string m_strDisplayName;

 private:
  // The tray sizings, or the acid-gas sections when they gave no section.
  void ReadSizings();
  // One sizing-section object for `section`, handed to the database.
  void MakeSizingSection(VcpSection& section);
  void SetSizingData(CplSimulationOp* object, VcpSection* section);
};

// One stage of a tray section: its record, its name and a counted
// reference on its section.
class PL_EXPORT CplSimColumnStage final {
 public:
  CplSimColumnStage() = default;
  ~CplSimColumnStage();
  CplSimColumnStage(const CplSimColumnStage&) = delete;
  CplSimColumnStage& operator=(const CplSimColumnStage&) = delete;

  virtual void ReadData();

  VcpBaseRecord* GetVcpRecord() const { return m_pVcpRecord.get(); }
  // Takes ownership of `record`.
  void SetVcpRecord(VcpBaseRecord* record) { m_pVcpRecord.reset(record); }
  const char* Name() const { return m_pszName ? m_pszName->c_str() : nullptr; }
  void SetName(const char* name);
  CplSimTraySection* ParentTS() const { return m_pParentTS; }
  // Takes a counted reference on `section`.
  void SetParentTS(CplSimTraySection* section);

 private:
  std::unique_ptr<VcpBaseRecord> m_pVcpRecord;
  std::optional<std::string> m_pszName;
  CplSimTraySection* m_pParentTS = nullptr;
};
