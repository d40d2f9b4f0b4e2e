// CplLibraryObject: an entry of a user cost library placed in a project, the
// common base of the unit cost library item (9001) and the equipment model
// item (9501). It is a project object like any other; what is particular to
// a library kind is the derived classes'.
#pragma once

#include "platform/export.h"
#include "project/objecttree/project_object.h"

class CplProject;

class PL_EXPORT CplLibraryObject : public CplProjectObject {
 public:
  // The item of that name and class in the project's file.
  CplLibraryObject(const char* name, unsigned long class_id, CplProject& project, int create);
  // The item beside `parent`, in its project and scenario.
  CplLibraryObject(const char* name, unsigned long class_id, CplProjectObject& parent, int create);
  // As above, named by the model key padded to 14 characters and the name.
  CplLibraryObject(const char* name, unsigned long class_id, const char* model, CplProjectObject& parent,
                   int create);
  ~CplLibraryObject() override;

  // 0: the item kinds commit themselves.
  int Commit() override;
};
