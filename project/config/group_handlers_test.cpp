/*
 * Builds card-group objects by hand in a standard-basis file, runs a handler of the project
 * accessor on them, and reads back the sets, objects and card decks expected from it. The fixture
 * keeps one open file for a test, and its helpers make a group, call a handler or a set commit
 * with fixed project arguments, and look up the result. Handlers and set commits are separate
 * steps: a test runs the handler first and then the commit, often with the text "MARK" planted in
 * a deck slot to show whether a commit rewrote it. Numbering carries over within a test, so the
 * order of the calls is part of what is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/fs/files.h"
#include "platform/ui/text_output.h"
#include "project/config/committed_entries.h"
#include "project/config/config_item_set.h"
#include "project/config/item_set_test_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/templates/cpl_template_list.h"

using Fields = std::vector<std::pair<const char*, const char*>>;

// The private handlers of the project accessor, for the tests.
class GroupHandlersTestAccess {
 public:
  // Access is checked where a member is named, not where its pointer is called, so tests can call
  // private handlers through these constants. The handlers down to PB take the trailing commit
  // argument.
  static constexpr auto CD = &CplProject::ProcessCDGroup;
  static constexpr auto CS = &CplProject::ProcessCSGroup;
  static constexpr auto EN = &CplProject::ProcessENGroup;
  static constexpr auto W = &CplProject::ProcessWGroup;
  static constexpr auto PD = &CplProject::ProcessPDGroup;
  static constexpr auto PC = &CplProject::ProcessPCGroup;
  static constexpr auto PB = &CplProject::ProcessPBGroup;
  // ER to R have no commit argument, which makes them choose the shorter of the fixture's two Run
  // overloads.
  static constexpr auto ER = &CplProject::ProcessERGroup;
  static constexpr auto DWG = &CplProject::ProcessDWGGroup;
  static constexpr auto PS = &CplProject::ProcessPSGroup;
  static constexpr auto T = &CplProject::ProcessTGroup;
  static constexpr auto R = &CplProject::ProcessRGroup;
  // Set commits take no group name and no specs type; they go through the fixture's Commit or are
  // called directly.
  static constexpr auto DoCS = &CplProject::DoCSSetCommit;
  static constexpr auto DoW = &CplProject::DoWSetCommit;
  static constexpr auto DoPB = &CplProject::DoPBSetCommit;
};

namespace pl::config::testing {
namespace {

using Access = GroupHandlersTestAccess;
using Texts = std::vector<std::string>;

// One slot of a group object. The slot name tells the kind of record and, where there is one, its
// item number; the fields are raw pointers, so they must point to text that outlives the record,
// as literals do.
struct Record {
  std::string slot;
  Fields fields;
};

// The templates and the open file live inside the base fixture's span: made after its SetUp and
// released before its TearDown.
class GroupHandlersTest : public ItemSetTest {
 protected:
  void SetUp() override {
    ItemSetTest::SetUp();
    // Entries make their cards by their templates, as in an initialised module.
    templates_ = std::make_unique<CplTemplateList>();
    // This one handle goes to the handlers through Run and Commit. Some tests check that it is
    // open again after a call, since later calls of the same test use it too.
    file_ = std::make_unique<CplODB>(1, std_.c_str());
    ASSERT_EQ(file_->IsValid(), 1);
    Clean();
  }
  void TearDown() override {
    // The file is let go before the templates and before the base fixture clears up, the reverse
    // of the order in SetUp.
    file_.reset();
    templates_.reset();
    ItemSetTest::TearDown();
  }

  // A group object as the grouping step leaves it: one slot per record, the
  // record's fields as the slot's values.
  void Group(const char* name, const std::vector<Record>& records) const {
    // A failed ASSERT in a void helper leaves only the helper. The test itself goes on, so a group
    // that was not built shows up again in the checks that follow.
    ASSERT_EQ(file_->CreateObject(name), 1);
    for (const Record& record : records) {
      CplGenericSlot slot(1, std_.c_str(), name, record.slot.c_str(), 1);
      ASSERT_EQ(slot.IsValid(), 1) << record.slot;
      for (const auto& [field, value] : record.fields) ASSERT_EQ(slot.SetValue(field, value, 0), 1) << field;
    }
  }
  // A fresh standard basis holds none of the objects the groups make.
  void Clean() const { ASSERT_EQ(CplProject::CleanGroupedCards(file_.get()), 1); }
  bool Exists(const char* object) const { return file_->ObjectExists(object) != 0; }

  // Handlers with and without the commit argument, as the walk calls them.
  int Run(int (*handler)(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int),
          const char* group, PL_SPECS_TYPE type = PL_SPECS_CST, int commit = 0) const {
    // The overload is picked by the type of the handler pointer. With the defaults a test gets
    // PL_SPECS_CST and commit 0, which leaves the cards of the set family to a later Commit.
    return handler(group, file_.get(), scenario_.c_str(), type, "P1", "BaseCase", commit);
  }
  // Passing a commit value with a handler of this shape does not compile, because no overload
  // takes both.
  int Run(int (*handler)(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*), const char* group,
          PL_SPECS_TYPE type = PL_SPECS_CST) const {
    return handler(group, file_.get(), scenario_.c_str(), type, "P1", "BaseCase");
  }
  int Commit(int (*set_commit)(CplODB*, const char*, const char*, const char*)) const {
    return set_commit(file_.get(), scenario_.c_str(), "P1", "BaseCase");
  }

  std::string SetDeckOf(unsigned long class_id) const {
    // "<no set>" differs from an empty deck and from "MARK", so a missing set cannot pass for a
    // set without cards. A not-equal check alone does not prove that the set exists.
    auto set = Existing(class_id);
    return set ? SetDeck(*set) : "<no set>";
  }
  // Adds entries "Item 1".."Item n" with a marker value.
  void Seed(unsigned long class_id, int count) const {
    auto set = Set(class_id);
    for (int i = 1; i <= count; ++i) {
      const std::string name = "Item " + std::to_string(i);
      Add(*set, name.c_str(), nullptr, {{"Seeded", "yes"}});
    }
  }

  std::unique_ptr<CplTemplateList> templates_;
  std::unique_ptr<CplODB> file_;
};

// ---- units, indirects, indices and specifications --------------------------

TEST_F(GroupHandlersTest, IndexRecordsOfTwoGroupObjectsAreNumberedOnInTheirSets) {
  struct Case {
    const char* record;
    unsigned long set_class;
  };
  // The three kinds of record come in the same group but belong to different sets; the text before
  // " Item n" decides which.
  const Case cases[] = {{"Material Index", 2301}, {"Manhour Index", 2300}, {"Location Index", 2355}};
  for (const Case& c : cases) {
    const std::string record = c.record;
    // Both objects number their records from 1. The second object's "Item 1" must therefore become
    // "Item 3": two entries already held, plus one.
    Group("X Cards [1]", {{record + " Item 1", {{"XCode", "A"}}}, {record + " Item 2", {{"XCode", "B"}}}});
    Group("X Cards [2]", {{record + " Item 1", {{"XCode", "C"}}}, {record + " Item 2", {{"XCode", "D"}}}});
    EXPECT_EQ(CplProject::ProcessXGroup("X Cards [1]", file_.get(), scenario_.c_str(), PL_SPECS_CST, "P1", "BaseCase"),
              1);
    EXPECT_EQ(CplProject::ProcessXGroup("X Cards [2]", file_.get(), scenario_.c_str(), PL_SPECS_CST, "P1", "BaseCase"),
              1);
    EXPECT_EQ(EntriesOf(c.set_class), (Texts{"Item 1", "Item 2", "Item 3", "Item 4"})) << c.record;
    // The values prove that the new numbers follow the order of the calls and that C and D did not
    // overwrite A and B.
    EXPECT_EQ(FieldColumn(c.set_class, "XCode"), (Texts{"A", "B", "C", "D"})) << c.record;
    // The next round builds the same two names with another kind of record, so both objects have
    // to be gone by then.
    EXPECT_FALSE(Exists("X Cards [1]"));
    EXPECT_FALSE(Exists("X Cards [2]"));
    EXPECT_EQ(file_->IsOpen(), 1) << "the file is open again for the walk";
  }
}

TEST_F(GroupHandlersTest, SpecificationRecordsGoToTheirObjectsAndCustomPipingIsPassedOver) {
  // Six records, of which three should land somewhere. The custom piping, blank and unknown ones
  // are passed over without failing the call, which still answers 1 and removes the group.
  Group("G Cards [1]", {{"Piping Custom Specs Item 1", {{"GField", "custom"}}},
                        {"Piping Material Specs Item 1", {{"GField", "material"}}},
                        {"Pipe Specs", {{"GField", "pipe"}}},
                        {"Paint Specs", {{"GField", "paint"}}},
                        {"  ", {{"GField", "blank"}}},
                        {"Unknown Specs", {{"GField", "unknown"}}}});
  EXPECT_EQ(CplProject::ProcessGGroup("G Cards [1]", file_.get(), scenario_.c_str(), PL_SPECS_CST, "P1", "BaseCase"),
            1);
  // The column must hold exactly one value, so "custom" slipping into the material set would fail
  // here as well.
  EXPECT_EQ(FieldColumn(2314, "GField"), Texts{"material"});
  EXPECT_EQ(ObjectValue("Pipe Specs", "GField"), "pipe");
  EXPECT_EQ(ObjectValue("Paint Specs", "GField"), "paint");
  EXPECT_FALSE(Exists("Piping Custom Specs"));
  EXPECT_FALSE(Exists("G Cards [1]"));
}

TEST_F(GroupHandlersTest, IndirectsAndAccountGroups) {
  // Two records make two passes through the contractor data; the second must add to the prime
  // contractor made by the first instead of making another.
  Group("I Cards [1]", {{"Indirects", {{"InField", "indirect"}}}, {"Indirects 2", {{"InOther", "second"}}}});
  EXPECT_EQ(CplProject::ProcessIGroup("I Cards [1]", file_.get(), scenario_.c_str(), PL_SPECS_CST, "P1", "BaseCase"),
            1);
  // After each indirects record the contractor data is brought to the
  // program's build: the fields land in the prime contractor.
  EXPECT_EQ(EntriesOf(2302), Texts{"1"});
  // The "In" at the front of a field name is expected back as "Cs": InField is read as CsField,
  // InOther as CsOther.
  EXPECT_EQ(EntryValue(2302, "1", "CsField"), "indirect");
  EXPECT_EQ(EntryValue(2302, "1", "CsOther"), "second");
  EXPECT_FALSE(Exists("Indirects"));
  EXPECT_FALSE(Exists("I Cards [1]"));

  Group("A Cards [1]", {{"Account Definition Item 1", {{"AcNumber", "100"}}}});
  // In contrast to the indirects group, this one is answered with 0 and its object stays in the
  // file.
  EXPECT_EQ(CplProject::ProcessAGroup("A Cards [1]", file_.get(), scenario_.c_str(), PL_SPECS_CST, "P1", "BaseCase"),
            0);
  EXPECT_TRUE(Exists("A Cards [1]"));
}

TEST_F(GroupHandlersTest, UnitsGroupsWriteTheirUnitsObjectFromSpecialUnitsAlone) {
  struct Case {
    const char* group;
    int (*handler)(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*);
    const char* units_object;
  };
  const Case cases[] = {
      {"Input Units [1]", CplProject::ProcessInputUnitsGroup, "Standard Basis Input Units Specifications"},
      {"Output Units [1]", CplProject::ProcessOutputUnitsGroup, "Standard Basis Output Units Specifications"},
  };
  for (const Case& c : cases) {
    // Only one of the unit records is present, so the handler has to cope with the others being
    // absent.
    Group(c.group, {{"Special Units", {{"UmTemperature", "C"}}}});
    EXPECT_EQ(Run(c.handler, c.group), 1) << c.group;
    // The units object keeps its values under a slot named after the record, so the value is read
    // through that slot and not as a value of the object.
    CplGenericSlot special(1, std_.c_str(), c.units_object, "Special Units", 0);
    char text[64] = "";
    ASSERT_EQ(special.IsValid(), 1) << c.group;
    EXPECT_EQ(special.GetValue("UmTemperature", text, sizeof text), 1) << c.group;
    EXPECT_STREQ(text, "C") << c.group;
    EXPECT_FALSE(Exists(c.group));
  }
}

// Nothing to work on comes in several forms: an empty name, a null file, a group object that was
// not made, a null name, and a null file given to a set commit. Each must be answered with 0.
TEST_F(GroupHandlersTest, EmptyNamesAndMissingFilesAnswerZero) {
  EXPECT_EQ(CplProject::ProcessXGroup("", file_.get(), scenario_.c_str(), PL_SPECS_CST, "P1", "BaseCase"), 0);
  EXPECT_EQ(CplProject::ProcessXGroup("X Cards [1]", nullptr, scenario_.c_str(), PL_SPECS_CST, "P1", "BaseCase"), 0);
  EXPECT_EQ(Run(Access::CS, "CS Cards [9]"), 0) << "no such group object";
  EXPECT_EQ(Run(Access::R, nullptr), 0);
  EXPECT_EQ(Access::DoCS(nullptr, scenario_.c_str(), "P1", "BaseCase"), 0);
}

// Removes the standard-basis file from disk at the first text written (the
// echo of the first entry's cards), so that the handler cannot open it again.
class RemovingSink : public pl::ui::TextSink {
 public:
  explicit RemovingSink(std::filesystem::path file) : file_(std::move(file)) {}
  void Write(std::string_view /*text*/) override {
    // Removing a file that is not there answers false, so the attempt is repeated at later writes
    // until one succeeds. After that the sink does nothing, and a file made again under the same
    // name would stay.
    if (!removed_) removed_ = std::filesystem::remove(file_);
  }
  // Read by the test to make sure that the removal really took place.
  bool removed_ = false;

 private:
  std::filesystem::path file_;
};

