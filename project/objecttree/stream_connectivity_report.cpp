// CplProject: the stream connectivity report "StreamConnectivity.txt",
// written into the scenario's directory (never the current directory, which
// any other accessor moves): a header, each area's components with the
// streams at their inlet and outlet ports, then the streams connected to
// nothing.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/atomic_file.h"
#include "platform/lists/str_list.h"
#include "project/core/class_ids.h"
#include "project/core/pl_types.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream.h"

namespace {

constexpr const char* kReportFile = "StreamConnectivity.txt";
constexpr const char* kSimCaseFile = "proc";
constexpr std::size_t kNameSize = 512;

// The first call measures, the second writes into a buffer one character longer for the
// terminator, which is then cut off. For "%21s |" and an empty text that is 23 characters in a
// buffer of 24. `format` must hold exactly one string conversion.
std::string Printed(const char* format, const std::string& text) {
  const int length = std::snprintf(nullptr, 0, format, text.c_str());
  if (length <= 0) return {};
  std::string out(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, text.c_str());
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string Header(const char* project, const char* scenario) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  char date[64] = {};
  // asctime_r ends its text with a line break, so the date line breaks before its trailing blank.
  // If either conversion fails, the date stays empty.
  if (gmtime_r(&now, &utc) == nullptr || asctime_r(&utc, date) == nullptr) date[0] = '\0';
  return Printed("\n Project Name  | %s ", project != nullptr ? project : "") +
         Printed("\n Scenario Name | %s ", scenario != nullptr ? scenario : "") +
         Printed("\n Date          | %s ", date);
}

// The line names of the streams connected to `component` in `direction`,
// joined by ","; a stream that cannot be opened leaves its name empty. Sets
// `listed` when the component has a list of connected objects.
std::string StreamNames(CplProject& project, CplProjectObject& component, PL_DIRECTION_TYPE direction, bool& listed) {
  const std::unique_ptr<TList<CplConnectorInfoNode>> connected(
      component.GetConnectedObjects(direction, nullptr, nullptr));
  // Without a list the names are empty and `listed` keeps its value. It is raised but never
  // cleared, so one component with a list marks the whole report.
  if (!connected) return {};
  listed = true;
  std::string names;
  for (unsigned long i = 0; i < connected->GetLength(); ++i) {
    // Written before the stream is opened, so a stream that fails still holds its place: "A,,C"
    // when the second of three cannot be opened.
    if (i != 0) names += ",";
    const std::unique_ptr<CplStream> stream(connected->ItemAt(i)->InstantiateStream(project, 0));
    char name[kNameSize] = {};
    if (stream && stream->IsValid() != 0 && stream->GetLineName(name) != 0) names += name;
  }
  return names;
}

// Each area's block: its display name, then a line per component.
std::string AreaBlocks(CplProject& project, bool& listed) {
  CStrList areas;
  project.GetAreas(areas, 1);
  std::string text;
  for (unsigned long a = 0; a < areas.GetLength(); ++a) {
    CplProjectObject area(areas.GetTextAt(a), pl::classes::kAreaClass, project, 0);
    char shown[kNameSize] = {};
    area.GetDisplayName(shown);
    text += std::string("\n========================") + shown + "\n";
    CStrList components;
    area.GetEquipment(components, 1);
    for (unsigned long c = 0; c < components.GetLength(); ++c) {
      CplProjectObject component(components.GetTextAt(c), pl::classes::kComponentClass, project, 0);
      char name[kNameSize] = {};
      component.GetDisplayName(name);
      std::string line = std::string(name) + "\t|";
      if (component.IsValid() != 0) {
        // The inlet names are right-aligned in 21 characters; longer lists are not cut and push
        // the outlet names to the right.
        line += Printed("%21s |", StreamNames(project, component, PL_DIRECTION_IN, listed));
        line += StreamNames(project, component, PL_DIRECTION_OUT, listed);
      } else {
        // An invalid component still gets its row, with a blank inlet column and no outlets.
        line += Printed("%21s |", "");
      }
      text += line + "\n";
    }
  }
  return text;
}

std::string UnconnectedStreams(CplProject& project) {
  std::string text = "\n\n====Unconnected Streams====\n\n";
  const std::unique_ptr<TList<CplObjectInfoNode>> streams(project.GetStreams(0));
  // A missing stream list leaves just the heading.
  for (unsigned long i = 0; streams && i < streams->GetLength(); ++i) {
    const std::unique_ptr<CplStream> stream(streams->ItemAt(i)->InstantiateStream(project, 0));
    if (!stream || stream->IsValid() == 0) continue;
    const std::unique_ptr<TList<CplConnectorInfoNode>> ports(stream->GetConnectors(PL_DIRECTION_EITHER, 1, nullptr));
    // A null list and an empty one both count as unconnected.
    if (ports && ports->GetLength() != 0) continue;
    char name[kNameSize] = {};
    stream->GetLineName(name);
    text += std::string(name) + "\n";
  }
  return text;
}

}  // namespace

// The report is built in memory and written in one go. The result is 1 only when the file was
// written and some component had a list of connected objects; with `per_area` 0 no component is
// examined, so the result is 0 although the file is written.
int CplProject::GenerateStreamConnectivityReport(int case_lists, int per_area) {
  if (case_lists != 0) {
    const std::string proc = ScenarioFile(kSimCaseFile);
    CStrList other;
    CStrList parent;
    CplGenericObject(UserInstance(), proc.c_str(), "_other_object_").GetSlots(other);
    CplGenericObject(UserInstance(), proc.c_str(), "_parent_object_").GetSlots(parent);
    // One non-empty list is enough to show both.
    if (other.GetLength() != 0 || parent.GetLength() != 0) {
      other.DisplayList("Other Objects");
      parent.DisplayList("Parent Objects");
    }
  }
  bool listed = false;
  std::string report = Header(ProjectName(), ScenarioName());
  if (per_area != 0) report += AreaBlocks(*this, listed);
  report += UnconnectedStreams(*this);
  if (!pl::fs::AtomicWriteFile(ScenarioFile(kReportFile), report).ok()) return 0;
  return listed ? 1 : 0;
}
