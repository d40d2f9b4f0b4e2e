// CplEMLLibrary: the equipment model library (object "EML Library", class
// 9500): a user's catalogue of cost curves, one entry per reference
// identifier, each with a description, class, type, material, code of
// account, the primary sizing quantity and its unit, two descriptive
// quantities, a sizing method and up to nine points of size, cost, setting
// man-hours and weight, with two alternative materials.
//
// A library is filled from its text file (Import_LIB_file): a header line
// ("HEADER" in columns 1-6, the date in 15-24, the cost basis in 26-28),
// then records of ten fixed-column lines, each beginning with "START" in
// columns 1-5. A line is read up to 399 characters; a longer one is cut
// there and reported with its number, and the next line is read after its
// end. An identifier the library holds already keeps its entry; a record
// without its required pairs is not stored.
#pragma once

#include <cstdio>

#include "platform/export.h"
#include "project/libraries/cpl_library.h"

class PL_EXPORT CplEMLLibrary : public CplLibrary {
 public:
  // The library in `file` (a name, or a path and name; without a path the
  // directory "EMLDir" with "Ip" or "Met" by `is_ip`); with `create` a
  // missing library object is made.
  CplEMLLibrary(unsigned long user_instance, const char* file, int is_ip, int create);
  ~CplEMLLibrary() override;

  // Imports the text file; 1 when its header was valid (also when no record
  // was stored), 0 for a null path, a file that does not open or a header
  // without "HEADER".
  int Import_LIB_file(char* path);
  // One entry from the user interface: parallel pair names and values,
  // element 0 the reference identifier; each value at most limits[i] + 1
  // characters. 0, storing nothing, when the identifier is empty, too long,
  // taken or invalid; otherwise 1, also when the entry lacks a required pair
  // and is not written.
  int Insert_EML_Data(CStrList* names, CStrList* values, int* limits, int count);

  int Escalate(CplString date, double percent, double second_percent) override;
  int RequiredItemsPresent(CStrList* names, CStrList* values) override;
  // Identifiers, descriptions, classes and types; the fifth list is not used.
  int GetDatabaseEntries(int& class_id, CStrList* ids, CStrList* descriptions, CStrList* classes, CStrList* types,
                         CStrList* unused = nullptr) override;
  unsigned long getClassID() override { return 9500; }

 protected:
  // The next line into `line` (size bytes, blank-filled first), at most
  // size - 1 characters and terminated, without its line end. 0 at the end
  // of the file or for a null pointer; 2 when the line was longer and was
  // cut (its rest is skipped); else 1.
  int ReadNextLine(std::FILE* stream, char* line, int size);
  int ProcessHeaderInfo(char* line, char* field, int size);
  int ProcessLine1(char* field, char* line, int size);
  int ProcessLine2(char* field, char* line, int size);
  int ProcessLine3(char* field, char* line, int size);
  int ProcessLine4(char* field, char* line, int size);
  int ProcessLine5(char* field, char* line, int size);
  int ProcessLine6(char* field, char* line, int size);
  int ProcessLine7(char* field, char* line, int size);
  int ProcessLine8(char* field, char* line, int size);
  int ProcessLine9(char* field, char* line, int size);
  int ProcessLine10(char* field, char* line, int size);
  // 1 when pair `index` of the lists is named by `name` (its whole text
  // beginning the pair's name) and its value reads as a number, or is not
  // empty (blanks count as a value).
  int TestNumReqEntry(int index, CStrList* names, CStrList* values, CplString name);
  int TestStringReqEntry(int index, CStrList* names, CStrList* values, CplString name);
  // Turns unit positions of the current entry back into the unit texts.
  void ProcessRawImport();

 private:
  // Stores columns first..last of `line` under `pair` when present.
  int StoreField(char* field, const char* line, int size, int first, int last, const char* pair);
  // Stores the points of one point line: `count` fields of `width` columns.
  int StorePoints(char* field, const char* line, int size, int width, const char* prefix);
  // The unit text, or its position in the template's unit list.
  int StoreUnit(const char* pair, const char* unit);
  // Replaces a unit position of `pair` by the text at that position.
  void UnitPositionToText(const char* pair);
};
