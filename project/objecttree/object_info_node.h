// CplObjectInfoNode: the light reference to an object of a project that the
// project layer hands around instead of open objects: object name, object
// file and its directory, object instance, class identifier, the slot that
// holds an entry of a configuration item set, and the relation or link type
// through which the node was found. It can open ("instantiate") the object it
// names; every object it opens is new and belongs to the caller (null: none).
// Lists of nodes (TList) order by object name, byte for byte.
#pragma once

#include "platform/export.h"
#include "platform/lists/tlist.h"
#include "project/objecttree/owned_text.h"

class CplProject;
class CplProjectConfig;
class CplProjectConfigItem;
class CplProjectObject;
class CplSimCase;
class CplSimCaseObject;
class CplStream;

class PL_EXPORT CplObjectInfoNode {
 public:
  CplObjectInfoNode() = default;
  // The names and numbers in this order: object name, path, file (a file
  // given with a directory replaces the path), instance, class, slot. The
  // relation stays 0.
  CplObjectInfoNode(const char* name, const char* file, const char* path, unsigned long oi, unsigned long class_id,
                    const char* slot);
  // Copies every member, the relation included.
  CplObjectInfoNode(const CplObjectInfoNode& other);
  virtual ~CplObjectInfoNode() = default;

  // Empties every member, the relation included.
  virtual void Clear();
  // Sets the object name, clears the path, sets the file through SetFn, then
  // the instance, class and slot; the relation does not change. The path
  // argument is not kept: the path comes only from a directory in `file`.
  virtual void SetInfo(const char* name, const char* file, const char* path, unsigned long oi,
                       unsigned long class_id, const char* slot);
  // Takes over every member of `other`, its path and relation included.
  virtual void SetInfo(const CplObjectInfoNode& other);
  // 0 when `other` has no object name; else 1 when this one has none or
  // sorts first byte for byte.
  virtual int operator<(const CplObjectInfoNode& other) const;
  virtual CplObjectInfoNode& operator=(const CplObjectInfoNode& other);
  virtual unsigned long Relation() const { return m_relation; }
  virtual void SetRelation(unsigned long relation) { m_relation = relation; }

  // The configuration item the node names, under `config`.
  virtual CplProjectConfigItem* Instantiate(CplProjectConfig& config, int validate);
  // The item of an area (or pipeline area) `parent`: a library item for
  // classes 9001 and 9501, else a project object.
  virtual CplProjectObject* Instantiate(CplProjectObject& parent, int validate);
  // The project object the node names in `project`.
  virtual CplProjectObject* Instantiate(CplProject& project, int validate);
  // The simulator-case object the node names in `sim_case`.
  virtual CplSimCaseObject* Instantiate(CplSimCase& sim_case, int validate);
  // The stream the node names; null unless its class is a stream class.
  CplStream* InstantiateStream(CplProject& project, int validate);

  void SetObjectName(const char* name) { m_name.Set(name); }
  void SetSlotName(const char* slot) { m_slot.Set(slot); }
  void SetPath(const char* path) { m_path.Set(path); }
  // The file: a directory in `file` becomes the path; the name keeps its
  // extension unless that begins with the digit 0. Null clears the file and
  // keeps the path.
  void SetFn(const char* file);
  void SetOi(unsigned long oi) { m_oi = oi; }
  void SetClassId(unsigned long class_id) { m_classId = class_id; }

  const char* ObjectName() const { return m_name.Get(); }
  const char* Fn() const { return m_file.Get(); }
  const char* SlotName() const { return m_slot.Get(); }
  const char* Path() const { return m_path.Get(); }
  unsigned long Oi() const { return m_oi; }
  unsigned long ClassId() const { return m_classId; }
  int HasPath() const { return m_path.IsSet() ? 1 : 0; }
  // The file joined to the path by one backslash; the file alone without a
  // path. Valid until the next call or the node's end.
  const char* FnWithPath();

 protected:
  // The node's class, or the class stored with its object when it has none.
  unsigned long ResolvedClassId() const;

 private:
  pl::objecttree::OwnedText m_name;
  pl::objecttree::OwnedText m_file;
  pl::objecttree::OwnedText m_slot;
  unsigned long m_oi = 0;
  unsigned long m_classId = 0;
  pl::objecttree::OwnedText m_path;
  unsigned long m_relation = 0;
  std::string m_withPath;
};

// Shows a list of nodes; there is nothing to show here.
PL_EXPORT void DisplayList(TList<CplObjectInfoNode>* list, char* title);
