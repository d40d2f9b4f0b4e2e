/*
 * Checks how a flat file builds its entry set from a project's streams. PutStream stores streams
 * with their numbers in the sample project, Nodes makes the list a caller would pass, and
 * LoadStreamFromData turns that list into entries, which Entries and Value read back. The units an
 * entry ends up with depend on the template, so most tests write a small one of their own; the
 * last fixture uses the installed one to check the lines written to disk. The units library and
 * the template list must be up before a load, though neither is passed to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/fs/test_files.h"
#include "platform/lists/tlist.h"
#include "project/config/config_in_memory.h"
#include "project/core/object_file_slots.h"
#include "project/core/units_startup.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/template_source.h"

namespace {

constexpr unsigned long kStreamsFileClass = 22016;
// PutStream writes this number as text for the class of the stored object. The two must stay
// equal, or the nodes would name another class than the project holds.
constexpr unsigned long kUserStreamClass = 3305;

// The sample scenario (inch-pound) with an "External Streams" template of
// the test's own: temperature, pressure and total mass flow shown in DEG F,
// PSIA and LB/H; the molecular weight and the solid density without a unit.
class StreamDataTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // Order matters: the template list is made after the test's template is in place, and the load
  // finds its template through a static call on that list's class, without being given the object.
  void SetUp() override {
    ObjectTreeTest::SetUp();
    // The units start from the installation's property file, before the
    // templates move.
    ASSERT_EQ(init_units_library(0), 1);
    if (OwnTemplate()) WriteOwnTemplate();
    templates_ = std::make_unique<CplTemplateList>();
    file_ = std::make_unique<CplFlatFile>(0, kStreamsFileClass, File("STREAM.DAT").c_str(), "P1", "BaseCase");
  }
  // Takes things down in the reverse order of SetUp, so the file goes while templates and units
  // still exist.
  void TearDown() override {
    file_.reset();
    templates_.reset();
    term_units_library();
    ObjectTreeTest::TearDown();
  }

  // Asked from SetUp and not from a constructor, so the override in a derived fixture takes
  // effect.
  virtual bool OwnTemplate() const { return true; }
  // A slot listed without "Units" has no display unit, so its value is stored as the stream gives
  // it.
  void WriteOwnTemplate() {
    const auto templates_dir = MakeInstallDir("TemplatesDir", "test-templates");
    pl::testing::WriteMainTemplate(templates_dir, true, "External Streams",
                                   {{"ExStreamName", {}},
                                    {"ExStreamTemperature", {{"Units", "DEG F"}}},
                                    {"ExStreamPressure", {{"Units", "PSIA"}}},
                                    {"ExStreamMolecularWeight", {}},
                                    {"ExStreamTotalMassFlow", {{"Units", "LB/H"}}},
                                    {"ExStreamSolidMassDensity", {}}});
  }

  // A stream added by the user, with numbers (unit may be empty).
  struct Number {
    // The stream's property, such as "TEMPERATURE", and not the entry slot "ExStreamTemperature"
    // that it fills.
    const char* slot;
    double number;
    const char* units;
  };
  // Returns nothing because the ASSERT macros need a void function. They leave only this helper,
  // so the calling test still goes on after a failure here.
  void PutStream(const char* name, const std::vector<Number>& numbers) {
    // The object itself is created first; its numbers are then added in one open, save and close
    // of the project file.
    Put("ovrproj", name, {{"__CLASS_ID__", "3305"}});
    const std::string file = File("ovrproj");
    ASSERT_TRUE(pl::core::OpenFileForWriting(file).ok());
    for (const Number& n : numbers) {
      ASSERT_TRUE(pl::core::PutNumber(file, name, n.slot, n.number, n.units).ok()) << n.slot;
    }
    ASSERT_TRUE(pl::core::SaveAndCloseFile(file).ok());
  }

  // Does not look whether a stream exists, which lets tests list names that are not in the project
  // or are no streams.
  static TList<CplObjectInfoNode> Nodes(const std::vector<std::pair<const char*, unsigned long>>& streams) {
    TList<CplObjectInfoNode> list;
    for (const auto& [name, class_id] : streams) {
      list.Append(CplObjectInfoNode(name, "ovrproj", nullptr, 0, class_id, nullptr));
    }
    return list;
  }

  // Empty both when there is no set and when the set has no entries. Tests that need the
  // difference ask HasSpecs or GetSpecsSet.
  std::vector<std::string> Entries() {
    CStrList names;
    if (file_->GetEntries(names) == 0) return {};
    return names.Texts();
  }

  // The entry's slot as its text form ("<none>" when absent).
  std::string Value(const char* entry, const char* slot) {
    // Each way to fail has its own text, so a failed comparison tells whether the set, the entry
    // or the slot was missing.
    CplProjectConfigItemSetInMemory* set = file_->GetSpecsSet();
    if (set == nullptr) return "<no set>";
    const std::unique_ptr<CplProjectConfigItemInMemory> item(set->InstantiateEntry(entry));
    if (!item) return "<no entry>";
    CplSlot value;
    CplString text;
    if (item->GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<none>";
    return text.str();
  }

  std::unique_ptr<CplTemplateList> templates_;
  std::unique_ptr<CplFlatFile> file_;
};

TEST_F(StreamDataTest, StreamsThatOpenBecomeEntriesNumberedByTheirPlace) {
  // The values cover each way a number is stored: 100 DEG C converts to the template's 212 DEG F,
  // 1000 KG/H to 2204.62 LB/H, 30 PSIA is already in its unit, and the density keeps KG/M3 because
  // the template names no unit for it.
  PutStream("S-1", {{"TEMPERATURE", 100, "DEG C"},
                    {"PRESSURE", 30, "PSIA"},
                    {"MOLECULAR WEIGHT", 18.5, ""},
                    {"TOTAL MASS FLOW", 1000, "KG/H"},
                    {"SOLID MASS DENSITY", 2000, "KG/M3"}});
  // A unit the units library does not know is kept with its number.
  PutStream("S-4", {{"TEMPERATURE", 212, "DEG F"}, {"PRESSURE", 7, "WIDGETS"}});
  // The second stream is not in the project; the third is no stream.
  TList<CplObjectInfoNode> streams =
      Nodes({{"S-1", kUserStreamClass}, {"GHOST", kUserStreamClass}, {"Area 1", 155}, {"S-4", kUserStreamClass}});

  ASSERT_EQ(file_->LoadStreamFromData(project_.get(), &streams), 1);
  EXPECT_EQ(streams.GetLength(), 4u) << "the list stays the caller's";
  // The number is the place in the list plus one, and a skipped stream still uses up its place.
  // S-4 is the fourth node and becomes "Item 4", though it is only the second entry.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Item 1", "Item 4"}));

  struct Case {
    const char* entry;
    const char* slot;
    const char* text;
  };
  const Case kCases[] = {
      {"Item 1", "ExStreamName", "S-1"},
      {"Item 1", "ExStreamTemperature", "212\nDEG F"},
      {"Item 1", "ExStreamPressure", "30\nPSIA"},
      {"Item 1", "ExStreamMolecularWeight", "18.5"},
      {"Item 1", "ExStreamSolidMassDensity", "2000\nKG/M3"},
      {"Item 4", "ExStreamName", "S-4"},
      {"Item 4", "ExStreamTemperature", "212\nDEG F"},
      {"Item 4", "ExStreamMolecularWeight", "<none>"},
      {"Item 4", "ExStreamPressure", "7\nWIDGETS"},
      {"Item 4", "ExStreamTotalMassFlow", "<none>"},
  };
  for (const Case& c : kCases) EXPECT_EQ(Value(c.entry, c.slot), c.text) << c.entry << " " << c.slot;
  const std::string flow = Value("Item 1", "ExStreamTotalMassFlow");
  EXPECT_NE(flow.find("LB/H"), std::string::npos) << flow;
  // stod reads the number and stops at the line break before the unit. The tolerance allows for
  // the digits of the conversion factor.
  EXPECT_NEAR(std::stod(flow), 2204.62, 0.01);
}

// A skipped stream does not touch the answer. GHOST comes last here, so the 1 from committing S-1
// is what the load returns.
TEST_F(StreamDataTest, TheAnswerIsTheLastCommitAndAnEmptyListReplacesTheSet) {
  PutStream("S-1", {{"TEMPERATURE", 50, "DEG F"}});
  TList<CplObjectInfoNode> last_missing = Nodes({{"S-1", kUserStreamClass}, {"GHOST", kUserStreamClass}});
  ASSERT_EQ(file_->LoadStreamFromData(project_.get(), &last_missing), 1);
  EXPECT_EQ(Entries(), std::vector<std::string>{"Item 1"});

  TList<CplObjectInfoNode> none;
  // With no stream to commit the answer stays 0, yet the new empty set has already replaced the
  // old one. So 0 does not mean that the earlier entries are still there, and HasSpecs tells this
  // case from a load that found no template.
  EXPECT_EQ(file_->LoadStreamFromData(project_.get(), &none), 0);
  EXPECT_EQ(file_->HasSpecs(), 1);
  EXPECT_TRUE(Entries().empty());
  // A null list counts as an empty one.
  EXPECT_EQ(file_->LoadStreamFromData(project_.get(), nullptr), 0);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(StreamDataTest, WithoutItsTemplateTheFileHasNoSpecificationSet) {
  PutStream("S-1", {{"TEMPERATURE", 50, "DEG F"}});
  MakeInstallDir("TemplatesDir", "no-templates");
  // The old list is destroyed first. Assigning the new one directly would construct it while the
  // old one still exists.
  templates_.reset();
  templates_ = std::make_unique<CplTemplateList>();
  TList<CplObjectInfoNode> streams = Nodes({{"S-1", kUserStreamClass}});
  EXPECT_EQ(file_->LoadStreamFromData(project_.get(), &streams), 0);
  // The load drops the previous set at its start and stores the new one only after the template
  // was found, so a failure in between leaves none.
  EXPECT_EQ(file_->GetSpecsSet(), nullptr);
}

// The installation's own template: the streams' card lines written back.
class ShippedStreamsTemplateTest : public StreamDataTest {
 protected:
  // Leaves the installation's template directory in place.
  bool OwnTemplate() const override { return false; }
};

TEST_F(ShippedStreamsTemplateTest, CommitWritesTheVersionAndOneCardLinePerStream) {
  PutStream("S-1", {{"TEMPERATURE", 100, "DEG C"}, {"MOLECULAR WEIGHT", 18.5, ""}});
  PutStream("S-3", {{"PRESSURE", 30, "PSIA"}});
  TList<CplObjectInfoNode> streams =
      Nodes({{"S-1", kUserStreamClass}, {"GHOST", kUserStreamClass}, {"S-3", kUserStreamClass}});
  ASSERT_EQ(file_->LoadStreamFromData(project_.get(), &streams), 1);
  // The gap in the numbers stays in the entry names but not in the file: two entries give two card
  // lines, with no blank line for the missing second stream.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Item 1", "Item 3"}));
  ASSERT_EQ(file_->Commit(), 1);

  const std::string text = pl::fs::testing::GetFile(File("STREAM.DAT"));
  std::vector<std::string> lines;
  // Splits at line breaks. For a last line without one, `end` is npos, so substr takes the rest
  // and `at` moves to the end of the text. A break at the very end adds no empty line.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  // ASSERT, because the checks below index the three lines.
  ASSERT_EQ(lines.size(), 3u) << text;
  // rfind from position 0 can match only at the start, so this tests the beginning of the line.
  EXPECT_EQ(lines[0].rfind("#VERSION_NUM", 0), 0u) << text;
  // Looks only for the values, as their columns are set by the installed template. The 212 shows
  // that the 100 DEG C was converted before it was written.
  EXPECT_NE(lines[1].find("S-1"), std::string::npos) << text;
  EXPECT_NE(lines[1].find("212"), std::string::npos) << text;
  EXPECT_NE(lines[1].find("18.5"), std::string::npos) << text;
  EXPECT_NE(lines[2].find("S-3"), std::string::npos) << text;
  EXPECT_NE(lines[2].find("30"), std::string::npos) << text;
}

}  // namespace
