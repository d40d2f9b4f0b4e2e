/*
 * Checks templates and their list against small template files that each test writes for itself.
 * The fixture lays out a templates directory, a user data directory and a scenario directory; a
 * test fills them, builds a template directly or takes one from a local CplTemplateList, binds an
 * object where the answer depends on it, and compares what comes back. Project settings come from
 * a file "STD" in the scenario directory or beside the bound object. Files are written before the
 * template that reads them is built, except where a test shows how a later change is noticed.
 */
#include "project/templates/cpl_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/base/value_object.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/bulks/installation_bulk.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_object.h"
#include "project/config/config_item_set.h"
#include "project/objecttree/item_object.h"
#include "platform/ui/box_recorder.h"
#include "project/templates/cpl_template_list.h"
#include "project/templates/template_subjects.h"
#include "project/testing/home_test.h"
#include "project/testing/template_source.h"

namespace {

using pl::testing::TemplateSlot;

constexpr const char* kOvrSpecs = "Standard Basis Specs - OVR specific";
constexpr const char* kWageRates = "General Wage Rates";

// A valid value object of a class, in the test's scenario directory.
struct ClassObject : CplValueObject {
  ClassObject(unsigned long class_id, const std::filesystem::path& dir) : CplValueObject(1, nullptr, "X", class_id) {
    SetPath(dir.c_str());
    SetFn("specs");
    SetValid(1);
  }
};

// A configuration object of a class in a file, valid without its file.
struct ConfigObject : CplProjectConfig {
  ConfigObject(unsigned long class_id, const std::string& file)
      : CplProjectConfig(0, class_id, file.c_str(), nullptr, nullptr, nullptr, 0, nullptr) {
    SetValid(1);
  }
};

// Gives each test its own directories and makes the scenario directory the working directory, so
// that a template bound to no object still finds the "STD" written there. Classes derived from it
// reuse the writers below.
class TemplateTest : public pl::project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    previous_dir_ = std::filesystem::current_path();
    source_ = MakeInstallDir("TemplatesDir", "test-templates");
    user_ = MakeInstallDir("UserDataDir", "test-user");
    scenario_ = dir_ / "scenario";
    std::filesystem::create_directories(scenario_);
    std::filesystem::current_path(scenario_);
  }
  void TearDown() override {
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow, and before the base class tears down, which then does not run from inside the
    // scenario directory.
    std::filesystem::current_path(previous_dir_);
    HomeTest::TearDown();
  }

  // Main and extension objects go under the templates directory, user objects under "templates" in
  // the user data directory; in each, `ip` picks the folder "ip" or "met". One name can therefore
  // have up to six objects, and a test writes just those it needs.
  void Main(bool ip, const std::string& name, const std::vector<TemplateSlot>& slots) {
    pl::testing::WriteTemplateObject(source_ / (ip ? "ip" : "met") / "TPLMAIN", name, slots);
  }
  void Extension(bool ip, const std::string& name, const std::vector<TemplateSlot>& slots) {
    pl::testing::WriteTemplateObject(source_ / (ip ? "ip" : "met") / "TPLEXT", name, slots);
  }
  void User(bool ip, const std::string& name, const std::vector<TemplateSlot>& slots) {
    pl::testing::WriteTemplateObject(user_ / "templates" / (ip ? "ip" : "met") / "TPLUSER", name, slots);
  }
  // Both objects go into the one file "STD": the input object holds settings such as the country
  // and currency, the cross reference maps a unit's number to the unit the project shows. An empty
  // list serves a test that needs only the other.
  void StandardBasis(const std::vector<std::pair<std::string, std::string>>& input,
                     const std::vector<std::pair<std::string, std::string>>& cross_reference) {
    pl::testing::WriteTextObject(scenario_ / "STD", "Standard Basis Input File", input);
    pl::testing::WriteTextObject(scenario_ / "STD", "Standard Basis Units ID Cross Reference", cross_reference);
  }
  static std::string Attribute(CplTemplate& slot_template, const char* slot, const char* attribute) {
    CplString value = "<none>";
    return slot_template.GetSlotAttribute(slot, attribute, value) != 0 ? value.str() : "<none>";
  }

  std::filesystem::path previous_dir_;
  std::filesystem::path source_;
  std::filesystem::path user_;
  std::filesystem::path scenario_;
};

TEST_F(TemplateTest, WithoutAListNoTemplateIsHandedOut) {
  ClassObject object(2207, scenario_);
  // A marker address, compared but not dereferenced. It lets the test see that the failing calls
  // leave `out` alone instead of setting it to null.
  CplTemplate* const kept = reinterpret_cast<CplTemplate*>(&object);
  CplTemplate* out = kept;
  CplValueObject* previous = &object;
  EXPECT_EQ(CplTemplateList::GetATemplate(&object, &out), 0);
  EXPECT_EQ(CplTemplateList::GetATemplate(&object, &out, &previous), 0);
  EXPECT_EQ(out, kept);
  EXPECT_EQ(previous, &object);
  EXPECT_EQ(CplTemplateList::GetATemplate(2207, kWageRates, 1, &out), 0);
}

