// CplSimHierarchy: a hierarchy block (and a column, whose record is one). Its
// sub-flowsheets are walked as flowsheets of their own, and each material
// stream that crosses its boundary gets a connector object in the simulation
// database tying the stream outside to the stream inside.
//
// The hierarchy keeps a counted reference on each sub-flowsheet object it
// reads, by sub-flowsheet name; FS is the one its connectors belong to (made
// for the first sub-flowsheet name, or the first one read).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

class CplFlowsheet;
class CplSimulationDB;

class PL_EXPORT CplSimHierarchy : public CplSimBlock {
 public:
  enum class ConnectorSide { kFeed, kProduct };

  CplSimHierarchy(unsigned long user_instance, const char* file, const char* object, int flag);
  ~CplSimHierarchy() override;

  // Registers the object in "_parent_object_", then reads it as a block
  // that keeps its sub-flowsheets. Nothing without a parent flowsheet.
  void ReadData() override;

  CplFlowsheet* FS() const { return m_pFS; }
  // Takes a counted reference on a non-null flowsheet.
  void SetFS(CplFlowsheet* flowsheet);

  // The flowsheet object kept for the sub-flowsheet `name`; null for none.
  CplFlowsheet* KeptFlowsheet(const std::string& name) const;
  // Keeps a counted reference on `flowsheet` for the sub-flowsheet `name`;
  // the first one kept becomes FS.
  void KeepFlowsheet(const std::string& name, CplFlowsheet* flowsheet);

  // Makes the connector `name` between the stream inside and the stream
  // outside (a feed connector flows from outside in). Nothing without a
  // record proxy or a parent flowsheet.
  void AddBoundaryConnector(const char* inner, const char* outer, const char* name, ConnectorSide side);
  void AddConnectBlockToDataShare(const char*, const char*, const char*) {}

 protected:
  void ReadFeedConnections() override;
  void ReadProductConnections() override;

 private:
  struct ReleaseFlowsheet {
    void operator()(CplFlowsheet* flowsheet) const;
  };
  using FlowsheetRef = std::unique_ptr<CplFlowsheet, ReleaseFlowsheet>;

  // The simulation database of the parent flowsheet's case; null for none.
  CplSimulationDB* Database() const;
  // A connector for each boundary stream of one side.
  void ReadBoundary(ConnectorSide side);

  CplFlowsheet* m_pFS = nullptr;
  // The sub-flowsheets other than FS.
  std::map<std::string, FlowsheetRef> m_OtherFlowsheets;
};
