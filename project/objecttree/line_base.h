// CplLineBase: an item drawn as a line (a stream, a pipe, an instrument or
// electrical line): one "Inlet" and one "Outlet" port, kept in a line file of
// its own with a list object naming every line of its kind. The kind (a
// subclass) names the line file, the list object and the name prefix; from
// the line file come the connection file (+ "CN") and the relation file
// (+ "AZ"); lines have no link file. A line's internal name is its display
// name behind the kind's prefix.
#pragma once

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"
#include "project/objecttree/item_object.h"

class CplProject;

class PL_EXPORT CplLineBase : public CplItemObject {
 public:
  CplLineBase();
  // The line on `project` (its user instance, parent info, file and path,
  // project and scenario names); not validated here: the kinds do that.
  CplLineBase(const char* name, unsigned long class_id, CplProject& project, int flag);

  // 0 when the kind says its class is not made; else the item's Create.
  int Create() override;
  int Delete() override;
  int GetCF(char* file) override;

  // The vertices of the line on a drawing, appended to `vertices`.
  virtual int GetDwgLine(PL_DWG_TYPE kind, CStrList& vertices);
  virtual int SetDwgLine(PL_DWG_TYPE kind, CStrList& vertices);
  // Whether lines of a class must not be created; 0 here.
  virtual int IsNonCreateClass(unsigned long class_id);
  virtual int GetLineName(char* name) = 0;

 protected:
  int GetRF(char* file) override;
  int GetLF(char* file) override;
  int AddToParent() override;
  int DeleteFromParent() override;
  int AddToObject() override;
  // By direction: 1 keeps "Inlet", 2 "Outlet", any other every port.
  int FilterPortsList(CStrList& ports, CStrList& out, const char* filter, PL_DIRECTION_TYPE direction) override;

  virtual void Init() {}
  using CplObject::initValues;
  void initValues(const char* name, unsigned long class_id, CplProject& project);
  // The kind's line file, list object and name prefix; 0 when it has none.
  virtual int getLineFileName(char* file) = 0;
  virtual int getLineListObject(char* object) = 0;
  virtual int GetPrefix(char* prefix) = 0;
  // The display name: the internal name without the kind's prefix.
  virtual int GetDisplayName(const char* internal, unsigned long, char* display);
  // The internal name: the prefix and the display name; 0 (output untouched)
  // when the name carries the prefix already.
  virtual int GetInternalName(const char* display, unsigned long, char* internal);

 private:
  void TakeNames(CplProject& project);
  // The line file's name with "CN" or "AZ", in the line's directory.
  int FileOfLine(const char* suffix, char* file);
};

// Streams are the line kind most callers reach; their declaration comes along.
#include "project/objecttree/stream.h"  // IWYU pragma: export
