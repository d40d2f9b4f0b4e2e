/*
 * Registers the commands of the "project" group and carries out three of them: making a
 * demonstration project, listing a project's objects, and listing projects or scenarios. The
 * parser fills one shared ProjectOptions, which the chosen command reads when it runs after
 * parsing. Creation goes from the template copy to the opened project, its area, and then the
 * pumps with their streams, committed in batches. Listing walks from the project's area list to
 * each area's equipment, and carries on past objects that cannot be opened.
 */
#include "tools/plhost/project_commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/loader.h"
#include "project/api/pl_api.h"
#include "project/core/class_ids.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_file_check.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream.h"
#include "project/session/cpl_archived_project.h"
#include "project/templates/cpl_template_list.h"
#include "tools/plhost/archived_project_command.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/number_options.h"
#include "tools/plhost/salvage_command.h"

namespace plhost {
namespace {

constexpr const char* kScenario = "BaseCase";
constexpr const char* kDefaultTemplateProject = "US_IP";
using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;
using pl::classes::kComponentClass;
// ConnectStream uses this class both to open a stream and to make it, so a stream made for one
// pump is found again for the next.
constexpr unsigned long kUserStreamClass = 3305;
// The size of the buffer PrintNames hands to a list function, closing zero included.
constexpr unsigned int kNamesSize = 65536;

// Gives "-" when the slot cannot be fetched or cannot be read as text, so one unreadable slot does
// not stop a listing.
std::string SlotText(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "-";
  return text.str();
}

// The caller owns the project. Null means it could not be opened and that this has been said on
// standard error; ListObjects adds the store's own reason when there is one.
std::unique_ptr<CplProject> OpenProject(const std::string& name, const char* scenario) {
  auto project = std::make_unique<CplProject>(0, name.c_str(), scenario, 0, nullptr, nullptr, 0);
  if (project->IsValid() == 0) {
    std::fprintf(stderr, "error: project %s, scenario %s cannot be opened\n", name.c_str(), scenario);
    return nullptr;
  }
  return project;
}

// With 250 pumps, CreateDemoProject commits after numbers 100, 200 and 250, the last because it is
// the final number. With 200 it commits twice, since 200 meets both conditions in one pass.
constexpr unsigned int kPumpsPerCommit = 100;

// Connects the pump's `port` to the user stream `stream` (made when new):
// the stream's outlet feeds the suction, the discharge feeds its inlet.
bool ConnectStream(CplProject& project, CplProjectObject& pump, const char* port, const std::string& stream,
                   unsigned long number) {
  // Opening comes before making because neighbouring pumps share a stream: S-1 is made for the
  // discharge of P-1 and must be the same stream at the suction of P-2.
  auto line = std::make_unique<CplStream>(stream.c_str(), kUserStreamClass, project, 0);
  if (line->IsValid() == 0) line = std::make_unique<CplStream>(stream.c_str(), kUserStreamClass, project, 1);
  if (line->IsValid() == 0) return false;
  // Both connector objects are owned here and freed on return.
  const std::unique_ptr<CplConnector> own(pump.GetConnector(port, 1));
  // A port with another name than "Suction" is treated as a discharge.
  const bool suction = std::string(port) == "Suction";
  const std::unique_ptr<CplConnector> far(line->GetConnector(suction ? "Outlet" : "Inlet", 1));
  // Both connectors must have been found before Connect is called; a missing one makes the whole
  // connection fail.
  return own && far && own->Connect(&project, *far, number) != 0;
}

// One pump "P-<number>" in the area, with its two connectors; with
// `streams` the pumps stand in a row: FEED -> P-1 -> S-1 -> P-2 -> S-2 ...
bool AddPump(CplProject& project, CplProjectObject& area, unsigned int number, bool streams) {
  // The name follows from the number, so numbers must differ within a project, and they must run
  // on from 1 for the row of streams to join up.
  const std::string name = "P-" + std::to_string(number);
  CplProjectObject pump(name.c_str(), kComponentClass, "DCP CENTRIF", area, 1);
  if (pump.IsValid() == 0) return false;
  // The description names the item on display too; its own name comes after.
  pump.SetValue("CpItemDescription", "Feed pump", 0);
  pump.SetValue("Display Name", name.c_str(), 0);
  pump.AddConnector("Suction");
  pump.AddConnector("Discharge");
  // The pump is complete with its slots and connectors, and committed, before any stream is
  // connected to it.
  pump.Commit();
  // Pump 1 takes FEED as connection 1 and gives S-1 as connection 2; pump 2 takes S-1 as
  // connection 3 and gives S-2 as connection 4. Suctions thus get the odd numbers and discharges
  // the even ones, and none repeats.
  const std::string feed = number == 1 ? "FEED" : "S-" + std::to_string(number - 1);
  // Without streams the pump is done here. With them, a failed suction leaves the discharge
  // untried and fails the pump.
  return !streams || (ConnectStream(project, pump, "Suction", feed, 2 * number - 1) &&
                      ConnectStream(project, pump, "Discharge", "S-" + std::to_string(number), 2 * number));
}

// The template and the new name are both checked before the copy, so a missing template or a taken
// name is refused with nothing made.
int CreateDemoProject(const std::string& name, const std::string& template_project, unsigned int components,
                      bool streams) {
  // The facade refuses a name that is not one path component.
  if (CplOVRLib::ProjectExists(template_project.c_str(), 1, kScenario, 0) == 0) {
    std::fprintf(stderr, "error: the installation has no template project \"%s\"\n", template_project.c_str());
    return 1;
  }
  if (CplOVRLib::ProjectExists(name.c_str(), 0, kScenario, 0) != 0) {
    std::fprintf(stderr, "error: project %s exists already\n", name.c_str());
    return 1;
  }
  // The same text as kScenario, in writable arrays for CopyProject. The two must agree, since the
  // copy is opened under kScenario.
  char from_scenario[] = "BaseCase";
  char to_scenario[] = "BaseCase";
  if (CplOVRLib::CopyProject(template_project.c_str(), name.c_str(), 1, from_scenario, to_scenario, 0) == 0) {
    std::fprintf(stderr, "error: project %s could not be made from the template project %s\n", name.c_str(),
                 template_project.c_str());
    return 1;
  }
  const std::unique_ptr<CplProject> project = OpenProject(name, kScenario);
  if (!project) return 1;
  // Items commit their card decks by their templates, as in the program.
  const CplTemplateList templates;

  CplProjectObject area("Area 1", kAreaClass, *project, 1);
  if (area.IsValid() == 0) {
    std::fprintf(stderr, "error: the area could not be created\n");
    return 1;
  }
  // The area gets its slots and its commit before the first pump is made in it.
  area.SetValue("ArAreaSubAreaTitle", "Area 1", 0);
  area.SetDefaultAreaSlots();
  area.Commit();

  // Counting starts at 1 because AddPump treats number 1 as the head of the row.
  for (unsigned int number = 1; number <= components; ++number) {
    if (!AddPump(*project, area, number, streams)) {
      std::fprintf(stderr, "error: the component P-%u could not be created\n", number);
      return 1;
    }
    // The pumps are committed a hundred at a time: a host stopped midway
    // keeps every batch it finished, and the rest is committed at the end.
    if ((number % kPumpsPerCommit == 0 || number == components) && l_obj_commit(1) == 0) {
      std::fprintf(stderr, "error: the component P-%u could not be committed: %s\n", number,
                   pl::objstore::LastErrorMessage());
      return 1;
    }
  }
  std::printf("project %s (scenario %s) created with the area \"%s\" and %u component(s), the first \"P-1\"\n",
              name.c_str(), kScenario, area.ObjectName(), components);
  return 0;
}

int ListObjects(const std::string& name, const std::string& scenario_name) {
  // Declared before the project so that it is destroyed after it: the module stays up while the
  // project and its objects are released.
  Session session("list-objects", name, scenario_name);
  if (!session.ready()) return 1;
  const std::unique_ptr<CplProject> project = OpenProject(name, scenario_name.c_str());
  if (!project) {
    // Why, naming the file: e.g. a project file the store refuses as damaged.
    if (pl::objstore::LastError() != pl::objstore::LoadError::kNone) {
      std::fprintf(stderr, "error: %s\n", pl::objstore::LastErrorMessage());
    }
    return 1;
  }
  // Runs before anything is printed, so an unreadable project file ends the command with an error
  // rather than with part of a listing.
  if (const pl::Status readable = pl::objecttree::CheckProjectFilesReadable(*project); !readable.ok()) {
    std::fprintf(stderr, "error: %s\n", readable.message().c_str());
    return 1;
  }

  // The project file lists its areas by internal name.
  CplGenericObject area_list(project->UserInstance(), project->FnWithPath().c_str(), "List of area items");
  CStrList internal_names;
  CStrList unused;
  // If the list object is not valid, the names stay empty and the listing shows 0 areas.
  if (area_list.IsValid() != 0) area_list.LoadAllSlots(internal_names, unused, 0, 0);
  std::printf("project %s, scenario %s: %lu area(s)\n", name.c_str(), scenario_name.c_str(), internal_names.GetLength());
  for (unsigned long i = 0; i < internal_names.GetLength(); ++i) {
    const char* internal = internal_names.GetTextAt(i);
    auto area = std::make_unique<CplProjectObject>(internal, kAreaClass, *project, 0);
    // The list holds names without classes, so the second class is tried when the first does not
    // open.
    if (area->IsValid() == 0) area = std::make_unique<CplProjectObject>(internal, kPipelineAreaClass, *project, 0);
    if (area->IsValid() == 0) {
      std::printf("  area \"%s\": cannot be opened\n", internal);
      continue;
    }
    std::printf("  area \"%s\" (class %lu, display name \"%s\", report group %s, area reference %s, reference %s)\n",
                area->ObjectName(), area->ClassId(), SlotText(*area, "Display Name").c_str(),
                SlotText(*area, "ArReportGroupNumber").c_str(), SlotText(*area, "ArAreaReferenceNumber").c_str(),
                SlotText(*area, "__pl__REFERENCE_NUMBER").c_str());
    TList<CplObjectInfoNode> items;
    area->GetEquipment(&items, 1);
    for (unsigned long j = 0; j < items.GetLength(); ++j) {
      // The item is owned here for one pass of the loop. The node remains in the list and supplies
      // the name when no item could be made.
      const std::unique_ptr<CplProjectObject> item(items.ItemAt(j)->Instantiate(*area, 0));
      if (!item) {
        std::printf("    \"%s\": cannot be opened\n", items.ItemAt(j)->ObjectName());
        continue;
      }
      // A null model is printed as empty text, because printf must not get null for %s.
      const char* model = item->Model();
      std::printf("    component \"%s\" (class %lu, model \"%s\", reference %s, order %s, description \"%s\")\n",
                  item->ObjectName(), item->ClassId(), model != nullptr ? model : "",
                  SlotText(*item, "__pl__REFERENCE_NUMBER").c_str(), SlotText(*item, "__pl__ORDER_NUMBER").c_str(),
                  SlotText(*item, "CpItemDescription").c_str());
    }
  }
  return 0;
}

// Serves both the archive's and the cache's list function, which share one signature: they write
// names separated by line breaks into a buffer of the given size.
void PrintNames(const char* heading, int (*list)(char*, unsigned int)) {
  std::string names(kNamesSize, '\0');
  const int whole = list(names.data(), kNamesSize);
  // Cuts the text at its first zero, so the list function has to leave one in the buffer.
  names.resize(names.find('\0'));
  std::printf("%s:\n", heading);
  if (names.empty()) std::printf("  (none)\n");
  for (std::size_t start = 0; start < names.size();) {
    // For "A", a line break and "BC", the first pass ends at 1 and prints A; the second finds no
    // break, ends at the size, 4, and prints BC. Start then becomes 5, which ends the loop. A
    // break at the very end adds no blank line.
    const std::size_t end = std::min(names.find('\n', start), names.size());
    std::printf("  %s\n", names.substr(start, end - start).c_str());
    start = end + 1;
  }
  // A zero answer along with some names is shown as a list that goes on; with no names, "(none)"
  // has already been printed.
  if (whole == 0 && !names.empty()) std::printf("  ...\n");
}

// An empty name, as when the option is not given, lists the archived and the cached projects. A
// name lists the scenarios of that archived project and does not look in the cache.
int ListProjects(const std::string& name) {
  Session session("list");
  if (!session.ready()) return 1;
  if (name.empty()) {
    PrintNames("archived projects", plArchiveGetProjectNamesText);
    PrintNames("cached projects", plGetProjectNamesText);
    return 0;
  }
  CplArchivedProject project(name.c_str());
  CStrList scenarios;
  // A project that does not exist and one whose scenarios cannot be read get the same message.
  if (project.Exists() == 0 || project.GetScenarios(scenarios) == 0) {
    return Fail("list", "no archived project " + name);
  }
  std::printf("scenarios of %s:\n", name.c_str());
  for (const std::string& scenario : scenarios.Texts()) {
    const bool locked = DidILockTheProjectScenario(name.c_str(), scenario.c_str(), nullptr) != 0;
    std::printf("  %s%s\n", scenario.c_str(), locked ? " (checked out by you)" : "");
  }
  return 0;
}

// One set of values for the three commands registered here; a command ignores the fields it has no
// option for. The initial values are the defaults, and the help shows those of the options marked
// with capture_default_str.
struct ProjectOptions {
  std::string project;
  std::string template_project = kDefaultTemplateProject;
  unsigned int components = 1;
  bool streams = false;
  std::string scenario = kScenario;
};

}  // namespace

void AddProjectCommands(CLI::App& app, Action& chosen) {
  CLI::App& group = AddGroup(app, "project", "make and list projects and what is in them");
  // Held by shared pointer because the options and the commands' functions use it after this
  // function has returned: parsing fills it, and the chosen command reads it later still.
  const auto options = std::make_shared<ProjectOptions>();

  CLI::App& create = AddCommand(group, "create-demo", "make a project with an area and a component", chosen, [options] {
    return CreateDemoProject(options->project, options->template_project, options->components, options->streams);
  });
  AddProjectOption(create, options->project, "the new project")->required();
  create.add_option("--template", options->template_project, "the installation's template project it is made from")
      ->type_name("NAME")
      ->capture_default_str();
  // The lower bound of 1 makes sure there is a first pump for the closing message to name.
  create.add_option("--components", options->components, "how many pumps the area gets (P-1, P-2, ...)")
      ->type_name("N")
      ->transform(WholeNumberIn(1, 100000))
      ->capture_default_str();
  create.add_flag("--streams", options->streams, "put the pumps in a row on streams: FEED, P-1, S-1, P-2, S-2, ...");

  CLI::App& list_objects = AddCommand(group, "list-objects", "list a project's areas and components", chosen,
                                      [options] { return ListObjects(options->project, options->scenario); });
  AddProjectOption(list_objects, options->project, "the project")->required();
  AddScenarioOption(list_objects, options->scenario, "the scenario")->capture_default_str();

  CLI::App& list = AddCommand(group, "list", "list the archived and cached projects, or a project's scenarios", chosen,
                              [options] { return ListProjects(options->project); });
  // Not required here, unlike in the two commands above: leaving it out is how a user asks for all
  // projects.
  AddProjectOption(list, options->project, "list this archived project's scenarios");

  AddCreateArchivedCommand(group, chosen);
  AddSalvageCommand(group, chosen);
}

}  // namespace plhost
