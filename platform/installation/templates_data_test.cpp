// The shipped templates held to the rules the template lookups rely on:
// every template name the lookups give opens in both unit systems with a
// "Title", both unit systems hold the same slots, every "Unit ID" is a kind
// of unit the system knows, and the template projects' standard basis gives
// a unit for every kind the templates use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/template_object.h"
#include "platform/fs/path_text.h"
#include "platform/fs/temp.h"
#include "platform/installation/layout.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"

namespace pl::installation {
namespace {

// Templates whose main object gives their identity: configuration, text
// files, area configuration, installation bulks, pipeline areas, libraries.
const std::vector<std::string> kMainTemplates = {"External Instrumentation Control Systems",
                                                 "Standard Basis Specs - OVR specific",
                                                 "General Wage Rates",
                                                 "Craft Wage Rates",
                                                 "Equipment Specs",
                                                 "Pipe Specs",
                                                 "Piping Material Specs",
                                                 "Piping Custom Specs",
                                                 "Civil Specs",
                                                 "Instrument Specs",
                                                 "Electrical Specs",
                                                 "Inslulation Specs",
                                                 "Paint Specs",
                                                 "Standard Basis Specs - QJX specific",
                                                 "Account Definition",
                                                 "Account Allocation",
                                                 "Material Index",
                                                 "Manhour Index",
                                                 "Equipment Rental",
                                                 "Indirects",
                                                 "Schedule Settings Setup",
                                                 "Schedule and Cost",
                                                 "General Project Data",
                                                 "Special Units",
                                                 "Length and Area",
                                                 "Volume",
                                                 "Mass and Unit Mass",
                                                 "Pressure",
                                                 "Velocity and Flow Rate",
                                                 "Electrical",
                                                 "Power",
                                                 "Viscosity",
                                                 "Project Remarks",
                                                 "Process Control Center",
                                                 "Power Distribution Transmission Line",
                                                 "Steel Specs",
                                                 "Crew Mixtures",
                                                 "Craft Names",
                                                 "Contract Description",
                                                 "Contract Engineering Scope",
                                                 "Contract Scope Exceptions",
                                                 "Contract Procurement Scope",
                                                 "Contract Erection Scope",
                                                 "Schedule Adjustments",
                                                 "Schedule Equipment Classes",
                                                 "Schedule Equipment Items",
                                                 "Schedule Barchart Items",
                                                 "Engineering Workforce Phase",
                                                 "Engineering Workforce Discipline",
                                                 "Drawing Types",
                                                 "Drawing Count",
                                                 "Process Control PLC Center",
                                                 "Process Control Special Center",
                                                 "Process Control Operator Center",
                                                 "Power Distribution Main Substation",
                                                 "Power Distribution Unit Substation",
                                                 "Escalation Specs",
                                                 "External Indirects",
                                                 "External Civil",
                                                 "External Building",
                                                 "External Instrument Parts",
                                                 "External Instrument Assembly",
                                                 "External Insulation",
                                                 "Location Index",
                                                 "Panel Board",
                                                 "Account Reporting",
                                                 "Operating Unit Cost Specs",
                                                 "T Cards",
                                                 "Investment Specs",
                                                 "Standard Basis Specs - PL2000 specific",
                                                 "Schedule Title",
                                                 "Duration By Group",
                                                 "Engineering Descriptions",
                                                 "Construction Descriptions",
                                                 "Duration Craft Adjustments",
                                                 "Duration By Crew Size",
                                                 "Engineering Duration",
                                                 "Construction Duration",
                                                 "Engineering Logic",
                                                 "Construction Logic",
                                                 "Engineering Activity",
                                                 "Construction Activity",
                                                 "Primavera Data",
                                                 "External Currency",
                                                 "External Currency Conversion",
                                                 "External Units",
                                                 "External Streams",
                                                 "External Steel",
                                                 "External Steel UOM",
                                                 "External Instrumentation Control Systems",
                                                 "Piping Custom Specs",
                                                 "External Indirects",
                                                 "External Civil",
                                                 "External Building",
                                                 "External Instrument Parts",
                                                 "External Instrument Assembly",
                                                 "External Insulation",
                                                 "External Currency",
                                                 "External Currency Conversion",
                                                 "External Units",
                                                 "External Streams",
                                                 "External Steel",
                                                 "External Steel UOM",
                                                 "Material Index",
                                                 "Manhour Index",
                                                 "Location Index",
                                                 "Area Title Info",
                                                 "Area Equipment",
                                                 "Area Piping",
                                                 "Area Civil",
                                                 "Area Steel",
                                                 "Area Instrument",
                                                 "Area Electrical",
                                                 "Area Insulation",
                                                 "Area Paint",
                                                 "Area Specs",
                                                 "Area Modules",
                                                 "Manhour Index",
                                                 "Material Index",
                                                 "B-1",
                                                 "B-2",
                                                 "B-3",
                                                 "B-4",
                                                 "External B-4",
                                                 "B-5",
                                                 "B-6",
                                                 "B-7",
                                                 "B-8",
                                                 "B-9",
                                                 "B-10",
                                                 "B-11",
                                                 "B-12",
                                                 "B-13",
                                                 "PID Info",
                                                 "Pipeline Area",
                                                 "UCL Library",
                                                 "EML Library",
                                                 "LIB Entry"};

// Templates of an extension object alone: design criteria, simulator data,
// streams, utilities, the item library.
const std::vector<std::string> kExtensionTemplates = {"Design Criteria Specs - Common",
                                                      "Design Criteria Specs - Miscellaneous",
                                                      "Design Criteria Specs - Pumps",
                                                      "Design Criteria Specs - Compressors",
                                                      "Design Criteria Specs - Heat Exchangers",
                                                      "Design Criteria Specs - Towers",
                                                      "Design Criteria Specs - Towers Packed",
                                                      "Design Criteria Specs - Towers Trayed",
                                                      "Design Criteria Specs - Towers Configurations",
                                                      "Design Criteria Specs - Vessels",
                                                      "Design Criteria Specs - Vessels Agitated",
                                                      "Design Criteria Specs - Vessels Storage",
                                                      "Design Criteria Specs - Vessels Horizontal",
                                                      "Design Criteria Specs - Vessels Vertical",
                                                      "Design Criteria Specs - Configurations Flash",
                                                      "Simulator Data",
                                                      "Utility Stream",
                                                      "General Stream",
                                                      "Utility Spec",
                                                      "Brisquel Item"};

// Configuration templates that take their identity from an extension object.
const std::vector<std::string> kExtendedConfigurations = {"Standard Basis Specs - OVR specific",
                                                          "Standard Basis Specs - QJX specific",
                                                          "Schedule Settings Setup",
                                                          "General Project Data",
                                                          "Operating Unit Cost Specs",
                                                          "T Cards",
                                                          "Investment Specs",
                                                          "Standard Basis Specs - PL2000 specific"};

// Component models.
const std::vector<std::string> kModels = {"DCP CENTRIF", "DHE AIR COOLER", "BLDG",     "Y",         "DDDTTRAYED",
                                          "C",           "PCCP",           "BPIPPIPE", "SD  PAVING"};

// The kinds of unit with their own treatment, and the cross-reference slot
// that gives each one's display unit (currency per volume: the volume's).
const std::map<int, std::string> kUnitKinds = {{9, "9"},   {10, "10"}, {12, "12"}, {17, "12"}, {18, "18"},
                                               {20, "20"}, {32, "32"}, {63, "63"}, {66, "66"}, {67, "67"}};

// Each test works on its own fresh layout of the built installation, with the settings home
// pointing at it. The template objects below are built from a number, a name and flags, never from
// a path, so the home decides which installation they read. The two static helpers report through
// EXPECT, because GoogleTest's ASSERT macros fit only functions that return void, and these return
// slot lists.
class TemplatesDataTest : public ::testing::Test {
 protected:
  // The order matters: the directory first, then the layout into it, and the settings home last,
  // since the settings file is there only once the layout is done. When an ASSERT fails here,
  // GoogleTest skips the test body but still runs TearDown, so TearDown can meet a home that was
  // never set.
  void SetUp() override {
    auto made = fs::TempDirectory::Create("pl_templates_data_test");
    ASSERT_TRUE(made.ok()) << made.status().message();
    temp_.emplace(std::move(*made));
    // Only a name so far; LayOut takes a home that does not exist and makes it.
    home_ = (temp_->path() / "home").string();
    const Status laid = LayOut(PL_INSTALLATION_BUILD_DIR, home_);
    ASSERT_TRUE(laid.ok()) << laid.message();
    ASSERT_TRUE(settings::SetHome(home_).ok());
  }
  void TearDown() override {
    // The table of open files is one instance for the whole process. Left alone, it could carry
    // entries of this test's home into the next test, whose home is another directory.
    IgnoreFailure(objstore::OpenFiles::Instance().CloseAll(), "only clears the table for the next test");
    settings::ClearHome();
  }

