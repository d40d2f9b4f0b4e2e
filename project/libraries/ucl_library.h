// CplUCLLibrary: the unit cost library (object "UCL Library", class 9000): a
// user's catalogue of priced unit-cost entries, one per reference
// identifier, each with a code of account, a description, material and
// labour cost per unit, labour hours per unit, a unit of measure, a
// material, a date, a source and two remark lines, all stored as text.
//
// A library is filled from its text file (Import_LIB_file): a header line
// ("LIBRARY" in columns 11-17, the date in 19-28, the cost basis in 30-32),
// then one fixed-column line per entry (identifier 5-10, code of account
// 12-14, material and labour cost 16-22 and 23-29, labour hours 31-36, unit
// 38-45, material 46-50, description 57-80, date 81-88, source 89-112,
// remarks 113-172 and 173-232). A line is read up to 399 characters; a
// longer one is cut there and reported with its number, and the next line
// is read after its end. An identifier the library holds already keeps its
// entry. The file is held open for the whole import and committed once.
#pragma once

#include "platform/export.h"
#include "project/libraries/cpl_library.h"

namespace pl::libraries {

// What an import did, so that a caller can tell a library it filled from
// one it found filled already.
struct ImportSummary {
  bool header_valid = false;
  int taken = 0;       // entry lines stored
  int duplicates = 0;  // lines whose identifier the library held already
  int refused = 0;     // lines without an identifier, with an invalid one,
                       // or without a code of account or a description
};

}  // namespace pl::libraries

class PL_EXPORT CplUCLLibrary : public CplLibrary {
 public:
  // The library in `file` (a name, or a path and name; without a path the
  // directory "UCLDir" with "Ip" or "Met" by `is_ip`); with `create` a
  // missing library object is made.
  CplUCLLibrary(unsigned long user_instance, const char* file, int is_ip, int create);
  ~CplUCLLibrary() override;

  // Imports the text file; 1 when the header was valid and at least one
  // entry line was stored, else 0 (also for a null path or a file that does
  // not open). Importing the same file again stores nothing and gives 0; the
  // summary tells why.
  int Import_LIB_file(char* path);
  int Import_LIB_file(char* path, pl::libraries::ImportSummary& summary);
  // One entry: the identifier (upper-cased) of 1 to 6 characters, new and
  // valid, a description of 1 to 24 and a code of account of 1 to 3
  // characters, else 0 and nothing stored. Optional values that are empty
  // or wider than their field are left out. 1 then, also when the entry is
  // not written because its code of account is not a number.
  int Insert_UCL_Data(CplString ref_id, CplString description, CplString code_of_account, CplString remarks1,
                      CplString remarks2, CplString material, CplString material_cost, CplString labor_cost,
                      CplString labor_hours, CplString unit, CplString date, CplString source);

  // Sets the library date (at most 10 characters, else 0 and nothing
  // changed) and scales each entry's material cost by `material_percent`
  // and its labour cost by `labor_percent`; costs that are not numbers stay.
  int Escalate(CplString date, double material_percent, double labor_percent) override;
  // 1 when the lists hold a non-empty "CpItemDescription" and a
  // "CpCodeOfAccount" that reads as a number.
  int RequiredItemsPresent(CStrList* names, CStrList* values) override;
  // Appends identifiers, descriptions, materials, dates and sources, a
  // single blank for an empty value.
  int GetDatabaseEntries(int& class_id, CStrList* ids, CStrList* descriptions, CStrList* materials,
                         CStrList* dates, CStrList* sources = nullptr) override;
  unsigned long getClassID() override { return 9000; }

 protected:
  // Stores "Reference ID", "CpItemDescription" and "CpCodeOfAccount" into
  // the current entry; 1 (nothing stored when one is null).
  int InsertTheRequiredItems(CplString* ref_id, CplString* description, CplString* code_of_account);
  // Stores each optional field of the entry line that is present; 1.
  int InsertAllOtherItems(char* field, char* line, int size);
};
