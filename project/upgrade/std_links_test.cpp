// The links inside a standard basis rebuilt from the numbers its items
// store, with the three-column unit substations of newer builds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/settings/registry.h"
#include "platform/ui/progress_recorder.h"
#include "project/config/project_config.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/testing/old_scenario_links.h"
#include "project/upgrade/unit_substation_rebuild.h"

namespace {

namespace old = pl::project::testing::old_scenario;
using Item = std::unique_ptr<CplProjectConfigItem>;
using Names = std::vector<std::string>;

// The tests follow this link type from a contractor set (class 2373) to the main substations, unit
// substation columns and transmission lines that store the set's number.
constexpr unsigned long kPowerLink = 2000300;
// This one type leaves two kinds of item: a contractor set for its control centres, and a unit
// substation for the centre that names it. An expected list therefore makes sense only together
// with the item it was asked from.
constexpr unsigned long kControlLink = 2000400;

// Contractor 1 names construction workforce 1 in its old slot and 3 in its
// newer one; unit substation "North" is a PLC's; the centre "Centre" names
// substation 2/1.
old::OldStandardBasis SampleBasis(old::Build build) {
  old::OldStandardBasis basis;
  basis.build = build;
  basis.input_file = {{"Country Base", " US ", ""}, {"Pipline Area Flag", "Y", ""}};
  basis.contractor_sets = {{1, {}}, {2, {}}};
  basis.contractors = {{1, {}}};
  // Workforces 1 and 3 both exist, so the old slot and the newer one would each give a working
  // link. The number found in the link therefore tells which slot the rebuild read.
  basis.construction_workforces = {{1, {}}, {3, {}}};
  basis.engineering_workforces = {{2, {}}};
  // "Nobody" stores contractor 0, which no item has, and the rebuild of this basis still answers
  // 1. A number such as 9 without an item turns the answer to 0, so zero counts as naming no
  // contractor.
  basis.contractor_entries = {{"Prime",
                               {{"CsContractorNumber", "1", ""},
                                {"CwWorkforceNumber", "1", ""},
                                {"CsConstructionWorkforceNumber", "3", ""},
                                {"CsEngineeringWorkforceNumber", "2", ""}}},
                              {"Nobody", {{"CsContractorNumber", "0", ""}, {"CwWorkforceNumber", "1", ""}}}};
  basis.main_substations = {{"Main", {{"CsContractorSetNumber", "2", ""}}}};
  // The subordinate number is "01" for North and "1" for South, and the converted columns must
  // keep that text as it was stored. Neither entry has a primary voltage, and only South has a
  // tapping, which lets the tests tell filled-in values from kept ones.
  basis.unit_substations = {{"North",
                             {{"PdId", "1", ""},
                              {"PdSubordinateId", "01", ""},
                              {"PdParentId", "5", ""},
                              {"CsContractorSetNumber", "1", ""},
                              {"PdUnitSubstationDescription", "north", ""}}},
                            {"South",
                             {{"PdId", "2", ""},
                              {"PdSubordinateId", "1", ""},
                              {"CsContractorSetNumber", "2", ""},
                              {"PdUnitSubstationTransformerTapping", "Y", ""}}}};
  // "Lonely" names neither a contractor set nor a substation. It must get no link and must not
  // turn the rebuild's answer to 0.
  basis.control_centres = {{"Centre",
                            {{"PcId", "4", ""},
                             {"CsContractorSetNumber", "1", ""},
                             {"PcUnitSubstationIdentifier", "2", ""},
                             {"PcUnitSubstationSubordinateNumber", "1", ""}}},
                           {"Lonely", {{"PcId", "5", ""}}}};
  basis.transmission_lines = {{"Line", {{"CsContractorSetNumber", "2", ""}}}};
  return basis;
}

// Each test writes a basis into the project's "STD", runs the rebuild through the facade, and
// reads the result back through newly made item objects, so the checks see what the file holds.
// Product name and progress sink are shared beyond the test, so SetUp saves both and TearDown puts
// them back before the base class cleans up.
class StdLinksTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    // The name has to be read before the next line sets another product, or TearDown would have
    // nothing to return to.
    ASSERT_EQ(PlRegGetProductName(product_, sizeof product_), 1);
    ASSERT_EQ(PlRegInitializeProduct("OVR", 0), 1);
    previous_ = pl::ui::SetProgressSink(progress_);
    std_ = File("STD");
  }
  void TearDown() override {
    pl::ui::SetProgressSink(previous_);
    PlRegInitializeProduct(product_, 0);
    ObjectTreeTest::TearDown();
  }

  void WriteBasis(const old::OldStandardBasis& basis) { ASSERT_TRUE(old::WriteStandardBasis(std_, basis).ok()); }
  int Rebuild() { return CplOVRLib::CreateSTDLinksFromRaw(0, std_.c_str(), "P1", "BaseCase"); }

  // Finds an item by its stored number with no name given, as contractors (2372) and contractor
  // sets (2373) are looked up here.
  Item Numbered(unsigned long class_id, const char* number) {
    return std::make_unique<CplProjectConfigItem>(0, class_id, std_.c_str(), nullptr, number, "P1", nullptr, 0,
                                                  nullptr);
  }
  Names Entries(unsigned long set_class) {
    CplProjectConfigItemSet set(0, set_class, std_.c_str(), nullptr, nullptr, "P1", nullptr, 0, nullptr);
    CStrList names;
    set.GetEntries(names);
    return names.Texts();
  }
  // The returned entry belongs to the caller and outlives the local set. It can be null or
  // invalid, which is why Text, Number and Linked check the item first.
  Item Entry(unsigned long set_class, const char* name) {
    CplProjectConfigItemSet set(0, set_class, std_.c_str(), nullptr, nullptr, "P1", nullptr, 0, nullptr);
    return Item(set.InstantiateEntry(name));
  }

  static std::string Text(const Item& item, const char* slot) {
    CplSlot value;
    CplString text;
    if (!item || item->GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<none>";
    return text.str();
  }
  // Gives -1 also for a slot that holds text, so a column check passes only when the value counts
  // as a number.
  static double Number(const Item& item, const char* slot) {
    CplSlot value;
    return item && item->GetValue(slot, value) != 0 && value.IsNumber() != 0 ? value.Number() : -1;
  }

  // The items `item` links to with `type`, as "object slot".
  static Names Linked(const Item& item, unsigned long type) {
    // A missing item answers with a marker instead of an empty list. Otherwise a check for no
    // links, Names{}, would pass on an item that is not there.
    if (!item || item->IsValid() == 0) return {"<no item>"};
    Names names;
    // The caller owns the list from GetLinks, and a null list is read as no links.
    const std::unique_ptr<TList<CplObjectInfoNode>> links(item->GetLinks(type, 0));
    for (unsigned long i = 0; links && i < links->GetLength(); ++i) {
      const CplObjectInfoNode& node = *links->ItemAt(i);
      names.push_back(std::string(node.ObjectName()) + " " + (node.SlotName() != nullptr ? node.SlotName() : ""));
    }
    return names;
  }

  std::shared_ptr<pl::ui::RecordingProgress> progress_ = std::make_shared<pl::ui::RecordingProgress>();
  std::shared_ptr<pl::ui::ProgressSink> previous_;
  char product_[129] = {};
  std::string std_;
};

