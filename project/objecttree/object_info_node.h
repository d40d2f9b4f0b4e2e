// CplObjectInfoNode: a light reference to a project object (name, file,
// path, object instance, class identifier, slot name) that can open it.
// Lists of nodes (TList) order by object name.
//
// NOTE: a declaration-level stand-in until the object tree is built: it
// keeps the names and numbers and opens project objects and items; streams
// are not opened yet (InstantiateStream answers null).
#pragma once

#include <string>

#include "platform/export.h"

class CplProject;
class CplProjectObject;
class CplStream;

class PL_EXPORT CplObjectInfoNode {
 public:
  CplObjectInfoNode() = default;
  CplObjectInfoNode(const CplObjectInfoNode&) = default;
  CplObjectInfoNode& operator=(const CplObjectInfoNode&) = default;
  virtual ~CplObjectInfoNode() = default;

  void SetInfo(const char* name, const char* file, const char* path, unsigned long oi, unsigned long class_id,
               const char* slot);
  const char* ObjectName() const { return m_name.empty() ? nullptr : m_name.c_str(); }
  const char* Fn() const { return m_file.empty() ? nullptr : m_file.c_str(); }
  const char* Path() const { return m_path.empty() ? nullptr : m_path.c_str(); }
  const char* SlotName() const { return m_slot.empty() ? nullptr : m_slot.c_str(); }
  unsigned long Oi() const { return m_oi; }
  unsigned long ClassId() const { return m_classId; }

  // The project object the node names, owned by the caller; null when it
  // cannot be opened.
  CplProjectObject* Instantiate(CplProject& project, int validate);
  // The item of an area the node names.
  CplProjectObject* Instantiate(CplProjectObject& parent, int validate);
  CplStream* InstantiateStream(CplProject& project, int validate);

  // 0 when the other node has no name; 1 when this one has none or sorts first.
  int operator<(const CplObjectInfoNode& other) const;

 private:
  std::string m_name;
  std::string m_file;
  std::string m_path;
  std::string m_slot;
  unsigned long m_oi = 0;
  unsigned long m_classId = 0;
};
