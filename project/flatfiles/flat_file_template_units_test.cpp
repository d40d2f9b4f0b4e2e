// A template bound to a text-file configuration takes its unit system and
// the units of its temperatures, diameters, thicknesses, pressures and
// powers from the units line of the configuration's flat file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/lists/cpl_string.h"
#include "platform/settings/registry.h"
#include "project/config/config_object.h"
#include "project/flatfiles/flat_kinds_test_support.h"
#include "project/templates/cpl_template.h"
#include "project/testing/template_source.h"

namespace pl::flatfiles::testing {
namespace {

constexpr unsigned long kIndirects = 22004;

using FlatFileTemplateUnitsTest = FlatKindsTest;

TEST_F(FlatFileTemplateUnitsTest, ATextFilesUnitsLineDecidesItsTemplatesUnits) {
  const struct {
    const char* units_line;  // null: no units line
    int ip;
    const char* temperature;
    const char* diameter;
    const char* thickness;
    const char* pressure;
    const char* power;
  } cases[] = {
      {"LM1 Metric C        MM       KPAG     KW", 0, "DEG C", "MM DIAM", "MM THK", "KPAG", "KW"},
      {"LM1 I-P    K        INCH     PSIG     HP", 1, "DEG K", "IN DIAM", "IN THK", "PSIG", "HP"},
      // Settings the line does not know leave the template's own units.
      {"LM1 Metric R        FT       BAR      PS", 0, "TEMP", "DIAM", "THK", "PRES", "POW"},
      // A line without settings: the template's unit system decides.
      {"LM1 I-P", 1, "DEG F", "IN DIAM", "IN THK", "PSIG", "HP"},
  };
  // An inch-pound template whose stored units the file's settings replace,
  // read from a template directory of its own.
  const std::filesystem::path installed = InstallDir("TemplatesDir");
  const std::filesystem::path probe_dir = MakeInstallDir("TemplatesDir", "test-templates");
  pl::testing::WriteTemplateObject(probe_dir / "ip" / "TPLMAIN", "Probe",
                                   {{"Temperature", {{"Units", "TEMP"}, {"Unit ID", "66"}}},
                                    {"Diameter", {{"Units", "DIAM"}, {"Unit ID", "10"}}},
                                    {"Thickness", {{"Units", "THK"}, {"Unit ID", "9"}}},
                                    {"Pressure", {{"Units", "PRES"}, {"Unit ID", "32"}}},
                                    {"Power", {{"Units", "POW"}, {"Unit ID", "63"}}},
                                    {"Length", {{"Units", "FT"}, {"Unit ID", "1"}}}});
  int round = 0;
  for (const auto& c : cases) {
    // The flat file loads with the installation's templates.
    ASSERT_EQ(PlRegSetInstallDir("TemplatesDir", installed.c_str()), 1);
    const std::string name = "INDIRECT" + std::to_string(++round) + ".DAT";
    const std::string path = Put(name, std::string("# units\n") + c.units_line + "\n");
    CplProjectConfig config(0, kIndirects, path.c_str(), nullptr, "P1", "BaseCase", 0, nullptr);
    ASSERT_EQ(config.IsValid(), 1) << c.units_line;
    CplString template_name;
    int ip = -1;
    ASSERT_EQ(CplTemplate::GetIDIOMObjName(&config, template_name, ip), 1) << c.units_line;
    EXPECT_EQ(ip, c.ip) << c.units_line;

    ASSERT_EQ(PlRegSetInstallDir("TemplatesDir", probe_dir.c_str()), 1);
    CplTemplate probe(8000, "Probe", 1, 0);
    ASSERT_EQ(probe.IsValid(), 1);
    probe.SetValObject(&config);
    const struct {
      const char* slot;
      const char* units;
    } slots[] = {{"Temperature", c.temperature}, {"Diameter", c.diameter}, {"Thickness", c.thickness},
                 {"Pressure", c.pressure},       {"Power", c.power},       {"Length", "FT"}};
    for (const auto& s : slots) {
      CplString units;
      EXPECT_EQ(probe.GetSlotUnits(s.slot, units), 1) << c.units_line << " " << s.slot;
      EXPECT_EQ(units.str(), s.units) << c.units_line << " " << s.slot;
    }
    probe.SetValObject(nullptr);
  }
}

}  // namespace
}  // namespace pl::flatfiles::testing
