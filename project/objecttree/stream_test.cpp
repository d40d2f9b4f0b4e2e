/*
 * Checks CplStream against scenario files filled by the tests: naming and parents by class, the
 * order in which a value is looked up, the directory the simulator files are read from, and the
 * copy between projects. The tests put objects into the files first and then build streams on the
 * fixture's project. Several out values start from markers such as -1 or "unchanged", so a lookup
 * that writes nothing can be told from one that writes.
 */
#include "project/objecttree/stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/fs/files.h"
#include "project/core/object_file_slots.h"
#include "project/core/units_startup.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/objecttree/sim_case.h"

namespace {

class StreamTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // An object with parent names in a scenario file (made when missing).
  void PutWithParents(const char* file, const char* object, const char* parents) {
    const std::string name = File(file);
    // A failed ASSERT leaves only this helper, not the test that called it; the failure is still
    // recorded.
    ASSERT_TRUE(pl::core::OpenFileForReading(name).ok()) << name;
    ASSERT_TRUE(pl::core::CreateObject(name, object, parents).ok()) << object;
    ASSERT_TRUE(pl::core::SaveAndCloseFile(name).ok());
  }
  void PutNumber(const char* file, const char* object, const char* slot, double number, const char* units) {
    const std::string name = File(file);
    ASSERT_TRUE(pl::core::OpenFileForReading(name).ok()) << name;
    ASSERT_TRUE(pl::core::PutNumber(name, object, slot, number, units).ok()) << slot;
    ASSERT_TRUE(pl::core::SaveAndCloseFile(name).ok());
  }
};

TEST_F(StreamTest, NamesAndParentsByClass) {
  Put("ovrproj", "__SIMDAT_STREAM__S1", {{"__CLASS_ID__", "3005"}, {"Type", "B1"}});
  Put("ovrproj", "__PREMAP_STREAM__S2", {{"__CLASS_ID__", "3205"}, {"Type", "B2"}});
  struct Case {
    const char* name;
    unsigned long stream_class;
    int validate;
    const char* object_name;
    const char* line_name;
    unsigned long parent_class;  // 0: none
    const char* parent;
  };
  // The simulator streams are in the file already and are opened with validate 0. U1 and P1 are
  // not put there beforehand, and come out valid with validate 1.
  const Case cases[] = {
      {"S1", 3005, 0, "__SIMDAT_STREAM__S1", "S1", 705, "B1"},
      {"S2", 3205, 0, "__PREMAP_STREAM__S2", "S2", 905, "B2"},
      {"U1", 3105, 1, "U1", "U1", 0, ""},
      {"P1", 3305, 1, "P1", "P1", 0, ""},
  };
  for (const Case& c : cases) {
    CplStream stream(c.name, c.stream_class, *project_, c.validate);
    EXPECT_EQ(stream.IsValid(), 1) << c.name;
    EXPECT_STREQ(stream.ObjectName(), c.object_name);
    char line_name[512] = {};
    EXPECT_EQ(stream.GetLineName(line_name), 1);
    EXPECT_STREQ(line_name, c.line_name);
    // Starts at 0 so the comparison below also shows that classes without a parent leave it
    // untouched.
    unsigned long parent_class = 0;
    char parent[512] = {};
    EXPECT_EQ(stream.getParentInfo(parent_class, parent), c.parent_class != 0 ? 1 : 0) << c.name;
    EXPECT_EQ(parent_class, c.parent_class) << c.name;
    EXPECT_STREQ(parent, c.parent);
    // Only the stream's own class counts, whatever is asked.
    EXPECT_EQ(stream.IsNonCreateClass(3305), c.parent_class != 0 ? 1 : 0) << c.name;
    // getParentStream needs a valid simulator case, and this test puts none into "proc", so S1 and
    // S2 have a named parent but no object for it.
    std::unique_ptr<CplSimCaseObject> no_parent_yet(stream.getParentStream());
    EXPECT_EQ(no_parent_yet, nullptr) << c.name;
  }
  // A name that carries the prefix in any case is the object name itself.
  EXPECT_STREQ(CplStream("__simdat_stream__S1", 3005, *project_, 0).ObjectName(), "__simdat_stream__S1");
  // A simulator stream is never made here.
  EXPECT_EQ(CplStream("NEW", 3005, *project_, 1).IsValid(), 0);
  EXPECT_FALSE(HasObject("ovrproj", "__SIMDAT_STREAM__NEW"));
}