TEST_F(TemplateTest, TheListKeepsOneTemplatePerNameAndUnitSystem) {
  // The requirement indicators 1, 5 and 3 are spread over main and extension so that the sorting
  // into required-slot lists can be checked below.
  Main(true, kOvrSpecs, {{"GpA", {{"Req Ind", "1"}}}, {"GpB", {{"Req Ind", "5"}}}});
  Extension(true, kOvrSpecs, {{"GpC", {{"Req Ind", "3"}}}});
  Main(false, kOvrSpecs, {{"GpA", {}}});
  Main(true, kWageRates, {{"GpW", {}}});
  Extension(true, kWageRates, {{"GpW", {}}});
  CplTemplateList list;
  ASSERT_EQ(CplTemplateList::Current(), &list);
  // The list keeps no file of its templates open.
  EXPECT_EQ(list.OpenFiles(nullptr), 0);
  EXPECT_EQ(list.CloseFiles(), 1);

  ClassObject a(2205, scenario_);
  ClassObject b(2206, scenario_);
  CplTemplate* first = nullptr;
  ASSERT_EQ(CplTemplateList::GetATemplate(&a, &first), 1);
  EXPECT_EQ(first->GetValObject(), &a);
  EXPECT_STREQ(first->ObjectName(), kOvrSpecs);
  EXPECT_STREQ(first->Fn(), "TPLEXT") << "2205 takes its identity from the extension";
  CplTemplate* second = nullptr;
  CplValueObject* previous = nullptr;
  ASSERT_EQ(CplTemplateList::GetATemplate(&b, &second, &previous), 1);
  // The two classes give the same template object name, and the name with the unit system is the
  // whole key. The second handout therefore finds the first one's template and moves its binding
  // from `a` to `b`.
  EXPECT_EQ(second, first) << "2205 and 2206 share their template";
  EXPECT_EQ(previous, &a);
  EXPECT_EQ(second->GetValObject(), &b);

  CplTemplate* by_class = nullptr;
  ASSERT_EQ(CplTemplateList::GetATemplate(2205, kOvrSpecs, 1, &by_class), 1);
  EXPECT_EQ(by_class, first);
  EXPECT_EQ(by_class->GetValObject(), nullptr) << "the class-identifier form unbinds";
  CplTemplate* metric = nullptr;
  ASSERT_EQ(CplTemplateList::GetATemplate(2205, kOvrSpecs, 0, &metric), 1);
  EXPECT_NE(metric, first);
  // The name is found in the inch-pound map before a load is tried, so the unknown class
  // identifier is not looked at.
  EXPECT_EQ(list.Fetch(9999, kOvrSpecs, 1), first) << "the class identifier is not part of the key";

  ClassObject wages(2207, scenario_);
  CplTemplate* wage_template = nullptr;
  ASSERT_EQ(CplTemplateList::GetATemplate(&wages, &wage_template), 1);
  EXPECT_STREQ(wage_template->Fn(), "TPLMAIN") << "2207 keeps the main object's identity";

  EXPECT_EQ(list.Add(&a), 0) << "already cached";
  // Indicators 1 (GpA) and 3 (GpC) land in the general required list and 5 (GpB) in group 5. GpA
  // precedes GpC because main slots are read before extension slots. Each name stands once, as the
  // list filled them a single time while caching.
  EXPECT_EQ(first->GetReqSlots().Texts(), (std::vector<std::string>{"GpA", "GpC"}));
  EXPECT_EQ(first->GetReqGroup5().Texts(), (std::vector<std::string>{"GpB"}));
  const std::size_t mapped = first->GetSlotCardInfo().size();
  EXPECT_EQ(first->Addtomap(), 1);
  EXPECT_EQ(first->GetReqSlots().Texts(), (std::vector<std::string>{"GpA", "GpC", "GpA", "GpC"}));
  EXPECT_EQ(first->GetSlotCardInfo().size(), mapped);

  // Destroys the inch-pound template, so `first`, `second` and `by_class` must not be used from
  // here on. The metric one stays, because `a` resolves to inch-pound; the second Delete finds
  // nothing left to erase.
  EXPECT_EQ(list.Delete(&a), 1);
  EXPECT_EQ(list.Delete(&a), 0);
  // Starts as a non-null marker, so the null checked below must have been written by the failed
  // handout.
  CplTemplate* missing = reinterpret_cast<CplTemplate*>(&a);
  EXPECT_EQ(CplTemplateList::GetATemplate(2205, "No Such Template", 1, &missing), 0);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(list.Fetch(2205, "No Such Template", 1), nullptr) << "a failed open is not cached";
  EXPECT_EQ(list.RemoveTemplateVar(), 1);
}

TEST_F(TemplateTest, TemplateObjectNamesOfValueObjects) {
  // Catches the message boxes raised while names are looked up, so that they can be counted and
  // read below.
  pl::ui::ScopedBoxRecorder boxes;
  const struct {
    unsigned long class_id;
    const char* name;
  } cases[] = {{2112, "Design Criteria Specs - Pumps"},
               {2227, "Schedule Settings Setup"},
               {2206, kOvrSpecs},
               {405, "Simulator Data"},
               {115, nullptr},
               {2105, nullptr},
               {2209, nullptr},
               {2289, "Area Title Info"},
               {7305, "B-2"},
               {91, nullptr}};
  for (const auto& c : cases) {
    ClassObject object(c.class_id, scenario_);
    CplString name = "kept";
    // Neither 0 nor 1, so the check below shows that the flag was written even for classes that
    // have no template name. The name, in contrast, must still read "kept" for those.
    int ip = -1;
    EXPECT_EQ(CplTemplate::GetIDIOMObjName(&object, name, ip), c.name != nullptr ? 1 : 0) << c.class_id;
    EXPECT_EQ(ip, 1) << c.class_id << ": no configuration's unit system, inch-pound, with or without a template";
    EXPECT_EQ(name.str(), c.name != nullptr ? c.name : "kept") << c.class_id;
  }
  // Of the four classes without a name (115, 2105, 2209 and 91) just 2209 raises a box; the others
  // fail quietly.
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "ClassId of 2209 not handled yet!");
  CplString name;
  int ip = 1;
  EXPECT_EQ(CplTemplate::GetIDIOMObjName(nullptr, name, ip), 0);

  // A configuration object takes its own unit system: a basis file outside
  // a project by its directory, an output-units group by its basis's
  // "Output Units of Measure"; the flag is handed back also when no template
  // follows (2105).
  const struct {
    const char* dir;
    unsigned long class_id;
    const char* output_units;
    int ip;
  } configurations[] = {{"met", 2206, nullptr, 0},
                        {"ip", 2206, nullptr, 1},
                        {"ip", 2245, "METRIC", 0},
                        {"met", 2245, "I-P", 1},
                        {"met", 2112, nullptr, 0},
                        {"met", 2105, nullptr, 0},
                        {"met", 2289, nullptr, 0}};
  for (const auto& c : configurations) {
    const std::filesystem::path dir = dir_ / "basis" / c.dir;
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "STD").string();
    // The file's directory and the setting inside it disagree on purpose in the 2245 rows. With
    // "ip" and "METRIC" the expected flag is 0, and with "met" and "I-P" it is 1, so the setting
    // decides there; the other rows have no setting and follow the directory.
    if (c.output_units != nullptr) {
      ASSERT_EQ(CplODB(0, file.c_str(), 1).CreateObject("Standard Basis Input File"), 1);
      CplGenericObject basis(0, file.c_str(), "Standard Basis Input File");
      ASSERT_EQ(basis.SetValue("Output Units of Measure", c.output_units, 0), 1);
    }
    ConfigObject config(c.class_id, file);
    CplString name;
    int ip = -1;
    EXPECT_EQ(CplTemplate::GetIDIOMObjName(&config, name, ip), c.class_id != 2105 ? 1 : 0)
        << c.class_id << " " << c.dir;
    EXPECT_EQ(ip, c.ip) << c.class_id << " " << c.dir;
  }

  // No main object is written for this name, so the template must be valid on its extension alone,
  // with a null main object and the extension's file as its identity.
  Extension(true, "Simulator Data", {{"SdA", {}}});
  ClassObject process(405, scenario_);
  CplTemplate simulator(&process, 0);
  EXPECT_EQ(simulator.IsValid(), 1);
  EXPECT_EQ(simulator.GetTplObject(), nullptr);
  EXPECT_STREQ(simulator.Fn(), "TPLEXT");
  EXPECT_EQ(simulator.GetValObject(), &process);
}