  // Gives the slot names as plain strings that outlive the CStrList, so callers can compare or
  // search them. If GetSlots fails, the failure is recorded and whatever the list then holds is
  // returned; the test fails, but its loop goes on to the remaining templates.
  static std::vector<std::string> Slots(CplTemplateObject& object) {
    CStrList slots;
    EXPECT_EQ(object.GetSlots(slots, 0, 0), 1) << object.ObjectName();
    return slots.Texts();
  }

  // A valid template with a full "Title" slot; its slots.
  static std::vector<std::string> CheckTemplate(CplTemplateObject& object, int ip) {
    // Names the file, the object and the unit system, because the same template name is checked
    // once per system and the name alone would not tell which of the two failed.
    const std::string what = std::string(object.Fn()) + " " + object.ObjectName() + (ip != 0 ? " (ip)" : " (met)");
    EXPECT_EQ(object.IsValid(), 1) << what;
    // The check above has already recorded the failure, so nothing more is read from the object.
    // If both systems of a template are invalid, their two empty lists compare equal, and it is
    // that recorded failure which fails the test.
    if (object.IsValid() == 0) return {};
    EXPECT_EQ(object.IsIP(), ip) << what;
    CplString text;
    EXPECT_EQ(object.GetSlotAttribute("Title", "Title", text), 1) << what;
    EXPECT_STRNE(text.Text(), "") << what;
    CStrList names;
    CStrList types;
    // The loop reuses `text`, so names and types are split into their lists while it still holds
    // the right attribute. Those two lists run in parallel and are counted against each other
    // below: three names need three types. For "AttrOrder" and "AttrWFlags" it is enough that the
    // attribute is there.
    for (const char* attribute : {"AttrNames", "AttrOrder", "AttrWFlags", "AttrType"}) {
      EXPECT_EQ(object.GetSlotAttribute("Title", attribute, text), 1) << what << " " << attribute;
      if (std::string(attribute) == "AttrNames") names.AddTextList(text.Text());
      if (std::string(attribute) == "AttrType") types.AddTextList(text.Text());
    }
    EXPECT_GT(names.GetLength(), 0u) << what;
    EXPECT_EQ(names.GetLength(), types.GetLength()) << what;
    EXPECT_EQ(object.GetSlotAttribute("Title", "Help Id", text), 1) << what;
    // std::atol gives 0 for a text that does not start with a number, so this one comparison turns
    // away both such a text and an explicit 0.
    EXPECT_NE(std::atol(text.Text()), 0) << what;
    // Handed back so that the caller can hold one unit system's slots against the other's.
    return Slots(object);
  }