TEST_F(GroupHandlersTest, AFileThatCannotBeOpenedAgainEndsTheCall) {
  // Two records are needed: the echo of the first removes the file, and the second is the one that
  // still has to be written.
  Group("ER Cards [1]", {{"Equipment Rental Item 1", {{"ErEquipmentType", "CRANE"}}},
                         {"Equipment Rental Item 2", {{"ErEquipmentType", "TRUCK"}}}});
  // The standard basis is named without its extension, as the handlers take it, while the sink
  // needs the name on disk.
  auto sink = std::make_shared<RemovingSink>(std_ + ".aee");
  auto previous = pl::ui::SetTextSink(sink);
  const int answer = Run(Access::ER, "ER Cards [1]");
  // The sink is global to the program, so the former one goes back before the first ASSERT; an
  // early return would otherwise leave the removing sink in place for later tests.
  pl::ui::SetTextSink(previous);
  // Without this check, a 0 that came from some other cause would pass for the case under test.
  ASSERT_TRUE(sink->removed_);
  EXPECT_EQ(answer, 0);
}

// A standard-basis file opened by its bare name is the one written, whatever
// directory the walk passes as the basis path (an import passes the deck's).
TEST_F(GroupHandlersTest, ObjectsLandInTheOpenFileWhateverTheBasisPath) {
  // The directory exists but holds no standard basis, so a file appearing there could only come
  // from the call below.
  const std::filesystem::path elsewhere = home_ / "deck_dir";
  std::filesystem::create_directories(elsewhere);
  Group("T Cards [1]", {{"T Cards", {{"Project Title", "BARE NAME"}}}});
  {
    // The guard is declared before the handle, so the handle is destroyed first, while the bare
    // name "STD" still refers to the scenario directory. Only then is the working directory put
    // back.
    const pl::fs::CurrentDirectoryGuard back;
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario_.string()).ok());
    CplODB bare(1, "STD");
    ASSERT_EQ(bare.IsValid(), 1);
    // The basis path points away from the open file on purpose: if the handler wrote by path, the
    // title would be missing in the one and a file would appear in the other.
    EXPECT_EQ(Access::T("T Cards [1]", &bare, elsewhere.c_str(), PL_SPECS_CST, "P1", "BaseCase"), 1);
  }
  EXPECT_EQ(ObjectValue("Standard Basis Input File", "Project Title"), "BARE NAME");
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "STD.aee"));
}