TEST_F(TemplateTest, TheBoundObjectNamesItsProjectAndScenarioByItsKind) {
  // A bulk that needs no file: the names are set directly and the class identifier is chosen per
  // object, which lets one type stand for both 7155 and 7315.
  struct Bulk : CplInstallationBulk {
    explicit Bulk(unsigned long class_id) {
      SetClassId(class_id);
      SetProjectName("P1");
      SetScenarioName("S1");
      SetValid(1);
    }
  };
  Bulk single(7155);
  Bulk set(7315);
  ClassObject stream(3105, scenario_);
  const struct {
    CplValueObject* object;
    const char* project;
    const char* scenario;
  } cases[] = {{&single, "P1", "S1"}, {&set, "P1", "S1"}, {&stream, nullptr, nullptr}, {nullptr, nullptr, nullptr}};
  for (const auto& c : cases) {
    CplTemplate bound;
    bound.SetValObject(c.object);
    // The name may be null, and building a std::string from a null pointer is undefined, so null
    // is turned into "<null>" before comparing.
    EXPECT_EQ(bound.GetProjectName() != nullptr ? std::string(bound.GetProjectName()) : "<null>",
              c.project != nullptr ? c.project : "<null>");
    EXPECT_EQ(bound.GetScenarioName() != nullptr ? std::string(bound.GetScenarioName()) : "<null>",
              c.scenario != nullptr ? c.scenario : "<null>");
  }
}

// The object tree, linked into this program, answers for its items; a
// program without it leaves the template no names to give.
TEST_F(TemplateTest, AnItemIsNamedByTheObjectTreeAndByNothingWithoutIt) {
  // The overrides answer 0 because the test asks the item only for its names; they are here so
  // that the type can be instantiated.
  struct Item : CplItemObject {
    Item() {
      SetClassId(405);
      SetProjectName("P2");
      SetScenarioName("S2");
      SetValid(1);
    }
    int GetCF(char*) override { return 0; }
    int GetRF(char*) override { return 0; }
    int GetLF(char*) override { return 0; }
    int AddToParent() override { return 0; }
    int DeleteFromParent() override { return 0; }
    int AddToObject() override { return 0; }
  };
  Item item;
  CplTemplate bound;
  bound.SetValObject(&item);
  EXPECT_STREQ(bound.GetProjectName(), "P2");
  EXPECT_STREQ(bound.GetScenarioName(), "S2");

  // The subjects are shared by the whole program, so they are saved, emptied for two checks and
  // put back for later tests. Those checks are EXPECTs: a failing ASSERT would return before the
  // last line restores them.
  const pl::templates::ObjectTreeSubjects linked = pl::templates::ObjectTreeSubject();
  pl::templates::SetObjectTreeSubjects({});
  EXPECT_EQ(bound.GetProjectName(), nullptr);
  EXPECT_EQ(bound.GetScenarioName(), nullptr);
  pl::templates::SetObjectTreeSubjects(linked);
}

