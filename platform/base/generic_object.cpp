/*
 * Creates named objects through a file use that lasts for one operation, and sets up objects held
 * in memory.
 */
#include "platform/base/generic_object.h"

#include "platform/base/file_use.h"

namespace store = pl::objstore;
using pl::Result;
using pl::Status;
using pl::base::FileUse;
using pl::base::OnFile;
using store::Failure;
using store::LoadError;

CplGenericObject::CplGenericObject(unsigned long user_instance, const char* file, const char* object, int create,
                                   const char* parents, int write)
    : CplValueObject(user_instance, file, object), m_parents(parents != nullptr ? parents : "") {
  // Validate may call Create, which reads m_parents, so it runs in the body, after the members are
  // set.
  if (Validate(create)) OpenFile(write);
}

int CplGenericObject::Create() {
  // Without an object name or file name nothing is opened or made.
  if (m_objectName.empty() || m_fn.empty()) return 0;
  return OnFile<void>(
             FnWithPath(), FileUse::Mode::kWriteOrCreate,
             [&](store::ObjectFile& file) {
               return file.CreateObject(m_objectName, m_parents);
             }).ok()
             ? 1
             : 0;
}

CplGenericObjectInMemory::CplGenericObjectInMemory(unsigned long user_instance, const char* file)
    : CplValueObject(user_instance, file, nullptr) {
  HoldInMemory();
  // Set directly, as there is no file in which to look for the object.
  SetValid(1);
}
