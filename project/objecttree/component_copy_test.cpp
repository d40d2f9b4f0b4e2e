// Copying components and areas between projects, and the attributes of an
// item's template as parallel lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/facet.h"
#include "platform/lists/str_list.h"
#include "platform/ui/box_recorder.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/core/units_startup.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/template_source.h"

namespace pl::objecttree::testing {
namespace {

// Holds two projects: the inherited project_ is the destination, and source_project_ supplies the
// units the values are read in. The source items of the tests are themselves opened under project_
// or area_, so a copy here crosses between units settings and not between separate item trees.
class ComponentCopyTest : public ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    ASSERT_EQ(init_units_library(0), 1);
    source_project_ = std::make_unique<CplProject>(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(source_project_->IsValid(), 1);
    area_ = std::make_unique<CplProjectObject>("Area 1", 155, *project_, 0);
  }
  // Units are unloaded while both projects still exist. The area goes before the base class tears
  // down, because it was built on project_, and the units library ends only after the source
  // project is gone.
  void TearDown() override {
    source_project_->UnloadUnits();
    project_->UnloadUnits();
    area_.reset();
    source_project_.reset();
    term_units_library();
    ObjectTreeTest::TearDown();
  }

  std::string Text(CplValueObject& object, const char* slot) {
    CplSlot value;
    CplString text;
    if (object.GetValue(slot, value) == 0) return "<none>";
    value.GetValue(text);
    return text.str();
  }