TEST_F(TemplateTest, AttributesOfTheUserOverTheExtensionOverTheMain) {
  // GpA has a requirement that a product flag cancels, GpB a hide flag made of country bits (18 is
  // 16 + 2), and GpC two notes entries that both apply. The extension and user objects written
  // next repeat "Title" and GpA's "Notes" to show which object wins.
  Main(true, kWageRates,
       {{"Title", {{"Title", "main"}, {"Help Id", "12"}}},
        {"GpA", {{"Notes", "kept"}, {"Hidden", "0"}, {"Req Ind", "1"}, {"Not Required Flag", "2"}}},
        {"GpB", {{"Country Hide Flag", "18"}, {"Req Ind", "3"}, {"Write To Card", "0"}}},
        {"GpC", {{"Prod Dep Notes", "__#PRODFLAG#__1__#PF#__first\n__#PRODFLAG#__1__#PF#__42"}}}});
  Extension(true, kWageRates, {{"Title", {{"Title", "extension"}}}, {"GpA", {{"Notes", "extension"}}}});
  User(true, kWageRates, {{"Title", {{"Title", "user"}, {"Help Id", "0"}}}, {"GpA", {{"Notes", "user"}}}});
  pl::testing::WriteTextObject(source_ / "NOTES", "Notes", {{"42", "notes forty-two"}});

  CplTemplate slot_template(2207, kWageRates, 1, 0);
  ASSERT_EQ(slot_template.IsValid(), 1);
  EXPECT_EQ(Attribute(slot_template, "GpA", "Notes"), "user");
  CplString title;
  EXPECT_EQ(slot_template.GetTitle(title), 1);
  EXPECT_EQ(title.str(), "user");
  long help = 7;
  // The lookup settles on one object's text before the number is read, so a stored "0" hides the
  // 12 instead of falling back to it. Zero counts as no help, and `help` keeps its 7.
  EXPECT_EQ(slot_template.GetTemplateHelpId(help), 0) << "the user's 0 replaces the main's 12";
  EXPECT_EQ(help, 7);

  EXPECT_EQ(Attribute(slot_template, "GpA", "Hidden"), "0");
  EXPECT_EQ(slot_template.IsSlotHidden("GpA"), 0);
  EXPECT_EQ(Attribute(slot_template, "GpA", "Req Ind"), "0") << "the not-required flag applies";
  EXPECT_EQ(Attribute(slot_template, "GpB", "Req Ind"), "3");
  EXPECT_EQ(Attribute(slot_template, "GpC", "Req Ind"), "<none>");
  EXPECT_EQ(slot_template.WriteSlotIntoCards("GpB"), 0);
  EXPECT_EQ(slot_template.WriteSlotIntoCards("GpA"), 1);
  // Both entries of "Prod Dep Notes" carry flag 1 and apply, and the later one wins: "first" gives
  // way to "42". Since that is a number, it is looked up in the NOTES file, whose text for "42" is
  // the answer.
  EXPECT_EQ(Attribute(slot_template, "GpC", "Long Desc"), "notes forty-two");

  const struct {
    const char* country;
    int hidden;
  } countries[] = {{" us ", 1}, {"ME", 1}, {"UK", 0}};
  for (const auto& c : countries) {
    // The previous row's file goes first, so each country is read from a file that holds no other.
    // The same template answers differently from row to row, which shows that it does not keep the
    // country between calls.
    std::filesystem::remove(scenario_ / "STD");
    StandardBasis({{"Country Base", c.country}}, {});
    // The bits of 18 cover two of the three countries, "US" and "ME". The row " us " is hidden as
    // well, so surrounding blanks and case do not matter for this flag.
    EXPECT_EQ(slot_template.IsSlotHidden("GpB"), c.hidden) << c.country;
  }
  EXPECT_EQ(slot_template.HasSlot("GpC"), 1);
  EXPECT_EQ(slot_template.HasSlot(nullptr), 0);
  EXPECT_EQ(slot_template.HasSlot("GpZ"), 0);
}

TEST_F(TemplateTest, TheKeptSlotListFollowsTheTemplatesObjects) {
  Main(true, kWageRates, {{"GpA", {}}, {"GpB", {}}});
  Main(true, kOvrSpecs, {{"GpO", {}}});
  Extension(true, kWageRates, {{"GpC", {}}});
  CplTemplate slot_template(2207, kWageRates, 1, 0);
  ASSERT_EQ(slot_template.IsValid(), 1);
  // Reads the slots afresh into a new list, as the reference that the kept list must match after
  // each change.
  const auto listed = [&] {
    CStrList slots;
    slot_template.GetSlots(slots, 0, 0);
    return slots.Texts();
  };
  CStrList& kept = slot_template.SlotList();
  EXPECT_EQ(kept.Texts(), (std::vector<std::string>{"GpA", "GpB", "GpC"}));
  // A list filled again would get another stamp, so an equal stamp on the next call shows that the
  // kept one was handed back as it was.
  const std::uint64_t stamp = kept.Stamp();
  EXPECT_EQ(slot_template.SlotList().Stamp(), stamp) << "asked again, the list is not made again";

  // Breaks the rule that readers leave the list alone. The append changes its stamp, which no
  // longer equals the one noted when it was filled, so the next call fills it again and "Stray" is
  // gone.
  kept.Append("Stray");
  EXPECT_EQ(slot_template.SlotList().Texts(), listed()) << "a list changed by its reader is made again";

  User(true, kWageRates, {{"GpU", {}}});
  // The user file was written after the template was built, so its slots appear only once the user
  // object is made anew. They come last, after main and extension.
  ASSERT_EQ(slot_template.SetUserTplObject(), 1);
  EXPECT_EQ(slot_template.SlotList().Texts(), listed());
  EXPECT_EQ(slot_template.SlotList().Texts().back(), "GpU") << "a new user object brings its slots";

  // The object stays the same and only the name it stands for changes, so comparing pointers would
  // not notice it. Extension and user still belong to the old name; just the front of the list
  // becomes "GpO".
  slot_template.GetTplObject()->SetObjectName(kOvrSpecs);
  EXPECT_EQ(slot_template.SlotList().Texts(), listed());
  EXPECT_EQ(slot_template.SlotList().Texts().front(), "GpO") << "a main object renamed reads its new template";
}

