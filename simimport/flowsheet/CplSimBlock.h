// CplSimBlock: the import object of one block of the data share, base of
// every block reader and itself made for block models without a reader of
// their own. Its ReadData gathers the block's streams into three owned
// lists (inlet, outlet, energy), writes the connection slots, reads the
// block's sub-flowsheets and writes its utility usage; the readers of the
// block classes take their values from the lists after it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/export.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpStream.h"
#include "simimport/open/CplSimulationOp.h"

class PL_EXPORT CplSimBlock : public CplSimulationOp {
 public:
  using StreamList = std::vector<std::unique_ptr<VcpStream>>;

  CplSimBlock(unsigned long user_instance, const char* file, const char* object, int flag);
  ~CplSimBlock() override;

  void ReadData() override;
  // 1 when `type` names a record type the block base reads: not null, not
  // empty and not "PetroleumDistillation" (in any case).
  static int DoRead(const char* type);

  // Lets go of what only the block's reading uses, its record proxy and its
  // stream lists (each a whole stream proxy), once its ReadData is done: the
  // import keeps every block's object to its end.
  void EndReading();

  int IsHierarchy() const { return m_HierarchyFlag; }
  void SetHierarchyFlag(int flag) { m_HierarchyFlag = flag; }

 protected:
  virtual void ReadFeedConnections();
  virtual void ReadProductConnections();
  virtual void ReadSubFlowsheet();
  virtual void ReadUtilities();

  // The rating results of an exchanger block for the design application
  // "DEDOVURO" or "ZUVOZUZU": each of the record's variables that the
  // block's field map names and the installation's sizing map maps to a slot
  // is written there. Nothing without a record, for a block that is neither a
  // heat exchanger nor an air cooler, or without a sizing map.
  void ReadQXRData(const char* application);
  // Fill the field map of the shell-and-tube or the air-cooler rating
  // program; calling again changes nothing.
  void CreateVdbNorvFieldMap();
  void CreateVdbWymoFieldMap();

  // Data-share variable name to the rating program's field name, shared by
  // all blocks.
  static std::map<std::string, std::string> mVdbNorvFields;
  static std::map<std::string, std::string> mVdbWymoFields;

  // The block's record seen as a block (a view on the same record).
  VcpBlock BlockRecord() const;

  // Material streams on the inlet and outlet connections, in connection
  // order; heat and work streams of both sides, inlets first.
  StreamList m_FeedStreams;
  StreamList m_ProductStreams;
  StreamList m_EnergyStreams;
  int m_HierarchyFlag = 0;

 private:
  enum class ConnectionSide { kFeed, kProduct };
  // The streams of one side's connections into the lists and the side's
  // slot ("INLET STREAM" or "EXIT STREAM").
  void ReadConnectionSide(ConnectionSide side);
};