  std::unique_ptr<CplProject> source_project_;
  std::unique_ptr<CplProjectObject> area_;
};

TEST_F(ComponentCopyTest, ConnectionsAndDrawingsTravelOnlyWhenKept) {
  CplProjectObject source(kSampleComponent, 1705, *area_, 0);
  ASSERT_EQ(source.IsValid(), 1);
  // The doubled underscore is right: a prefix such as "_in_" is joined to the number by another
  // "_". The samples include both ends of the port range, 0 and 10.
  const char* connections[] = {"__STREAMS__IN", "__STREAMS__EX", "_in__0",    "_ex__5",
                               "_vap_ex__10",   "_ll_ex__3",     "_hl_ex__10"};
  const char* drawings[] = {"__pl_Block_Insertion Point", "__pl_PID_Vertex list", "__pl_Plot_Plan_Vertex list"};
  // These are left out whatever the two keep flags say, so they are expected to be missing in
  // every case below.
  const char* identity[] = {"__pl__REFERENCE_NUMBER", "Display Name", "CpItemDescription", "DIRECT COSTS", "type"};
  for (const char* slot : connections) source.SetValue(slot, "from source", 0);
  for (const char* slot : drawings) source.SetValue(slot, "from source", 0);
  for (const char* slot : identity) source.SetValue(slot, "from source", 0);
  // One past the last port number, so no exclusion names it and it is copied even when connections
  // are not kept.
  source.SetValue("_in__11", "from source", 0);
  source.SetValue("CpSize", 8.0, "IN", 0);
  // CopyComponentInfo deletes this facet from its in-memory copy, between reading the source and
  // writing the destination. The destination must therefore lack it while the source still has it.
  CplFacet location("Loc", PL_FACET_TEXT);
  location.SetValue("12,34", 0);
  ASSERT_EQ(source.SetFacet("CpSize", "Loc", location, 0), 1);

  const struct {
    int keep_connections;
    int keep_drawings;
    const char* name;
  } cases[] = {{0, 0, "DCP CENTRIF   P-150"}, {1, 1, "DCP CENTRIF   P-151"}, {1, 0, "DCP CENTRIF   P-152"}};
  // Each case copies into an item of its own, so slots brought over by an earlier case cannot
  // satisfy a later one. The third case sets the flags differently to show that they work
  // independently.
  for (const auto& c : cases) {
    CplProjectObject copy(c.name, 1705, *area_, 1);
    ASSERT_EQ(
        copy.CopyComponentInfo(&source, source_project_.get(), project_.get(), c.keep_connections, c.keep_drawings), 1);
    for (const char* slot : connections) {
      // Comparing two truth values lets one line check that the slot arrived when kept and stayed
      // away when not.
      EXPECT_EQ(Text(copy, slot) == "from source", c.keep_connections != 0) << c.name << " " << slot;
    }
    for (const char* slot : drawings) {
      EXPECT_EQ(Text(copy, slot) == "from source", c.keep_drawings != 0) << c.name << " " << slot;
    }
    for (const char* slot : identity) EXPECT_NE(Text(copy, slot), "from source") << c.name << " " << slot;
    EXPECT_EQ(Text(copy, "_in__11"), "from source") << "ports run from 0 to 10";
    EXPECT_EQ(Text(copy, "CpSize"), "8\nIN");
    CplFacet facet;
    EXPECT_EQ(copy.GetFacet("CpSize", "Loc", facet), 0) << "a location never travels";
    EXPECT_EQ(project_->IsUnitsLoaded(), 1) << "the destination's units stay loaded";
    EXPECT_EQ(source_project_->IsUnitsLoaded(), 0);
    // A component copy leaves the destination's units loaded even if they were not loaded before,
    // unlike an area copy. Unloading them gives the next case the same start.
    project_->UnloadUnits();
  }
  CplFacet facet;
  EXPECT_EQ(source.GetFacet("CpSize", "Loc", facet), 1) << "the source keeps its own";
}

TEST_F(ComponentCopyTest, AreaCopyKeepsTheDestinationsNumbersAndUnitsState) {
  CplProjectObject source("Area 1", 155, *project_, 0);
  source.SetValue("ArAreaReferenceNumber", "7", 0);
  source.SetValue("ArReportGroupTitle", "Source group", 0);
  source.SetValue("ArUnitSubstationIdentifier", "9", 0);
  source.SetValue("CsContractorSetNumber", "3", 0);
  source.SetValue("ArLightPanelboardRefNumber", "4", 0);
  CplProjectObject area("Area 2", 155, *project_, 1);
  ASSERT_EQ(area.IsValid(), 1);
  area.SetValue("ArAreaReferenceNumber", "2", 0);
  CplProjectObject item("DCP CENTRIF   P-160", 1705, area, 1);
  // RemoveAreaSlots takes the item names from the destination area, so a source slot named like
  // one of the destination's items is not copied.
  source.SetValue("DCP CENTRIF   P-160", "an item's slot", 0);

  // Runs the copy with the destination's units first unloaded and then loaded; each time they must
  // end as they began. The slot checks after the loop see the result of both copies.
  for (const bool loaded_before : {false, true}) {
    if (loaded_before) project_->LoadUnits(1);
    ASSERT_EQ(area.CopyAreaInfo(&source, source_project_.get(), project_.get()), 1);
    EXPECT_EQ(project_->IsUnitsLoaded(), loaded_before ? 1 : 0);
    EXPECT_EQ(source_project_->IsUnitsLoaded(), 0);
  }
  EXPECT_EQ(Text(area, "ArAreaReferenceNumber"), "2");
  EXPECT_NE(Text(area, "ArReportGroupTitle"), "Source group");
  // Excluded from the copy and never set on the destination, so there is nothing to read; the
  // reference number above keeps the destination's own "2".
  EXPECT_EQ(Text(area, "ArUnitSubstationIdentifier"), "<none>");
  EXPECT_EQ(Text(area, "CsContractorSetNumber"), "3");
  EXPECT_EQ(Text(area, "ArLightPanelboardRefNumber"), "4");
  EXPECT_EQ(Text(area, "DCP CENTRIF   P-160"), "") << "the destination's own item slot";
}

// The slots an area copy leaves out go with every entry of theirs and their
// facet slots; the others stay in their order with their numbers, names
// compared byte for byte.
TEST_F(ComponentCopyTest, AnAreaCopyLeavesOutEveryEntryOfItsSlotsAndKeepsTheRest) {
  CplProjectObject area("Area 2", 155, *project_, 1);
  ASSERT_EQ(area.IsValid(), 1);
  for (const char* name : {"DCP CENTRIF   P-160", "DCP CENTRIF   P-161"}) {
    // Each object is a temporary that ends with this statement; the test relies on the area still
    // listing both names afterwards.
    ASSERT_EQ(CplProjectObject(name, 1705, area, 1).IsValid(), 1) << name;
  }
  const auto facet_of = [&area](const char* slot) {
    CplString name;
    EXPECT_EQ(area.GetSlotFacetName(slot, name), 1) << slot;
    return name.str();
  };
  using Entries = std::vector<std::pair<std::string, std::uint64_t>>;
  // Each number is the entry's place in this list, so a lost, moved or renumbered entry shows up
  // in the comparison. Eight of the sixteen go. Among those that stay are near misses: a
  // lower-case item name, a name with a trailing blank, an item the area does not have, and an
  // empty name.
  const Entries given = {
      {"Remark", 1},
      {"type", 2},
      {"DCP CENTRIF   P-160", 3},
      {facet_of("DCP CENTRIF   P-160"), 4},
      {"CsContractorSetNumber", 5},
      {"type", 6},
      {"DCP CENTRIF   P-161", 7},
      {"dcp centrif   p-161", 8},
      {"Remark", 9},
      {facet_of("ArReportGroupTitle"), 10},
      {"DCP CENTRIF   P-160", 11},
      {"DCP CENTRIF   P-999", 12},
      {facet_of("Remark"), 13},
      {"", 14},
      {"ArAreaReferenceNumber ", 15},
      {"__pl__REFERENCE_NUMBER", 16},
  };
  const Entries kept = {
      {"Remark", 1}, {"CsContractorSetNumber", 5},   {"dcp centrif   p-161", 8},
      {"Remark", 9}, {"DCP CENTRIF   P-999", 12},    {facet_of("Remark"), 13},
      {"", 14},      {"ArAreaReferenceNumber ", 15},
  };
  const auto entries_of = [](const CStrList& list) {
    Entries entries;
    for (unsigned long i = 0; i < list.GetLength(); ++i) {
      std::uint64_t data = 0;
      const char* text = list.GetTextAt(i, &data);
      entries.emplace_back(text, data);
    }
    return entries;
  };
  // The second case feeds the surviving entries back in and expects no change; the third must end
  // with an empty list.
  const struct {
    const char* what;
    Entries names;
    Entries expected;
  } cases[] = {
      {"present, absent and repeated", given, kept},
      {"nothing to leave out", kept, kept},
      {"every entry left out", {{"type", 1}, {"DCP CENTRIF   P-161", 2}, {"type", 3}}, {}},
  };
  for (const auto& c : cases) {
    CStrList names;
    for (const auto& [text, data] : c.names) names.Append(text.c_str(), data);
    EXPECT_EQ(area.RemoveAreaSlots(names), 1) << c.what;
    EXPECT_EQ(entries_of(names), c.expected) << c.what;
  }
}

TEST_F(ComponentCopyTest, AttributeListsStayParallel) {
  CplTemplateList templates;
  // A blank default reads as an empty one.
  const std::filesystem::path source = MakeInstallDir("TemplatesDir", "test-templates");
  pl::testing::WriteMainTemplate(
      source, true, "DCP CENTRIF",
      {{"Title", {{"Default", "x"}}},
       {"CpSize", {{"Default", " "}, {"Length", ""}, {"Long Desc", "Size of\nthe pump\nin inches"}, {"Units", "IN"}}},
       {"CpKind", {{"Scroll Pointer", "4"}}}});
  // The three columns run in parallel: code "A" has the text "Alpha" and the sub-list "9", written
  // just below. The "0" entries yield no sub-list values. One code and one text are left empty on
  // purpose to exercise the skipping.
  pl::testing::WriteListObject(
      source / "SCROLLS", "4",
      {{"Codes", {"A", "", "B"}}, {"Texts", {"Alpha", "Empty value", ""}}, {"Sub Lists", {"9", "0", "0"}}});
  pl::testing::WriteListObject(source / "SUBSCROLLS", "9", {{"Codes", {"a1", "a2"}}});
  CplProjectObject pump(kSampleComponent, 1705, *area_, 0);

  // One list per output parameter, in the order of the signature: names first, scroll values and
  // their descriptions last.
  std::vector<CStrList> lists(12);
  ASSERT_EQ(pump.GetAttributeInfo(0, 0, lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7],
                                  lists[8], lists[9], lists[10], lists[11]),
            1);
  for (const CStrList& list : lists) ASSERT_EQ(list.GetLength(), 2u) << "one entry per slot but \"Title\"";
  // Collects entry i of all twelve lists, which describes one slot only if the lists are parallel.
  const auto row = [&](unsigned long i) {
    std::vector<std::string> texts;
    for (const CStrList& list : lists) texts.emplace_back(list.GetTextAt(i));
    return texts;
  };
  // The blank default arrives as an empty text, because Default lets an empty value count, while
  // the empty Length becomes "<Null>". Only the first line break of the long description turns
  // into a blank; the second remains inside the single entry.
  EXPECT_EQ(row(0), (std::vector<std::string>{"CpSize", "", "<Null>", "<Null>", "IN", "Size of the pump\nin inches",
                                              "<Null>", "<Null>", "<Null>", "<Null>", "<Null>", "<Null>"}));
  // "A" is followed by its two sub-values. "Alpha" gets one "$$" plus one for each of them, six
  // dollar signs in all. The empty code is dropped from the values though its text still appears
  // among the descriptions, and "B" has no text to add there.
  EXPECT_EQ(row(1),
            (std::vector<std::string>{"CpKind", "<Null>", "<Null>", "<Null>", "<Null>", "<Null>", "<Null>", "<Null>",
                                      "<Null>", "<Null>", "A$$a1$$a2|B", "Alpha$$$$$$|Empty value$$"}));