TEST_F(TemplateTest, UnitsLimitsAndDefaultsForTheProject) {
  // Each slot isolates one rule. "Plain" differs from "Cost" only in its Unit ID, 17 instead of
  // 18, and "Text" shares unit and Unit ID with "Dia" but has slot type 0.
  Main(true, kWageRates,
       {{"Rate", {{"Units", "USD/M"}, {"Unit ID", "17"}, {"Currency Unit", "1"}, {"Min", "2"}}},
        {"Cost", {{"Units", "USD"}, {"Unit ID", "18"}, {"Currency Unit", "1"}}},
        {"Plain", {{"Units", "USD"}, {"Unit ID", "17"}, {"Currency Unit", "1"}}},
        {"Speed", {{"Units", "RPM"}, {"Min", "30"}, {"Default", "   "}}},
        {"Dia", {{"Units", "IN"}, {"Unit ID", "10"}, {"Default", "2"}, {"Max", "4"}}},
        {"Text", {{"Units", "IN"}, {"Unit ID", "10"}, {"Slot Type", "0"}, {"Min", "1"}}},
        {"Long", {{"Default", "d"}, {"Long Desc", "described"}, {"Notes Pointer", "5"}}}});
  Main(false, kWageRates, {{"Dia", {{"Units", "IN"}, {"Unit ID", "10"}, {"Default", "50"}, {"Max", "100"}}}});
  StandardBasis({{"Currency Symbol", "EUR"}, {"Country Base", "EU"}}, {{"12", "FT"}, {"10", "MM"}});
  // Limits and defaults in another unit system are asked of the cached template of that system, so
  // the test needs a current list and not just one template.
  CplTemplateList list;
  CplTemplate* slot_template = nullptr;
  ASSERT_EQ(CplTemplateList::GetATemplate(2207, kWageRates, 1, &slot_template), 1);

  EXPECT_EQ(Attribute(*slot_template, "Rate", "Base Units"), "EUR/M");
  // Two replacements meet here: the currency symbol turns USD into EUR, and the cross reference's
  // entry "12" turns M into FT. "Base Units" stops after the first and gives EUR/M. The small
  // "units" also shows that case is ignored.
  EXPECT_EQ(Attribute(*slot_template, "Rate", "units"), "EUR/FT");
  EXPECT_EQ(Attribute(*slot_template, "Cost", "Base Units"), "EUR");
  EXPECT_EQ(Attribute(*slot_template, "Plain", "Base Units"), "USD");
  // The stored "30" comes back as a converted number with six decimals, not as the stored text.
  EXPECT_EQ(Attribute(*slot_template, "Speed", "Min"), "1500.000000");
  EXPECT_EQ(Attribute(*slot_template, "Speed", "Default"), "");
  EXPECT_EQ(Attribute(*slot_template, "Text", "Min"), "1") << "slot type 0 is never converted";
  // Diameters take their default and limits from the other unit system's
  // template, which does not ask back although its units differ as well.
  EXPECT_EQ(Attribute(*slot_template, "Dia", "Default"), "50");
  EXPECT_EQ(Attribute(*slot_template, "Dia", "Max"), "100");
  // A direct lookup returns the stored pointer, while the blob checked below leaves this attribute
  // out.
  EXPECT_EQ(Attribute(*slot_template, "Long", "Notes Pointer"), "5");

  CStrList slots;
  CStrList blobs;
  ASSERT_EQ(slot_template->GetAttribLists(slots, blobs), 1);
  const long at = slots.GetIndex("Long");
  ASSERT_GE(at, 0);
  const std::string blob = blobs.GetTextAt(static_cast<unsigned long>(at));
  EXPECT_NE(blob.find("Default#@!@#d"), std::string::npos) << blob;
  EXPECT_EQ(blob.find("Notes Pointer"), std::string::npos) << blob;
  EXPECT_NE(blob.find("Long Desc#@!@#_$T$_Cdescribed"), std::string::npos) << blob;

  // The last display unit is kept until the template is handed out again.
  EXPECT_EQ(Attribute(*slot_template, "Rate", "Units"), "EUR/FT");
  pl::testing::WriteTextObject(scenario_ / "STD", "Standard Basis Units ID Cross Reference", {{"12", "YD"}});
  EXPECT_EQ(Attribute(*slot_template, "Rate", "Units"), "EUR/FT");
  // The template is still the cached one and is not loaded again. What brings the new unit is the
  // handout, which clears the last lookup, so the changed cross reference is read.
  ASSERT_EQ(CplTemplateList::GetATemplate(2207, kWageRates, 1, &slot_template), 1);
  EXPECT_EQ(Attribute(*slot_template, "Rate", "Units"), "EUR/YD");
}

TEST_F(TemplateTest, TheUnsizedBufferFormRefusesALongText) {
  Main(true, kWageRates, {{"Big", {{"Remark", std::string(7000, 'x')}}}, {"Small", {{"Remark", "fits"}}}});
  CplTemplate slot_template(2207, kWageRates, 1, 0);
  // Exactly the size the form without a length assumes; a smaller buffer here could be overrun.
  // The 7000 characters do not fit, and the first byte still being zero shows that no part of the
  // text was written.
  std::string buffer(kTemplateTextBufferSize, '\0');
  EXPECT_EQ(slot_template.GetSlotAttribute("Big", "Remark", buffer.data()), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(slot_template.GetSlotAttribute("Small", "Remark", buffer.data()), 1);
  EXPECT_STREQ(buffer.c_str(), "fits");
  // One byte short on purpose: "fits" has four characters and needs a fifth byte for the
  // terminating zero.
  char small[4] = "";
  EXPECT_EQ(slot_template.GetSlotAttribute("Small", "Remark", small, sizeof small), 0);
}

}  // namespace

