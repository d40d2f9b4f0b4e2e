// Tests of the unit cost library: its text file built line by line, and the
// library in the test's directory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "project/libraries/eml_library_test_support.h"
#include "project/libraries/ucl_library.h"

namespace pl::libraries::testing {

// The keyword fills columns 11-17, the date 19-28 and the cost basis 30-32, which leaves 18 and 29
// blank between them. An empty argument leaves its columns blank.
inline std::string UclHeader(const std::string& keyword = "LIBRARY", int column = 11,
                             const std::string& date = "2026-01-15", const std::string& basis = "USD") {
  return Put(Put(Put("", column, keyword, 7), 19, date, 10), 30, basis, 3);
}

// One entry line; every field may be changed before Line().
struct UclLine {
  std::string id = "A00001";
  // The first column of the identifier's field; another value shifts the identifier alone and
  // leaves the other fields in place.
  int id_column = 5;
  std::string code_of_account = "300";
  std::string material_cost = "12.5";
  std::string labor_cost = "30";
  std::string labor_hours = "1.5";
  std::string unit = "M2";
  std::string material = "CS";
  std::string description = "PAVING";
  std::string date = "01/02/26";
  std::string source = "VENDOR QUOTE";
  std::string remarks1;
  std::string remarks2;

  // Lays the fields out at fixed columns. Material cost and labor cost adjoin at 22 and 23, and
  // from the description in 57 on no column is left between fields; the other gaps are 11, 15, 30,
  // 37 and 51-56.
  std::string Line() const {
    std::string line = Put(Put("", id_column, id, 6), 12, code_of_account, 3);
    line = Put(Put(Put(line, 16, material_cost, 7), 23, labor_cost, 7), 31, labor_hours, 6);
    line = Put(Put(Put(line, 38, unit, 8), 46, material, 5), 57, description, 24);
    line = Put(Put(line, 81, date, 8), 89, source, 24);
    // An empty remark is not written, so a line without remarks has no field behind the source,
    // which ends in column 112.
    if (!remarks1.empty()) line = Put(line, 113, remarks1, 60);
    if (!remarks2.empty()) line = Put(line, 173, remarks2, 60);
    return line;
  }
};

class UclLibraryTest : public LibraryTest {
 protected:
  std::unique_ptr<CplUCLLibrary> UclLibrary(int is_ip = 1) {
    // Uses library_file_ as it is at this call, so a test must change the name first to get
    // another library.
    return std::make_unique<CplUCLLibrary>(0, library_file_.c_str(), is_ip, 1);
  }
  static std::vector<std::string> FileOf(const std::vector<UclLine>& entries, const std::string& header = UclHeader()) {
    std::vector<std::string> lines = {header};
    for (const UclLine& entry : entries) lines.push_back(entry.Line());
    return lines;
  }
};

}  // namespace pl::libraries::testing