TEST_F(StreamTest, ValuesComeFromTheStreamThenItsParent) {
  // DESCRIPTION is in both the stream and its parent B1, TEMPERATURE in B1 alone and NOWHERE in
  // neither, so the lookups below cover an own, an inherited and an absent value.
  Put("ovrproj", "__SIMDAT_STREAM__S1", {{"__CLASS_ID__", "3005"}, {"Type", "B1"}, {"DESCRIPTION", "own"}});
  PutNumber("ovrproj", "__SIMDAT_STREAM__S1", "PRESSURE", 2.5, "BAR");
  Put("proc", "Process", {});
  Put("proc", "B1", {{"__CLASS_ID__", "705"}, {"DESCRIPTION", "parent's"}});
  PutNumber("proc", "B1", "TEMPERATURE", 100, "DEG C");

  CplStream stream("S1", 3005, *project_, 0);
  ASSERT_EQ(stream.IsValid(), 1);
  std::unique_ptr<CplSimCaseObject> parent(stream.getParentStream());
  ASSERT_NE(parent, nullptr);
  EXPECT_STREQ(parent->ObjectName(), "B1");

  // Starts at -1, so the 0 expected for an own value has to be written by the lookup.
  int inherited = -1;
  char text[512] = {};
  EXPECT_EQ(stream.GetValueWithInheritance("DESCRIPTION", text, &inherited), 1);
  EXPECT_STREQ(text, "own");
  EXPECT_EQ(inherited, 0);

  double number = 0;
  char units[32] = {};
  // Read through the parent object, a number keeps its units, unlike one read straight from the
  // simulator files.
  EXPECT_EQ(stream.GetValueWithInheritance("TEMPERATURE", number, units, &inherited), 1);
  EXPECT_EQ(number, 100);
  EXPECT_STREQ(units, "DEG C");
  EXPECT_EQ(inherited, 1);

  CplSlot slot;
  EXPECT_EQ(stream.GetValueWithInheritance("NOWHERE", slot, nullptr), 0);
}

TEST_F(StreamTest, WithoutAParentValuesComeFromTheSimulatorFiles) {
  // A utility stream whose simulator counterpart "SIMB" is a stream of "proc".
  PutWithParents("ovrproj", "U1", "U1\nSIMB");
  Put("ovrproj", "U1", {{"__CLASS_ID__", "3105"}});
  // An empty object is enough: its prefix alone points GetSimStreamSlotValue to "proc". U1 itself
  // is in "ovrproj" and is passed over as a parent, which leaves SIMB.
  Put("ovrproj", "__SIMDAT_STREAM__SIMB", {});
  Put("proc", "SIMB", {{"DESCRIPTION", "from the simulator"}});
  PutNumber("proc", "SIMB", "PRESSURE", 5, "BAR");

  CplStream stream("U1", 3105, *project_, 0);
  ASSERT_EQ(stream.IsValid(), 1);
  int inherited = 0;
  double number = -1;
  char units[32] = "unchanged";
  EXPECT_EQ(stream.GetValueWithInheritance("PRESSURE", number, units, &inherited), 1);
  EXPECT_EQ(number, 5);
  EXPECT_STREQ(units, "unchanged") << "an inherited number comes without units";
  EXPECT_EQ(inherited, 1);

  // A text answers a number lookup with 1 and leaves everything as it was.
  inherited = 0;
  number = -1;
  EXPECT_EQ(stream.GetValueWithInheritance("DESCRIPTION", number, units, &inherited), 1);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(inherited, 0);

  char text[512] = {};
  EXPECT_EQ(stream.GetValueWithInheritance("DESCRIPTION", text, &inherited), 1);
  EXPECT_STREQ(text, "from the simulator");
  EXPECT_EQ(stream.GetValueWithInheritance("MISSING", text, &inherited), 0);
  CplSlot kept("before", PL_SLOT_TYPE_TEXT);
  EXPECT_EQ(stream.GetValueWithInheritance("MISSING", kept, &inherited), 0);
  EXPECT_STREQ(kept.Text(), "before") << "nothing found leaves the value as it was";

  CplSlot none;
  // An empty slot name is refused at once; an unknown object yields no parent to read from.
  EXPECT_EQ(GetSimStreamSlotValue(File("ovrproj").c_str(), "U1", "", none), 0);
  EXPECT_EQ(GetSimStreamSlotValue(File("ovrproj").c_str(), "NO SUCH", "PRESSURE", none), 0);
}