// ---- contracts -------------------------------------------------------------

TEST_F(GroupHandlersTest, ContractDescriptionsAreNumberedByTheirContract) {
  // The entries are the whole content of the set after the call, not just what the case adds.
  struct Case {
    const char* group;
    std::vector<Record> records;
    int answer;
    Texts entries;
    bool object_stays;
  };
  // "[3]" with a single record gives "Item 3", from the group's number and not the record's "Item
  // 1". Two records for one contract, the number 0, no brackets and reversed brackets are each
  // refused: answer 0, nothing added, and the group object kept.
  const Case cases[] = {
      {"CD Cards [3]", {{"Contract Description Item 1", {{"CdName", "MAIN"}}}}, 1, {"Item 3"}, false},
      {"CD Cards [4]",
       {{"Contract Description Item 1", {{"CdName", "A"}}}, {"Contract Description Item 2", {{"CdName", "B"}}}},
       0,
       {"Item 3"},
       true},
      {"CD Cards [0]", {{"Contract Description Item 1", {{"CdName", "ZERO"}}}}, 0, {"Item 3"}, true},
      {"CD Cards", {{"Contract Description Item 1", {{"CdName", "NONE"}}}}, 0, {"Item 3"}, true},
      {"CD Cards ]5[", {{"Contract Description Item 1", {{"CdName", "BACK"}}}}, 0, {"Item 3"}, true},
  };
  // The cases share one file without cleaning in between. The "Item 3" of the first is therefore
  // expected in every later one, which makes their order matter.
  for (const Case& c : cases) {
    Group(c.group, c.records);
    EXPECT_EQ(Run(Access::CD, c.group), c.answer) << c.group;
    EXPECT_EQ(EntriesOf(2302), c.entries) << c.group;
    EXPECT_EQ(Exists(c.group), c.object_stays) << c.group;
  }
  EXPECT_EQ(EntryValue(2302, "Item 3", "CdName"), "MAIN");

  // A second description of contract 3 changes nothing, and is gone.
  Group("CD Cards [3]", {{"Contract Description Item 1", {{"CdName", "OTHER"}}}});
  EXPECT_EQ(Run(Access::CD, "CD Cards [3]"), 1);
  EXPECT_EQ(EntryValue(2302, "Item 3", "CdName"), "MAIN");
  EXPECT_FALSE(Exists("CD Cards [3]"));
}