// With no build stamp the basis takes the whole path: substations are converted to three columns,
// defaults are filled in, and then the links are built on the new entries.
TEST_F(StdLinksTest, AnUnstampedBasisGetsThreeColumnSubstationsAndItsLinks) {
  WriteBasis(SampleBasis(old::kUnstamped));
  EXPECT_EQ(Rebuild(), 1);

  // Two substations times three columns give six entries under fresh names; "North" and "South"
  // are gone. North becomes items 1 to 3 and South items 4 to 6.
  EXPECT_EQ(Entries(2319), (Names{"Item 1", "Item 2", "Item 3", "Item 4", "Item 5", "Item 6"}));
  struct Column {
    const char* entry;
    double column;
    const char* id;
    const char* subordinate;
    const char* voltage;
    const char* tapping;
    const char* description;
  };
  // Identifying numbers are expected in all three columns, but voltage, tapping and description in
  // the first alone. North has no tapping and gets "M", while South keeps its stored "Y".
  const Column columns[] = {
      {"Item 1", 1, "1", "01", "13.8", "M", "north"},     {"Item 2", 2, "1", "01", "<none>", "<none>", "<none>"},
      {"Item 3", 3, "1", "01", "<none>", "<none>", "<none>"}, {"Item 4", 1, "2", "1", "4.16", "Y", "<none>"},
      {"Item 5", 2, "2", "1", "<none>", "<none>", "<none>"},  {"Item 6", 3, "2", "1", "<none>", "<none>", "<none>"},
  };
  for (const Column& c : columns) {
    const Item entry = Entry(2319, c.entry);
    ASSERT_TRUE(entry && entry->IsValid()) << c.entry;
    EXPECT_EQ(Number(entry, "PdUnitSubstationColumnNumber"), c.column) << c.entry;
    EXPECT_EQ(Text(entry, "PdId"), c.id) << c.entry;
    EXPECT_EQ(Text(entry, "PdSubordinateId"), c.subordinate) << c.entry;
    // Comparing four characters ignores further digits from number formatting: "13.8" also matches
    // "13.800". A missing value is cut to "<non" on both sides and still matches just a missing
    // one.
    EXPECT_EQ(Text(entry, "PdUnitSubstationPrimaryVoltage").substr(0, 4), std::string(c.voltage).substr(0, 4))
        << c.entry;
    EXPECT_EQ(Text(entry, "PdUnitSubstationTransformerTapping"), c.tapping) << c.entry;
    EXPECT_EQ(Text(entry, "PdUnitSubstationDescription"), c.description) << c.entry;
    EXPECT_EQ(Text(entry, "PdUnitSubstationMCCRequired"), "X") << c.entry;
  }
  EXPECT_EQ(Text(Entry(2319, "Item 1"), "PdUnitSubstationDistributionSystem"), "RAD");
  EXPECT_EQ(Text(Entry(2319, "Item 2"), "PdParentId"), "5") << "identifying numbers go to every column";

  const Item main = Entry(2318, "Main");
  EXPECT_EQ(Text(main, "PdMainSubstationTransformerTapping"), "M");
  EXPECT_EQ(Text(main, "PdMainSubstationDistributionSystem"), "RAD");

  const std::string units = "Power Unit Info __$$__CFG_ENTRY_";
  EXPECT_EQ(Linked(Numbered(2373, "1"), kPowerLink), Names{units + "1"}) << "column 1 only";
  // The order of the list counts as well: main substation, unit substation, line. South's first
  // column is the set's fourth entry, hence the 4.
  EXPECT_EQ(Linked(Numbered(2373, "2"), kPowerLink),
            (Names{"Power Main Info __$$__CFG_ENTRY_1", units + "4", "Power Line Info __$$__CFG_ENTRY_1"}));
  EXPECT_EQ(Linked(Numbered(2373, "1"), kControlLink), Names{"Process Centers Info __$$__CFG_ENTRY_1"});
  EXPECT_EQ(Linked(Entry(2319, "Item 4"), kControlLink), Names{"Process Centers Info __$$__CFG_ENTRY_1"})
      << "the centre's substation 2/1 is its first column";
  // No centre names North, so its first column is a valid item with an empty list.
  EXPECT_EQ(Linked(Entry(2319, "Item 1"), kControlLink), Names{});

  const Item contractor = Numbered(2372, "1");
  EXPECT_EQ(Linked(contractor, 2000700), Names{"Construction Workforce Info 1"})
      << "an unstamped basis takes the old workforce slot";
  EXPECT_EQ(Linked(contractor, 2000600), Names{"Engineering Workforce Info 2"});

  EXPECT_EQ(progress_->shown.front(), "open Creating basis link information");
  EXPECT_EQ(progress_->shown.back(), "close");
}