TEST_F(StreamTest, SimulatorFilesAreThoseOfTheStreamsOwnScenario) {
  // As in an import from another project: the stream's scenario is not the
  // current directory, which holds a "proc" of its own or none.
  PutWithParents("ovrproj", "U1", "U1\nSIMB");
  Put("ovrproj", "U1", {{"__CLASS_ID__", "3105"}});
  Put("ovrproj", "__SIMDAT_STREAM__SIMB", {});
  Put("proc", "SIMB", {});
  PutNumber("proc", "SIMB", "PRESSURE", 5, "BAR");
  // P2 gets a "proc" whose SIMB holds 9 and P3 gets no "proc", so a read relative to the current
  // directory would show as 9 or as a failure instead of 5.
  const std::filesystem::path with_proc = cache_ / "P2" / "BaseCase";
  const std::filesystem::path without_proc = cache_ / "P3" / "BaseCase";
  std::filesystem::create_directories(with_proc);
  std::filesystem::create_directories(without_proc);
  const std::string other_proc = (with_proc / "proc").string();
  ASSERT_TRUE(pl::core::CreateObjectFile(other_proc).ok());
  ASSERT_TRUE(pl::core::CreateObject(other_proc, "SIMB").ok());
  ASSERT_TRUE(pl::core::PutNumber(other_proc, "SIMB", "PRESSURE", 9, "BAR").ok());
  ASSERT_TRUE(pl::core::SaveAndCloseFile(other_proc).ok());

  CplStream stream("U1", 3105, *project_, 0);
  ASSERT_EQ(stream.IsValid(), 1);
  // Puts the directory back when the test ends, also when an ASSERT leaves the loop early; later
  // tests would otherwise start in P2 or P3.
  const pl::fs::CurrentDirectoryGuard restored;
  for (const std::filesystem::path& current : {with_proc, without_proc}) {
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(current.string()).ok());
    double number = -1;
    EXPECT_EQ(stream.GetValueWithInheritance("PRESSURE", number, nullptr, nullptr), 1) << current;
    EXPECT_EQ(number, 5) << current;
  }
}

TEST_F(StreamTest, CopyTakesAllButIdentityAndRestoresTheUnits) {
  // REMARK stands for an ordinary slot and DESCRIPTION for a standard property that the parent B1
  // has too; the other slots here must not be taken over by the copy.
  Put("ovrproj", "__SIMDAT_STREAM__SRC",
      {{"__CLASS_ID__", "3005"},
       {"Type", "B1"},
       {"BASE STREAM", "base"},
       {"Stream Type", "kind"},
       {"composition object", "comp"},
       {"__pl_PFD_Vertex list", "0,0"},
       {"__pl_PID_Vertex list", "1,1"},
       {"REMARK", "copied"},
       {"DESCRIPTION", "own description"}});
  Put("proc", "Process", {});
  // VAPOR FRACTION exists on the parent alone, so finding it in the copy proves the read with
  // inheritance.
  Put("proc", "B1", {{"__CLASS_ID__", "705"}, {"DESCRIPTION", "parent's"}, {"VAPOR FRACTION", "0.25"}});

  ASSERT_EQ(init_units_library(0), 1);
  struct UnitsLibrary {
    // Shuts the library down on every return from the test, including a failed ASSERT. Declared
    // before the loop, it outlives the projects and streams built inside it.
    ~UnitsLibrary() { term_units_library(); }
  } units_library;
  struct Case {
    bool target_loaded;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    // A name per round, so the second copy starts on a new stream rather than on the first one's
    // slots.
    const std::string name = c.target_loaded ? "DST2" : "DST1";
    CplProject source_project(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(source_project.IsValid(), 1);
    CplStream source("SRC", 3005, source_project, 0);
    CplStream target(name.c_str(), 3305, *project_, 1);
    ASSERT_EQ(target.IsValid(), 1);
    if (c.target_loaded) {
      ASSERT_EQ(project_->LoadUnits(1), 1);
      // The source is loaded too, to show below that the copy leaves it unloaded either way.
      ASSERT_EQ(source_project.LoadUnits(1), 1);
    }

    ASSERT_EQ(target.CopyStreamInfo(&source, &source_project, project_.get()), 1);
    EXPECT_EQ(project_->IsUnitsLoaded(), c.target_loaded ? 1 : 0);
    EXPECT_EQ(source_project.IsUnitsLoaded(), 0);
    // Clears the units so that the next round starts from the same state.
    project_->UnloadUnits();

    EXPECT_EQ(Slot("ovrproj", name.c_str(), "REMARK"), "copied");
    EXPECT_EQ(Slot("ovrproj", name.c_str(), "DESCRIPTION"), "own description");
    EXPECT_EQ(Slot("ovrproj", name.c_str(), "VAPOR FRACTION"), "0.25") << "a standard property, inherited";
    EXPECT_EQ(Slot("ovrproj", name.c_str(), "__CLASS_ID__"), "3305");
    for (const char* excluded :
         {"BASE STREAM", "Stream Type", "composition object", "__pl_PFD_Vertex list", "__pl_PID_Vertex list"}) {
      EXPECT_EQ(Slot("ovrproj", name.c_str(), excluded), "<no slot>") << excluded;
    }
  }

  CplStream target("DST3", 3305, *project_, 1);
  // With validate 0 the absent stream is not made, so the copy gets an invalid source.
  CplStream missing("NOT THERE", 3305, *project_, 0);
  EXPECT_EQ(target.CopyStreamInfo(&missing, project_.get(), project_.get()), 0);
  EXPECT_EQ(target.CopyStreamInfo(nullptr, project_.get(), project_.get()), 0);
}

}  // namespace
