/*
 * Tests the units library at two levels: the C++ functions of units.h, and the calls that answer 1
 * or 0. The fixture starts the process-wide library on the real units file before a test and stops
 * it afterwards, so expected numbers depend on that file's rows. Project units come mostly from a
 * reader set by the test, which hands over definitions without touching files; one test goes
 * through the object-file store instead. Tests of quantity parsing, table parsing and simulator
 * spelling need no started library.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/fs/test_files.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/open_files.h"
#include "platform/units/project_files.h"
#include "platform/units/units.h"
#include "platform/units/units_calls.h"

namespace pl::units {
namespace {

// An unset variable gives an empty path, which SetUp turns into a failure with a clear message
// instead of trying to open a wrong file.
std::string SourceUnitsFile() {
  const char* root = std::getenv("PL_TEST_SOURCE_DIR");
  return root == nullptr ? std::string() : std::string(root) + "/platform/units/data/units.txt";
}

// The library started on the installation's units file of the source tree.
class UnitsTest : public ::testing::Test {
 protected:
  // The ASSERT macros return only from the function they stand in, but a fatal failure in SetUp
  // also keeps GoogleTest from running the test body.
  void SetUp() override {
    const std::string file = SourceUnitsFile();
    ASSERT_FALSE(file.empty()) << "PL_TEST_SOURCE_DIR is not set";
    const Status started = Initialize(file);
    ASSERT_TRUE(started.ok()) << started.message();
  }
  void TearDown() override {
    // The reader survives Terminate, so it is reset on its own. Readers set by the tests hold
    // references to locals of the test body, which are gone by the time this runs.
    SetProjectFilesReader(nullptr);
    Terminate();
  }

  // A value written as text ("8 IN") converted into `to`.
  static Result<double> ConvertText(const std::string& text, const std::string& to) {
    // A bare number such as "12" parses with an empty unit, and Convert then returns the number
    // unchanged under the target's name.
    const auto quantity = ParseQuantity(text);
    if (!quantity) return Status::InvalidArgument("not a quantity: " + text);
    return Convert(quantity->value, quantity->unit, to);
  }
};

struct ConversionCase {
  const char* text;
  const char* to;
  double expected;
  double tolerance;  // 0: exactly
};

TEST_F(UnitsTest, ConvertsTheCaseTable) {
  // The expected values follow from (v + offset) * scale. 8 IN is 8 * 25.4 = 203.2 MM, 212 DEG F
  // is (212 - 32) * 5/9 = 100 DEG C, and 0 PSIG is 14.696 PSIA. DELTA units carry no offset: 18
  // DELTA F is 18 * 5/9 = 10 DELTA C. In a price per mass the factor works the other way round: 5
  // USD/KG is 5 * 0.45359237 = 2.26796185 USD/LB.
  const ConversionCase cases[] = {
      {"12", "PSIA", 12, 0},  // a bare number is labelled, not scaled
      {" 7 ", "KPA", 7, 0},
      {"8 IN", "MM", 203.2, 0},
      {"200 MM", "M", 0.2, 0},
      {"0 PSIG", "PSIA", 14.696, 0},
      {"14.696 PSIA", "PSIG", 0, 0},
      {"14.696 PSIA", "KPA", 101.32535, 1e-5},
      {"0 PSIG", "KPA", 101.32535, 1e-5},
      {"100 KPAG", "BARG", 1, 1e-14},
      {"212 DEG F", "DEG C", 100, 0},
      {"-40 DEG F", "DEG C", -40, 0},
      {"0 DEG C", "DEG K", 273.15, 0},
      {"491.67 DEG R", "DEG F", 32, 0},
      {"18 DELTA F", "DELTA C", 10, 0},
      {"10 HP MOTOR", "KW MOTOR", 7.46, 0},
      {"1 HP", "KW", 0.74569987158227, 1e-14},
      {"1 LB/FT", "KG/M", 1.48816394356955, 1e-13},
      {"1 kg/s", "LB/H", 7936.64143865559, 1e-9},
      {"1 GPM", "M3/H", 0.22712470704, 1e-14},
      {"1 BTU/LB-DEG F", "KJ/KG-DEG C", 4.1868, 1e-12},
      {"1 N-SEC/SQM", "CP", 1000, 1e-10},
      {"25 PERCENT", "FRACTION", 0.25, 0},
      {"5 USD/KG", "USD/LB", 2.267961850, 1e-9},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " to " + c.to);
    const auto result = ConvertText(c.text, c.to);
    ASSERT_TRUE(result.ok()) << result.status().message();
    // A zero tolerance asks for bit-for-bit equality, so a change in the order of the arithmetic
    // can fail these rows even if the result is off by one rounding only.
    if (c.tolerance == 0) {
      EXPECT_EQ(*result, c.expected);
    } else {
      EXPECT_NEAR(*result, c.expected, c.tolerance);
    }
  }
}

TEST_F(UnitsTest, ConvertsSlotValuesWhileStarted) {
  double out = 0;
  EXPECT_EQ(CplSlot(8, "IN").GetValueInUnits("MM", out), 1);
  EXPECT_EQ(out, 203.2);
  EXPECT_EQ(CplSlot(1, "FURLONG").GetValueInUnits("M", out), 0);
  // Stopping the library also takes away the converter that slots use, so the same conversion that
  // worked above now answers 0. TearDown calls Terminate a second time, which finds nothing left
  // to clear.
  Terminate();
  EXPECT_EQ(CplSlot(8, "IN").GetValueInUnits("MM", out), 0);
}

TEST_F(UnitsTest, RefusesUnknownAndMismatchedUnits) {
  // The code tells two failures apart: kNotFound for a name that cannot be resolved, on either
  // side or inside a compound such as "KG/", and kInvalidArgument for units that are known but do
  // not convert into each other, or for an empty target.
  const struct {
    const char* from;
    const char* to;
    StatusCode code;
  } cases[] = {
      {"FURLONG", "M", StatusCode::kNotFound},
      {"M", "FURLONG", StatusCode::kNotFound},
      {"KG/", "LB", StatusCode::kNotFound},
      {"DEG F", "KPA", StatusCode::kInvalidArgument},
      {"HP MOTOR", "KG", StatusCode::kInvalidArgument},
      {"USD", "EUR", StatusCode::kInvalidArgument},  // no rate without a project
      {"IN", "", StatusCode::kInvalidArgument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    const auto result = Convert(1, c.from, c.to);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.status().code(), c.code);
    EXPECT_FALSE(result.status().message().empty());
  }
}

TEST_F(UnitsTest, TemperaturesAndGaugePressuresComeBackExactly) {
  // The way back uses other letter case on purpose, so the name lookup is covered as well.
  // EXPECT_DOUBLE_EQ allows 4 units in the last place for the round trip, while the gauge pressure
  // must equal the plain sum exactly.
  for (const double value : {-459.67, -40.0, 0.0, 32.0, 68.5, 98.6, 212.0, 1000.1, 1e6}) {
    SCOPED_TRACE(value);
    const auto celsius = Convert(value, "DEG F", "DEG C");
    ASSERT_TRUE(celsius.ok());
    const auto back = Convert(*celsius, "deg c", "Deg F");
    ASSERT_TRUE(back.ok());
    EXPECT_DOUBLE_EQ(*back, value);
    const auto absolute = Convert(value, "PSIG", "PSIA");
    ASSERT_TRUE(absolute.ok());
    EXPECT_EQ(*absolute, value + 14.696);
  }
}

TEST(ParseQuantityTest, ReadsANumberAndItsUnit) {
  // Blanks around the text and between number and unit are dropped, but the one inside "HP MOTOR"
  // stays. A zero denominator, letters stuck to the number, a unit without a number and the word
  // "inf" are refused.
  const struct {
    const char* text;
    bool ok;
    double value;
    const char* unit;
  } cases[] = {
      {" 7 ", true, 7, ""},         {"8 IN", true, 8, "IN"},   {"-1.5E3  HP MOTOR ", true, -1500, "HP MOTOR"},
      {"+.5 M", true, 0.5, "M"},    {"3/0", false, 0, ""},     {"12abc", false, 0, ""},
      {"N", false, 0, ""},          {"", false, 0, ""},        {"inf", false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto quantity = ParseQuantity(c.text);
    ASSERT_EQ(quantity.has_value(), c.ok);
    // A refused text has no quantity to look at, so dereferencing it below would be undefined.
    if (!c.ok) continue;
    EXPECT_EQ(quantity->value, c.value);
    EXPECT_EQ(quantity->unit, c.unit);
  }
}

TEST_F(UnitsTest, LooksUpWireSizesBothWays) {
  // Going there and back need not return the same size: "1/0" gives "50", yet "50" gives "1".
  // Sizes are compared as text, so the answers are strings such as "2.5". Asking for the same
  // system on both sides returns the size given.
  const struct {
    const char* from;
    const char* to;
    const char* size;
    const char* expected;  // null: refused
  } cases[] = {
      {"AWG", "MM2WG", "14", "2.5"},  {"MM2WG", "AWG", "2.5", "14"}, {"AWG", "MM2WG", "1/0", "50"},
      {"MM2WG", "AWG", "50", "1"},    {"awg", "mm2wg", " 4/0 ", "120"}, {"AWG", "AWG", "14", "14"},
      {"AWG", "MM2WG", "99", nullptr}, {"AWG", "KCML", "14", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.size + " to " + c.to);
    const auto found = ConvertWireSize(c.from, c.to, c.size);
    // The null in the table marks a refusal, so one comparison checks both outcomes.
    ASSERT_EQ(found.ok(), c.expected != nullptr) << found.status().message();
    if (c.expected != nullptr) {
      EXPECT_EQ(*found, c.expected);
    }
  }
}

TEST_F(UnitsTest, AdjustConvertsInPlaceAndReportsTheUnit) {
  double value = 8;
  char unit[kUnitTextBufferSize] = {};
  EXPECT_EQ(units_adjust("IN", "MM", &value, unit, "", "b"), 1);
  EXPECT_EQ(value, 203.2);
  EXPECT_STREQ(unit, "MM");

  // The value is set again because the successful call above overwrote it with 203.2. The failing
  // call must leave 8 in place and report the source unit, not the target.
  value = 8;
  EXPECT_EQ(units_adjust("FURLONG", "M", &value, unit, "", "b"), 0);
  EXPECT_EQ(value, 8);
  EXPECT_STREQ(unit, "FURLONG");

  double converted = 0;
  EXPECT_EQ(units_adjust("PSIG", "PSIA", 0.0, &converted), 1);
  EXPECT_EQ(converted, 14.696);
  // The buffer still holds "FURLONG" from the failure above, so reading "CF" proves that the call
  // wrote it. One cubic metre is about 35.3147 cubic feet.
  EXPECT_EQ(units_adjust("M3", "CF", 1.0, &converted, unit, "", ""), 1);
  EXPECT_NEAR(converted, 35.3146667, 1e-6);
  EXPECT_STREQ(unit, "CF");

  // Null for a unit name, for the value or for the result is refused, whichever form of the call
  // is used.
  EXPECT_EQ(units_adjust(nullptr, "MM", &value, unit, "", "b"), 0);
  EXPECT_EQ(units_adjust("IN", "MM", nullptr, unit, "", "b"), 0);
  EXPECT_EQ(units_adjust("IN", "MM", 1.0, nullptr), 0);
  EXPECT_EQ(ob_display_rect2("proj"), 1);
}

TEST_F(UnitsTest, AdjustNeverWritesPastTheUnitBuffer) {
  // The 32 spare bytes are filled with a marker. The 300-character name is unknown, so the call
  // fails and copies the source name cut to 127 characters plus the zero, and the byte at index
  // 128 must still be 'x'.
  char unit[kUnitTextBufferSize + 32];
  std::memset(unit, 'x', sizeof unit);
  const std::string long_name(300, 'Q');
  double value = 1;
  EXPECT_EQ(units_adjust(long_name.c_str(), "M", &value, unit, "", "b"), 0);
  EXPECT_EQ(std::strlen(unit), kUnitTextBufferSize - 1);
  EXPECT_EQ(unit[kUnitTextBufferSize], 'x');
}

TEST_F(UnitsTest, WireSizeCallGoesFromTheFieldsSystemToTheProjects) {
  ASSERT_EQ(units_open(), 1);
  char out[kWireSizeBufferSize] = {};
  // The project's system comes first in this call, the field's second, the reverse of
  // ConvertWireSize. Here 14 is the field's AWG size and 2.5 the project's MM2WG one; swapped
  // arguments would look for 14 as a MM2WG size.
  EXPECT_EQ(units_factor_ver2_lookup_WireSizes("MM2WG", "AWG", "14", out), 1);
  EXPECT_STREQ(out, "2.5");
  // A fresh zeroed buffer shows that a size without a row, 13, writes nothing; the first buffer
  // already holds "2.5".
  char untouched[kWireSizeBufferSize] = {};
  EXPECT_EQ(units_factor_ver2_lookup_WireSizes("MM2WG", "AWG", "13", untouched), 0);
  EXPECT_STREQ(untouched, "");
  EXPECT_EQ(units_close(), 1);
}

TEST_F(UnitsTest, StopsAndStartsFromThePropertyFilesDirectory) {
  auto home = fs::TempDirectory::Create("units_test");
  ASSERT_TRUE(home.ok()) << home.status().message();
  // The property file may be empty because only its directory counts. The "empty" directory has a
  // property file but no units file, so starting from there has to fail.
  fs::testing::PutFile(home->path() / "PXPROP.DAT", "");
  fs::testing::PutFile(home->path() / "UNITS.TXT", fs::testing::GetFile(SourceUnitsFile()));
  fs::testing::PutFile(home->path() / "empty" / "PXPROP.DAT", "");

  EXPECT_EQ(units_terminate(), 1);
  EXPECT_EQ(units_open(), 0);
  double value = 1;
  EXPECT_EQ(units_adjust("IN", "MM", &value, nullptr, "", "b"), 0);
  // With the library stopped the load fails before any reader is asked, so these files need not
  // exist.
  EXPECT_EQ(units_load_project("ZYRUNTUN", "STD"), 0);

  EXPECT_EQ(units_initialize((home->path() / "empty" / "PXPROP.DAT").c_str()), 0);
  EXPECT_EQ(units_initialize(nullptr), 0);
  // The names differ in case from the files on disk, "units.txt" against "UNITS.TXT", so the units
  // file is found only if case is ignored.
  EXPECT_EQ(units_initialize((home->path() / "pxprop.dat").c_str()), 1);
  EXPECT_EQ(units_adjust("IN", "MM", &value, nullptr, "", "b"), 1);
  // The value was still 1 here, as the failed call above left it alone, so one inch gives 25.4.
  EXPECT_EQ(value, 25.4);

  // A failed restart keeps the table in use.
  EXPECT_EQ(units_initialize((home->path() / "empty" / "PXPROP.DAT").c_str()), 0);
  EXPECT_TRUE(Convert(1, "IN", "MM").ok());
}

TEST_F(UnitsTest, LoadsOneProjectsUnitsAtATime) {
  std::vector<std::string> paths_read;
  ProjectUnitFiles first;
  // A definition's name carries its base unit in brackets, and its text is a factor and a unit on
  // two lines. A factor that is no number or a unit that is unknown drops that definition only,
  // and the load still succeeds.
  first.definitions = {
      {"DRUM[M3]", "0.208\nM3"},         // a user-defined unit
      {"BBL[M3]", "0.1589873\nM3"},      // replaces the installation's
      {"EUR", "0.900000\nUSD"},          // 1 USD is 0.9 EUR
      {"EUR/CY", "0.900000\nUSD/CY"},
      {"BAD[M3]", "many\nM3"},           // left out
      {"ODD[FOO]", "2\nFOO"},            // left out
  };
  first.simulator_units = {{"kgmol/hr", "KMOL/H"}, {"mbar-a", "100\nPA"}};
  ProjectUnitFiles second;
  second.definitions = {{"TOTE[M3]", "1\nM3"}};
  // The reader follows this pointer when it is called, so pointing it at the other project changes
  // what the next load sees without setting a new reader.
  const ProjectUnitFiles* next = &first;
  SetProjectFilesReader([&](std::string_view units_file, std::string_view std_file) -> Result<ProjectUnitFiles> {
    paths_read.push_back(std::string(units_file) + "|" + std::string(std_file));
    return *next;
  });

  ASSERT_EQ(units_load_project("/p/s\\ZYRUNTUN", "/p/s\\STD"), 1);
  EXPECT_TRUE(IsProjectLoaded());
  // The paths must reach the reader exactly as given, mixed separators included, and one load must
  // call it once.
  EXPECT_EQ(paths_read, std::vector<std::string>{"/p/s\\ZYRUNTUN|/p/s\\STD"});
  EXPECT_NEAR(*Convert(1, "DRUM", "L"), 208, 1e-9);
  EXPECT_NEAR(*Convert(1, "BBL", "M3"), 0.1589873, 1e-15);
  EXPECT_NEAR(*Convert(100, "USD", "EUR"), 90, 1e-12);
  EXPECT_NEAR(*Convert(10, "USD/CY", "EUR/CY"), 9, 1e-12);
  // A cubic yard is 0.764554858 M3, so 10 per CY is 10 / 0.764554858 = 13.0795 per M3.
  EXPECT_NEAR(*Convert(10, "EUR/CY", "EUR/M3"), 13.0795, 1e-4);
  EXPECT_NEAR(*Convert(1, "KGMOL/HR", "LBMOL/H"), 2.20462262, 1e-8);
  // The simulator's unit is worth 100 PA, so 1013.25 of them are 101325 PA or 101.325 KPA.
  EXPECT_NEAR(*Convert(1013.25, "MBAR-A", "KPA"), 101.325, 1e-12);
  EXPECT_FALSE(Convert(1, "BAD", "M3").ok());
  EXPECT_FALSE(Convert(1, "ODD", "M3").ok());

  next = &second;
  ASSERT_EQ(units_load_project("ZYRUNTUN", "STD"), 1);
  // DRUM belonged to the first project and must be gone, which shows that a load starts from the
  // installation's table instead of adding to the previous project.
  EXPECT_FALSE(Convert(1, "DRUM", "M3").ok());
  EXPECT_TRUE(Convert(1, "TOTE", "M3").ok());

  EXPECT_EQ(units_unload_project(), 1);
  EXPECT_FALSE(IsProjectLoaded());
  EXPECT_FALSE(Convert(1, "TOTE", "M3").ok());
  // The installation's barrel is back. It differs from the project's 0.1589873 by about 5e-9, far
  // more than the tolerance, so the two cannot be confused.
  EXPECT_NEAR(*Convert(1, "BBL", "M3"), 0.158987294928, 1e-15);
  EXPECT_FALSE(Convert(100, "USD", "EUR").ok());
}

TEST_F(UnitsTest, AFailedLoadLeavesNoProjectLoaded) {
  ProjectUnitFiles files;
  files.definitions = {{"DRUM[M3]", "0.208\nM3"}};
  bool fail = false;
  SetProjectFilesReader([&](std::string_view, std::string_view) -> Result<ProjectUnitFiles> {
    if (fail) return Status::NotFound("cannot open 'STD'");
    return files;
  });
  ASSERT_EQ(units_load_project("ZYRUNTUN", "STD"), 1);
  // The first load succeeded, so DRUM is in use when the second one fails. The failure must remove
  // it instead of keeping the earlier project's units.
  fail = true;
  EXPECT_EQ(units_load_project("ZYRUNTUN", "STD"), 0);
  EXPECT_FALSE(IsProjectLoaded());
  EXPECT_FALSE(Convert(1, "DRUM", "M3").ok());
  EXPECT_EQ(units_load_project("", "STD"), 0);
  EXPECT_EQ(units_load_project("ZYRUNTUN", nullptr), 0);

}

TEST_F(UnitsTest, ReadsAProjectsUnitFilesFromTheObjectFileStore) {
  auto dir = fs::TempDirectory::Create("units_test");
  ASSERT_TRUE(dir.ok()) << dir.status().message();
  const std::string scenario = dir->path().string();
  {
    ASSERT_TRUE(objstore::ObjectFile::CreateEmpty(dir->path() / "STD.aee").ok());
    ASSERT_TRUE(objstore::ObjectFile::CreateEmpty(dir->path() / "ZYRUNTUN.aee").ok());
    auto std_file = objstore::ObjectFile::Open(dir->path() / "STD.aee");
    ASSERT_TRUE(std_file.ok());
    // The three definitions are stored in different slot forms, a list, a text with a line break
    // and a number with its unit, and have to load alike.
    const std::string_view object = kDefinitionsObject;
    ASSERT_TRUE((*std_file)->CreateObject(object).ok());
    ASSERT_TRUE((*std_file)->PutSlot(object, "DRUM[M3]", objstore::SlotValue::List({"0.208", "M3"})).ok());
    ASSERT_TRUE((*std_file)->PutSlot(object, "EUR", objstore::SlotValue::Text("0.900000\nUSD")).ok());
    ASSERT_TRUE((*std_file)->PutSlot(object, "TOTE[M3]", objstore::SlotValue::Number(1, "M3")).ok());
    // Both files are closed before the load, which then opens them through the shared store by
    // paths that use a backslash and leave out the extension.
    ASSERT_TRUE((*std_file)->Close().ok());
    auto units_file = objstore::ObjectFile::Open(dir->path() / "ZYRUNTUN.aee");
    ASSERT_TRUE(units_file.ok());
    ASSERT_TRUE((*units_file)->CreateObject(kSimulatorUnitsObject).ok());
    ASSERT_TRUE((*units_file)->PutSlot(kSimulatorUnitsObject, "kgmol/hr", objstore::SlotValue::Text("KMOL/H")).ok());
    ASSERT_TRUE((*units_file)->Close().ok());
  }
  objstore::OpenFiles& files = objstore::OpenFiles::Instance();
  const std::string units_path = scenario + "\\ZYRUNTUN";
  const std::string std_path = scenario + "\\STD";
  // One file is already open and the other is not. After the load the first must still be open and
  // the second closed again, so the reader closes only what it opened itself.
  ASSERT_TRUE(files.Open(units_path, true).ok());  // the caller's own, left open

  ASSERT_EQ(units_load_project(units_path.c_str(), std_path.c_str()), 1);
  EXPECT_NEAR(*Convert(1, "DRUM", "L"), 208, 1e-9);
  EXPECT_EQ(*Convert(1, "TOTE", "M3"), 1);
  EXPECT_NEAR(*Convert(100, "USD", "EUR"), 90, 1e-12);
  EXPECT_NEAR(*Convert(1, "KGMOL/HR", "LBMOL/H"), 2.20462262, 1e-8);
  EXPECT_TRUE(files.IsOpen(units_path));
  EXPECT_FALSE(files.IsOpen(std_path));
  EXPECT_TRUE(files.Close(units_path).ok());

  // A project whose standard-basis file is missing has no units to load.
  EXPECT_EQ(units_load_project(units_path.c_str(), (scenario + "/NOSTD").c_str()), 0);
  EXPECT_FALSE(IsProjectLoaded());
}

TEST(UnitTableTest, RefusesBadLinesNamingTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"unit | X | nowhere | 1", "units.txt:1: unknown dimension \"nowhere\""},
      {"dimension | a | L\nunit | X | a | 0", "units.txt:2: the factor \"0\" is not a positive number"},
      {"dimension | a | L\n# note\nunit | X | a | 1\nunit | x | a | 2", "units.txt:4: unit \"x\" is defined twice"},
      {"dimension | a | L2Q5", "units.txt:1: cannot read the powers"},
      {"dimension | a | L\nunit | X | a | 1 | warm", "units.txt:2: the offset \"warm\" is not a number"},
      {"metric | X", "units.txt:1: expected a line"},
      {"wire | 14", "units.txt:1: a wire line is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto table = UnitTable::Parse(c.text, "units.txt");
    ASSERT_FALSE(table.ok());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and a message may go on after the expected words.
    EXPECT_EQ(table.status().message().rfind(c.message, 0), 0u) << table.status().message();
  }
}

}  // namespace

}  // namespace pl::units

TEST(SimulatorUnits, TakeTheProgramsSpelling) {
  struct Case {
    const char* given;
    std::size_t size;
    int answer;
    const char* unit;
  };
  // "COST/KG" needs 8 bytes with its zero, so a size of 7 is just too small and the text has to
  // stay "$/kg".
  const Case cases[] = {{"$/kg", 32, 1, "COST/KG"}, {"$/Btu", 32, 1, "COST/BTU"}, {"kg/h", 32, 1, "KG/H"},
                        {"$/kg", 7, 0, "$/kg"}};
  for (const Case& c : cases) {
    char unit[32] = {};
    // The array starts zeroed and its last byte is never copied over, so the text is terminated.
    std::strncpy(unit, c.given, sizeof unit - 1);
    double value = 2.5;
    EXPECT_EQ(units_adjust_sim_units(unit, c.size, &value), c.answer) << c.given;
    EXPECT_STREQ(unit, c.unit) << "a text that does not fit is left as it was";
    EXPECT_EQ(value, 2.5);
  }
  EXPECT_EQ(units_adjust_sim_units(nullptr, 8, nullptr), 0);
}
