// CplPFDPIDCrossMap: which P&ID line and port stand behind each port of an
// equipment model on the process flow diagram. The installation's cross-map
// file ("PFDPIDMAP" of the system directory) holds one object per model
// (class 35000) with eight parallel lists, row i of every list belonging
// together: the PFD port's direction, function, identifier and name, and the
// P&ID port's direction, line number, line description and port name. A PFD
// row has a P&ID counterpart only while i is below the number of P&ID line
// numbers. A slot holding one value instead of a list is a single row.
//
// A map is built for one connect or disconnect of a component, reads its
// object once at construction and never writes the file. It is valid only
// when the object exists, names its P&ID drawing ("PIDXMLFileName", not
// blank) and none of its lists is shorter than its side's row count.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/base/value_object.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

class PL_EXPORT CplPFDPIDCrossMap : public CplValueObject {
 public:
  static constexpr unsigned long kClassId = 35000;
  // The most bytes GetPIDXMLFile writes, its terminating zero included.
  static constexpr int kXMLFileNameSize = 512;

  // Opens the map of `model` (trimmed of blanks) for the component named
  // `component` in the scenario's project file "proj" of the current
  // directory. A column model reads the map of its application: "DTW TOWER",
  // "DTW TRAYED" and "DDDTTRAYED" that of "DTW TOWER - ABS" when the
  // component's "CpApplication" is "ABSORB", else "DTW TOWER"; "DTW PACKED"
  // and "DDDTPACKED" that of "DTW TOWER" when it is "DISTIL", else
  // "DTW TOWER - ABS". `validate` is passed to Validate, which changes
  // nothing as a map is never created.
  CplPFDPIDCrossMap(unsigned long user_instance, const char* model, const char* component, int validate);
  CplPFDPIDCrossMap(const CplPFDPIDCrossMap&) = delete;
  CplPFDPIDCrossMap& operator=(const CplPFDPIDCrossMap&) = delete;
  ~CplPFDPIDCrossMap() override = default;

  // A map is reference data of the installation: never created, deleted or
  // edited here (0).
  int Create() override { return 0; }
  int Delete() override { return 0; }
  int SaveData() override { return 0; }
  int GetData() override { return 0; }
  int Edit() override { return 0; }
  // 1 when the cross-map file opens for reading and holds the map's object.
  int Exists() override;

  // The P&ID line number, line description and port name of the PFD port
  // named `pfd_name` (the first row with that name): 1 when the row has a
  // P&ID counterpart; else 0 with the outputs unchanged. An invalid map or
  // a blank name gives 0.
  int GetPIDPortInfoByPFDName(CplString pfd_name, CplString& line_number, CplString& line_description,
                              CplString& port_name);
  // The same by the PFD port's identifier.
  int GetPIDPortInfoByPFDID(CplString pfd_id, CplString& line_number, CplString& line_description,
                            CplString& port_name);
  // Copies the P&ID drawing's XML file name into `buffer`, which must hold
  // kXMLFileNameSize bytes: 1, or 0 for an invalid map or a null buffer. A
  // name that does not fit is not cut: `buffer` gets an empty text and the
  // answer is 0.
  int GetPIDXMLFile(char* buffer);

  // A component name the caller keeps with the map (null until set); the
  // map itself does not use it.
  const char* ComponentName() const { return m_componentName ? m_componentName->c_str() : nullptr; }
  // Replaces it with a copy of `name`; null clears it.
  void SetComponentName(const char* name);

 private:
  // The list slots, in the order they are read.
  enum ListSlot {
    kPFDPortDirection,
    kPFDPortFunction,
    kPFDPortID,
    kPFDPortName,
    kPIDPortDirection,
    kPIDLineNumber,
    kPIDLineDescription,
    kPIDPortName,
    kListSlotCount
  };

  // Reads the lists and the XML file name; false when the rows are
  // incomplete.
  bool ReadRows();
  // The P&ID side of the first row whose entry of `list` is `key`.
  int GetPIDPortInfo(ListSlot list, const CplString& key, CplString& line_number, CplString& line_description,
                     CplString& port_name) const;

  std::array<CStrList, kListSlotCount> m_lists;
  std::string m_xmlFileName;
  unsigned long m_pfdRows = 0;
  unsigned long m_pidRows = 0;
  std::optional<std::string> m_componentName;
};
