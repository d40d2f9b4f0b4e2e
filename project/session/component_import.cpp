// Import from another project: one component into an area of this project,
// under a name free here, with the streams attached to it; and one stream.
#include <strings.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "platform/lists/tlist.h"
#include "platform/ui/message_box.h"
#include "platform/ui/progress.h"
#include "platform/ui/rename_import_dialog.h"
#include "project/core/class_ids.h"
#include "project/core/model_names.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream.h"
#include "project/session/import_target_names.h"
#include "project/session/import_work.h"
#include "project/session/project_import_support.h"

namespace {

using pl::classes::kComponentClass;
using pl::classes::kPipelineAreaClass;
using pl::session::kImportFailedCaption;
using pl::session::kModelKeyLength;
using pl::session::SlotText;
using pl::session::TargetNames;
using pl::session::TargetNamesScope;
using pl::session::UserNameOf;

// ImpStream creates each imported stream under this class whatever class the source stream has,
// and also tests it when it looks for a line name already in use.
constexpr unsigned long kUserStreamClass = 3305;
constexpr std::size_t kObjectTextSize = 512;
constexpr const char* kBulkCardsSlot = "__$$__ALL_NB_CARDS_";

void Progress(int percent, const std::string& text) { status_write(percent, 4, text.c_str()); }

// Taking the prefix from position 0 cannot throw, so a name shorter than kModelKeyLength comes
// back whole and an empty one stays empty.
std::string KeyOf(const std::string& name) { return name.substr(0, kModelKeyLength); }

std::string AreaDisplayName(CplProjectObject& area) {
  char display[kObjectTextSize] = {};
  pl::names::GetAreaDisplayName(area.ObjectName(), display);
  return display;
}

struct ComponentName {
  std::string user_name;
  std::string key;
};

// The name a component whose name is taken here gets: generated from
// `display_name`, and with `ask` offered to the user until a name typed is
// free. None when no free name can be made (the user has been told).
std::optional<ComponentName> ChooseFreeName(CplProject& target, TargetNames& names, const std::string& display_name,
                                            bool ask, const std::string& source_user_name,
                                            CplProjectObject& source_area, CplProjectObject& target_area,
                                            const char* source_project) {
  // The name returned carries the key in front: KeyOf takes its first kModelKeyLength characters
  // and UserNameOf gives the part shown to the user.
  const std::optional<std::string> unique = names.FreeComponentName(display_name);
  if (!unique) {
    MessageBoxA(nullptr, "Could not create a unique object name for item.  Import failed.", kImportFailedCaption,
                MB_OK);
    return std::nullopt;
  }
  // The key stays fixed for the whole loop. The user edits only the part behind it, so each typed
  // name is tested and returned with this same key.
  const std::string key = KeyOf(*unique);
  const std::string source_area_name = AreaDisplayName(source_area);
  const std::string target_area_name = AreaDisplayName(target_area);
  for (;;) {
    // Each pass starts again from the generated name, so a rejected entry is not offered again.
    // Copying at most one byte less than the zeroed buffer keeps the text terminated even when the
    // name is cut.
    char edited[kRenameImportNameSize] = {};
    std::strncpy(edited, UserNameOf(*unique).c_str(), sizeof edited - 1);
    // With `ask` false the dialog is never called and the first pass returns. A dialog result of 0
    // does not cancel the import; it settles for the generated name, which is known to be free.
    if (!ask || plapig_rename_imp_comp_dlg(source_user_name.c_str(), source_area_name.c_str(), source_project, edited,
                                           target_area_name.c_str(), target.ProjectName(), GetActiveWindow()) == 0) {
      // Taken from `unique`, not from `edited`, because the buffer may hold a shortened copy or
      // text the user has changed.
      return ComponentName{UserNameOf(*unique), key};
    }
    // The typed name is tested as the generated one was, behind the same key.
    const std::string typed = key + edited;
    const std::optional<std::string> free = names.FreeComponentName(typed);
    // FreeComponentName answers with the name it was given when that is free, so a match, ignoring
    // case, accepts the entry. A different name, or none, means the entry is taken and the loop
    // asks again.
    if (free && strcasecmp(free->c_str(), typed.c_str()) == 0) return ComponentName{edited, key};
    const std::string message =
        std::string("The name ") + edited + " is already being used in this project.  Please specify a different name.";
    MessageBoxA(nullptr, message.c_str(), "Name Not Unique", MB_OK);
  }
}

// The stream at the far end of one of the source component's connections:
// imported unless this import took it already, and with `reconnect` joined
// to the new component at the ports the source connection names. An object
// there that is no stream of the source is passed over.
void ImportAttachedStream(CplProject& target, const CplStrListPair& imported, const char* location, CplProject* source,
                          CplConnectorInfoNode& connection, CplProjectObject& component, const char* source_project,
                          unsigned int flags, bool reconnect) {
  const std::unique_ptr<CplStream> source_stream(connection.InstantiateStream(*source, 0));
  if (!source_stream || source_stream->IsValid() == 0) return;
  char line_name[kObjectTextSize] = {};
  source_stream->GetLineName(line_name);
  // `imported` refers to the target project's own m_namePairs, to which ImpStream adds a pair on
  // success. The lookup below therefore sees a stream imported just now; a copy of the list would
  // miss it.
  if (imported.IsMember(line_name) == 0) target.ImpStream(location, source, source_stream.get(), source_project, flags);
  if (!reconnect) return;
  CplString new_name;
  std::uint64_t stream_class = 0;
  // No pair means the stream import failed, so there is nothing to connect. Otherwise the pair
  // gives the name and class the stream has in this project, which may differ from those in the
  // source.
  if (imported.GetValue(line_name, new_name, &stream_class) == 0) return;
  CplStream stream(new_name.Text(), static_cast<unsigned long>(stream_class), target, 0);
  if (stream.IsValid() == 0) return;
  // The stream's port comes from the connection's Name() and the component's port from its Type().
  // Exchanging the two would look up each port on the wrong object.
  CplConnector stream_port(&stream, connection.Name(), 1);
  CplConnector component_port(&component, connection.Type(), 1);
  if (stream_port.IsValid() != 0 && component_port.IsValid() != 0) {
    component_port.Connect(&target, stream_port, connection.Connection());
  }
}

}  // namespace

