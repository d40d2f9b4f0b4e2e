// CplAreaConfigItem: the slots of one area of a project seen as the
// configuration object of an area class (2289 "Area Title Info" to 2299),
// whose values live in the area's own object of the project file "proj".
// The card writer builds one per area card class; the editors read and
// write an area's values through it. It commits nothing itself: the area's
// values are committed with the area object.
//
// Over an area held in memory, the item works on its own copy of the area's
// in-memory values; the copy reaches the file only when the item is told to
// write it back (SetWriteBack), which its destructor then does.
#pragma once

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "project/config/config_object.h"
#include "project/objecttree/owned_text.h"

class CplProjectObject;

class PL_EXPORT CplAreaConfigItem : public CplProjectConfig {
 public:
  // The item of class `class_id` over `area` (its user instance, object,
  // file, project, scenario and display name); invalid, with nothing set,
  // when the area is not valid.
  CplAreaConfigItem(CplProjectObject& area, unsigned long class_id, int validate);
  // The item of class `class_id` in `file` (with its path) under `object`
  // (the class's default when empty) of the area named `area`.
  CplAreaConfigItem(unsigned long user_instance, unsigned long class_id, const char* file, const char* object,
                    const char* area, const char* project, const char* scenario, int validate);
  // Writes an in-memory copy back to the file when told to.
  ~CplAreaConfigItem() override;
  CplAreaConfigItem(const CplAreaConfigItem&) = delete;
  CplAreaConfigItem& operator=(const CplAreaConfigItem&) = delete;

  // 1 when the object is in its file, which a missing object is made in; 0
  // without file or object name or when the file cannot be opened.
  int Exists() override;
  // Makes the object (and its file when missing), then Exists.
  int Create() override;
  // Writes nothing: 1 for an item of an area in a project, else 0.
  int Commit() override;
  // Mode 1 writes the given slots and answers that; any other mode 0.
  int SaveData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units, CStrList* optional) override;
  // `changed` becomes 1; the load of all slots into the lists.
  int GetData(unsigned long& changed, CStrList& names, CStrList& values, CStrList& units, CStrList* optional) override;
  // The project's unit system (1 metric); without a project 0 in `metric`
  // and the answer 0.
  int GetUnits(int& metric) override;

  virtual int IsArea() const { return m_areaName.IsSet() ? 1 : 0; }

 protected:
  virtual const char* AreaName() const { return m_areaName.Get(); }
  virtual void SetAreaName(const char* area) { m_areaName.Set(area); }

 private:
  pl::objecttree::OwnedText m_areaName;
};
