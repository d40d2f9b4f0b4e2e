// CplSimulationOp: an object of the process file "proc" that the simulator
// import writes for one data-share record (a block, a stream, a flowsheet).
// It owns the proxy on its record and holds one counted reference on the
// flowsheet it belongs to. Numbers are written through its SetValue forms,
// which leave the simulator's missing values unwritten and record every unit
// text in the simulation database; its reading (ReadData) is that of each
// subclass.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/export.h"

class CplFlowsheet;
class CplString;
class VcpBaseRecord;
class VcpBlock;

class PL_EXPORT CplSimulationOp : public CplGenericObject {
 public:
  // The object `object` of `file`, made when missing with `flag` 1.
  CplSimulationOp(unsigned long user_instance, const char* file, const char* object, int flag);
  ~CplSimulationOp() override;
  // An object owns its record proxy and a counted reference: never copied.
  CplSimulationOp(const CplSimulationOp&) = delete;
  CplSimulationOp& operator=(const CplSimulationOp&) = delete;

  using CplValueObject::SetValue;
  // Text and list slots, handed to the store unchanged.
  int SetValue(const char* slot, CStrList& list, int flag) override;
  int SetValue(const char* slot, const char* text, int flag) override;
  // A real with units: 1e38 (missing) and 1e29 are not written; a unit text
  // written is recorded once in the simulation database. Answers 1.
  int SetValue(const char* slot, double number, const char* units, int flag) override;

  virtual void ReadData() {}
  // An integer with units, stored as a real; 99999999 (missing) is not
  // written. Answers 1.
  virtual int SetValue(const char* slot, int number, const char* units, int flag);
  // The block's economic mapping from the open data share: its items, one
  // per line, or "_DO_NOT_MAP", and its economic model text.
  virtual void GetUXQMapping(CplString* items, char* model);

  // A value the import computes (a quotient, a root): written as SetValue
  // writes a real, and not at all when it is infinite or not a number.
  int SetComputed(const char* slot, double number, const char* units, int flag = 0);

  // The record type text of `block` without a leading "Tx" or "Fm"; `type`
  // stays untouched when the block wraps no record.
  void GetVcptype(VcpBlock block, std::string& type);
  // The common slots of a block: model, record and flowsheet GUIDs, display
  // name and object name (hidden), and for simulator B the internal model.
  void SetBlockCommonData(std::string model, std::string type);

  // The record proxy; null when none was given.
  VcpBaseRecord* GetVcpRecord() const { return m_pVcpRecord.get(); }
  // Takes ownership of `record`; a proxy held before is deleted.
  void SetVcpRecord(VcpBaseRecord* record);

  CplFlowsheet* ParentFS() const { return m_pParentFS; }
  // Takes a reference on a non-null flowsheet (giving up the one held
  // before); null changes nothing.
  void SetParentFS(CplFlowsheet* flowsheet);

  // The block's economic model text; null until set.
  const char* Model() const { return m_pszModel ? m_pszModel->c_str() : nullptr; }
  void SetModel(const char* model);

 private:
  friend class BorrowRecord;

  // Records `units` in the simulation database of the parent flowsheet's
  // case, once.
  void RecordUnits(const char* units);

  std::unique_ptr<VcpBaseRecord> m_pVcpRecord;
  CplFlowsheet* m_pParentFS = nullptr;
  std::optional<std::string> m_pszModel;
};

// Lends `record` to `object` for the guard's life, so that code reading
// "the object's record" reads `record`: the object's own proxy is put aside
// and given back on every path, and the lent record is never deleted by the
// object.
class PL_EXPORT BorrowRecord {
 public:
  BorrowRecord(CplSimulationOp& object, VcpBaseRecord& record);
  ~BorrowRecord();
  BorrowRecord(const BorrowRecord&) = delete;
  BorrowRecord& operator=(const BorrowRecord&) = delete;

 private:
  CplSimulationOp& object_;
  std::unique_ptr<VcpBaseRecord> own_;
};