// Decides by the first letter of the category code. A pipeline area refuses D and E and takes the
// rest; other areas refuse only P. So category "E" gives 0 for a pipeline area and 1 elsewhere,
// while "P" gives 1 and 0. A null or empty name is refused everywhere.
int pl::session::ImportWork::IsOKToAddCompToArea(CplProject& /*project*/, const char* name, unsigned long area_class) {
  if (name == nullptr || name[0] == '\0') return 0;
  char category[kObjectTextSize] = {};
  char type[kObjectTextSize] = {};
  bool equipment = false;
  bool p_category = false;
  // When no codes can be extracted both flags stay false, so the name is accepted in either kind
  // of area.
  if (pl::names::ExtractCodesAndName(name, category, type, nullptr) != 0) {
    equipment = category[0] == 'D' || category[0] == 'E';
    p_category = category[0] == 'P';
  }
  if (area_class == kPipelineAreaClass) return equipment ? 0 : 1;
  return p_category ? 0 : 1;
}

// Works in a fixed order: check the area, open the source, settle a free name, create the
// component, copy its data, commit, then bring over the streams. Returns 0 when any step up to
// creation fails, otherwise the result of CopyComponentInfo.
int pl::session::ImportWork::ImpCmp(CplProject& project, const char* location, CplProject* source,
                                    CplProjectObject* target_area, CplProjectObject* source_area, const char* component,
                                    const char* source_project, unsigned int flags) {
  if (source == nullptr || target_area == nullptr || source_area == nullptr || component == nullptr) return 0;
  if (project.IsOKToAddCompToArea(component, target_area->ClassId()) == 0) return 0;
  status_write(5, 3, (std::string("Component ") + component).c_str());
  status_write(6, 4, "Extracting Import options");
  int overwrite = 0;
  int connections = 0;
  int reconnect = 0;
  int bulks = 0;
  int rename = 0;
  int description = 0;
  project.GetImportOptionFlags(flags, overwrite, connections, reconnect, bulks, rename, description);
  Progress(10, std::string("Opening ") + component + " source component");
  CplProjectObject source_component(component, kComponentClass, *source_area, 0);
  if (source_component.IsValid() == 0) return 0;
  Progress(20, "Checking if source component name is unique.");

  const std::string object_name = source_component.ObjectName();
  const std::string key = KeyOf(object_name);
  std::string display_name = SlotText(source_component, "Display Name");
  if (display_name.empty()) display_name = object_name;
  // A display name that holds the user name alone names the component behind its key.
  if (display_name.size() <= kModelKeyLength) display_name = key + display_name;
  const std::string source_user_name = UserNameOf(display_name);

  // `names` is a reference obtained from this scope object, so the scope has to stay alive as long
  // as names are tested or added. ImpStream opens a scope of its own while this one is still open.
  TargetNamesScope names_scope(project);
  TargetNames& names = names_scope.names();
  // The name looked for is the source key plus the user name from the display name. If either half
  // is empty the full object name is used instead.
  const std::string wanted = !key.empty() && !source_user_name.empty() ? key + source_user_name : object_name;
  std::unique_ptr<CplProjectObject> created;
  // A name that is free here is kept without asking; the rename option matters only after a clash.
  if (!names.HoldsObjectName(wanted)) {
    created = std::make_unique<CplProjectObject>(source_user_name.c_str(), source_component.ClassId(), key.c_str(),
                                                 *target_area, 1);
  } else {
    Progress(40, "Creating component in current project.");
    const std::optional<ComponentName> name = ChooseFreeName(
        project, names, display_name, rename != 0, source_user_name, *source_area, *target_area, source_project);
    if (!name) return 0;
    created = std::make_unique<CplProjectObject>(name->user_name.c_str(), source_component.ClassId(), name->key.c_str(),
                                                 *target_area, 1);
  }
  if (created->IsValid() == 0) return 0;
  // Recorded once creation has succeeded, so that later name checks against `names` count this
  // component as taken.
  names.AddComponent(created->ObjectName());

  created->SetValue("Display Name", created->ObjectName(), 0);
  // With the description option the item description keeps the source's user name, even if the
  // component was renamed; without it, it follows the new name.
  const std::string described = UserNameOf(description != 0 ? object_name : created->ObjectName());
  created->SetValue("CpItemDescription", described.c_str(), 0);
  Progress(60, "Importing info in component " + source_user_name);
  const int copied = created->CopyComponentInfo(&source_component, source, &project, connections, 1);
  // A copy result of 0 skips the bulk step, the commit, the streams and the host notification, and
  // is returned to the caller.
  if (copied != 0) {
    if (bulks != 0) {
      Progress(70, "Exploring bulk information");
      created->CopyComponentBulkInfo(&source_component, source, &project);
    } else {
      Progress(70, "Removing bulk information");
      created->DeleteAttribute(kBulkCardsSlot);
    }
    Progress(80, "Confirming component data");
    // The component is committed before any stream is attached, so ImportAttachedStream works on
    // one whose own data is complete.
    created->Commit();
    if (connections != 0) {
      // The unique_ptr owns the returned list, which may be null or empty; both mean there are no
      // streams to bring over.
      const std::unique_ptr<TList<CplConnectorInfoNode>> attached(
          source_component.GetConnectedObjects(PL_DIRECTION_EITHER, nullptr, nullptr));
      if (attached && attached->GetLength() != 0) {
        Progress(90, "Importing attached stream information");
        for (unsigned long i = 0; i < attached->GetLength(); ++i) {
          // A stream on two connections is imported at the first one. At the second its pair is
          // found, so only the ports are joined.
          ImportAttachedStream(project, project.m_namePairs, location, source, *attached->ItemAt(i), *created,
                               source_project, flags, reconnect != 0);
        }
      }
    }
  }
  Progress(100, "Completed component import");
  if (copied != 0) project.NotifyHost(created->ObjectName(), PL_API_CALLBACK_COMPONENT);
  return copied;
}

