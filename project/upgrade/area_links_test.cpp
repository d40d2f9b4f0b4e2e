// The links of a project's areas to its standard-basis items, rebuilt from
// and removed by the numbers the areas store, and the wiping of their
// records from the basis.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/settings/registry.h"
#include "platform/ui/progress_recorder.h"
#include "project/config/project_config.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/testing/old_scenario_links.h"

namespace {

namespace old = pl::project::testing::old_scenario;
using pl::objecttree::testing::kSampleArea;
using Item = std::unique_ptr<CplProjectConfigItem>;
using Names = std::vector<std::string>;

// The number serves twice: as the link type asked of GetLinks, and as text, "2000200", for the
// slot in an item's link holder that the cleaning test looks up.
constexpr unsigned long kAreaLink = 2000200;

// A basis with contractor sets 1 and 2, two unit substations, a PLC and a
// special centre (no process centre) and a panelboard.
old::OldStandardBasis SampleBasis() {
  // The numbers are chosen so that an area can hit or miss each kind: contractor set 5 names
  // nothing, substation 3 with subordinate 1 is Unit B, and 0 with 0 matches neither unit.
  old::OldStandardBasis basis;
  basis.build = 4299;
  basis.contractor_sets = {{1, {}}, {2, {}}};
  basis.unit_substations = {{"Unit A", {{"PdId", "2", ""}, {"PdSubordinateId", "0", ""}}},
                            {"Unit B", {{"PdId", "3", ""}, {"PdSubordinateId", "1", ""}}}};
  basis.plc_centres = {{"PLC", {{"PcId", "7", ""}}}};
  basis.special_centres = {{"Special", {{"PcId", "9", ""}}}};
  basis.panelboards = {{"Board", {{"PbPanelboardReferenceNumber", "6", ""}}}};
  return basis;
}

// Swaps in a recording progress sink for each test and puts back both the sink and the product,
// since those outlive a single test and would otherwise leak into the next one.
class AreaLinksTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    // The product name is kept because one test initialises another product; TearDown initialises
    // this one again.
    ASSERT_EQ(PlRegGetProductName(product_, sizeof product_), 1);
    previous_ = pl::ui::SetProgressSink(progress_);
  }
  void TearDown() override {
    pl::ui::SetProgressSink(previous_);
    PlRegInitializeProduct(product_, 0);
    ObjectTreeTest::TearDown();
  }

  // A failed ASSERT here returns from the helper alone; the calling test is marked failed but runs
  // on.
  void WriteBasis(const old::OldStandardBasis& basis) { ASSERT_TRUE(old::WriteStandardBasis(File("STD"), basis).ok()); }

  // A new area (or pipeline area) holding `numbers`; its object name.
  std::string AddArea(const char* name, const old::AreaLinkNumbers& numbers, unsigned long class_id = 155) {
    // The area is created through the object layer first, so that it gets an object name. That
    // name is copied and the file closed before WriteArea writes the numbers under it.
    CplProjectObject area(name, class_id, *project_, 1);
    EXPECT_EQ(area.IsValid(), 1) << name;
    const std::string object = area.ObjectName();
    area.CloseFile(0, 0);
    EXPECT_TRUE(old::WriteArea(scenario_, {object, old::AreaLinkSlots(numbers), {}, {}}).ok()) << name;
    return object;
  }

  // Binds the set by its number with the create flag 0, so asking for a set does not add one to
  // the basis.
  Item ContractorSet(const char* number) {
    return std::make_unique<CplProjectConfigItem>(0, 2373, nullptr, nullptr, number, "P1", "BaseCase", 0, nullptr);
  }
  // The entry is handed over to the caller and outlives the set, which is a local of this
  // function.
  Item Entry(unsigned long set_class, const char* name) {
    CplProjectConfigItemSet set(0, set_class, nullptr, nullptr, nullptr, "P1", "BaseCase", 0, nullptr);
    return Item(set.InstantiateEntry(name));
  }

  // The areas an item is linked to, by object name.
  static Names LinkedAreas(const Item& item) {
    // A null item yields a name of its own, so a test expecting no links cannot pass merely
    // because the item was missing. A null link list counts as no links.
    Names names;
    if (!item) return {"<no item>"};
    const std::unique_ptr<TList<CplObjectInfoNode>> links(item->GetLinks(kAreaLink, 155));
    for (unsigned long i = 0; links && i < links->GetLength(); ++i) names.push_back(links->ItemAt(i)->ObjectName());
    return names;
  }

  std::shared_ptr<pl::ui::RecordingProgress> progress_ = std::make_shared<pl::ui::RecordingProgress>();
  std::shared_ptr<pl::ui::ProgressSink> previous_;
  char product_[129] = {};
};