TEST_F(GroupHandlersTest, ContractScopesFillOneSetEachNumberedAfterTheirEntries) {
  // With two exceptions held already, the record "Item 1" must become "Item 3", while the other
  // scope sets start at "Item 1".
  Seed(2313, 2);
  // The last record begins like the others but names none of the known scopes. It is to be passed
  // over, and the call still answers 1.
  Group("CS Cards [1]", {{"Contract Engineering Scope", {{"CsField", "eng"}}},
                         {"Contract Procurement Scope", {{"CsField", "proc"}}},
                         {"Contract Erection Scope", {{"CsField", "erec"}}},
                         {"Contract Scope Exceptions Item 1", {{"CsField", "exc"}}},
                         {"Contract Something Else", {{"CsField", "none"}}}});
  EXPECT_EQ(Run(Access::CS, "CS Cards [1]"), 1);
  EXPECT_EQ(FieldColumn(2303, "CsField"), Texts{"eng"});
  EXPECT_EQ(FieldColumn(2306, "CsField"), Texts{"proc"});
  EXPECT_EQ(FieldColumn(2304, "CsField"), Texts{"erec"});
  EXPECT_EQ(EntriesOf(2313), (Texts{"Item 1", "Item 2", "Item 3"}));
  EXPECT_EQ(EntryValue(2313, "Item 3", "CsField"), "exc");
  // A new scope entry keeps the defaults its set gives it under the card values.
  EXPECT_EQ(EntryValue(2303, "Item 1", "CsBasicEngineering"), "1");
  EXPECT_FALSE(Exists("CS Cards [1]"));
  EXPECT_EQ(SummaryDeck("Conset Info"), "") << "commit argument 0 leaves the family's cards to the set commit";
}

TEST_F(GroupHandlersTest, ContractScopeSetCommitCommitsTheSetsThatExist) {
  EXPECT_EQ(Commit(Access::DoCS), 1) << "no contract-scope set: nothing committed";
  // Committing must not make a missing scope set, unlike the wage commit, which does make the
  // craft names.
  EXPECT_EQ(Existing(2313), nullptr);
  Group("CS Cards [1]", {{"Contract Scope Exceptions Item 1", {{"CsContractorSetNumber", "1"}}}});
  EXPECT_EQ(Run(Access::CS, "CS Cards [1]"), 1);
  // The record fills the exceptions set alone, so the commit has to get past scope sets that do
  // not exist to reach it.
  EXPECT_EQ(Existing(2303), nullptr);
  // A commit rebuilds the set's deck: the marker goes.
  const std::string deck_slot =
      std::string(CplProjectConfigItemSet::kEntriesSlot) + CplProjectConfigItemSet::kCardsSuffix;
  // The deck slot's name is the entries slot's name with the cards suffix. Planting the marker
  // after the handler has run leaves the commit as the only step that can replace it.
  ASSERT_EQ(file_->SetValue("Contract Scope Exceptions Info", deck_slot.c_str(), "MARK"), 1);
  EXPECT_EQ(Commit(Access::DoCS), 1);
  EXPECT_NE(SetDeckOf(2313), "MARK") << "the exceptions set alone is committed";
  EXPECT_EQ(file_->IsOpen(), 1);
}

