// The roots of every project-layer object: CplBase (a user instance and a
// valid flag, with the virtual life cycle Create, Exists, Delete and the
// Validate that constructors call) and CplBaseObject (the identity: object
// name, object file with its path, class identifier).
#pragma once

#include <string>

#include "platform/export.h"

class PL_EXPORT CplBase {
 public:
  explicit CplBase(unsigned long user_instance = 0) : m_userInstance(user_instance) {}
  CplBase(const CplBase&) = default;
  CplBase& operator=(const CplBase&) = default;
  virtual ~CplBase() = default;

  // The life cycle; here nothing exists and nothing can be made (0).
  virtual int Create() { return 0; }
  virtual int Exists() { return 0; }
  virtual int Delete() { return 0; }
  virtual unsigned long UserInstance() const { return m_userInstance; }

  // Exists; when missing and `create` is not 0, Create. The outcome is the
  // valid flag, which is also answered.
  int Validate(int create);
  int IsValid() const { return m_valid; }
  void SetValid(int valid) { m_valid = valid != 0 ? 1 : 0; }

 protected:
  void initValues(unsigned long user_instance) {
    m_userInstance = user_instance;
    m_valid = 0;
  }

  unsigned long m_userInstance = 0;
  int m_valid = 0;
};

class PL_EXPORT CplBaseObject : public CplBase {
 public:
  CplBaseObject() = default;
  CplBaseObject(unsigned long user_instance, const char* file, const char* object, unsigned long class_id = 0);
  // The same identity (user instance, names, path, class) as `other`.
  CplBaseObject(const CplBaseObject& other) = default;
  CplBaseObject& operator=(const CplBaseObject& other) = default;

  const char* ObjectName() const { return m_objectName.c_str(); }
  void SetObjectName(const char* name) { m_objectName = name != nullptr ? name : ""; }
  unsigned long ClassId() const { return m_classId; }
  void SetClassId(unsigned long class_id) { m_classId = class_id; }
  // The object file's directory ("" when the file name stands alone).
  const char* Path() const { return m_path.c_str(); }
  void SetPath(const char* path) {
    m_path = path != nullptr ? path : "";
    JoinFnWithPath();
  }
  int HasPath() const { return m_path.empty() ? 0 : 1; }
  // The object file's name, without ".aee".
  const char* Fn() const { return m_fn.c_str(); }
  void SetFn(const char* file) {
    m_fn = file != nullptr ? file : "";
    JoinFnWithPath();
  }
  // The file name joined to the path; the name alone when there is no path.
  std::string FnWithPath() const;
  // The name a person sees for the object, kept beside its object name
  // ("" until set).
  const char* BaseDisplayName() const { return m_baseDisplayName.c_str(); }
  void SetBaseDisplayName(const char* name) { m_baseDisplayName = name != nullptr ? name : ""; }

 protected:
  using CplBase::initValues;
  void initValues(unsigned long user_instance, const char* object, unsigned long class_id);

  std::string m_objectName;
  std::string m_path;
  std::string m_fn;
  std::string m_baseDisplayName;
  unsigned long m_classId = 0;

 private:
  void JoinFnWithPath();

  // Joined again whenever the path or the name changes, rather than at
  // every use of the file.
  std::string m_fnWithPath;
};