TEST_F(StdLinksTest, PrimaryVoltagesComeFromTheSpecificationsElseTheCountry) {
  struct Case {
    const char* country;
    const char* high;  // "GpHighVoltage", none when null
    const char* product;
    const char* expected;
    const char* required;
  };
  // Without a high voltage in the specifications the country decides, 13.8 for US and ME and 11
  // for UK. In the last row the stored 20 wins over the 13.8 that US would give, and under a
  // product other than "OVR" the required marks stay unset.
  const Case cases[] = {
      {"US", nullptr, "OVR", "13.8", "X"},
      {"ME", nullptr, "OVR", "13.8", "X"},
      {"UK", nullptr, "OVR", "11", "X"},
      {"US", "20", "Velora Pelorin", "20", "<none>"},
  };
  for (const Case& c : cases) {
    old::OldStandardBasis basis;
    basis.input_file = {{"Country Base", c.country, ""}};
    if (c.high != nullptr) basis.electrical_specs = {{"GpHighVoltage", c.high, ""}};
    basis.unit_substations = {{"Only", {{"PdId", "1", ""}, {"PdSubordinateId", "0", ""}}}};
    WriteBasis(basis);
    ASSERT_EQ(PlRegInitializeProduct(c.product, 0), 1);
    // The answer is 0 because the basis has no contractors, yet the substations are converted all
    // the same, which is what the checks below rely on.
    EXPECT_EQ(Rebuild(), 0) << "a basis without contractors";
    const Item entry = Entry(2319, "Item 1");
    EXPECT_EQ(Text(entry, "PdUnitSubstationPrimaryVoltage").substr(0, std::string(c.expected).size()), c.expected)
        << c.country << " " << (c.high != nullptr ? c.high : "");
    EXPECT_EQ(Text(entry, "PdUnitSubstationSwitchgearRequired"), c.required) << c.product;
    // The next case starts from one-column substations again.
    CplProjectConfigItemSet set(0, 2319, std_.c_str(), nullptr, nullptr, "P1", nullptr, 0, nullptr);
    ASSERT_EQ(set.Delete(), 1);
    // Only a row with a high voltage hands specifications to the writer. This reset keeps such a
    // value from reaching a following row, which matters as soon as rows are added or reordered.
    Put("STD", "Electrical Specs", {});
  }
}