// Committing a family stops at the first set whose commit succeeds: one
// successful commit writes the cards of the whole family. Each set's deck
// slot holds a marker that a commit of the set replaces.
TEST_F(GroupHandlersTest, FamilyCommitsStopAtTheFirstSuccess) {
  // The family lists its sets in the order they are committed: the front one is expected to
  // succeed, the back one to be left alone.
  struct Case {
    const char* group;
    int (*handler)(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int);
    std::vector<Record> records;
    std::vector<unsigned long> family;
  };
  const Case cases[] = {
      {"CS Cards [1]",
       Access::CS,
       {{"Contract Engineering Scope", {{"CsContractorSetNumber", "1"}}},
        {"Contract Erection Scope", {{"CsContractorSetNumber", "1"}}}},
       {2303, 2304}},
      {"PB Cards [1]", Access::PB, {{"Panel Board", {{"PbPanelName", "PB1"}}}}, {2387}},
  };
  const std::string deck_slot =
      std::string(CplProjectConfigItemSet::kEntriesSlot) + CplProjectConfigItemSet::kCardsSuffix;
  for (const Case& c : cases) {
    for (const int commit : {0, 1}) {
      // Each round starts without the sets of the one before, so a deck written with commit 1
      // cannot show up in the next case.
      Clean();
      Group(c.group, c.records);
      for (const unsigned long class_id : c.family) {
        // The sets are made before the handler runs, because the marker must be in place when the
        // handler does its own commit.
        ASSERT_EQ(Set(class_id)->IsValid(), 1);
        ASSERT_EQ(file_->SetValue(Existing(class_id)->ObjectName(), deck_slot.c_str(), "MARK"), 1);
      }
      EXPECT_EQ(Run(c.handler, c.group, PL_SPECS_CST, commit), 1) << c.group;
      // The first set is committed with a non-zero argument only; a set
      // after a successful commit is not.
      EXPECT_EQ(SetDeckOf(c.family.front()) != "MARK", commit != 0) << c.group << " commit " << commit;
      // The panel-board family has one set, whose front and back are the same, so the check of a
      // later set would contradict the one above.
      if (c.family.size() > 1) {
        EXPECT_EQ(SetDeckOf(c.family.back()), "MARK") << c.group << " commit " << commit;
      }
    }
  }
}

TEST_F(GroupHandlersTest, WageSetCommitStopsAtTheGeneralWages) {
  const std::string deck_slot =
      std::string(CplProjectConfigItemSet::kEntriesSlot) + CplProjectConfigItemSet::kCardsSuffix;
  // One record for each of three wage sets, so that all three exist and could be committed.
  Group("W Cards [2]", {{"General Wage Rates Item 1", {{"CwWorkforceNumber", "1"}}},
                        {"Craft Wage Rates Item 1", {{"CwWorkforceNumber", "1"}}},
                        {"Craft Names Item 1", {{"WcCraftName", "WELDER"}}}});
  EXPECT_EQ(Run(Access::W, "W Cards [2]"), 1);
  for (const unsigned long class_id : {2307UL, 2309UL, 2310UL}) {
    // Marked after the handler and before the set commit, so any change seen below comes from the
    // commit.
    ASSERT_EQ(file_->SetValue(Existing(class_id)->ObjectName(), deck_slot.c_str(), "MARK"), 1) << class_id;
  }
  EXPECT_EQ(Commit(Access::DoW), 1);
  // Only the first set loses its marker; the craft rates and craft names keep theirs because the
  // commit stops at its first success.
  EXPECT_NE(SetDeckOf(2307), "MARK");
  EXPECT_EQ(SetDeckOf(2309), "MARK");
  EXPECT_EQ(SetDeckOf(2310), "MARK");
}