  // The call returns 0 before anything is appended.
  CplProjectObject area("Area 1", 155, *project_, 0);
  EXPECT_EQ(area.GetAttributeInfo(0, 0, lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7],
                                  lists[8], lists[9], lists[10], lists[11]),
            0)
      << "no template for the class";
}

TEST_F(ComponentCopyTest, BulksAndAttachedFilesFollowAnImportOrAMerge) {
  CplProjectObject source(kSampleComponent, 1705, *area_, 0);
  ASSERT_EQ(CplOVRLib::SetObjectNBCards(source.FnWithPath().c_str(), source.ObjectName(),
                                        "NB31 PIPE\nNB1 ADJUST\nNB2 ITEM\nNB31 MORE"),
            1);
  {
    CplInstallationBulk adjustment(7105, &source, 1);
    CplInstallationBulk piping(7125, &source, 1);
    CplInstallationBulkSet items(7115, &source, 1);
    // The product is 1 only when all three objects report 1.
    ASSERT_EQ(adjustment.IsValid() * piping.IsValid() * items.IsValid(), 1);
    adjustment.SetValue("NbFactor", 8.0, "IN", 0);
    piping.SetValue("NbPipe", "carbon steel", 0);
    adjustment.Commit();  // a bulk's values reach its file on commit
    piping.Commit();
    ASSERT_EQ(items.AddEntry("Item-1"), 1);
    const std::unique_ptr<CplValueObject> entry(items.InstantiateEntry("Item-1"));
    ASSERT_NE(entry, nullptr);
    entry->SetValue("NbQuantity", 3.0, nullptr, 0);
    entry->Commit();
  }
  // The flag is set while the file it stands for has not been written yet, so both copies in the
  // loop below take the failing P&ID path.
  source.SetValue("__pl_PID_Is_Attached", 1.0, nullptr, 0);

  const struct {
    const char* name;
    bool merge;
  } cases[] = {{"DCP CENTRIF   P-170", false}, {"DCP CENTRIF   P-171", true}};
  // Copying and merging go through different members but must bring over the same bulks, so they
  // share one set of checks.
  for (const auto& c : cases) {
    CplProjectObject copy(c.name, 1705, *area_, 1);
    // A fresh recorder for each case, so that exactly one box can be expected every time.
    pl::ui::ScopedBoxRecorder boxes;
    const int result = c.merge ? copy.GetBulkInfoforMerge(&source, source_project_.get(), project_.get())
                               : copy.CopyComponentBulkInfo(&source, source_project_.get(), project_.get());
    // A P&ID that cannot be copied does not fail the call: the bulks still arrive, the user gets a
    // message and the copy ends up without the attached flag.
    EXPECT_EQ(result, 1) << c.name;
    CplInstallationBulk adjustment(7105, &copy, 0);
    CplInstallationBulk piping(7125, &copy, 0);
    CplInstallationBulkSet items(7115, &copy, 0);
    EXPECT_EQ(Text(adjustment, "NbFactor"), "8\nIN") << c.name;
    EXPECT_EQ(Text(piping, "NbPipe"), "carbon steel") << c.name;
    const std::unique_ptr<CplValueObject> entry(items.InstantiateEntry("Item-1"));
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(Text(*entry, "NbQuantity"), "3") << c.name;
    EXPECT_EQ(project_->IsUnitsLoaded(), 0) << "the destination's units as they were found";

    // The source's P&ID file does not exist: the copy fails and is told.
    ASSERT_EQ(boxes.boxes().size(), 1u) << c.name;
    EXPECT_EQ(boxes.boxes()[0].caption, "Error in P&ID Copy");
    EXPECT_EQ(boxes.boxes()[0].text, "Unable to copy P&ID Info to new component!");
    EXPECT_EQ(Text(copy, "__pl_PID_Is_Attached"), "<none>");
  }
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the copy looks for it. From here on the P&ID copy succeeds and shows no box.
  std::ofstream(scenario_ / "1.xml") << "<pid/>";
  CplProjectObject with_pid("DCP CENTRIF   P-173", 1705, *area_, 1);
  pl::ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(with_pid.CopyComponentBulkInfo(&source, source_project_.get(), project_.get()), 1);
  EXPECT_TRUE(boxes.boxes().empty());
  CplString copied;
  ASSERT_EQ(CplOVRLib::GetAttachedPIDWithPath(&with_pid, copied), 1);
  EXPECT_TRUE(pl::fs::Exists(copied.str())) << copied.str();

  // A null source or a null source project is refused with 0.
  CplProjectObject unused("DCP CENTRIF   P-172", 1705, *area_, 1);
  EXPECT_EQ(unused.GetBulkInfoforMerge(nullptr, source_project_.get(), project_.get()), 0);
  EXPECT_EQ(unused.CopyComponentBulkInfo(&source, nullptr, project_.get()), 0);
}

}  // namespace
}  // namespace pl::objecttree::testing