// The sample area's 2, 3/1, 7, 6 lead to contractor set 2, Unit B, the PLC and the Board. The
// second area's 5, 0/0, 42, 8 lead to no set, Unit A by fallback, the PLC by fallback and no
// panelboard. The pipeline area repeats the sample's numbers, so a wrongly made link would appear
// beside the sample's.
TEST_F(AreaLinksTest, EveryAreaIsLinkedFromItsNumbersAndUnlinkedAgain) {
  WriteBasis(SampleBasis());
  ASSERT_TRUE(old::WriteArea(scenario_, {kSampleArea,
                                         old::AreaLinkSlots({"2", "3", "1", "7", "6"}), {}, {}})
                  .ok());
  const std::string bare = AddArea("Bare", {});
  const std::string first = AddArea("First", {"5", "0", "0", "42", "8"});
  const std::string pipeline = AddArea("Pipes", {"2", "3", "1", "7", "6"}, 165);

  EXPECT_EQ(CplOVRLib::CreateProjectLinksFromRaw(project_.get()), 1);

  EXPECT_EQ(LinkedAreas(ContractorSet("2")), Names{kSampleArea}) << "the pipeline area is left out";
  // The corrected number is stored in the area, but the set is not linked in the same run, which
  // is why set 1 still has no areas below.
  EXPECT_EQ(Slot("proj", first.c_str(), "CsContractorSetNumber"), "1") << "a number naming no set becomes 1";
  EXPECT_EQ(LinkedAreas(ContractorSet("1")), Names{}) << "linked by the next rebuild";
  EXPECT_EQ(LinkedAreas(Entry(2319, "Unit B")), Names{kSampleArea});
  EXPECT_EQ(LinkedAreas(Entry(2319, "Unit A")), Names{first}) << "identifier 0, subordinate 0: the first substation";
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(LinkedAreas(Entry(2322, "PLC")), (Names{kSampleArea, first}))
      << "an unknown centre falls back to the PLC centres when there is no process centre";
  EXPECT_EQ(LinkedAreas(Entry(2387, "Board")), Names{kSampleArea}) << "an unknown panelboard has no fallback";
  // An area without a contractor set number is not given the default 1; the correction applies to
  // a stored number that names no set.
  EXPECT_EQ(Slot("proj", bare.c_str(), "CsContractorSetNumber"), "<no slot>");

  const Names shown(progress_->shown.begin(), progress_->shown.end());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "open Creating project area link information");
  EXPECT_EQ(shown.back(), "close");
  // Matching the end of the line leaves out whatever the recorder puts before it, and the count of
  // 1 requires a single report for this area.
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                          [](const std::string& line) { return line.ends_with(" 3 Processing area Area 1"); }),
            1)
      << "an area is reported by its display name";

  // Cleared so that the comparison after the deletion sees the messages of that call alone.
  progress_->shown.clear();
  EXPECT_EQ(CplOVRLib::DeleteAllProjectLinks(0, "unused", "P1", "BaseCase"), 1);
  // The items are bound after the deletion. They are taken by const reference because a unique_ptr
  // in an initializer list cannot be copied or moved out.
  for (const auto& item : {ContractorSet("2"), Entry(2319, "Unit A"), Entry(2319, "Unit B"),
                           Entry(2322, "PLC"), Entry(2387, "Board")}) {
    EXPECT_TRUE(LinkedAreas(item).empty());
  }
  EXPECT_EQ(progress_->shown, Names{"close"}) << "a window left open by the caller is closed";
  // The unknown project causes the 0, not the null basis file, which the function does not use.
  EXPECT_EQ(CplOVRLib::DeleteAllProjectLinks(0, nullptr, "NoSuchProject", "BaseCase"), 0);
}

// The area repeats the numbers 5 and 0/0 of the test above, where they gave a rewritten 1 and a
// link to Unit A. Under this product the 5 stays and neither item gets a link.
TEST_F(AreaLinksTest, UnderTradixNumbersAreKeptAndNoFirstSubstationIsTaken) {
  WriteBasis(SampleBasis());
  ASSERT_TRUE(old::WriteArea(scenario_, {kSampleArea, old::AreaLinkSlots({"5", "0", "0", {}, {}}), {}, {}}).ok());
  ASSERT_EQ(PlRegInitializeProduct("Tradix", 0), 1);
  EXPECT_EQ(CplOVRLib::CreateProjectLinksFromRaw(project_.get()), 1);
  EXPECT_EQ(Slot("proj", kSampleArea, "CsContractorSetNumber"), "5");
  EXPECT_TRUE(LinkedAreas(ContractorSet("1")).empty());
  EXPECT_TRUE(LinkedAreas(Entry(2319, "Unit A")).empty());
}

