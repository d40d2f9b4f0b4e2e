// Inside the project sessions: the work of the project accessor's members
// that take data in from another project (items, areas, whole projects and
// merges) or from a standard text file. The object tree's CplProject hands
// its members of the same names over to these (accessor_hooks.cpp); the
// accessor befriends the class, so that the work keeps its access to the
// accessor's own data.
#pragma once

#include "project/core/pl_types.h"

class CStrList;
class CplProject;
class CplProjectObject;
class CplStream;
class CplValueObject;

namespace pl::session {

class ImportWork {
 public:
  // Import from another project (project_import.cpp).
  static int ImportComponent(CplProject& project, const char* location, const char* item, const char* target_area,
                             const char* group_title, const char* group_number, const char* further_target,
                             const char* source_project, const char* source_scenario, unsigned int flags, int, int);
  static void GetImportOptionFlags(CplProject& project, unsigned int flags, int& overwrite, int& connections,
                                   int& reconnect, int& bulks, int& rename, int& description);
  static unsigned long GetSourceCompClassID(CplProject& project, CplProject* source, const char* item);
  static int ImportAtProjectLevel(CplProject& project, const char* location, CplProject* source, const char* item,
                                  const char* source_project, unsigned int flags);
  static int ImportAtAreaLevel(CplProject& project, const char* location, CplProject* source, const char* item,
                               const char* target_area, const char* source_project, unsigned int flags);
  static int ImportAtReportGroupLevel(CplProject& project, const char* location, CplProject* source, const char* item,
                                      const char* target_area, const char* group_title, const char* group_number,
                                      const char* source_project, unsigned int flags);
  // Areas, pipeline areas and whole projects (project_import_areas.cpp).
  static int ImpArea(CplProject& project, const char* location, CplProject* source, const char* area,
                     const char* source_project, unsigned int flags, const char* group_title, const char* group_number);
  static int ImpPipeline(CplProject& project, const char* location, CplProject* source, const char* area,
                         const char* source_project, unsigned int flags, const char* group_title);
  static int ImpProj(CplProject& project, const char* location, CplProject* source, const char* source_project,
                     unsigned int flags);
  // Components and streams (component_import.cpp).
  static int IsOKToAddCompToArea(CplProject& project, const char* name, unsigned long area_class);
  static int ImpCmp(CplProject& project, const char* location, CplProject* source, CplProjectObject* target_area,
                    CplProjectObject* source_area, const char* component, const char* source_project,
                    unsigned int flags);
  static int ImpStream(CplProject& project, const char* location, CplProject* source, CplStream* stream,
                       const char* source_project, unsigned int flags);
  // Merging another open project (project_merge.cpp).
  static int MergeProject(CplProject& project, CplProject* source);
  static void MergeAreas(CplProject& project, CStrList& areas, CplProject* source);
  static int MergeArea(CplProject& project, CplProjectObject* source_area, CplProject* source, CStrList& unused_areas,
                       CStrList& unused_components, int progress);
  static int MergeEquipment(CplProject& project, const char* component, CplProjectObject* area,
                            CplProjectObject* source_area, CplProject* source, CStrList& components);
  static int SetAreaTemplateData(CplProject& project, CplValueObject* area);
  // The standard text file (standard_basis_import.cpp).
  static int impSF(CplProject& project, const char* path, PL_SPECS_TYPE type, int copy);
  static int TakeStandardTextFile(CplProject& project, const char* path, int copy);
};

}  // namespace pl::session