int pl::session::ImportWork::ImpStream(CplProject& project, const char*, CplProject* source, CplStream* stream,
                                       const char*, unsigned int) {
  if (source == nullptr || stream == nullptr || stream->IsValid() == 0) return 0;
  char line_name[kObjectTextSize] = {};
  // A stream without a line name has nothing to be found or named by here.
  if (stream->GetLineName(line_name) == 0 || line_name[0] == '\0') return 0;
  const unsigned long source_class = stream->ClassId();
  // Both classes are tested because the new stream gets kUserStreamClass, whatever class the
  // source has: a line name used under either one counts as taken.
  const bool taken = CplStream(line_name, source_class, project, 0).IsValid() != 0 ||
                     CplStream(line_name, kUserStreamClass, project, 0).IsValid() != 0;
  TargetNamesScope names_scope(project);
  TargetNames& names = names_scope.names();
  std::optional<std::string> new_name = line_name;
  if (taken) new_name = names.FreeStreamName(line_name);
  // Only a failed FreeStreamName leaves this empty, since a line name not yet taken is used
  // unchanged.
  if (!new_name) {
    MessageBoxA(nullptr, "Could not create a unique name for stream.  Stream import failed.", kImportFailedCaption,
                MB_OK);
    return 0;
  }
  CplStream created(new_name->c_str(), kUserStreamClass, project, 1);
  if (created.IsValid() == 0) return 0;
  // The line name is read back from the new stream, so the name list and the pair below hold what
  // the project actually stored.
  char created_line[kObjectTextSize] = {};
  if (created.GetLineName(created_line) != 0) names.AddStream(created_line);
  const int copied = created.CopyStreamInfo(stream, source, &project);
  if (copied == 0) return 0;
  // Keyed by the source line name, this pair is how ImportAttachedStream knows the stream is
  // already here and finds it again. It is written only after the copy succeeded.
  project.m_namePairs.SetValue(line_name, created_line, kUserStreamClass);
  project.NotifyHost(created.ObjectName(), PL_API_CALLBACK_STREAM);
  return copied;
}
