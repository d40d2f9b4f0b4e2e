// CplItemObject: an item of a project's object tree (area, component, stream
// or line, library item, simulator-case object). Every item has a parent
// (relation 1000000) that lists it among its children (1000001); its ports
// and their connections live in a connection file. Creating an item records
// it in its file, in its parent's list and in both relation directions;
// deleting it removes its connections, its children, its relation records
// and its object. Subclasses name the files and keep the parent's list.
//
// Short-lived: built on an open project for one operation. Objects opened on
// the way are released before an operation returns; files found open stay
// open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "project/core/pl_types.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/cpl_object.h"
#include "project/objecttree/owned_text.h"

class CplConnector;

class PL_EXPORT CplItemObject : public CplObject {
 public:
  CplItemObject() = default;
  // CplObject's constructor with the parent's user instance, info, file and path.
  CplItemObject(const char* name, unsigned long class_id, CplObject* parent, int flag);
  ~CplItemObject() override;

  int Create() override;
  int Exists() override;
  int Delete() override;
  // Adds the item's slot to a parent of class 155 or 205; 1 when the
  // parent's class could be read.
  int OnPartOf(const char* parent_name, const char* parent_file) override;

  using CplObject::Edit;
  virtual int Edit(void* window);
  // The drawing reference of a kind: the class of the drawing object and
  // its reference text (`reference` may be null). 0 when there is none.
  virtual int GetDwgReferenceObject(PL_DWG_TYPE kind, PL_REF_CLASS_TYPE& ref_class, char* reference);
  virtual int SetDwgReferenceObject(PL_DWG_TYPE kind, const char* reference, PL_REF_CLASS_TYPE ref_class);
  // The connection file (with a path where the item has one); 0 when none.
  virtual int GetCF(char* file) = 0;
  virtual const char* ProjectName() const { return m_projectName.Get(); }
  virtual const char* ScenarioName() const { return m_scenarioName.Get(); }

  int HasConnector(const char* port);
  int HasConnectedConnector(const char* port);
  // A new connector of the port (the caller's, not tested for validity);
  // null when the port is not recorded and `create` is 0.
  CplConnector* GetConnector(const char* port, int create);
  // Records a port; 0 when it is recorded already.
  int AddConnector(const char* port);
  // The item's ports as connector nodes (a new list, possibly empty).
  TList<CplConnectorInfoNode>* GetConnectors(PL_DIRECTION_TYPE direction, int connected_only, const char* filter);
  // What the item's connected ports are connected to; null when nothing.
  TList<CplConnectorInfoNode>* GetConnectedObjects(PL_DIRECTION_TYPE direction, const char* filter,
                                                   const char* port);

  // The first parent relative becomes the parent info, with its class read
  // from its file; 0 without a parent relation.
  virtual int LoadParentInfo();

 protected:
  virtual void SetProjectName(const char* name) { m_projectName.Set(name); }
  virtual void SetScenarioName(const char* name) { m_scenarioName.Set(name); }
  virtual int AddToParent() = 0;
  virtual int DeleteFromParent() = 0;
  virtual int AddToObject() = 0;
  // Whether the numbers AddToObject hands out are left; 0 refuses Create
  // before anything is made (the item says why).
  virtual int NumbersLeft() { return 1; }
  virtual int PostCreate() { return 1; }
  virtual int PostDelete() { return 1; }
  // Disconnects and removes every port, then the item's entry in the
  // connection file; 0 only when its project cannot be opened.
  virtual int RemoveAllConnections();
  // Appends the ports that pass; here every port.
  virtual int FilterPortsList(CStrList& ports, CStrList& out, const char* filter, PL_DIRECTION_TYPE direction);
  // Appends the ports of `ports` that are connected.
  virtual int GetConnectedPorts(CStrList& ports, CStrList& out);

 private:
  // The port names recorded for the item; nothing when they cannot be read.
  std::optional<std::vector<std::string>> RecordedPorts();
  // Records the item among its parent's children in the parent's relation file.
  int AddToParentsChildren();

  pl::objecttree::OwnedText m_projectName;
  pl::objecttree::OwnedText m_scenarioName;
};