TEST_F(AreaLinksTest, AProjectWithoutAreasOnlyOpensAndClosesTheWindow) {
  // Deleting the sample area leaves the project valid but with nothing to walk, so the result is
  // still 1.
  CplProjectObject area(kSampleArea, 155, *project_, 0);
  ASSERT_EQ(area.Delete(), 1);
  EXPECT_EQ(CplOVRLib::CreateProjectLinksFromRaw(project_.get()), 1);
  EXPECT_EQ(progress_->shown, (Names{"open Creating project area link information", "close"}));

  EXPECT_EQ(CplOVRLib::CreateProjectLinksFromRaw(nullptr), 0);
  // A project object that exists but could not be bound exercises the validity check separately
  // from the null check above.
  CplProject invalid(0, "NoSuchProject", "BaseCase", 0, nullptr, nullptr, 0);
  EXPECT_EQ(CplOVRLib::CreateProjectLinksFromRaw(&invalid), 0);
}

// Links the sample area first, notes where each link is recorded in the basis, cleans, and then
// checks that those very records are gone while the area's numbers and a link of another type
// remain.
TEST_F(AreaLinksTest, CleaningRemovesTheAreaLinkRecordsOfTheBasisItems) {
  old::OldStandardBasis basis = SampleBasis();
  // With a process control centre numbered 7 in the basis, the area's 7 links to it instead of the
  // PLC, so the cleaning has a process centre record to remove.
  basis.control_centres = {{"Centre", {{"PcId", "7", ""}}}};
  WriteBasis(basis);
  ASSERT_TRUE(old::WriteArea(scenario_, {kSampleArea, old::AreaLinkSlots({"2", "3", "1", "7", "6"}), {}, {}}).ok());
  ASSERT_EQ(CplOVRLib::CreateProjectLinksFromRaw(project_.get()), 1);
  // A link of another kind stays.
  ASSERT_EQ(ContractorSet("2")->SetLink(2000300, *Entry(2319, "Unit B"), 1, 1, 0), 1);

  // Holder and object are noted before the cleaning, because afterwards the slot that names the
  // object no longer exists.
  struct Record {
    std::string holder;
    std::string object;  // the object the link slot names
  };
  std::vector<Record> records;
  const Item linked[] = {ContractorSet("2"), Entry(2319, "Unit B"), Entry(2321, "Centre"), Entry(2387, "Board")};
  for (const Item& item : linked) {
    // Confirms that a link exists first; without it the checks after the cleaning would pass on an
    // item that never had a record.
    ASSERT_EQ(LinkedAreas(item), Names{kSampleArea});
    CplString holder;
    item->getLinkObjectName(holder);
    // A link is stored in two parts: a slot in the item's link holder, named by the link type, and
    // the object that slot names. Both have to disappear.
    const std::string object = Slot("STD", holder.Text(), "2000200");
    ASSERT_TRUE(HasObject("STD", object.c_str())) << holder.Text();
    records.push_back({holder.str(), object});
  }

  EXPECT_EQ(CplOVRLib::CleanAreaLinkInfo(0, "STD", "P1", "BaseCase"), 1);
  for (const Record& record : records) {
    EXPECT_EQ(Slot("STD", record.holder.c_str(), "2000200"), "<no slot>") << record.holder;
    EXPECT_FALSE(HasObject("STD", record.object.c_str())) << record.object;
  }
  EXPECT_EQ(Slot("proj", kSampleArea, "CsContractorSetNumber"), "2") << "the area keeps its numbers";
  // The link of type 2000300 shares contractor set 2 with the removed one, so its survival shows
  // that the set's links are removed by type and not all together.
  const std::unique_ptr<TList<CplObjectInfoNode>> power(ContractorSet("2")->GetLinks(2000300, 0));
  ASSERT_TRUE(power);
  EXPECT_EQ(power->GetLength(), 1u);

  EXPECT_EQ(CplOVRLib::CleanAreaLinkInfo(0, "", "P1", "BaseCase"), 0);
  EXPECT_EQ(CplOVRLib::CleanAreaLinkInfo(0, nullptr, "P1", "BaseCase"), 0);
  // A contractor set the group list names but the basis lacks.
  Put("STD", "Conset Info", {{"_Group_List", "1\n2\n7"}});
  // Sets 1 and 2 can be had, but the listed 7 cannot, and that one item is enough to turn the
  // result to 0.
  EXPECT_EQ(CplOVRLib::CleanAreaLinkInfo(0, "STD", "P1", "BaseCase"), 0);
}

}  // namespace
