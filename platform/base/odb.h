// CplODB: one object file by name, opened and closed as a whole, with
// object-level access. Valid when a whole object file of the name exists
// (or, with the create flag, could be made); anything else at the name (a
// text, a link, a file cut short) leaves it invalid, its reason the loader's
// last error. Operations on a file found closed open it for themselves
// and close it again.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/base.h"
#include "platform/export.h"
#include "platform/lists/str_list.h"

class CplGenericObject;

class PL_EXPORT CplODB : public CplBase {
 public:
  CplODB(unsigned long user_instance, const char* file, int create = 0);
  // Closes, keeping what was written, a file Open opened.
  ~CplODB() override;
  CplODB(const CplODB&) = delete;
  CplODB& operator=(const CplODB&) = delete;

  int Create() override;
  int Exists() override;

  const char* DB() const { return m_db.c_str(); }
  // Re-targets the object at another file (closing nothing).
  void SetDB(const char* file);

  // Checks the closed file and rebuilds it from what can be read when it is
  // damaged (see platform/objstore/repair.h); 1 when it is whole afterwards,
  // 0 when it cannot be repaired or is open.
  int Fix();
  int Open(int write = 1);
  // Closes the file whoever opened it; writes are kept whatever `save` says.
  int Close(int save = 1);
  int IsOpen() const;

  int ObjectExists(const char* object);
  int CreateObject(const char* object);
  // Appends the object names in creation order.
  int GetObjects(CStrList& objects);
  // Deletes every listed object the file holds, in one write; names of
  // objects that are not there are passed over. 1 when every object present
  // was deleted.
  int DeleteObjects(CStrList& objects);
  // Appends the object's slot names in the order the slots were first
  // written (a slot written again keeps its place), whatever `option`
  // (0 or 1) says; 0 when the object is not there.
  int GetSlots(const char* object, CStrList& names, int option = 0);
  // The slot's text form into `text` (at most kSlotTextBufferSize bytes; the
  // sized form for smaller buffers).
  int GetValue(const char* object, const char* slot, char* text);
  int GetValue(const char* object, const char* slot, char* text, std::size_t size);
  int SetValue(const char* object, const char* slot, const char* text, int flag = 0, int flag2 = 0);
  // Adds empty text slots of the listed names (existing ones are kept).
  int AddSlots(const char* object, CStrList& names);
  int LoadAllSlots(const char* object, CStrList& names, CStrList& values);
  int UnLoadAllSlots(const char* object, CStrList& names, CStrList& values, int replace = 0);
  // Reads the objects of the text-form file `text_file` (see
  // platform/objstore/object_text.h; end lines may be left out) into this
  // file, each replacing an object of its name, in one write. 0, writing
  // nothing, for a missing or malformed text file.
  int ReadObjects(const char* text_file);
  // A new generic object of this file (owned by the caller), or null.
  CplGenericObject* InstantiateObject(const char* object, int create = 0, const char* parents = nullptr);
  // Copies this file over `target` (a file name as for DB).
  int Copy(const char* target);

 private:
  std::string m_db;
  bool m_opened = false;
};
