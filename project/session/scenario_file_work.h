// Inside the project sessions: the work of the project accessor's members
// that create, save, close and delete its scenario in the archive, carry its
// standard text file and deck of the older generation, keep its currency
// list and write its reference-number, user-attribute and "USER.DAT" files.
// The object tree's CplProject hands its members of the same names over to
// these (accessor_hooks.cpp); as its friend, the work reaches the
// accessor's private members.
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

namespace pl::session {

class ScenarioFileWork {
 public:
  // project_save.cpp
  static void ImportStandardBasis(CplProject& project);
  static int CreateFromTemplate(CplProject& project);
  static int Save(CplProject& project, const char* scenario, int tree_copy);
  static int Close(CplProject& project);
  static int DeleteArchive(CplProject& project);
  // spec_export.cpp
  static int ImportStdFile(CplProject& project, const char* path, PL_SPECS_TYPE type, int copy);
  static int ExportStdFile(CplProject& project, const char* path, PL_SPECS_TYPE type, int copy);
  static int ExportToPL2000(CplProject& project, const char* path, int deck_only);
  // currency_list.cpp
  static int FindProjectCurrencyFromCurrencyDat(CplProject& project);
  static int AppendItemToCurrencyDat(CplProject& project, const char* base, const char* currency,
                                     const char* description, const char* name, const char* rate);
  static int RemoveItemFromCurrencyDat(CplProject& project, int position);
  static int RemoveProjectCurrencyFromCurrencyDat(CplProject& project);
  // reference_numbers.cpp
  static int GenerateNumbersRef(CplProject& project, const char* name, CStrList& names, CStrList& display_names,
                                bool file_only);
  // user_attributes.cpp
  static int GenerateUserAttribRef(CplProject& project, const char* name);
  static int WriteProjUsrAttribs(CplProject& project, std::FILE* file, bool to_database);
  static int WriteAreaUsrAttribs(CplProject& project, std::FILE* file, int area_number, CplProjectObject* area,
                                 bool to_database);
  static int WriteEquipUsrAttribs(CplProject& project, std::FILE* file, int area_number, CplProjectObject* component,
                                  bool to_database);
  static int WriteObjectUsrAttribs(CplProject& project, std::FILE* file, CplValueObject& object, int kind,
                                   int owner_number, const char* tag, const char* reference, bool to_database);
  static int writeLineToUsrAttribDB(CplProject& project, std::FILE* file, CplString slot_name, CplSlot& slot,
                                    CplTemplate* user_template, int kind, int owner_number, CplString tag,
                                    CplString reference, bool to_database);
  // user_data.cpp
  static int CreateUserData(CplProject& project);
};

}  // namespace pl::session