namespace {

TEST_F(TemplateTest, ConstructionsAndTheTitleSlot) {
  Main(true, kWageRates,
       {{"Title", {{"AttrNames", "Name\nOrder\nFlag"}, {"AttrOrder", "1\n2\n3"}, {"AttrType", "1\n2"}}}});
  Extension(true, kWageRates, {{"GpE", {}}});

  CplTemplate none(2207, "No Such Template", 1, 0);
  EXPECT_EQ(none.IsValid(), 0);
  EXPECT_EQ(none.GetTplObject(), nullptr);
  EXPECT_EQ(none.GetExtTplObject(), nullptr);
  EXPECT_EQ(none.GetUserTplObject(0), nullptr);
  // A failed open still keeps the name that was asked for, although none of the three objects is
  // there.
  EXPECT_STREQ(none.ObjectName(), "No Such Template");
  CplString title = "given";
  EXPECT_EQ(none.GetTitle(title), 1) << "a caller's text counts when no object has a title";
  EXPECT_EQ(title.str(), "given");

  CplTemplate wages(2207, kWageRates, 1, 0);
  CStrList names;
  CStrList order;
  CStrList flags;
  // The lists are filled before the counts are compared, so a return of 0 does not mean that they
  // are empty.
  EXPECT_EQ(wages.GetAttrOrderInfo(names, order, flags), 0) << "three names, two types";
  EXPECT_EQ(names.GetLength(), 3u);
  EXPECT_EQ(order.GetLength(), 3u);

  // A copy around a template object opens its own object of that kind.
  CplTemplate copy(wages.GetExtTplObject(), 0);
  EXPECT_EQ(copy.IsValid(), 1);
  EXPECT_EQ(copy.GetTplObject(), nullptr);
  ASSERT_NE(copy.GetExtTplObject(), nullptr);
  // The copy must own a different object, since each template deletes its own and a shared one
  // would be deleted twice.
  EXPECT_NE(copy.GetExtTplObject(), wages.GetExtTplObject());
  EXPECT_EQ(copy.HasSlot("GpE"), 1);

  // The items' template opens again only the objects the template has.
  ClassObject object(2207, scenario_);
  EXPECT_EQ(copy.GetItemTemplate(), nullptr) << "unbound";
  copy.SetValObject(&object);
  // GetItemTemplate hands over a new template, so the test owns it and must delete it, unlike one
  // obtained from the list.
  const std::unique_ptr<CplTemplate> items(copy.GetItemTemplate());
  ASSERT_NE(items, nullptr);
  // A main object of this name does exist on disk, but `copy` was built without one, so the items'
  // template does not open it and stays invalid while its extension is present. The same call on
  // `wages`, which has a main object, gives a valid one.
  EXPECT_EQ(items->IsValid(), 0) << "valid only with a main object";
  EXPECT_EQ(items->GetValObject(), &object);
  EXPECT_NE(items->GetExtTplObject(), nullptr);
  wages.SetValObject(&object);
  const std::unique_ptr<CplTemplate> wage_items(wages.GetItemTemplate());
  EXPECT_EQ(wage_items->IsValid(), 1);
  EXPECT_STREQ(wage_items->ObjectName(), kWageRates);
}

}  // namespace

// ---- scroll lists and multi-value objects ----------------------------------

