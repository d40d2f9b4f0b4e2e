/*
 * Checks the lookups that turn a component model or a class number into a template name. Model
 * strings run through one table and loop, while class numbers go straight to the lookup of their
 * family. An empty string is the answer for a number the family asked has no name for, and the
 * last test holds the unhandled classes to that same answer in the configuration table.
 */
#include "project/templates/template_names.h"

#include <gtest/gtest.h>

namespace pl::templates {
namespace {

TEST(TemplateNamesTest, ComponentModelsNameTheirFamilyOrThemselves) {
  const struct {
    const char* model;
    const char* name;
  } cases[] = {
      {"DCP CENTRIF   ", "DCP CENTRIF"},
      {"BLDG ONE      ", "BLDG"},
      {"bldg ONE", "BLDG"},
      {"YXX FIELD", "Y"},
      {"CYL TANK", "C"},
      {"PCCP SECTION", "PCCP"},
      {"pccp SECTION", "PCCP"},
      {"SD ", "SD"},
      {"Y", "Y"},
      {"C  ", "C"},
      {"", ""},
      {"      ", ""},
  };
  // The model is streamed into the failure message because the rows share one assertion; without
  // it a failing row could not be told apart.
  for (const auto& row : cases) EXPECT_EQ(ComponentTemplateName(row.model), row.name) << row.model;
}

TEST(TemplateNamesTest, TablesNameTheirClassesAndNothingElse) {
  EXPECT_EQ(ConfigTemplateName(2112), "Design Criteria Specs - Pumps");
  EXPECT_EQ(ConfigTemplateName(2205), "Standard Basis Specs - OVR specific");
  EXPECT_EQ(ConfigTemplateName(2206), ConfigTemplateName(2205));
  EXPECT_EQ(ConfigTemplateName(2217), "Inslulation Specs");
  EXPECT_EQ(ConfigTemplateName(22019), "External Steel UOM");
  EXPECT_EQ(ConfigTemplateName(2105), "");
  // 23003 has no configuration name but does have a text-file one, so the lookup asked matters as
  // much as the number.
  EXPECT_EQ(ConfigTemplateName(23003), "");
  EXPECT_EQ(TextFileTemplateName(23003), "External Steel");
  EXPECT_EQ(TextFileTemplateName(24031), "Manhour Index");
  EXPECT_EQ(TextFileTemplateName(2207), "");
  EXPECT_EQ(DesignCriteriaTemplateName(2124), "Design Criteria Specs - Configurations Flash");
  EXPECT_EQ(DesignCriteriaTemplateName(2125), "");
  EXPECT_EQ(AreaConfigTemplateName(2289), "Area Title Info");
  EXPECT_EQ(AreaConfigTemplateName(2363), "Material Index");
  EXPECT_EQ(InstallBulkTemplateName(24021), "External B-4");
  EXPECT_EQ(InstallBulkTemplateName(7235), "PID Info");
  EXPECT_EQ(InstallBulkTemplateName(7245), "");
}

TEST(TemplateNamesTest, UnhandledConfigurationClassesAreTheEightListed) {
  for (unsigned long id : {2209UL, 2220UL, 2229UL, 2232UL, 2505UL, 2605UL, 2705UL, 2806UL}) {
    EXPECT_TRUE(IsUnhandledConfigClass(id)) << id;
    EXPECT_EQ(ConfigTemplateName(id), "") << id;
  }
  EXPECT_FALSE(IsUnhandledConfigClass(2207));
}

}  // namespace
}  // namespace pl::templates