TEST_F(StdLinksTest, ANewerBasisKeepsItsSubstationsAndTakesTheNewerWorkforceSlot) {
  // 3403 is the first build whose substations are taken as they are, so this tests the bound
  // itself.
  old::OldStandardBasis basis = SampleBasis(3403);
  basis.unit_substations = {
      {"North 1", {{"PdId", "1", ""}, {"CsContractorSetNumber", "1", ""}, {"PdUnitSubstationColumnNumber", "1", ""}}},
      {"North 2", {{"PdId", "1", ""}, {"CsContractorSetNumber", "1", ""}, {"PdUnitSubstationColumnNumber", "2", ""}}}};
  WriteBasis(basis);
  // The centre still names substation 2/1, which this basis no longer has, and the answer is 1
  // nonetheless.
  EXPECT_EQ(Rebuild(), 1);
  EXPECT_EQ(Rebuild(), 1) << "twice: the links are made afresh, not doubled";

  EXPECT_EQ(Entries(2319), (Names{"North 1", "North 2"}));
  EXPECT_EQ(Linked(Numbered(2373, "1"), kPowerLink), Names{"Power Unit Info __$$__CFG_ENTRY_1"});
  EXPECT_EQ(Text(Entry(2318, "Main"), "PdMainSubstationTransformerTapping"), "<none>");
  EXPECT_EQ(Linked(Numbered(2372, "1"), 2000700), Names{"Construction Workforce Info 3"});

  // The removal takes the links but leaves the items: the lists below are empty, not "<no item>".
  EXPECT_EQ(CplOVRLib::DeleteAllSTDLinks(0, std_.c_str(), "P1", "BaseCase"), 1);
  EXPECT_EQ(Linked(Numbered(2372, "1"), 2000700), Names{});
  EXPECT_EQ(Linked(Numbered(2372, "1"), 2000600), Names{});
  EXPECT_EQ(Linked(Numbered(2373, "1"), kPowerLink), Names{});
  EXPECT_EQ(Linked(Numbered(2373, "1"), kControlLink), Names{});
  EXPECT_EQ(Linked(Entry(2319, "North 1"), kControlLink), Names{});
}

