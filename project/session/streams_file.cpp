// CplProject: the streams file "STREAM.DAT" refreshed from the project's
// streams, so that a deck written for the cost engine carries them.
#include <memory>

#include "project/config/config_object.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/session/accessor_work.h"

namespace {
constexpr unsigned long kStreamsFileClass = 22016;
}  // namespace

int pl::session::CreateStreamsInfo(CplProject& project) {
  CplProjectConfig config(project, kStreamsFileClass, nullptr, 1);
  if (config.IsValid() == 0) return 0;
  CplFlatFile* file = config.GetFFSpecsObj();
  if (file == nullptr) return 0;
  const std::unique_ptr<TList<CplObjectInfoNode>> streams(project.GetStreams(0));
  if (!streams) return 0;
  if (file->LoadStreamFromData(&project, streams.get()) != 0) config.Commit();
  return 0;
}