// Within a walk of the card groups, the wage commit takes each entry's
// workforce number and cards as the handler committed them, the same as it
// reads them from the entries outside one. Each entry is then written again
// behind the handler's back, so the summary shows where the commit read.
TEST_F(GroupHandlersTest, TheWageCommitOfAWalkTakesEntriesAsTheirHandlerCommittedThem) {
  // Indexed by the walking flag: [0] is the summary made outside a walk, [1] the one made within.
  std::string as_read[2];
  for (const bool walking : {false, true}) {
    Clean();
    // The optional lets one loop body run with and without the scope. When made, it lasts to the
    // end of the round and so covers the handler and both commits.
    std::optional<CommittedEntryScope> walk;
    if (walking) walk.emplace();
    Group("W Cards [2]", {{"General Wage Rates Item 1", {{"CwWorkforceNumber", "1"}}},
                          {"Craft Wage Rates Item 1", {{"CwWorkforceNumber", "2"}, {"CwCraftCode1", "C1"}}}});
    EXPECT_EQ(Run(Access::W, "W Cards [2]"), 1);
    EXPECT_EQ(Commit(Access::DoW), 1);
    // Kept before the entries are tampered with, as the reference for the second commit and for
    // comparing the two rounds.
    as_read[walking] = SummaryDeck("Construction Workforce Info");
    for (const unsigned long class_id : {2307UL, 2309UL}) {
      const std::unique_ptr<CplProjectConfigItem> entry(Existing(class_id)->InstantiateEntry("Item 1"));
      ASSERT_TRUE(entry && entry->IsValid() != 0) << class_id;
      // The entry now holds 9 where the handler wrote 1 or 2, and its cards become "MARK" below. A
      // commit that reads the entries has to show both changes.
      ASSERT_EQ(entry->SetValue("CwWorkforceNumber", 9.0, nullptr, 0), 1) << class_id;
      const std::string card_slot = std::string(entry->SlotName()) + CplProjectConfigItemSet::kCardsSuffix;
      ASSERT_EQ(pl::decks::SetObjectCardsForSlot(std_.c_str(), entry->ObjectName(), "MARK", card_slot.c_str()), 1);
    }
    EXPECT_EQ(Commit(Access::DoW), 1);
    const std::string deck = SummaryDeck("Construction Workforce Info");
    // Outside a walk the summary must change, so false equals false; within one it must stay the
    // same, so true equals true.
    EXPECT_EQ(deck == as_read[walking], walking) << deck;
    // The same split shows in the number: 2 comes from what the handler committed, 9 from the
    // rewritten entries.
    EXPECT_EQ(ObjectValue("Construction Workforce Info", "Last Workforce Number"), walking ? "2" : "9");
  }
  // Two empty summaries would be equal as well, so the first must hold something for the next
  // comparison to mean anything.
  EXPECT_NE(as_read[false], "");
  EXPECT_EQ(as_read[true], as_read[false]);
}

// ---- workforces ------------------------------------------------------------

TEST_F(GroupHandlersTest, EngineeringRecordsAreNumberedAfterTheEntriesEachSetHeld) {
  // Only the discipline set is seeded. Its records then follow one entry while the phase records
  // start an empty set, which shows that each set keeps its own count.
  Seed(2311, 1);
  Group("EN Cards [1]", {{"Engineering Workforce Phase Item 001", {{"EnName", "P1"}}},
                         {"Engineering Workforce Phase Item 002", {{"EnName", "P2"}}},
                         {"Engineering Workforce Discipline Item 001", {{"EnName", "D1"}}},
                         {"Engineering Workforce Discipline Item 002", {{"EnName", "D2"}}},
                         {"Engineering Workforce Discipline Item 003", {{"EnName", "D3"}}},
                         {"Engineering Workforce Discipline Item 004", {{"EnName", "D4"}}}});
  EXPECT_EQ(Run(Access::EN, "EN Cards [1]"), 1);
  EXPECT_EQ(FieldColumn(2312, "EnName"), (Texts{"P1", "P2"}));
  EXPECT_EQ(FieldColumn(2311, "EnName"), (Texts{"<none>", "D1", "D2", "D3", "D4"}));
}

TEST_F(GroupHandlersTest, WageRecordsOfObjectsNamedWithAOneGoInWorkforceOrder) {
  struct Case {
    const char* group;
    Texts order;
  };
  const Case cases[] = {
      {"W Cards [1]", {"12", "2", "10"}},
      {"W Cards [2]", {"10", "2", "12"}},
      {"W Cards [12]", {"12", "2", "10"}},
  };
  for (const Case& c : cases) {
    // CwName repeats the workforce number, so the name column shows the order in which the entries
    // were written.
    Group(c.group, {{"General Wage Rates Item 1", {{"CwWorkforceNumber", "10"}, {"CwName", "10"}}},
                    {"General Wage Rates Item 2", {{"CwWorkforceNumber", "2"}, {"CwName", "2"}}},
                    {"General Wage Rates Item 3", {{"CwWorkforceNumber", "12"}, {"CwName", "12"}}}});
    EXPECT_EQ(Run(Access::W, c.group), 1) << c.group;
  }
  // Numbers compare as numbers: 2 before 10 before 12.
  EXPECT_EQ(FieldColumn(2307, "CwName"), (Texts{"2", "10", "12", "10", "2", "12", "2", "10", "12"}));
}

TEST_F(GroupHandlersTest, CraftNamesAreKeptInASetMadeWhenMissing) {
  ASSERT_EQ(Existing(2310), nullptr);
  Group("W Cards [2]", {{"Craft Names Item 1", {{"CwCraftName", "WELDER"}}}});
  EXPECT_EQ(Run(Access::W, "W Cards [2]"), 1);
  EXPECT_EQ(FieldColumn(2310, "CwCraftName"), Texts{"WELDER"});

  // The set is taken away and no handler runs again, so only the commit can bring it back.
  ASSERT_EQ(Existing(2310)->Delete(), 1);
  EXPECT_EQ(Commit(Access::DoW), 1);
  EXPECT_NE(Existing(2310), nullptr) << "the wage set commit makes the craft names too";
}

// ---- power distribution and process control --------------------------------