  // Optional because the directory comes from a call that can fail: it starts empty, and SetUp
  // fills it after asserting that the call succeeded.
  std::optional<fs::TempDirectory> temp_;
  std::string home_;
};

// Builds each template once per unit system and compares what CheckTemplate returns for the two.
// The lists are vectors, so equality means the same slots in the same order: a slot missing in one
// system fails, and so does one that merely stands in another place. A name that occurs twice in a
// list is simply checked again.
TEST_F(TemplatesDataTest, EveryTemplateNameOpensInBothUnitSystemsWithTheSameSlots) {
  for (const std::string& name : kMainTemplates) {
    CplTemplateObject ip(8000, name.c_str(), 1, 1);
    CplTemplateObject met(8000, name.c_str(), 0, 1);
    EXPECT_EQ(CheckTemplate(ip, 1), CheckTemplate(met, 0)) << name;
  }
  // Component models open under the same number as the main templates, 8000; only their names set
  // them apart.
  for (const std::string& name : kModels) {
    CplTemplateObject ip(8000, name.c_str(), 1, 1);
    CplTemplateObject met(8000, name.c_str(), 0, 1);
    EXPECT_EQ(CheckTemplate(ip, 1), CheckTemplate(met, 0)) << name;
  }
  // Templates of an extension object alone take another class and another number, 8001, but pass
  // through the same helper, which accepts the extension object as a CplTemplateObject.
  for (const std::string& name : kExtensionTemplates) {
    CplTemplateExtObject ip(8001, name.c_str(), 1, 1);
    CplTemplateExtObject met(8001, name.c_str(), 0, 1);
    EXPECT_EQ(CheckTemplate(ip, 1), CheckTemplate(met, 0)) << name;
  }
  // Each of these names is also in kMainTemplates, so its main object has been through the full
  // check above and only has to be valid here. The full check now goes to its extension object,
  // opened under 8007 in both unit systems.
  for (const std::string& name : kExtendedConfigurations) {
    CplTemplateObject main(8000, name.c_str(), 1, 1);
    EXPECT_EQ(main.IsValid(), 1) << name;
    for (int ip : {1, 0}) {
      CplTemplateExtObject extension(8007, name.c_str(), ip, 1);
      CheckTemplate(extension, ip);
    }
  }
  // No user templates are shipped.
  CplTemplateUserObject user(8008, "DCP CENTRIF", 1, 1);
  EXPECT_EQ(user.IsValid(), 0);
}

// The slots the installation bulks read by name (descriptions, sort keys,
// the civil product rule, the flat-file piping editor's sizing fields), and
// the wire-size and pile-size lists the bulk editors show, in both systems.
TEST_F(TemplatesDataTest, BulkTemplatesHoldTheSlotsTheBulksRead) {
  // Each entry lists slots that must be present, not the template's whole set, so a template may
  // gain slots without a change here. Renaming or dropping one of these breaks the code that asks
  // for it by name.
  const std::map<std::string, std::vector<std::string>> kSlots = {
      {"B-3", {"CpCustomPipeSpec", "CpGeneralPipeMaterial"}},
      {"B-4", {"CpPipingLineNumber", "CpPipingItemDescription", "CpPipeMaterial", "CpCustomPipeSpec"}},
      {"B-6", {"CpCivilRequirement", "CpCivilVolumetricModel"}},
      {"B-8",
       {"CpInstrumentLoopNumber", "CpInstrumentVolumetricModel", "CpInstrumentItemDescription",
        "CpInstrumentProcessVariable"}},
      {"External B-4",
       {"CpLengthSizingEquationNumber", "CpDiameterSizingEquationNumber", "CpDiameterSizingAdjustment",
        "CpLengthSizingPctAdjustment", "CpPressureSymbol", "CpTemperatureSymbol"}},
  };
  // Gives the list number that some slot of the template must point to, for example list 670 for
  // "B-9".
  const std::map<std::string, long> kListOfTemplate = {{"B-9", 670}, {"B-6", 1067}, {"B-8", 1201}};
  for (int ip : {1, 0}) {
    for (const auto& [name, wanted] : kSlots) {
      CplTemplateObject object(8000, name.c_str(), ip, 0);
      const std::vector<std::string> slots = Slots(object);
      for (const std::string& slot : wanted) {
        // The search is for the exact name, case included, and the message ends with the unit
        // system, 1 or 0.
        EXPECT_NE(std::find(slots.begin(), slots.end(), slot), slots.end()) << name << " " << slot << " " << ip;
      }
    }
    for (const auto& [name, list] : kListOfTemplate) {
      CplTemplateObject object(8000, name.c_str(), ip, 0);
      // One slot with the wanted pointer is enough, whichever it is: on "B-9", any slot whose
      // "Scroll Pointer" reads 670 sets this, and the slots after it cannot clear it again.
      bool found = false;
      for (const std::string& slot : Slots(object)) {
        CplString text;
        // The attribute has to be fetched before `text` is parsed, and && keeps that order; a slot
        // without a pointer is passed over.
        if (object.GetSlotAttribute(slot.c_str(), "Scroll Pointer", text) != 0 && std::atol(text.Text()) == list) {
          found = true;
        }
      }
      EXPECT_TRUE(found) << name << " has no slot on list " << list;
    }
  }
  // Every wire-size list has its square-millimetre twin, and a pile kind
  // opens a sub-list.
  CplTemplateObject lists(8000, "B-9", 1, 0);
  for (long number : {670L, 262L, 1008L, 1009L, 958L, 957L, 1010L, 1011L, 1067L, 1068L, 1201L}) {
    CStrList codes;
    CStrList texts;
    EXPECT_EQ(lists.GetScrollListsByPointer(number, codes, texts), 1) << number;
    EXPECT_GT(codes.GetLength(), 0u) << number;
    // Codes and texts are parallel lists, one text for each code, so unequal lengths would pair a
    // code with the wrong text.
    EXPECT_EQ(codes.GetLength(), texts.GetLength()) << number;
  }
  CStrList codes;
  CStrList texts;
  // The calls go from the list to its sub-list: list 1067 is loaded first, HasSubScroll is then
  // handed its codes, and only after that is the sub-list read. The first two are asserted because
  // the step after them has nothing to stand on if they fail.
  ASSERT_EQ(lists.GetScrollListsByPointer(1067, codes, texts), 1);
  ASSERT_EQ(lists.HasSubScroll(0, codes), 1);
  CStrList sections;
  EXPECT_EQ(lists.GetSubScrollListsByNumber(1, sections), 1);
  EXPECT_GT(sections.GetLength(), 0u);
}

// Units that belong to one unit system only: a template of the other system
// never names them.
const std::set<std::string> kInchPoundUnits = {"IN DIAM", "IN THK", "LB",      "PSIG", "HP",
                                               "DEG F",   "DELTA F", "GPM", "SF",   "CY", "USD/CY"};
// Matches kInchPoundUnits entry for entry: "IN DIAM" against "MM DIAM", "LB" against "KG",
// "USD/CY" against "USD/M3". Lookups compare the whole text, which is why the currency units have
// entries of their own although "CY" and "M3" are listed. A unit found in neither set passes in
// both systems, so a new unit of one system has to be added to its set to be checked.
const std::set<std::string> kMetricUnits = {"MM DIAM", "MM THK", "KG", "KPAG", "KW",
                                            "DEG C",   "DELTA C", "L/S", "M2", "M3", "USD/M3"};

// Works in three stages. It gathers the template objects of both unit systems, then checks the
// list and unit attributes of each slot, noting in `kinds_used` which kinds of unit occur. Last,
// it looks those kinds up in the standard basis of each template project, so the templates
// themselves decide what the projects must define.
TEST_F(TemplatesDataTest, UnitsAndScrollListsFollowTheRules) {
  // Holds main and extension objects alike through their base class, so the loop below treats them
  // the same. Destroying an extension object through this pointer relies on the base class having
  // a virtual destructor.
  std::vector<std::unique_ptr<CplTemplateObject>> objects;
  for (int ip : {1, 0}) {
    // The extended configurations are in kMainTemplates too, so their main objects are gathered
    // twice; that costs time but changes no result.
    for (const auto* names : {&kMainTemplates, &kModels, &kExtendedConfigurations}) {
      for (const std::string& name : *names)
        objects.push_back(std::make_unique<CplTemplateObject>(8000, name.c_str(), ip, 0));
    }
    for (const auto* names : {&kExtensionTemplates, &kExtendedConfigurations}) {
      for (const std::string& name : *names)
        objects.push_back(std::make_unique<CplTemplateExtObject>(8001, name.c_str(), ip, 0));
    }
  }
  std::set<std::string> kinds_used;
  for (const auto& object : objects) {
    // Whether a name opens is the concern of the first test; an object that is not valid has no
    // slots to check here.
    if (object->IsValid() == 0) continue;
    const std::string what = std::string(object->ObjectName()) + (object->IsIP() != 0 ? " (ip)" : " (met)");
    for (const std::string& slot : Slots(*object)) {
      CplString text;
      // A result of 0 means that the slot lacks the attribute, and that is what is wanted: a slot
      // names its list by number in "Scroll Pointer" and never carries "Scroll List".
      EXPECT_EQ(object->GetSlotAttribute(slot.c_str(), "Scroll List", text), 0) << what << " " << slot;
      if (object->GetSlotAttribute(slot.c_str(), "Scroll Pointer", text) != 0) {
        CStrList codes;
        CStrList texts;
        // The number must lead to a list that loads: a slot that points to 670 fails if there is
        // no list 670.
        EXPECT_EQ(object->GetScrollListsByPointer(std::atol(text.Text()), codes, texts), 1) << what << " " << slot;
      }
      if (object->GetSlotAttribute(slot.c_str(), "Units", text) != 0) {
        // Picks the set of the opposite system. On an inch-pound template "KG" is found in
        // kMetricUnits and fails, while "LB" is not found there and passes.
        const auto& other_system = object->IsIP() != 0 ? kMetricUnits : kInchPoundUnits;
        EXPECT_EQ(other_system.count(text.Text()), 0u) << what << " " << slot << ": " << text.Text();
      }
      // Slots without a "Unit ID" leave the loop here, so a check meant for every slot has to
      // stand above this line.
      if (object->GetSlotAttribute(slot.c_str(), "Unit ID", text) == 0) continue;
      // std::atoi gives 0 for a text that is not a number, and 0 is no key of kUnitKinds, so such
      // an ID is turned away as an unknown kind.
      const auto kind = kUnitKinds.find(std::atoi(text.Text()));
      // Must be an ASSERT: the next line reads through the iterator, which is not allowed at
      // end().
      ASSERT_NE(kind, kUnitKinds.end()) << what << " " << slot << ": kind " << text.Text();
      // Stores the cross-reference slot and not the kind itself. Kind 17 maps to "12", so kinds 12
      // and 17 leave a single entry and the projects need only slot "12" for both.
      kinds_used.insert(kind->second);
      // A slot that gives a kind of unit must also name a unit; the kind alone is not enough.
      EXPECT_EQ(object->GetSlotAttribute(slot.c_str(), "Units", text), 1) << what << " " << slot;
    }
  }
  // Keeps the lookups below from passing on an empty set. Only kinds 10 and 63 lead to these two
  // entries, so both must really occur in the templates.
  EXPECT_TRUE(kinds_used.count("10") == 1 && kinds_used.count("63") == 1);

  char dir[512] = {};
  ASSERT_EQ(PlRegGetInstallDir("TemplateProjectsDir", dir, sizeof dir), 1);
  for (const char* project : {"US_IP", "US_Metric"}) {
    // Leads to "US_IP/BaseCase/STD" or "US_Metric/BaseCase/STD" under the template projects'
    // directory; both the cross-reference and the electrical specs are read from that one file.
    const std::string std_file = fs::Join(fs::Join(fs::Join(dir, project), "BaseCase"), "STD");
    CplGenericObject cross_reference(0, std_file.c_str(), "Standard Basis Units ID Cross Reference");
    ASSERT_EQ(cross_reference.IsValid(), 1) << project;
    for (const std::string& slot : kinds_used) {
      char unit[64] = {};
      // Only the presence of a unit is asked for here, and a missing one does not stop the loop,
      // so one run reports each kind the project lacks.
      EXPECT_EQ(cross_reference.GetValue(slot.c_str(), unit, sizeof unit), 1) << project << " " << slot;
    }
    char wires[64] = {};
    // Slot "86" is read on its own because 86 is not in kUnitKinds and so can never come up
    // through `kinds_used`.
    ASSERT_EQ(cross_reference.GetValue("86", wires, sizeof wires), 1) << project;
    // The std::string makes this a comparison of text; two `const char*` compared with == would
    // compare addresses.
    EXPECT_STREQ(wires, std::string(project) == "US_IP" ? "AWG/KCML" : "MM2");
    char pipes[64] = {};
    ASSERT_EQ(cross_reference.GetValue("10", pipes, sizeof pipes), 1) << project;
    // Unlike the loop above, this checks the unit itself, so two projects with their
    // cross-references swapped would fail although each slot is filled.
    EXPECT_STREQ(pipes, std::string(project) == "US_IP" ? "IN DIAM" : "MM DIAM");
    CplGenericObject electrical(0, std_file.c_str(), "Electrical Specs");
    double frequency = 0;
    char units[64] = {};
    ASSERT_EQ(electrical.GetValue("GpPowerSupplyFrequency", frequency, units), 1) << project;
    // The metric project is held to 60 as well. Exact comparison of doubles is sound here, since
    // 60 has an exact binary form.
    EXPECT_EQ(frequency, 60);
  }
}

}  // namespace
}  // namespace pl::installation
