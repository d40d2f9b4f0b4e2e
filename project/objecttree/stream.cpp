#include "project/objecttree/stream.h"

#include "platform/objstore/loader.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/object_files.h"
#include "project/session/cpl_project.h"

namespace {
constexpr const char* kStreamFile = "ovrproj";
}  // namespace

CplStream::CplStream(const char* name, unsigned long class_id, CplProject& project, int validate)
    : CplLineBase(name, class_id, project, validate) {
  SetFn(kStreamFile);
  if (project.IsValid() != 0) Validate(validate);
}

int CplStream::GetLineName(char* name) {
  if (name == nullptr || pl::objecttree::IsEmpty(ObjectName())) return 0;
  return pl::objstore::CopyText(ObjectName(), name, 512) ? 1 : 0;
}

int CplStream::getLineFileName(char* file) { return pl::objecttree::PutFileName(kStreamFile, file) ? 1 : 0; }

int CplStream::getLineListObject(char* object) {
  return CplOVRLib::GetStreamsListObject(ClassId(), object) != 0 && object[0] != '\0' ? 1 : 0;
}

int CplStream::GetPrefix(char* prefix) { return CplOVRLib::GetStreamPrefix(ClassId(), prefix); }