TEST_F(GroupHandlersTest, SpecsTypeFourAddsTheIdentifiersOfASingleUnitPlant) {
  struct Case {
    PL_SPECS_TYPE type;
    const char* main_parent;
    const char* unit_parent;
    const char* unit_id;
    const char* unit_subordinate;
    const char* contractor_set;
  };
  const Case cases[] = {
      {PL_SPECS_CST, "<none>", "<none>", "<none>", "<none>", "<none>"},
      {PL_SPECS_SCAN, "1", "1", "1", "0", "1"},
  };
  for (const Case& c : cases) {
    // Without this the second round would number on from the first, and "Item 1" would still be
    // the entry written without identifiers.
    Clean();
    Group("PD Cards [1]", {{"Power Distribution Transmission Line Item 1", {{"PdName", "LINE"}}},
                           {"Power Distribution Main Substation Item 1", {{"PdName", "MAIN"}}},
                           {"Power Distribution Unit Substation Item 001", {{"PdName", "U1"}}},
                           {"Power Distribution Unit Substation Item 002", {{"PdName", "U2"}}}});
    EXPECT_EQ(Run(Access::PD, "PD Cards [1]", c.type), 1);
    EXPECT_EQ(FieldColumn(2317, "PdName"), Texts{"LINE"});
    EXPECT_EQ(FieldColumn(2318, "PdName"), Texts{"MAIN"});
    EXPECT_EQ(FieldColumn(2319, "PdName"), (Texts{"U1", "U2"}));
    // Transmission lines get no contractor set under either type, hence the fixed text here in
    // place of a value from the table.
    EXPECT_EQ(EntryValue(2317, "Item 1", "CsContractorSetNumber"), "<none>") << c.type;
    EXPECT_EQ(EntryValue(2318, "Item 1", "PdParentId"), c.main_parent) << c.type;
    EXPECT_EQ(EntryValue(2318, "Item 1", "CsContractorSetNumber"), c.contractor_set) << c.type;
    // Both unit substations are expected with the same PdId "1" and parent "1"; the identifiers do
    // not count up with the items.
    for (const char* unit : {"Item 1", "Item 2"}) {
      EXPECT_EQ(EntryValue(2319, unit, "PdParentId"), c.unit_parent) << c.type;
      EXPECT_EQ(EntryValue(2319, unit, "PdId"), c.unit_id) << c.type;
      EXPECT_EQ(EntryValue(2319, unit, "PdSubordinateId"), c.unit_subordinate) << c.type;
      EXPECT_EQ(EntryValue(2319, unit, "CsContractorSetNumber"), c.contractor_set) << c.type;
    }
  }
}

TEST_F(GroupHandlersTest, ACentreTakesItsParentOnlyFromAnOperatorCentreOfTheSameCall) {
  // An operator centre from before the call is put in place, to show that merely holding one in
  // the set gives no parent.
  Seed(2320, 1);
  Group("PC Cards [1]", {{"Process Control Center", {{"PcName", "ALONE"}}}});
  EXPECT_EQ(Run(Access::PC, "PC Cards [1]", PL_SPECS_SCAN), 1);
  EXPECT_EQ(EntryValue(2321, "Item 1", "PcParentId"), "<none>") << "the operator centre held before does not count";
  // The identifier is added even where the parent is not, so the two do not depend on each other.
  EXPECT_EQ(EntryValue(2321, "Item 1", "PcId"), "1");

  // The operator centre stands first in the group, ahead of the centres that take it as parent.
  // The last record matches no kind of centre and is to be passed over.
  Group("PC Cards [2]", {{"Process Control Operator Center", {{"PcName", "OPS"}}},
                         {"Process Control Special Center", {{"PcName", "ESD"}}},
                         {"Process Control PLC Center", {{"PcName", "PLC"}}},
                         {"Process Control Nothing", {{"PcName", "NONE"}}}});
  EXPECT_EQ(Run(Access::PC, "PC Cards [2]", PL_SPECS_SCAN), 1);
  // The new operator centre is "Item 2" behind the seeded entry, yet the parent given to the other
  // centres below is "1": it does not follow the item number.
  EXPECT_EQ(EntryValue(2320, "Item 2", "PcName"), "OPS");
  EXPECT_EQ(EntryValue(2320, "Item 2", "PcParentId"), "<none>");
  EXPECT_EQ(EntryValue(2323, "Item 1", "PcParentId"), "1");
  EXPECT_EQ(EntryValue(2322, "Item 1", "PcParentId"), "1");
  EXPECT_FALSE(Exists("PC Cards [2]"));
}

// ---- rental, drawings, schedules, title, remarks, panel boards -------------

TEST_F(GroupHandlersTest, RentalAndDrawingSetsAreCommittedByTheirHandler) {
  Seed(2315, 1);
  // The seeded entry moves the three records on by one, to "Item 2" through "Item 4".
  Group("ER Cards [1]", {{"Equipment Rental Item 1", {{"ErEquipmentType", "CRANE"}}},
                         {"Equipment Rental Item 2", {{"ErEquipmentType", "TRUCK"}}},
                         {"Equipment Rental Item 3", {{"ErEquipmentType", "LIFT"}}}});
  EXPECT_EQ(Run(Access::ER, "ER Cards [1]"), 1);
  EXPECT_EQ(EntriesOf(2315), (Texts{"Item 1", "Item 2", "Item 3", "Item 4"}));
  EXPECT_EQ(FieldColumn(2315, "ErEquipmentType"), (Texts{"<none>", "CRANE", "TRUCK", "LIFT"}));
  // No commit argument and no set commit are involved here, so the deck has to be there as soon as
  // the handler returns.
  EXPECT_NE(SetDeckOf(2315), "");

  // One group feeds two sets, and each must have its own deck afterwards, so the handler may not
  // stop after committing the first.
  Group("DRWG Cards [1]",
        {{"Drawing Types Item 1", {{"DrDrawingType", "TYPES"}}}, {"Drawing Count Item 1", {{"DrDrawingCount", "12"}}}});
  EXPECT_EQ(Run(Access::DWG, "DRWG Cards [1]"), 1);
  EXPECT_EQ(FieldColumn(2324, "DrDrawingType"), Texts{"TYPES"});
  EXPECT_EQ(FieldColumn(2325, "DrDrawingCount"), Texts{"12"});
  EXPECT_NE(SetDeckOf(2324), "");
  EXPECT_NE(SetDeckOf(2325), "");
}

