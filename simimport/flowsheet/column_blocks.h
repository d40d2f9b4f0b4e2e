// The columns with sizing: the rigorous fractionation column, the petroleum
// column and its side strippers, and the column-analysis objects their
// sizing readers make.
#pragma once

#include <string>

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

class VcpOptionTraySectionResultData;

// A column whose record may carry column-analysis results: one object per
// tray or packing section, listed in four list slots of the column object.
class PL_EXPORT CplSimColumnWithSizing : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;

  // Reads the sections of every active option, or, when the record has no
  // options, the legacy section arrays; `name` (null: the block name) names
  // the legacy sections only.
  void ReadColumnAnalyzerData(const char* name);

 protected:
  void ReadTraySections(VcpOptionTraySectionResultData& option);
  void ReadPackSections(VcpOptionTraySectionResultData& option);
  void ReadLegacyColumnSizing(const char* name);
  void ReadLegacyColumnRating(const char* name);
};

class PL_EXPORT CplSimWystral : public CplSimColumnWithSizing {
 public:
  using CplSimColumnWithSizing::CplSimColumnWithSizing;

  void ReadData() override;
  void ReadPumpArounds();
  void ReadHeatersAndCoolers();
  void ReadDecanters();
  // Sets `units` to "J/s" for a utility of the open data share typed
  // Electricity and to "kg/s" for any other; leaves it when not found.
  void GetUtilityUnits(const char* name, std::string& units);

 protected:
  // The column's streams with the stage each enters or leaves at; none of
  // the block's stream lists is filled.
  void ReadFeedConnections() override;
  void ReadProductConnections() override;

 private:
  // The usage and identifier of every stage's utilities, by stage number.
  void ReadStageUtilities(const std::string& name);
};

class PL_EXPORT CplSimJastrel : public CplSimColumnWithSizing {
 public:
  using CplSimColumnWithSizing::CplSimColumnWithSizing;

  void ReadData() override;
  void ReadSideStrippers();
  void ReadFurnace();
  void ReadPumpArounds();
};

class PL_EXPORT CplSimJastrelSideStripper : public CplSimColumnWithSizing {
 public:
  using CplSimColumnWithSizing::CplSimColumnWithSizing;
};

// The object of one tray or packing section of a column's analysis, written
// from the section record lent to it.
class PL_EXPORT CplSimColumnAnalyzerData : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;

  void ReadTraySectionData();
  void ReadPackSectionData();
};
