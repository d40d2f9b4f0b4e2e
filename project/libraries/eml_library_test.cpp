/*
 * Builds fixed-column library texts, imports them into a library in the test's directory, and
 * checks the stored pairs together with the message boxes shown on the way. Other tests fill the
 * library through the user interface call, scale its costs or list its entries. A text starts as
 * EmlRecord values, becomes lines through FileOf, and is often altered by line and column before
 * WriteText saves it. The stored result is read back through Entries and Entry, so a wrong column
 * in a record shows up as a missing entry or pair.
 */
#include "project/libraries/eml_library.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "project/libraries/eml_library_test_support.h"

namespace {

using pl::libraries::testing::EmlRecord;
using pl::libraries::testing::Header;
using pl::libraries::testing::LibraryTest;

class EmlLibraryTest : public LibraryTest {};

// A default record passes the import as it stands, so a test changes only the field whose rule it
// checks.
EmlRecord Record(const std::string& id) {
  EmlRecord record;
  record.id = id;
  return record;
}

// All imports go into the same library, in this order: the refused ones come first, so the library
// identifier still missing after them proves that they stored nothing.
TEST_F(EmlLibraryTest, HeaderDecidesTheImport) {
  auto library = Library();
  ASSERT_EQ(library->IsValid(), 1);
  char missing[] = "no-such-file.txt";
  EXPECT_EQ(library->Import_LIB_file(missing), 0);
  EXPECT_EQ(library->Import_LIB_file(nullptr), 0);

  // The keyword is compared with its case: "header" in columns 1-6 is refused although the record
  // below it is a good one.
  std::string lower = WriteText("lower.txt", FileOf({Record("A00001")}, Header("header")));
  EXPECT_EQ(library->Import_LIB_file(lower.data()), 0);
  CplString id;
  EXPECT_EQ(library->GetLibID(id), 0) << "nothing is stored for a refused header";
  EXPECT_TRUE(Entries(*library).empty());

  // A header without records still answers 1 and sets identifier, date and cost basis. The
  // non-default date and currency show that the values come from this text.
  std::string header_only = WriteText("header.txt", {Header("HEADER", "2026-02-01", "EUR")});
  ASSERT_EQ(library->Import_LIB_file(header_only.data()), 1);
  EXPECT_TRUE(Entries(*library).empty());
  CplString date;
  CplString basis;
  ASSERT_EQ(library->GetLibID(id), 1);
  ASSERT_EQ(library->GetLibDate(date), 1);
  ASSERT_EQ(library->GetLibCostBasis(basis), 1);
  EXPECT_STREQ(id, "HEADER");
  EXPECT_STREQ(date, "2026-02-01");
  EXPECT_STREQ(basis, "EUR");
}

// A value that begins in a column no field reads and runs into a field,
// or stands wholly between two fields, refuses its record by its line and
// columns; the record after it is taken. A header with one is refused.
TEST_F(EmlLibraryTest, AValueBeginningBeforeItsFieldOrBetweenFieldsRefusesItsRecord) {
  struct Case {
    std::size_t line;  // of the record, from 1
    int column;
    std::string put;
    const char* said;
  };
  const Case cases[] = {
      {1, 16, "X", "CpItemDescription \"XTEST\" at columns 16-20 begins before its field"},
      {1, 14, "77", "column 14: \"77\" stands between fields, where none reads it"},
      {4, 33, "+", "CpPrimarySizingParameter \"+FLOW\" at columns 33-37 begins before its field"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    std::vector<std::string> lines = FileOf({Record("A00001"), Record("B00001")});
    // Element 0 is the header, so record line n is element n and file line n + 1, which is why the
    // message expected below adds 1. The width equals the text's length, so neighbouring columns
    // stay as they were.
    lines[c.line] = pl::libraries::testing::Put(lines[c.line], c.column, c.put, static_cast<int>(c.put.size()));
    // A new library for each case: B00001 left by an earlier case would otherwise hide a failed
    // import.
    library_file_ = (dir_ / ("STRAY" + std::to_string(++n))).string();
    auto library = Library();
    std::string path = WriteText("STRAY.txt", lines);
    ASSERT_EQ(library->Import_LIB_file(path.data()), 1);
    EXPECT_EQ(Entries(*library), (std::vector<std::string>{"B00001"}));
    // Boxes pile up over the cases, but each case has its own message, so the count stays at 1.
    EXPECT_EQ(BoxesBeginningWith("Line " + std::to_string(c.line + 1) + ": " + c.said), 1);
  }
  std::vector<std::string> lines = FileOf({Record("A00001")});
  // Column 14 is just before the date at 15-24, so the value read is "X2026-01-15". In the header
  // such a value refuses the whole file, not one record.
  lines[0] = pl::libraries::testing::Put(lines[0], 14, "X", 1);
  library_file_ = (dir_ / "STRAYHEAD").string();
  auto library = Library();
  std::string path = WriteText("STRAY.txt", lines);
  EXPECT_EQ(library->Import_LIB_file(path.data()), 0);
  EXPECT_EQ(BoxesBeginningWith("Line 1: __Lib Date__ \"X"), 1);
}

// One file of records, each testing one rule of the import.
TEST_F(EmlLibraryTest, ImportTakesTheRecordsThatPassItsRules) {
  std::vector<EmlRecord> records;
  EmlRecord units_as_text = Record("A00001");
  units_as_text.parameter_a = "HEAD";
  units_as_text.unit_a = "FT";
  units_as_text.parameter_b = "POWER";
  units_as_text.unit_b = "HP";
  // This text is 20 characters long, so it fits the 24-column description field uncut.
  units_as_text.description = "A00001 #@!@# X #$!$#";
  records.push_back(units_as_text);
  EmlRecord shifted = Record("B00001");
  // The identifier now fills columns 8-13 instead of 7-12, and the record is not stored.
  shifted.id_column = 8;
  records.push_back(shifted);
  EmlRecord duplicate = Record("A00001");
  // The different description shows which of the two records was kept.
  duplicate.description = "SECOND OF A00001";
  records.push_back(duplicate);
  for (const auto& [id, code] : std::vector<std::pair<std::string, std::string>>{
           {"C00099", "99"}, {"C00100", "100"}, {"C00299", "299"}, {"C00300", "300"}}) {
    // The four codes are the values on both sides of each limit: 99 and 300 are just outside, 100
    // and 299 are the accepted ends.
    EmlRecord account = Record(id);
    account.code_of_account = code;
    records.push_back(account);
  }
  EmlRecord long_method = Record("D00001");
  // One letter more than a valid method is kept as read, while one letter less, in the next
  // record, is replaced by "LINEAR" with a message.
  long_method.method = "LINEARX";
  records.push_back(long_method);
  EmlRecord short_method = Record("D00002");
  short_method.method = "LINEA";
  records.push_back(short_method);
  EmlRecord one_size = Record("E00001");
  // The second size is required: with one point alone the record is dropped.
  one_size.sizes = {"10"};
  records.push_back(one_size);
  EmlRecord text_cost = Record("E00002");
  // The second cost is present but does not read as a number, which also drops the record.
  text_cost.costs = {"1000", "ABC"};
  records.push_back(text_cost);
  EmlRecord blank_description = Record("E00003");
  blank_description.description = "";
  records.push_back(blank_description);
  // Units as positions in the unit list: the first unit ("GPM") for the
  // primary one, a position past the list's end kept as read, and the unit
  // of an absent parameter B kept as its position.
  EmlRecord units_as_positions = Record("F00001");
  units_as_positions.unit = "0";
  units_as_positions.parameter_a = "SPEED";
  units_as_positions.unit_a = "999";
  units_as_positions.unit_b = "FT";
  records.push_back(units_as_positions);
  EmlRecord long_line = Record("G00001");
  // Lines() cuts this to the 60 columns of the remarks field, so the overlong line has to be put
  // in by hand after FileOf.
  long_line.remarks1 = std::string(500, 'R');
  records.push_back(long_line);
  std::vector<std::string> lines = FileOf(records);
  // The remarks line is read at its full length: only 399 characters are used.
  const std::size_t remarks_line = lines.size() - 9;
  // G00001 is the last record so far: its ten lines start at size - 10, and its second line, the
  // remarks, is at size - 9. This must be done before the next record is appended, or the index
  // would point into that one.
  lines[remarks_line] = std::string(500, 'R');
  EmlRecord cut = Record("H00001");
  const std::vector<std::string> cut_lines = cut.Lines();
  // Seven lines reach through the cost points; setting labour, weight and the alternatives are
  // left out. Without a final newline the file ends inside the cost line, whose values must still
  // be read.
  lines.insert(lines.end(), cut_lines.begin(), cut_lines.begin() + 7);
  std::string path = WriteText("records.txt", lines, false);

  auto library = Library();
  ASSERT_EQ(library->Import_LIB_file(path.data()), 1);
  // Missing here are B00001 and E00001 to E00003; A00001 stands once although two records carried
  // it.
  EXPECT_EQ(Entries(*library), (std::vector<std::string>{"A00001", "C00099", "C00100", "C00299", "C00300", "D00001",
                                                         "D00002", "F00001", "G00001", "H00001"}));

  auto a = Entry(*library, "A00001");
  EXPECT_EQ(a["Reference ID"], "A00001");
  EXPECT_EQ(a["CpItemDescription"], "A00001 #@!@# X #$!$#") << "the first kept; delimiters are plain text";
  EXPECT_EQ(a["CpPrimarySizeUnitOfMeasure"], "GPM");
  EXPECT_EQ(a["CpUnitOfMeasureA"], "FT");
  EXPECT_EQ(a["CpUnitOfMeasureB"], "HP");
  // Checked with count, since indexing the map would add an empty value and could not tell an
  // absent pair from an empty one.
  EXPECT_EQ(a.count("CpRemarks1"), 0u);
  EXPECT_EQ(a["CpSizeValue2"], "20");

  const std::map<std::string, std::string> accounts = {
      {"C00099", "100"}, {"C00100", "100"}, {"C00299", "299"}, {"C00300", "100"}};
  for (const auto& [id, stored] : accounts) EXPECT_EQ(Entry(*library, id.c_str())["CpCodeOfAccount"], stored) << id;
  EXPECT_EQ(BoxesBeginningWith("Code of Account is not within (100,299) range.\nIt is: 99\n"), 1);
  EXPECT_EQ(BoxesBeginningWith("Code of Account is not within (100,299) range.\nIt is: 300\n"), 1);

  EXPECT_EQ(Entry(*library, "D00001")["CpSizingMethod"], "LINEARX");
  EXPECT_EQ(Entry(*library, "D00002")["CpSizingMethod"], "LINEAR");
  EXPECT_EQ(BoxesBeginningWith("Sizing mode is not one of the correct choices.\nIt is: LINEA\n"), 1);

  auto f = Entry(*library, "F00001");
  EXPECT_EQ(f["CpPrimarySizeUnitOfMeasure"], "GPM");
  EXPECT_EQ(f["CpUnitOfMeasureA"], "999");
  EXPECT_EQ(f["CpUnitOfMeasureB"], "15") << "the unit of a parameter the entry lacks stays a position";

  auto g = Entry(*library, "G00001");
  // The field takes columns 1-60. The R's in columns 61 to 399 do not refuse the record.
  EXPECT_EQ(g["CpRemarks1"], std::string(60, 'R'));
  EXPECT_EQ(g["CpMaterial"], "CS") << "the lines after the long one are read in step";
  EXPECT_EQ(BoxesBeginningWith("Line " + std::to_string(remarks_line + 1) + " is longer than 399 characters"), 1);

  auto h = Entry(*library, "H00001");
  EXPECT_EQ(h["CpCostAtSizeValue2"], "2000");
  EXPECT_EQ(h.count("CpSettingLaborAtSizeValue1"), 0u) << "the lines past the end store nothing";
}

// An entry keeps its pairs in the order the record gives them, also where a
// unit read as a position is written back as its text.
TEST_F(EmlLibraryTest, ImportKeepsTheOrderOfAnEntrysPairs) {
  EmlRecord record = Record("A00001");
  // A position makes the import rewrite the unit pair after it was stored, which is the step that
  // could move it to the end of the list.
  record.unit = "0";
  std::string path = WriteText("order.txt", FileOf({record}));
  auto library = Library();
  ASSERT_EQ(library->Import_LIB_file(path.data()), 1);
  // The lists are read directly because the map that Entry returns sorts by name and would hide
  // the order.
  CStrList names;
  CStrList values;
  CStrList facets;
  ASSERT_EQ(library->GetEntryValues("A00001", names, values, facets), 1);
  EXPECT_EQ(names.Texts(),
            (std::vector<std::string>{"Reference ID", "CpItemDescription", "CpEquipmentClass", "CpEquipmentType",
                                      "CpPrimarySizingParameter", "CpMaterial", "CpCodeOfAccount",
                                      "CpPrimarySizeUnitOfMeasure", "CpSizingMethod", "CpSizeValue1", "CpSizeValue2",
                                      "CpCostAtSizeValue1", "CpCostAtSizeValue2", "CpSettingLaborAtSizeValue1",
                                      "CpSettingLaborAtSizeValue2", "CpWeightAtSizeValue1", "CpWeightAtSizeValue2"}));
  EXPECT_STREQ(values.GetTextAt(7), "GPM");
}

TEST_F(EmlLibraryTest, CarriageReturnsAndAMetricLibrary) {
  std::vector<std::string> lines = FileOf({Record("A00001")});
  // The return follows the padded fields. On the weight line two points of 7 columns end at 14, so
  // it lands in column 15, where a third point would begin; it must not be taken as a value.
  for (std::string& line : lines) line += '\r';
  std::string path = WriteText("crlf.txt", lines);
  auto library = Library(0);
  ASSERT_EQ(library->Import_LIB_file(path.data()), 1);
  auto a = Entry(*library, "A00001");
  EXPECT_EQ(a["CpSizingMethod"], "LINEAR");
  EXPECT_EQ(a["CpWeightAtSizeValue2"], "200");
}

TEST_F(EmlLibraryTest, InsertTakesOneEntryFromTheUserInterface) {
  auto library = Library();
  struct Case {
    const char* id;
    const char* method;
    const char* account;
    int answer;
    bool stored;
  };
  // The order matters: the first case stores A00001, which is what makes the second one a
  // duplicate.
  const Case cases[] = {
      {"a00001", "SEMILOG X", "150", 1, true},  // upper-cased
      {"A00001", "LINEAR", "150", 0, false},    // taken
      {"1A0001", "LINEAR", "150", 0, false},    // not a letter first
      {"A000001", "LINEAR", "150", 0, false},   // too long
      {"", "LINEAR", "150", 0, false},
      {"B00001", "CURVED", "350", 1, true},  // both replaced with a message
  };
  const char* names[] = {"Reference ID",       "CpItemDescription",          "CpEquipmentClass",  "CpEquipmentType",
                         "CpMaterial",         "CpPrimarySizingParameter",   "CpPrimarySizeUnitOfMeasure",
                         "CpCodeOfAccount",    "CpSizingMethod",             "CpSizeValue1",      "CpSizeValue2",
                         "CpCostAtSizeValue1", "CpCostAtSizeValue2",         "CpRemarks1"};
  // One limit for each name above, in the same order. A value may have limit + 1 characters: 5
  // lets "A00001" through and stops the seven of "A000001", and the last limit, 3, is too small
  // for the remark.
  int limits[] = {5, 24, 3, 10, 5, 12, 8, 3, 9, 7, 7, 8, 8, 3};
  for (const Case& c : cases) {
    const char* values[] = {c.id, "ITEM", "PKG", "SKID", "CS", "FLOW", "GPM", c.account, c.method,
                            "10", "20", "100", "200", "REMARK TOO LONG"};
    CStrList name_list;
    CStrList value_list;
    for (std::size_t i = 0; i < std::size(names); ++i) {
      name_list.Append(names[i]);
      value_list.Append(values[i]);
    }
    EXPECT_EQ(library->Insert_EML_Data(&name_list, &value_list, limits, static_cast<int>(std::size(names))), c.answer)
        << c.id;
  }
  auto a = Entry(*library, "A00001");
  EXPECT_EQ(a.count("Reference ID"), 0u) << "element 0 names the entry and is no pair";
  EXPECT_EQ(a["CpItemDescription"], "ITEM");
  EXPECT_EQ(a["CpSizingMethod"], "SEMILOG X");
  EXPECT_EQ(a.count("CpRemarks1"), 0u) << "a value over its limit is dropped";
  auto b = Entry(*library, "B00001");
  EXPECT_EQ(b["CpSizingMethod"], "LINEAR");
  // The answer for this case is still 1: a wrong method or account is corrected, not refused, so a
  // caller learns of the change from the messages alone.
  EXPECT_EQ(b["CpCodeOfAccount"], "100");
  EXPECT_EQ(BoxesBeginningWith("Sizing mode is not se to one of the correct choices.\nIt is: CURVED\n"), 1);
  EXPECT_EQ(BoxesBeginningWith("Code of Account is not within (100, 299) range.\nIt is: 350\n"), 1);

  // Without a required pair the answer is 1 and nothing is written.
  CStrList short_names;
  CStrList short_values;
  short_names.Append("Reference ID");
  short_values.Append("C00001");
  short_names.Append("CpItemDescription");
  short_values.Append("ITEM");
  EXPECT_EQ(library->Insert_EML_Data(&short_names, &short_values, limits, 2), 1);
  EXPECT_EQ(Entries(*library), (std::vector<std::string>{"A00001", "B00001"}));
}

// A refused call comes before the accepted one, so the costs also show that the refusal changed
// nothing: scaled twice, 1000 would be 1210.
TEST_F(EmlLibraryTest, EscalateScalesTheCostPointsOnly) {
  EmlRecord record = Record("A00001");
  record.alternate_a = "SS";
  record.adjustment_a = "1.5";
  record.costs = {"1000", "2000", "3000"};
  record.sizes = {"10", "20", "30"};
  std::string path = WriteText("one.txt", FileOf({record}));
  auto library = Library();
  ASSERT_EQ(library->Import_LIB_file(path.data()), 1);
  // An entry with no data, to show that escalation gets past it without failing.
  ASSERT_EQ(library->CreateObjectSlot("Z00001"), 1);

  EXPECT_EQ(library->Escalate("2026-12-310", 110, 0), 0) << "a date over 10 characters";
  ASSERT_EQ(library->Escalate("2027-01-01", 110, 50), 1);
  CplString date;
  ASSERT_EQ(library->GetLibDate(date), 1);
  EXPECT_STREQ(date, "2027-01-01");
  auto a = Entry(*library, "A00001");
  // Compared as numbers, since the text form of a scaled cost is not part of the rule. 110 is a
  // percentage of the old cost: 1000 * 110 / 100 = 1100.
  EXPECT_EQ(std::stod(a["CpCostAtSizeValue1"]), 1100);
  EXPECT_EQ(std::stod(a["CpCostAtSizeValue3"]), 3300);
  EXPECT_EQ(a["CpSizeValue1"], "10");
  // The second percentage, 50, leaves setting labour alone; applied here it would give 5.
  EXPECT_EQ(a["CpSettingLaborAtSizeValue1"], "10");
  EXPECT_EQ(a["CpCostAdjustmentForMaterialA"], "1.5");
  EXPECT_EQ(Entry(*library, "Z00001").size(), 1u);
}

TEST_F(EmlLibraryTest, ListsEntriesInParallelLists) {
  std::string path = WriteText("one.txt", FileOf({Record("A00001")}));
  auto library = Library();
  ASSERT_EQ(library->Import_LIB_file(path.data()), 1);
  ASSERT_EQ(library->CreateObjectSlot("B00001"), 1);
  CStrList ids;
  CStrList descriptions;
  CStrList classes;
  CStrList types;
  // The call appends to the lists it is given and does not clear them. With this extra element the
  // identifiers run one ahead: A00001 is at 1, its description at 0.
  ids.Append("KEPT");
  int class_id = 0;
  ASSERT_EQ(library->GetDatabaseEntries(class_id, &ids, &descriptions, &classes, &types), 1);
  EXPECT_EQ(class_id, 9500);
  EXPECT_EQ(ids.Texts(), (std::vector<std::string>{"KEPT", "A00001", "B00001"}));
  // An entry without a description, class or type gives two blanks, which keeps the lists in step.
  EXPECT_EQ(descriptions.Texts(), (std::vector<std::string>{"TEST SKID", "  "}));
  EXPECT_EQ(classes.Texts(), (std::vector<std::string>{"PKG", "  "}));
  EXPECT_EQ(types.Texts(), (std::vector<std::string>{"SKID", "  "}));
}

}  // namespace