TEST_F(StdLinksTest, ItemsThatCannotBeHadTurnTheResultButNotTheWork) {
  old::OldStandardBasis basis = SampleBasis(3403);
  // Contractor 9 and, in the next line, set 8 have no items behind them. Each alone is a reason
  // for the answer 0, while the entries beside them must still be linked.
  basis.contractor_entries.push_back({"Ghost", {{"CsContractorNumber", "9", ""}}});
  basis.transmission_lines.push_back({"Stray", {{"CsContractorSetNumber", "8", ""}}});
  WriteBasis(basis);
  EXPECT_EQ(Rebuild(), 0);
  EXPECT_EQ(Linked(Numbered(2372, "1"), 2000700), Names{"Construction Workforce Info 3"});
  // South names set 2 as well, but it has no column number and is not converted at this build, so
  // the list has two links where the unstamped basis has three.
  EXPECT_EQ(Linked(Numbered(2373, "2"), kPowerLink).size(), 2u) << "the main substation and the line";

  EXPECT_EQ(CplOVRLib::CreateSTDLinksFromRaw(0, "", "P1", "BaseCase"), 0);
  EXPECT_EQ(CplOVRLib::CreateSTDLinksFromRaw(0, nullptr, "P1", "BaseCase"), 0);
  EXPECT_EQ(CplOVRLib::DeleteAllSTDLinks(0, nullptr, "P1", "BaseCase"), 0);
}

TEST_F(StdLinksTest, OldSubstationsAreWrittenBackWhenTheNewSetCannotBeMade) {
  WriteBasis(SampleBasis(old::kUnstamped));
  // The rebuild is called directly here because its last argument, the maker of the new set,
  // cannot be chosen through the facade.
  pl::upgrade::BasisLinks basis(0, std_.c_str(), "P1", "BaseCase");
  CplProjectConfigItemSet old_set(0, 2319, std_.c_str(), nullptr, nullptr, "P1", "BaseCase", 0, nullptr);
  ASSERT_EQ(old_set.IsValid(), 1);
  // Hands back a set bound to no file, which stands for a new set that could not be made.
  pl::upgrade::RebuildUnitSubstations(basis, old_set, [](pl::upgrade::BasisLinks&) {
    return std::make_unique<CplProjectConfigItemSet>();
  });
  // The old names, a value from each entry and the missing column number together show that the
  // original entries came back, not a half-converted set.
  EXPECT_EQ(Entries(2319), (Names{"North", "South"}));
  EXPECT_EQ(Text(Entry(2319, "North"), "PdUnitSubstationDescription"), "north");
  EXPECT_EQ(Text(Entry(2319, "South"), "PdUnitSubstationTransformerTapping"), "Y");
  EXPECT_EQ(Text(Entry(2319, "North"), "PdUnitSubstationColumnNumber"), "<none>");
}

}  // namespace