namespace {

// A valid value object of a class in the project file "proj" of `dir`, so
// that its standard basis is the "STD" beside it.
struct ProjectFileObject : CplValueObject {
  ProjectFileObject(unsigned long class_id, const std::filesystem::path& dir)
      : CplValueObject(1, nullptr, "X", class_id) {
    SetPath(dir.c_str());
    SetFn("proj");
    SetValid(1);
  }
};

TEST_F(TemplateTest, TheWireSizeListFollowsTheProjectsWireSystemElseItsCountry) {
  Main(true, "Lists",
       {{"CpWire", {{"Scroll Pointer", "670"}}},
        {"CpZero", {{"Scroll Pointer", "0"}}},
        {"CpNegative", {{"Scroll Pointer", "-3"}}},
        {"CpPile", {{"Scroll Pointer", "1067"}, {"Prod Dep Scroll", "__#PRODFLAG#__1__#PF#__1068"}}},
        {"CpPileOff", {{"Scroll Pointer", "1067"}, {"Prod Dep Scroll", "__#PRODFLAG#__0__#PF#__1068"}}}});
  // Stands for no slot "86" at all, which is a different case from the row where the slot is there
  // but blank; both fall back to the country.
  const std::optional<std::string> kNone;
  const struct {
    std::optional<std::string> wire_system;
    const char* country;
    // The first two rows set wire system and country against each other, and the wire system wins:
    // MM2 in the US gives 958, AWG/KCML in the EU gives 670. "US " with its trailing blank gives
    // 958, so the country is compared here as stored, without trimming.
    long list;
  } cases[] = {{"MM2", "US", 958},  {"AWG/KCML", "EU", 670}, {kNone, "EU", 958}, {kNone, "US", 670},
               {kNone, "ME", 670},  {kNone, "US ", 958},     {" ", "US", 670},   {"mm2", "EU", 958}};
  int i = 0;
  for (const auto& c : cases) {
    const std::filesystem::path dir = scenario_ / ("case" + std::to_string(i++));
    pl::testing::WriteTextObject(dir / "STD", "Standard Basis Input File", {{"Country Base", c.country}});
    // Another entry is always present, so a row without "86" still has a cross reference object to
    // read.
    std::vector<std::pair<std::string, std::string>> cross_reference = {{"9", "IN"}};
    if (c.wire_system) cross_reference.emplace_back("86", *c.wire_system);
    pl::testing::WriteTextObject(dir / "STD", "Standard Basis Units ID Cross Reference", cross_reference);
    ProjectFileObject object(7185, dir);
    CplTemplate lists(8000, "Lists", 1, 0);
    lists.SetValObject(&object);
    long number = 0;
    const std::string what = c.wire_system.value_or("no 86") + " / '" + c.country + "'";
    ASSERT_EQ(lists.GetSlotScrollPtr("CpWire", number), 1) << what;
    EXPECT_EQ(number, c.list) << what;
    int awg = -1;
    ASSERT_EQ(lists.IsWireSizeField("CpWire", awg), 1) << what;
    // The flag follows the list number after the replacement, not the stored pointer: the slot
    // says 670 in each row, yet the flag is 0 wherever 958 took its place.
    EXPECT_EQ(awg, c.list == 670 ? 1 : 0) << what;
  }

  CplTemplate lists(8000, "Lists", 1, 0);
  for (const char* slot : {"CpZero", "CpNegative", "CpMissing"}) {
    // Both start at 7 to show the difference: the number is overwritten with the unusable value or
    // zero, while the flag keeps its 7 when the slot is not of that kind.
    long number = 7;
    int flag = 7;
    EXPECT_EQ(lists.GetSlotScrollPtr(slot, number), 0) << slot;
    EXPECT_LE(number, 0) << slot;
    EXPECT_EQ(lists.IsWireSizeField(slot, flag), 0) << slot;
    EXPECT_EQ(lists.IsPileSizeField(slot, flag), 0) << slot;
    EXPECT_EQ(flag, 7) << slot;
  }
  // An applying product-dependent list wins over the pointer.
  int first = -1;
  // CpPile's entry has flag 1 and applies, so list 1068 replaces 1067 and the flag is 0. In
  // CpPileOff the entry's flag is 0, the pointer 1067 stays, and the flag is 1.
  ASSERT_EQ(lists.IsPileSizeField("CpPile", first), 1);
  EXPECT_EQ(first, 0);
  ASSERT_EQ(lists.IsPileSizeField("CpPileOff", first), 1);
  EXPECT_EQ(first, 1);
}

TEST_F(TemplateTest, ScrollListsComeFromTheMainTemplatesListsWithSubListsMerged) {
  Main(true, "Lists", {{"CpKind", {{"Scroll Pointer", "5"}}}, {"CpOther", {{"Scroll Pointer", "6"}}},
                       {"CpNested", {{"Scroll Pointer", "7"}}}});
  // The user object repeats the pointers, and the user's own directory below gets a different list
  // 5 and the only list 6. If the user's files were read, "CpKind" would give "U" and "CpOther"
  // would succeed.
  User(true, "Lists", {{"CpKind", {{"Scroll Pointer", "5"}}}, {"CpOther", {{"Scroll Pointer", "6"}}}});
  pl::testing::WriteListObject(source_ / "SCROLLS", "5",
                               {{"Codes", {"M1", "M2"}}, {"Texts", {"Main 1", "Main 2"}}, {"Sub Lists", {"0", "0"}}});
  pl::testing::WriteListObject(source_ / "SCROLLS", "7",
                               {{"Codes", {"A", "B", "C"}}, {"Texts", {"a", "b", "c"}}, {"Sub Lists", {"0", "9", "0"}}});
  pl::testing::WriteListObject(source_ / "SUBSCROLLS", "9", {{"Codes", {"B1", "A", "B2"}}});
  const std::filesystem::path user_lists = user_ / "templates" / "ip" / "SCROLLS";
  pl::testing::WriteListObject(user_lists, "5", {{"Codes", {"U"}}, {"Texts", {"User"}}, {"Sub Lists", {"0"}}});
  pl::testing::WriteListObject(user_lists, "6", {{"Codes", {"U6"}}, {"Texts", {"User 6"}}, {"Sub Lists", {"0"}}});

  CplTemplate lists(8000, "Lists", 1, 0);
  ASSERT_NE(lists.GetUserTplObject(0), nullptr);
  CStrList codes;
  CStrList texts;
  ASSERT_EQ(lists.GetSlotScrollLists("CpKind", codes, texts), 1);
  EXPECT_EQ(codes.Texts(), (std::vector<std::string>{"M1", "M2"}));
  EXPECT_EQ(texts.Texts(), (std::vector<std::string>{"Main 1", "Main 2"}));
  EXPECT_EQ(lists.GetSlotScrollLists("CpOther", codes, texts), 0) << "only the user knows list 6";
  EXPECT_EQ(codes.GetLength() + texts.GetLength(), 0u);

  CStrList complete;
  EXPECT_EQ(lists.GetSlotCompleteScrollList("CpKind", complete), 0) << "no sub-list read";
  // The return value tells whether a sub-list was read, not whether there are codes, so the list
  // is complete although the call gave 0.
  EXPECT_EQ(complete.Texts(), (std::vector<std::string>{"M1", "M2"}));
  EXPECT_EQ(lists.GetSlotCompleteScrollList("CpNested", complete), 1);
  // Code B is replaced by sub-list 9, which holds B1, A and B2. A is already in the list from the
  // first code and is dropped, then C follows.
  EXPECT_EQ(complete.Texts(), (std::vector<std::string>{"A", "B1", "B2", "C"}));
  EXPECT_EQ(lists.GetSlotCompleteScrollList("", complete), 0);
  CStrList sub;
  ASSERT_EQ(lists.GetSubScrollLists("CpNested", 1, sub), 1);
  // Index 1 counts from zero and means code B. The sub-list comes back as stored, with the A that
  // the merged list leaves out.
  EXPECT_EQ(sub.Texts(), (std::vector<std::string>{"B1", "A", "B2"}));
  EXPECT_EQ(lists.GetSubScrollLists("\nCpNested", 1, sub), 0);
}

TEST_F(TemplateTest, MultiValueClassesTheirMaximaAndLayouts) {
  Main(true, "Lists", {{"CpKind", {}}});
  CplTemplate lists(8000, "Lists", 1, 0);
  int maximum = 0;
  EXPECT_EQ(lists.IsMultipleValue(), 0) << "unbound";
  EXPECT_EQ(lists.GetMaxNumMultiValueItems(maximum), 0);
  EXPECT_EQ(maximum, 1);
  const struct {
    unsigned long class_id;
    int multiple;
    int maximum;  // 0: none
    int horizontal;
  } cases[] = {{7315, 1, 98, 0},    {7335, 1, 99, 0},       {2302, 0, 0, 0},      {2300, 1, 99999, 0},
               {2209, 1, 1, 0},     {2222, 1, 99999, 1},    {2360, 1, 999999, 1}, {23004, 0, 0, 1},
               {23003, 1, 15, 1},   {25013, 1, 999999, 1},  {2233, 1, 0, 0},      {1705, 0, 0, 0}};
  for (const auto& c : cases) {
    ProjectFileObject object(c.class_id, scenario_);
    lists.SetValObject(&object);
    EXPECT_EQ(lists.IsMultipleValue(), c.multiple) << c.class_id;
    EXPECT_EQ(lists.GetMaxNumMultiValueItems(maximum), c.maximum != 0 ? 1 : 0) << c.class_id;
    // A class without a maximum still writes 1 to the output, so callers must go by the return
    // value: 2209 also gives 1, but as a real maximum.
    EXPECT_EQ(maximum, c.maximum != 0 ? c.maximum : 1) << c.class_id;
    EXPECT_EQ(lists.IsHorizontal(), c.horizontal) << c.class_id;
    EXPECT_EQ(lists.IsOrderDependant(), c.class_id == 2222 ? 1 : 0) << c.class_id;
    // None of these objects is a set this template can count: none is full.
    EXPECT_EQ(lists.HasMaxNumItems(), 0) << c.class_id;
  }
  // 2207 holds several entries only in the product "Tradix".
  ProjectFileObject rates(2207, scenario_);
  lists.SetValObject(&rates);
  // The product is read from the settings at each call, so the same binding gives 0 and then 1.
  // The capitals show that its case is ignored.
  for (const char* product : {"Velora Pelorin", "TRADIX"}) {
    ASSERT_TRUE(
        pl::settings::SetText(pl::settings::Root::kLocalMachine, pl::settings::kProductKey, "ProductName", product)
            .ok());
    EXPECT_EQ(lists.IsMultipleValue(), std::string(product) == "TRADIX" ? 1 : 0) << product;
  }
  // `rates` was declared after the template and is destroyed before it, so the template is unbound
  // first and does not keep a pointer to a dead object.
  lists.SetValObject(nullptr);
}

// The entries of a flat-file set held in memory count towards its maximum
// (15 for 23003).
TEST_F(TemplateTest, AFlatFileSetIsFullAtItsMaximumOfEntries) {
  Main(true, "Lists", {{"CpKind", {}}});
  CplTemplate lists(8000, "Lists", 1, 0);
  CplProjectConfigItemSetInMemory set(23003, "SET.DAT", nullptr);
  ASSERT_EQ(set.IsValid(), 1);
  lists.SetValObject(&set);
  for (int i = 1; i <= 15; ++i) {
    // Asked before each addition, so on the last turn the set holds 14 entries and is not yet
    // full. The fifteenth reaches the maximum, and reaching it is enough.
    EXPECT_EQ(lists.HasMaxNumItems(), 0) << i;
    ASSERT_EQ(set.AddEntry(("E" + std::to_string(i)).c_str()), 1) << i;
  }
  EXPECT_EQ(lists.HasMaxNumItems(), 1);
  lists.SetValObject(nullptr);
}

// Item sets of the classes that share a limit, in one file, with `counts`
// entries each; the set of `bound` bound to the template.
class SharedLimitTest : public TemplateTest {
 protected:
  // Writes the entry slot directly instead of adding entries one by one. Nothing here removes
  // entries, so filling a set again is meant only for a higher count, which rewrites the first
  // ones and adds the rest. A failing ASSERT leaves this helper, not the test that called it.
  void Fill(unsigned long class_id, int count) {
    CplProjectConfigItemSet set(1, class_id, file_.c_str(), nullptr, nullptr, nullptr, nullptr, 1, nullptr);
    ASSERT_EQ(set.IsValid(), 1) << class_id;
    CplGenericSlot listed(1, set.FnWithPath().c_str(), set.ObjectName(), "__$$__CFG_ENTRIES_SLOTS_", 1);
    for (int i = 1; i <= count; ++i) {
      const std::string n = std::to_string(i);
      ASSERT_EQ(listed.SetValue(("__$$__CFG_ENTRY_" + n).c_str(), ("E" + n).c_str(), 0), 1);
    }
  }
  int Reached(unsigned long class_id) {
    // Opens the set anew from the file on each call, so the count reflects what the last Fill
    // stored and not an older object's memory.
    CplProjectConfigItemSet set(1, class_id, file_.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    Main(true, "Lists", {{"CpKind", {}}});
    CplTemplate lists(8000, "Lists", 1, 0);
    lists.SetValObject(&set);
    const int reached = lists.HasMaxNumItems();
    lists.SetValObject(nullptr);
    return reached;
  }
  std::string file_;  // set by the test, once the scenario directory is known
};

TEST_F(SharedLimitTest, ClassesThatShareALimitCountTogether) {
  file_ = (scenario_ / "STD").string();
  // With 19 entries the class has room and with 20 it is full, so its own maximum is 20. These 20
  // stay in the file and count towards the group checked next.
  Fill(2320, 19);
  EXPECT_EQ(Reached(2320), 0);
  Fill(2320, 20);
  EXPECT_EQ(Reached(2320), 1) << "2320 counts only its own";
  Fill(2321, 40);
  Fill(2322, 30);
  Fill(2323, 8);
  // 40 + 30 + 8 plus the 20 of class 2320 make 98, one below the shared limit of 99. The ninth
  // entry of 2323 completes it, and then 2321 is full too although its own entries did not change.
  EXPECT_EQ(Reached(2321), 0) << "98 together";
  Fill(2323, 9);
  EXPECT_EQ(Reached(2321), 1) << "99 together";
  EXPECT_EQ(Reached(2323), 1);

  Fill(2318, 30);
  Fill(2319, 19);
  // 30 + 19 make 49; the next Fill brings the pair to its limit of 50, and both classes report it.
  EXPECT_EQ(Reached(2318), 0);
  Fill(2319, 20);
  EXPECT_EQ(Reached(2318), 1);
  EXPECT_EQ(Reached(2319), 1);

  // 120 entries are more than each of the limits reached above (20, 99 and 50), and the set still
  // counts as having room.
  Fill(2300, 120);
  EXPECT_EQ(Reached(2300), 0) << "99999 is no limit";
}

}  // namespace
