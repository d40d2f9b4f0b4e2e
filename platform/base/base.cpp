/*
 * Sets the valid flag from the virtual life cycle and keeps an object's joined file name in step
 * with its parts.
 */
#include "platform/base/base.h"

#include "platform/fs/path_text.h"

int CplBase::Validate(int create) {
  int valid = Exists();
  // In a constructor these virtual calls reach the class being constructed, not one derived from
  // it.
  if (valid == 0 && create != 0) valid = Create();
  SetValid(valid);
  return m_valid;
}

CplBaseObject::CplBaseObject(unsigned long user_instance, const char* file, const char* object,
                             unsigned long class_id)
    : CplBase(user_instance), m_objectName(object != nullptr ? object : ""), m_classId(class_id) {
  // A file given with its directory keeps the two apart, as callers read them.
  const std::string text = file != nullptr ? file : "";
  m_fn = pl::fs::FileName(text);
  m_path = pl::fs::ParentPath(text);
  JoinFnWithPath();
}

std::string CplBaseObject::FnWithPath() const { return m_fnWithPath; }

void CplBaseObject::JoinFnWithPath() { m_fnWithPath = m_path.empty() ? m_fn : pl::fs::Join(m_path, m_fn); }

// Leaves the path, file name and display name as they were; the valid flag is reset to 0.
void CplBaseObject::initValues(unsigned long user_instance, const char* object, unsigned long class_id) {
  CplBase::initValues(user_instance);
  SetObjectName(object);
  m_classId = class_id;
}