TEST_F(GroupHandlersTest, ScheduleAndTitleRecordsWriteTheirObjects) {
  // One group with two kinds of target: the adjustments go to an object of their own, the barchart
  // items to a numbered set.
  Group("PS Cards [1]", {{"Schedule Adjustments", {{"PsField", "adjust"}}},
                         {"Schedule Barchart Items Item 1", {{"PsBarchartItem", "bar1"}}},
                         {"Schedule Barchart Items Item 2", {{"PsBarchartItem", "bar2"}}}});
  EXPECT_EQ(Run(Access::PS, "PS Cards [1]"), 1);
  EXPECT_EQ(ObjectValue("Schedule Adjustments", "PsField"), "adjust");
  EXPECT_EQ(FieldColumn(2316, "PsBarchartItem"), (Texts{"bar1", "bar2"}));
  EXPECT_NE(SetDeckOf(2316), "");

  // The record bears the name of its group, while its fields land in an object with quite another
  // name.
  Group("T Cards [1]", {{"T Cards", {{"GpTitleField", "MY PROJECT"}}}});
  EXPECT_EQ(Run(Access::T, "T Cards [1]"), 1);
  EXPECT_EQ(ObjectValue("Standard Basis Input File", "GpTitleField"), "MY PROJECT");
  EXPECT_FALSE(Exists("T Cards [1]"));
}

TEST_F(GroupHandlersTest, RemarksAreReadByNumberFromOneToTheSlotCount) {
  struct Case {
    const char* group;
    std::vector<Record> records;
    Texts remarks;
    bool reported;
  };
  // The second group has two slots, so the numbers 1 and 2 are asked for: 1 is missing, 2 gives
  // "TWO", and 3 is not reached. The output is then expected to name the remark left over.
  const Case cases[] = {
      {"R Cards [1]",
       {{"Project Remarks Item 1", {{"Remarks", "FIRST"}}}, {"Project Remarks Item 2", {{"Remarks", "SECOND"}}}},
       {"FIRST", "SECOND"},
       false},
      // A gap in the numbering loses the remark past the slot count.
      {"R Cards [2]",
       {{"Project Remarks Item 2", {{"Remarks", "TWO"}}}, {"Project Remarks Item 3", {{"Remarks", "THREE"}}}},
       {"TWO"},
       true},
  };
  for (const Case& c : cases) {
    // A capture for each case keeps the report of one out of the check of another.
    pl::ui::ScopedTextCapture output;
    Group(c.group, c.records);
    EXPECT_EQ(Run(Access::R, c.group), 1) << c.group;
    CplGenericObject remarks(1, std_.c_str(), "Project Remarks");
    CStrList list;
    CplSlot value;
    ASSERT_EQ(remarks.GetValue("Remarks", value), 1) << c.group;
    CplString text;
    value.GetValue(text);
    Texts lines;
    std::string all = text.str();
    // Splits at line feeds. "FIRST\nSECOND" gives a part from 0 to 5 and one from 6 to the end,
    // where substr cuts the oversized length. The <= lets an empty text or a trailing line feed
    // yield an empty last line, so a stray line feed would fail the comparison.
    for (std::size_t start = 0; start <= all.size();) {
      const std::size_t end = all.find('\n', start);
      lines.push_back(all.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    EXPECT_EQ(lines, c.remarks) << c.group << ": the later group's list is the one that stays";
    EXPECT_EQ(output.Take().find("Project Remarks Item 3") != std::string::npos, c.reported) << c.group;
    EXPECT_FALSE(Exists(c.group));
  }
}

TEST_F(GroupHandlersTest, PanelBoardsWaitForTheirSetCommit) {
  EXPECT_EQ(Commit(Access::DoPB), 1) << "no panel-board set: nothing committed";
  EXPECT_EQ(Existing(2387), nullptr);
  // Both groups use the same record name without an item number, so the set's own count has to
  // keep PB1 and PB2 apart.
  Group("PB Cards [1]", {{"Panel Board", {{"PbPanelName", "PB1"}}}});
  Group("PB Cards [2]", {{"Panel Board", {{"PbPanelName", "PB2"}}}});
  EXPECT_EQ(Run(Access::PB, "PB Cards [1]"), 1);
  EXPECT_EQ(Run(Access::PB, "PB Cards [2]"), 1);
  EXPECT_EQ(FieldColumn(2387, "PbPanelName"), (Texts{"PB1", "PB2"}));
  // An empty text, and not "<no set>", means that the set exists with its two entries and only its
  // cards are still to be written.
  EXPECT_EQ(SetDeckOf(2387), "") << "commit argument 0";
  // One commit after both groups is enough to write the deck.
  EXPECT_EQ(Commit(Access::DoPB), 1);
  EXPECT_NE(SetDeckOf(2387), "");
}

}  // namespace
}  // namespace pl::config::testing
