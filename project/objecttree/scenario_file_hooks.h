// What the project accessor (CplProject) asks of the project sessions for
// the work its scenario files need from the parts above the object tree:
// creating, saving, closing and deleting the scenario from the archive, the
// standard text file in and out and the deck of the older generation, the
// currency list's entries, the reference-number and user-attribute files
// and "USER.DAT". Each function does the work of CplProject's member of the
// same name. The sessions set them when they are linked in; until then no
// step is taken and each answers 0 (the project's currency is not found:
// -1).
#pragma once

#include <cstdio>

#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

class CplProject;
class CplProjectObject;
class CplSlot;
class CplString;
class CplTemplate;
class CplValueObject;

namespace pl::objecttree {

struct ScenarioFileHooks {
  // The scenario's life in the archive.
  void (*import_standard_basis)(CplProject& project) = nullptr;
  int (*create_from_template)(CplProject& project) = nullptr;
  int (*save)(CplProject& project, const char* scenario, int tree_copy) = nullptr;
  int (*close)(CplProject& project) = nullptr;
  int (*delete_archive)(CplProject& project) = nullptr;
  // The standard text file and the deck of the older generation.
  int (*import_std_file)(CplProject& project, const char* path, PL_SPECS_TYPE type, int copy) = nullptr;
  int (*export_std_file)(CplProject& project, const char* path, PL_SPECS_TYPE type, int copy) = nullptr;
  int (*export_to_pl2000)(CplProject& project, const char* path, int deck_only) = nullptr;
  // The currency list.
  int (*find_project_currency_from_currency_dat)(CplProject& project) = nullptr;
  int (*append_item_to_currency_dat)(CplProject& project, const char* base, const char* currency,
                                     const char* description, const char* name, const char* rate) = nullptr;
  int (*remove_item_from_currency_dat)(CplProject& project, int position) = nullptr;
  int (*remove_project_currency_from_currency_dat)(CplProject& project) = nullptr;
  // The reference-number and user-attribute files, and "USER.DAT".
  int (*generate_numbers_ref)(CplProject& project, const char* name, CStrList& names, CStrList& display_names,
                              bool file_only) = nullptr;
  int (*generate_user_attrib_ref)(CplProject& project, const char* name) = nullptr;
  int (*write_proj_usr_attribs)(CplProject& project, std::FILE* file, bool to_database) = nullptr;
  int (*write_area_usr_attribs)(CplProject& project, std::FILE* file, int area_number, CplProjectObject* area,
                                bool to_database) = nullptr;
  int (*write_equip_usr_attribs)(CplProject& project, std::FILE* file, int area_number, CplProjectObject* component,
                                 bool to_database) = nullptr;
  int (*write_object_usr_attribs)(CplProject& project, std::FILE* file, CplValueObject& object, int kind,
                                  int owner_number, const char* tag, const char* reference, bool to_database) = nullptr;
  int (*write_line_to_usr_attrib_db)(CplProject& project, std::FILE* file, CplString slot_name, CplSlot& slot,
                                     CplTemplate* user_template, int kind, int owner_number, CplString tag,
                                     CplString reference, bool to_database) = nullptr;
  int (*create_user_data)(CplProject& project) = nullptr;
};

// Takes the sessions' functions; a null function leaves its step undone.
void SetScenarioFileHooks(const ScenarioFileHooks& hooks);

// The functions set, for CplProject's members.
const ScenarioFileHooks& GetScenarioFileHooks();

}  // namespace pl::objecttree
