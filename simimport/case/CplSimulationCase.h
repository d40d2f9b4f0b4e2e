// CplSimulationCase: the simulation case of a project scenario and its data share.
// It owns the process-wide economic class registry: the creator of each economic
// item class by its exact 14-character item key (blanks, case and length count),
// in the unsigned byte order of the keys. The registry is empty until the case's
// opening of its data share fills it (FillEconClassRegistry, econ_class_registry.h);
// readers only look keys up.
//
// The case also keeps the process-wide top of the open data share (null while none
// is open) and the map from a data-share unit code to the units library's unit text.
//
// Only the registry, the data-share top and the unit map are declared here. The
// case opens no data share itself, so the top is set by whoever opened one.
#pragma once

#include <map>
#include <string>

#include "platform/export.h"
#include "platform/vdb/VdbComInterfaces.h"

class VcpProjectEquipment;

class PL_EXPORT CplSimulationCase {
 public:
  // Makes, on the heap, an object of one economic item class in the top: on a new
  // record of the class for a null or empty text, else on the record the top gives
  // for the text. The caller owns the object and deletes it.
  using EconCreator = VcpProjectEquipment* (*)(IVdbTop* top, char* guid);
  using EconClassMap = std::map<std::string, EconCreator>;

  static EconClassMap m_VdbUXQObjectcreatormap;
  static IVdbTop* m_VdbTop;
  static std::map<int, std::string> m_siunitmap;

  static IVdbTop* GetVdbTop() { return m_VdbTop; }
};
