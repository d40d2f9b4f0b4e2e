/*
 * Drives the unit cost library from outside: text files are built with UclHeader and UclLine,
 * written out and imported, or entries are inserted one by one, and the outcome is read back
 * through Entries, Entry and the header getters. Imports are judged by the counts in the
 * ImportSummary, by the stored pairs and by the message boxes that name a line. A loop that needs
 * an empty library gives library_file_ a new name before it calls UclLibrary, because the library
 * is opened on that name. The last two tests work on inserted entries, their listing and the
 * escalation of their costs.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "project/libraries/ucl_library_test_support.h"

namespace pl::libraries::testing {
namespace {

std::string Header(CplLibrary& library, int (CplLibrary::*get)(CplString&)) {
  CplString text("<none>");
  (library.*get)(text);
  return text.str();
}

// One file holds a line of each kind, so a refused line must also not stop the lines after it: the
// sound "Z9" comes last and still has to arrive.
TEST_F(UclLibraryTest, ImportTakesEachGoodLineOnceAndSaysWhatItSkipped) {
  UclLine full;
  full.remarks1 = "FIRST REMARK";
  full.remarks2 = "SECOND REMARK";
  UclLine shifted_cost;
  shifted_cost.id = "B1";
  shifted_cost.material_cost = "  12.5";
  UclLine column_six;
  column_six.id = "C1";
  // The identifier then stands in columns 6-7, inside its field of columns 5-10 but not at its
  // start, which is enough to have the line refused.
  column_six.id_column = 6;
  UclLine lower_case;
  lower_case.id = "d1";
  UclLine duplicate;
  // The identifier keeps its default "A00001", the one `full` has already used. The other
  // description shows below that the first line wins, as "PAVING" stays.
  duplicate.description = "AGAIN";
  UclLine short_line;
  short_line.id = "E1";
  // With date and source cleared too, the line has no value from column 57 on.
  short_line.description.clear();
  short_line.date.clear();
  short_line.source.clear();
  UclLine no_code;
  no_code.id = "F1";
  no_code.code_of_account.clear();
  UclLine long_line;
  long_line.id = "G1";
  // A remark in the last field, columns 173-232, proves that an overlong line is still read up to
  // its last field.
  long_line.remarks2 = "KEPT";
  UclLine crlf;
  crlf.id = "H1";
  UclLine last;
  last.id = "Z9";

  std::vector<std::string> lines = FileOf({full, shifted_cost, column_six, lower_case, duplicate, short_line, no_code,
                                           long_line, crlf, last});
  // The header is index 0, so the blank line lands behind `shifted_cost` and moves the later
  // entries up by one: `long_line` goes from index 8 to 9 and `crlf` from 9 to 10. The two edits
  // below rely on these positions.
  lines.insert(lines.begin() + 3, "");
  // Fills the line to 500 characters. The filling starts behind the last remark's field and does
  // not touch "KEPT", so it counts as excess length and not as a value running on.
  lines[9] += std::string(500 - lines[9].size(), 'x');
  lines[10] += "\r";
  const std::string path = WriteText("SAMPLE.txt", lines, false);

  auto library = UclLibrary();
  ImportSummary summary;
  EXPECT_EQ(library->Import_LIB_file(const_cast<char*>(path.c_str()), summary), 1);
  EXPECT_TRUE(summary.header_valid);
  // The eleven lines after the header are all accounted for: 5 taken, 1 duplicate and 5 refused.
  EXPECT_EQ(summary.taken, 5);
  EXPECT_EQ(summary.duplicates, 1);
  EXPECT_EQ(summary.refused, 5) << "blank, column 6, lower case, no description, no code of account";
  EXPECT_EQ(Entries(*library), (std::vector<std::string>{"A00001", "B1", "G1", "H1", "Z9"}));
  EXPECT_EQ(BoxesBeginningWith("Line 10 is longer than 399 characters"), 1);

  const std::map<std::string, std::string> expected = {
      {"Reference ID", "A00001"},     {"CpItemDescription", "PAVING"},  {"CpCodeOfAccount", "300"},
      {"CpRemarks1", "FIRST REMARK"}, {"CpRemarks2", "SECOND REMARK"}, {"CpMaterial", "CS"},
      {"CpMaterialCostPerUnit", "12.5"}, {"CpLaborCostPerUnit", "30"}, {"CpLaborHoursPerUnit", "1.5"},
      {"CpUnitOfMeasure", "M2"},      {"Date", "01/02/26"},            {"Source", "VENDOR QUOTE"},
  };
  // The whole map is compared, so a missing pair fails and so does an extra one.
  EXPECT_EQ(Entry(*library, "A00001"), expected);
  EXPECT_EQ(Entry(*library, "B1").at("CpMaterialCostPerUnit"), "  12.5") << "leading blanks stay";
  EXPECT_EQ(Entry(*library, "G1").at("CpRemarks2"), "KEPT");
  EXPECT_EQ(Entry(*library, "H1").at("Source"), "VENDOR QUOTE") << "no carriage return kept";
  EXPECT_EQ(Header(*library, &CplLibrary::GetLibID), "LIBRARY");
  EXPECT_EQ(Header(*library, &CplLibrary::GetLibDate), "2026-01-15");
  EXPECT_EQ(Header(*library, &CplLibrary::GetLibCostBasis), "USD");

  // The same file goes into the library that already holds its entries. The answer is 0 although
  // the header is valid, so 0 alone does not mean a bad file; header_valid tells the two apart.
  EXPECT_EQ(library->Import_LIB_file(const_cast<char*>(path.c_str()), summary), 0) << "nothing new";
  EXPECT_TRUE(summary.header_valid);
  EXPECT_EQ(summary.taken, 0);
  // The five entries taken before plus the line that was a duplicate the first time. The count is
  // 6 and not 7, so the summary starts afresh at each import.
  EXPECT_EQ(summary.duplicates, 6);
  EXPECT_EQ(Entries(*library).size(), 5U);
}

// A value that runs on past its field into a column no field reads would
// lose its end: the line is refused, naming the field; the same value
// ending in its last column is taken whole.
TEST_F(UclLibraryTest, AValueRunningPastItsColumnsIsRefused) {
  struct Case {
    const char* pair;
    int last;  // the field's last column
    std::string whole;  // the value filling the field
    char more;          // what runs on into the next column
  };
  // The extra characters land in columns 11, 15, 30, 37, 51 and 233, each directly behind its
  // field and read by no other. A field with a neighbour directly behind it, such as the material
  // cost in 16-22, has no such column and is not listed.
  const Case cases[] = {
      {"Reference ID", 10, "A12345", '6'},          {"CpCodeOfAccount", 14, "300", '1'},
      {"CpLaborCostPerUnit", 29, "1234567", '8'},   {"CpLaborHoursPerUnit", 36, "123456", '7'},
      {"CpMaterial", 50, "CSABC", 'D'},             {"CpRemarks2", 232, std::string(60, 'R'), 'R'},
  };
  int n = 0;
  for (const Case& c : cases) {
    for (const bool runs_on : {false, true}) {
      SCOPED_TRACE(std::string(c.pair) + (runs_on ? ", running on" : ", whole"));
      // A new library for each run: most cases keep the identifier "A00001", which would otherwise
      // count as a duplicate from the second run on.
      library_file_ = (dir_ / ("OVER" + std::to_string(++n))).string();
      std::string line = UclLine().Line();
      // The first column follows from the last one and the length: "1234567" ending in column 29
      // starts at 29 - 7 + 1 = 23.
      line = Put(line, c.last - static_cast<int>(c.whole.size()) + 1, c.whole, static_cast<int>(c.whole.size()));
      if (runs_on) line = Put(line, c.last + 1, std::string(1, c.more), 1);
      // Reads the identifier back from columns 5-10 up to the first blank, since the first case
      // replaces it with "A12345". Without a blank, find gives npos and all six characters are
      // kept.
      const std::string id = line.substr(4, 6).substr(0, line.substr(4, 6).find(' '));
      const std::string path = WriteText("OVER.txt", {UclHeader(), line});
      auto library = UclLibrary();
      ImportSummary summary;
      library->Import_LIB_file(const_cast<char*>(path.c_str()), summary);
      EXPECT_EQ(summary.taken, runs_on ? 0 : 1);
      EXPECT_EQ(summary.refused, runs_on ? 1 : 0);
      EXPECT_EQ(BoxesBeginningWith("Line 2: " + std::string(c.pair) + " runs on past column " +
                                   std::to_string(c.last)),
                runs_on ? 1 : 0);
      if (!runs_on) {
        EXPECT_EQ(Entry(*library, id.c_str()).at(c.pair), c.whole);
      }
    }
  }
}

// A value that begins in a column no field reads and runs into a field
// would lose its head, and one wholly between two fields would be lost: the
// line is refused with the field and the columns. The same line with the
// value within its field is taken.
TEST_F(UclLibraryTest, AValueBeginningBeforeItsFieldOrBetweenFieldsIsRefused) {
  // `put` written at `column` over a sound line.
  struct Case {
    int column;
    std::string put;
    const char* said;
  };
  // Read by its field alone, each of the first seven values would lose its head and often still
  // look sound: "-12.5" from column 15 would be stored as 12.5, and ".5" from column 30 as 5. The
  // last case lies in the gap between the material, which ends in column 50, and the description,
  // which starts in 57.
  const Case cases[] = {
      {4, "ZA00001", "Reference ID \"ZA00001\" at columns 4-10 begins before its field"},
      {11, "X300", "CpCodeOfAccount \"X300\" at columns 11-14 begins before its field"},
      {15, "-12.5", "CpMaterialCostPerUnit \"-12.5\" at columns 15-19 begins before its field"},
      {30, "1234567", "CpLaborHoursPerUnit \"1234567\" at columns 30-36 begins before its field"},
      {30, ".5", "CpLaborHoursPerUnit \".5\" at columns 30-31 begins before its field"},
      {37, "XM2", "CpUnitOfMeasure \"XM2\" at columns 37-39 begins before its field"},
      {55, "XXPAVING", "CpItemDescription \"XXPAVING\" at columns 55-62 begins before its field"},
      {53, "77", "column 53: \"77\" stands between fields, where none reads it"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    // The fields before stop short of the column the value begins in.
    UclLine entry;
    // "A0001" ends in column 9 and leaves column 10 blank. With six characters the identifier
    // would touch the "X" in column 11, and the text would run on from the identifier instead.
    if (c.column == 11) entry.id = "A0001";
    if (c.column == 15) entry.code_of_account = "30";
    // The default "1.5" in columns 31-33 would otherwise stick out behind a short value: ".5"
    // written at column 30 would become ".5.5".
    if (c.column == 30) entry.labor_hours.clear();
    const std::string sound = entry.Line();
    std::string line = sound;
    // Overwrites as many characters as it writes, so the columns behind the value do not move.
    line.replace(static_cast<std::size_t>(c.column - 1), c.put.size(), c.put);
    library_file_ = (dir_ / ("STRAY" + std::to_string(++n))).string();
    auto library = UclLibrary();
    ImportSummary summary;
    // The sound line carries the same fields behind the stray one. It can only be taken if the
    // refused line has not claimed the identifier, and it shows that the stray characters alone
    // caused the refusal.
    const std::string path = WriteText("STRAY.txt", {UclHeader(), line, sound});
    library->Import_LIB_file(const_cast<char*>(path.c_str()), summary);
    EXPECT_EQ(summary.taken, 1);
    EXPECT_EQ(summary.refused, 1);
    EXPECT_EQ(BoxesBeginningWith("Line 2: " + std::string(c.said)), 1);
  }
  // A character before the header's date or cost basis, against the field
  // before it as well.
  for (const auto& [header, said] : {std::pair{Put(UclHeader(), 18, "X", 1), "__Lib Id__ runs on past column 17"},
                                     std::pair{Put(UclHeader(), 29, "+", 1), "__Lib Date__ runs on past column 28"}}) {
    SCOPED_TRACE(said);
    library_file_ = (dir_ / ("STRAY" + std::to_string(++n))).string();
    auto library = UclLibrary();
    ImportSummary summary;
    const std::string path = WriteText("STRAY.txt", {header, UclLine().Line()});
    // The keyword fills columns 11-17 and the date 19-28, so a character in 18 or 29 touches both
    // neighbours. The message names the field in front, and the sound entry line behind the header
    // is not taken.
    EXPECT_EQ(library->Import_LIB_file(const_cast<char*>(path.c_str()), summary), 0);
    EXPECT_EQ(BoxesBeginningWith("Line 1: " + std::string(said)), 1);
  }
}

TEST_F(UclLibraryTest, AHeaderNeedsTheKeywordADateAndACostBasis) {
  struct Case {
    const char* what;
    std::string header;
    int result;
    const char* id;  // the "__Lib Id__" stored
    const char* date;
  };
  // The values are stored from left to right until one is missing. Without a cost basis the
  // identifier and the date are already kept; without a date only the identifier is. A refused
  // header can therefore still leave values in the library.
  const Case cases[] = {
      {"valid", UclHeader(), 1, "LIBRARY", "2026-01-15"},
      {"lower case", UclHeader("library"), 0, "<none>", "<none>"},
      {"one column to the left", UclHeader("LIBRARY", 10), 0, "<none>", "<none>"},
      {"blank", std::string(40, ' '), 0, "<none>", "<none>"},
      {"no cost basis", UclHeader("LIBRARY", 11, "2026-01-15", ""), 0, "LIBRARY", "2026-01-15"},
      {"no date", UclHeader("LIBRARY", 11, "", "EUR"), 0, "LIBRARY", "<none>"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    library_file_ = (dir_ / ("HEAD" + std::to_string(++n))).string();
    auto library = UclLibrary();
    const std::string path = WriteText("HEAD.txt", {c.header, UclLine().Line()});
    ImportSummary summary;
    EXPECT_EQ(library->Import_LIB_file(const_cast<char*>(path.c_str()), summary), c.result);
    EXPECT_EQ(summary.header_valid, c.result == 1);
    // The entry line is sound in each case, so its absence is due to the header alone.
    EXPECT_EQ(Entries(*library).size(), c.result == 1 ? 1U : 0U);
    EXPECT_EQ(Header(*library, &CplLibrary::GetLibID), c.id);
    EXPECT_EQ(Header(*library, &CplLibrary::GetLibDate), c.date);
  }
  auto library = UclLibrary();
  // A null path and a file that does not exist both answer 0.
  EXPECT_EQ(library->Import_LIB_file(nullptr), 0);
  std::string missing = (dir_ / "MISSING.txt").string();
  EXPECT_EQ(library->Import_LIB_file(missing.data()), 0);
}

TEST_F(UclLibraryTest, InsertChecksTheRequiredValuesAndDropsOptionalOnesThatDoNotFit) {
  auto library = UclLibrary();
  // The arguments are the identifier, description, code of account, two remarks, material,
  // material cost, labor cost, labor hours, unit, date and source. The empty second remark and
  // date leave no pair behind, as `stored` shows.
  EXPECT_EQ(library->Insert_UCL_Data("p1", "PIPE", "301", "R1", "", "CS", "10", "20", "1.5", "TOOLONGUNIT", "", "SRC"),
            1);
  const std::map<std::string, std::string> stored = {
      {"Reference ID", "P1"},     {"CpItemDescription", "PIPE"}, {"CpCodeOfAccount", "301"}, {"CpRemarks1", "R1"},
      {"CpMaterial", "CS"},       {"CpMaterialCostPerUnit", "10"}, {"CpLaborCostPerUnit", "20"},
      {"CpLaborHoursPerUnit", "1.5"}, {"Source", "SRC"},
  };
  EXPECT_EQ(Entry(*library, "P1"), stored) << "upper-cased; the unit of 11 characters left out";
  struct Refused {
    const char* what;
    const char* id;
    const char* description;
    const char* code;
  };
  // Each row breaks one rule: a free identifier, at most six characters, a letter first, a
  // description of 1 to 24 characters and a code of at most 3. "Q1" can be used three times
  // because a refused insert does not claim the name.
  const Refused refused[] = {
      {"taken", "P1", "PIPE", "301"},          {"seven characters", "P123456", "PIPE", "301"},
      {"digit first", "1P", "PIPE", "301"},    {"description of 25", "Q1", "ABCDEFGHIJKLMNOPQRSTUVWXY", "301"},
      {"no description", "Q1", "", "301"},     {"code of 4", "Q1", "PIPE", "3011"},
  };
  for (const Refused& r : refused) {
    EXPECT_EQ(library->Insert_UCL_Data(r.id, r.description, r.code, "", "", "", "", "", "", "", "", ""), 0) << r.what;
  }
  // The answer is 1 although the entry does not show up in the list below, so 1 does not prove
  // that an entry was stored.
  EXPECT_EQ(library->Insert_UCL_Data("L1", "LETTERS", "ABC", "", "", "", "", "", "", "", "", ""), 1);
  EXPECT_EQ(Entries(*library), (std::vector<std::string>{"P1"})) << "a code of letters is not committed";

  const std::string marked = "A#@!@#B#$!$#C";
  ASSERT_EQ(library->Insert_UCL_Data("M1", "MARKED", "302", marked.c_str(), "", "", "", "", "", "", "", ""), 1);
  EXPECT_EQ(Entry(*library, "M1").at("CpRemarks1"), marked) << "the pair delimiters stay text";
  // Identifier, description, code and remark make four pairs. A remark split at the delimiters
  // would change this count.
  EXPECT_EQ(Entry(*library, "M1").size(), 4U);
  EXPECT_EQ(library->RequiredItemsPresentForWholeProject(), 1);
}

TEST_F(UclLibraryTest, ListingAndEscalation) {
  auto library = UclLibrary();
  int class_id = 0;
  CStrList ids;
  EXPECT_EQ(library->RequiredItemsPresentForWholeProject(), 1) << "no entries";
  // The four lists after the identifiers may be null when the caller does not want them.
  ASSERT_EQ(library->GetDatabaseEntries(class_id, &ids, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(class_id, 9000);
  EXPECT_EQ(ids.GetLength(), 0U);

  ASSERT_EQ(library->Insert_UCL_Data("A1", "PAVING", "300", "", "", "CS", "12.5", "30", "", "", "01/02/26", "QUOTE"),
            1);
  ASSERT_EQ(library->Insert_UCL_Data("B1", "FENCE", "301", "", "", "", "", "x", "", "", "", ""), 1);
  // An entry of an older library, whose date and source have the old names.
  library->SetSlotName("C1");
  // The entry is put together pair by pair, because Insert_UCL_Data takes no pair names and so
  // cannot give the old ones.
  ASSERT_EQ(library->emptySlot(), 1);
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"Reference ID", "C1"}, {"CpItemDescription", "OLD"}, {"CpCodeOfAccount", "302"},
           {"CpUCLdataDate", "1999"}, {"CpUCLdataSource", "BOOK"}}) {
    ASSERT_EQ(library->SetValue(name, value, 0), 1);
  }
  ASSERT_EQ(library->Commit(), 1);
  library->EmptySlot();

  CStrList descriptions;
  CStrList materials;
  CStrList dates;
  CStrList sources;
  // Because of this first element, identifier i + 1 belongs to element i of the other lists.
  ids.Append("KEPT");
  ASSERT_EQ(library->GetDatabaseEntries(class_id, &ids, &descriptions, &materials, &dates, &sources), 1);
  EXPECT_EQ(ids.Texts(), (std::vector<std::string>{"KEPT", "A1", "B1", "C1"})) << "appended to";
  EXPECT_EQ(descriptions.Texts(), (std::vector<std::string>{"PAVING", "FENCE", "OLD"}));
  // A missing value is listed as one blank, which keeps the lists in step: the third element
  // belongs to "C1" in each of them.
  EXPECT_EQ(materials.Texts(), (std::vector<std::string>{"CS", " ", " "}));
  EXPECT_EQ(dates.Texts(), (std::vector<std::string>{"01/02/26", " ", "1999"}));
  EXPECT_EQ(sources.Texts(), (std::vector<std::string>{"QUOTE", " ", "BOOK"}));

  EXPECT_EQ(library->Escalate("2026-12-31X", 110, 110), 0) << "a date of 11 characters";
  // Factors of 100 leave the costs as they are, while the date still moves. The costs are compared
  // as numbers because their text may be written differently afterwards.
  ASSERT_EQ(library->Escalate("2026-06-30", 100, 100), 1);
  EXPECT_EQ(Header(*library, &CplLibrary::GetLibDate), "2026-06-30");
  EXPECT_DOUBLE_EQ(std::stod(Entry(*library, "A1").at("CpMaterialCostPerUnit")), 12.5);
  EXPECT_DOUBLE_EQ(std::stod(Entry(*library, "A1").at("CpLaborCostPerUnit")), 30);
  // The first factor applies to the material and the second to labor, in percent: 12.5 * 110 / 100
  // = 13.75 and 30 * 50 / 100 = 15.
  ASSERT_EQ(library->Escalate("2027", 110, 50), 1);
  EXPECT_DOUBLE_EQ(std::stod(Entry(*library, "A1").at("CpMaterialCostPerUnit")), 13.75);
  EXPECT_DOUBLE_EQ(std::stod(Entry(*library, "A1").at("CpLaborCostPerUnit")), 15);
  EXPECT_EQ(Entry(*library, "B1").at("CpLaborCostPerUnit"), "x") << "not a number";
}

}  // namespace
}  // namespace pl::libraries::testing
