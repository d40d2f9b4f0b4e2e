// The project accessor's streams: the names listed in the stream-list object
// of each stream class in the streams file "ovrproj".
#include <memory>

#include "platform/lists/list2.h"
#include "platform/objstore/loader.h"
#include "project/core/buffers.h"
#include "project/core/class_files.h"
#include "project/core/class_tests.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"

namespace {

constexpr const char* kStreamsFile = "ovrproj";
constexpr unsigned long kAllStreams = 0;
// The order of the classes when all are asked for: process, pre-mapped,
// utility, user-added.
constexpr unsigned long kStreamClasses[] = {3005, 3205, 3105, 3305};

bool IsStreamClassOrAll(unsigned long stream_class) {
  return stream_class == kAllStreams || pl::classes::IsStreamClass(stream_class) != 0;
}

}  // namespace

// Appends to names without clearing it, which lets the callers below gather several classes in one
// list. It answers 0 only for an invalid project, a class that is no stream class, or one without
// a stream-list object.
int CplProject::getStreams(unsigned long stream_class, CStrList& names) {
  if (IsValid() == 0 || pl::classes::IsStreamClass(stream_class) == 0) return 0;
  char list_object[pl::facade::kPathBufferSize] = {};
  if (pl::classes::GetStreamsListObject(stream_class, list_object) == 0) return 0;
  const pl::facade::ObjectFileUse streams(ScenarioFile(kStreamsFile), pl::facade::ObjectFileUse::Mode::kRead);
  // A streams file that cannot be opened counts as having no streams: the answer is 1 and names
  // stays as it was.
  if (!streams.ok()) return 1;
  // Declared after the file session, so it is destroyed first and the list is freed before the
  // session ends.
  const std::unique_ptr<CStrList, void (*)(CStrList*)> loaded(lo_load_list2(streams.name(), list_object),
                                                               list2_delete);
  if (loaded) {
    for (unsigned long i = 0; i < loaded->GetLength(); ++i) names.Append(loaded->GetTextAt(i));
  }
  return 1;
}

int CplProject::getStreams(unsigned long stream_class, TList<CplObjectInfoNode>& list) {
  CStrList names;
  if (getStreams(stream_class, names) == 0) return 0;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const CplObjectInfoNode info(names.GetTextAt(i), kStreamsFile, nullptr, stream_class, 0, nullptr);
    list.Append(info);
  }
  return 1;
}

// The caller owns the returned list and must delete it. Null means a bad class or an invalid
// project; a valid request that finds nothing gives an empty list.
TList<CplObjectInfoNode>* CplProject::GetStreams(unsigned long stream_class) {
  if (!IsStreamClassOrAll(stream_class) || IsValid() == 0) return nullptr;
  auto list = std::make_unique<TList<CplObjectInfoNode>>();
  if (stream_class == kAllStreams) {
    for (const unsigned long each : kStreamClasses) getStreams(each, *list);
  } else {
    getStreams(stream_class, *list);
  }
  return list.release();
}

int CplProject::GetStreams(unsigned long stream_class, CStrList& names) {
  if (!IsStreamClassOrAll(stream_class) || IsValid() == 0) return 0;
  if (stream_class != kAllStreams) return getStreams(stream_class, names);
  // The answers for the single classes are dropped, so asking for all gives 1 even when no name
  // was appended.
  for (const unsigned long each : kStreamClasses) getStreams(each, names);
  return 1;
}
