// What the project accessor (CplProject) asks of the project sessions to
// take data in from elsewhere: importing items, areas and whole projects
// from another project, merging another open project's areas, and taking a
// standard text file in as the scenario's standard basis. The work needs the
// parts above the object tree; the sessions set the functions when they are
// linked in. Until then nothing is taken in: each member answers 0 (a
// member without an answer does nothing).
#pragma once

#include "project/core/pl_types.h"

class CStrList;
class CplProject;
class CplProjectObject;
class CplStream;
class CplValueObject;

namespace pl::objecttree {

// The work of CplProject's members of the same names.
struct ProjectImportHooks {
  int (*import_component)(CplProject& project, const char* location, const char* item, const char* target_area,
                          const char* group_title, const char* group_number, const char* further_target,
                          const char* source_project, const char* source_scenario, unsigned int flags, int,
                          int) = nullptr;
  void (*get_import_option_flags)(CplProject& project, unsigned int flags, int& overwrite, int& connections,
                                  int& reconnect, int& bulks, int& rename, int& description) = nullptr;
  unsigned long (*get_source_comp_class_id)(CplProject& project, CplProject* source, const char* item) = nullptr;
  int (*import_at_project_level)(CplProject& project, const char* location, CplProject* source, const char* item,
                                 const char* source_project, unsigned int flags) = nullptr;
  int (*import_at_area_level)(CplProject& project, const char* location, CplProject* source, const char* item,
                              const char* target_area, const char* source_project, unsigned int flags) = nullptr;
  int (*import_at_report_group_level)(CplProject& project, const char* location, CplProject* source, const char* item,
                                      const char* target_area, const char* group_title, const char* group_number,
                                      const char* source_project, unsigned int flags) = nullptr;
  int (*imp_area)(CplProject& project, const char* location, CplProject* source, const char* area,
                  const char* source_project, unsigned int flags, const char* group_title,
                  const char* group_number) = nullptr;
  int (*imp_pipeline)(CplProject& project, const char* location, CplProject* source, const char* area,
                      const char* source_project, unsigned int flags, const char* group_title) = nullptr;
  int (*imp_proj)(CplProject& project, const char* location, CplProject* source, const char* source_project,
                  unsigned int flags) = nullptr;
  int (*is_ok_to_add_comp_to_area)(CplProject& project, const char* name, unsigned long area_class) = nullptr;
  int (*imp_cmp)(CplProject& project, const char* location, CplProject* source, CplProjectObject* target_area,
                 CplProjectObject* source_area, const char* component, const char* source_project,
                 unsigned int flags) = nullptr;
  int (*imp_stream)(CplProject& project, const char* location, CplProject* source, CplStream* stream,
                    const char* source_project, unsigned int flags) = nullptr;
  int (*merge_project)(CplProject& project, CplProject* source) = nullptr;
  void (*merge_areas)(CplProject& project, CStrList& areas, CplProject* source) = nullptr;
  int (*merge_area)(CplProject& project, CplProjectObject* area, CplProject* source, CStrList& unused_areas,
                    CStrList& unused_components, int progress) = nullptr;
  int (*merge_equipment)(CplProject& project, const char* component, CplProjectObject* area,
                         CplProjectObject* source_area, CplProject* source, CStrList& components) = nullptr;
  int (*set_area_template_data)(CplProject& project, CplValueObject* area) = nullptr;
  int (*imp_sf)(CplProject& project, const char* path, PL_SPECS_TYPE type, int copy) = nullptr;
  int (*take_standard_text_file)(CplProject& project, const char* path, int copy) = nullptr;
};

// Takes the sessions' functions; a null function leaves its member's work undone.
void SetProjectImportHooks(const ProjectImportHooks& hooks);

}  // namespace pl::objecttree
