// CplObject: a value object of a project with relations and links.
// Relations are typed, one-directional references to other objects (1000000
// parent, 1000001 children, 1000010 and 1000130 also naming the other object
// in the slot "type", 3000000 configuration item sets), kept in the object's
// relation file; links tie an object to a configuration item or an area
// (types 2000000 and 2000100 to 2000800), kept in its link file, by a fixed
// table of which class may link to which. Subclasses name the two files and
// say how the object is made, found and removed.
//
// Every list answered is new and the caller's; null stands for none. A call
// uses a relation or link file it finds open and closes only what it opened.
#pragma once

#include <memory>

#include "platform/base/value_object.h"
#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "platform/ui/window.h"
#include "project/objecttree/object_info_node.h"

class PL_EXPORT CplObject : public CplValueObject {
 public:
  CplObject();
  // The value object of that name and class; the last argument is not used.
  CplObject(unsigned long user_instance, const char* name, unsigned long class_id, int);
  // With a parent: its user instance, info node (as parent info), file and path.
  CplObject(const char* name, unsigned long class_id, CplObject* parent, int);
  ~CplObject() override;
  CplObject(const CplObject&) = delete;
  CplObject& operator=(const CplObject&) = delete;

  int Create() override = 0;
  int Exists() override = 0;
  int Delete() override = 0;

  using CplValueObject::Edit;
  using CplValueObject::GetData;
  using CplValueObject::SaveData;
  virtual int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets, CStrList* titles);
  virtual int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* titles);
  virtual int Edit(HWND window);
  // Called once a parent relation was recorded; 1 here.
  virtual int OnPartOf(const char* parent_name, const char* parent_file);

  // The object's own node (null when not valid); it is the object's and
  // changes with the next call.
  CplObjectInfoNode* GetInfoNode();
  CplObjectInfoNode* ParentInfo() const { return m_parentInfo.get(); }
  // Keeps a copy of `info` (none for null) as the parent info.
  void SetParentInfo(const CplObjectInfoNode* info);

  // Links by the table of allowed class pairs.
  int SetLink(unsigned long type, CplObject& other, int replace, int commit, int extra);
  int SetLink(unsigned long type, const char* name, unsigned long class_id, int replace, int commit, int extra);
  TList<CplObjectInfoNode>* GetLinks();
  TList<CplObjectInfoNode>* GetLinks(unsigned long type, unsigned long class_id);
  int DeleteLink(unsigned long type, int with_info);
  int DeleteLink(unsigned long type, const char* name, unsigned long class_id, const char* slot, int with_info);
  int DeleteLink(unsigned long type, CplObject& other, int with_info);
  // The object at the other end of a link (new, the caller's), or null.
  CplObject* GetLinkToObject(const char* name, unsigned long class_id, const char* entry);

  // Relatives.
  int SetRelative(unsigned long type, const char* name, unsigned long class_id, const char* file, int replace);
  int SetRelative(unsigned long type, CplObject& other, int replace);
  TList<CplObjectInfoNode>* GetRelatives();
  // Class 0: relatives of any class.
  TList<CplObjectInfoNode>* GetRelatives(unsigned long type, unsigned long class_id);
  int DeleteRelation(unsigned long type);
  // The relative of that name and file: recorded with `class_id` or with
  // class 0; with class 0 given, recorded with any class. 1 when one was
  // deleted.
  int DeleteRelation(unsigned long type, const char* name, unsigned long class_id, const char* file);
  // 1 when a relative with exactly that class is recorded (one recorded with
  // class 0 does not count).
  int CheckRelation(unsigned long type, const char* name, unsigned long class_id, const char* file);

  // The slot name that names `object` towards the relations store: that of a
  // configuration item, else none.
  static const char* OtherSlotName(CplObject& object);

 protected:
  void initValues(const char* name, unsigned long class_id, CplObject* parent);
  // The relation file and link file (with a path where the object has one);
  // 0 when the object has none.
  virtual int GetRF(char* file) = 0;
  virtual int GetLF(char* file) = 0;

 private:
  virtual int sL(unsigned long type, CplObject& other, int replace, int commit, int extra);
  virtual TList<CplObjectInfoNode>* gL(unsigned long type, unsigned long class_id);
  virtual TList<CplObjectInfoNode>* gL();
  virtual int dL(unsigned long type, const char* name, unsigned long class_id, const char* file, const char* slot,
                 int with_info);
  virtual int sR(unsigned long type, CplObject& other, int replace);
  virtual int sR(unsigned long type, const char* name, unsigned long class_id, const char* file, int replace,
                 const char* other_slot);
  virtual TList<CplObjectInfoNode>* gR(unsigned long type, unsigned long class_id);
  virtual TList<CplObjectInfoNode>* gR();
  virtual int dR(unsigned long type, const char* name, unsigned long class_id, const char* file);

  void TakeFromParent(CplObject& parent);
  // After a relative was recorded: "type" slot, OnPartOf.
  void FollowUpRelative(unsigned long type, const char* name, const char* file);

  std::unique_ptr<CplObjectInfoNode> m_parentInfo;
  CplObjectInfoNode m_selfInfo;
};
