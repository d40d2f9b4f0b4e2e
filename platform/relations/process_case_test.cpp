/*
 * Builds one small case in a scratch directory and runs the process calls on it, then reads the
 * resulting files back through the object store, the ports and the relation rows. SetUp leaves the
 * process file closed, and the helpers open and close what they read, so each call under test has
 * to open its files by itself. Some objects of the case are there only to be passed over or to
 * reach a fallback, so a change to SetUp shifts the expected lists of several tests.
 */
#include "platform/relations/process_case.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/objstore/open_files.h"
#include "platform/objstore/test_dir.h"
#include "platform/objstore/text_form.h"
#include "platform/relations/connections.h"
#include "platform/relations/relation_rows.h"

namespace pl::relations {
namespace {

using objstore::ObjectFile;
using objstore::OpenFiles;
using objstore::SlotValue;

using Slots = std::vector<std::pair<const char*, SlotValue>>;

SlotValue Text(const char* text) { return SlotValue::Text(text); }
SlotValue List(std::vector<std::string> entries) { return SlotValue::List(std::move(entries)); }

// The names of the connection and relation files are made from `proc_` by adding "CN" and "AZ", as
// the calls under test do. ConnectedTo and Relatives therefore expect that such a call has run and
// made the file.
class ProcessCaseTest : public objstore::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    proc_ = (dir_ / "proc").string();
    auto made = OpenFiles::Instance().Create(proc_);
    ASSERT_TRUE(made.ok());
    // Hierarchy H holds connector C1 and B3; B4 lies in B3's flowsheet
    // without being listed; B5 carries only its parent's GUID; X (a
    // utility) has no flowsheet and is no block.
    Put("_parent_object_", {{"H", Text("H")}});
    // GONE has no object, so it must not appear among the area's blocks.
    Put("_other_object_", {{"B1", Text("")}, {"B2", Text("")}, {"GONE", Text("")}});
    Put("H", {{"C1", Text("")}, {"B3", Text("")}});
    // The order here is the order in which the streams are expected among the children of the
    // case.
    Put("stream_list", {{"S1", Text("")}, {"S2", Text("")}, {"S3", Text("")}, {"Q1", Text("")}});
    for (const char* stream : {"S1", "S2", "S3", "Q1"}) Put(stream, {{"__UNITOP_GUID", Text(stream)}});
    // Mixes the two forms a stream slot may have: lists for inlet and exit, a text for the energy
    // stream.
    Put("B1", {{"__UNITOP_GUID", Text("g1")}, {"__FLOWSHEET_GUID", Text("F0")}, {"INLET STREAM", List({"S1"})},
               {"EXIT STREAM", List({"S2"})}, {"ENERGY STREAM", Text("Q1")}});
    // NO-SUCH is no stream of the case: its place 2 must get no port. The empty exit list gives
    // none either.
    Put("B2", {{"__UNITOP_GUID", Text("g2")}, {"__FLOWSHEET_GUID", Text("F0")},
               {"INLET STREAM", List({"S2", "NO-SUCH"})}, {"EXIT STREAM", List({})}});
    // Has none of the GUID slots, so it is a block only because H lists it.
    Put("C1", {{"INLET STREAM", Text("S2")}, {"EXIT STREAM", Text("S3")}, {"ITEM MODEL", Text("CONNECT")}});
    Put("B3", {{"__UNITOP_GUID", Text("g3")}, {"__FLOWSHEET_GUID", Text("F1")}, {"INLET STREAM", List({"S3"})}});
    // Shares the flowsheet F1 with B3, which H lists, and so is expected under H.
    Put("B4", {{"__UNITOP_GUID", Text("g4")}, {"__FLOWSHEET_GUID", Text("F1")}});
    // The blank GUID must not count, which leaves the parent's to make it a block. No listed block
    // has flowsheet F9, so it falls to the main area.
    Put("B5", {{"__UNITOP_GUID", Text(" ")}, {"__PARENT_UNITOP_GUID", Text("g3")}, {"__FLOWSHEET_GUID", Text("F9")}});
    Put("X", {{"__UNITOP_GUID", Text("gx")}});
    ASSERT_TRUE(OpenFiles::Instance().Close(proc_).ok());
  }

  // Needs the process file open, as Find is dereferenced unchecked; SetUp calls it between Create
  // and Close. A failed ASSERT leaves only this function, and SetUp goes on after it.
  void Put(const char* object, const Slots& slots) {
    ObjectFile& file = **OpenFiles::Instance().Find(proc_);
    ASSERT_TRUE(file.CreateObject(object).ok());
    for (const auto& [slot, value] : slots) ASSERT_TRUE(file.PutSlot(object, slot, value).ok());
  }

  // Every object of a file with its slots, one a line.
  static std::string Dump(const std::string& name) {
    auto file = OpenFiles::Instance().Open(name, false);
    if (!file.ok()) return "<no file>";
    std::string dump;
    // Taken out into a variable, as the Result is a temporary that a range-for over its contents
    // would not keep alive. The slots below are handled the same way.
    const std::vector<std::string> objects = *(*file)->ObjectNames();
    for (const std::string& object : objects) {
      dump += object + "\n";
      const std::vector<objstore::NamedSlot> slots = *(*file)->Slots(object);
      for (const objstore::NamedSlot& slot : slots) {
        dump += "  " + slot.name + " = " + objstore::TextForm(slot.value) + "\n";
      }
    }
    EXPECT_TRUE(OpenFiles::Instance().Close(name).ok());
    return dump;
  }

  std::string ClassOf(const char* object) {
    auto file = OpenFiles::Instance().Open(proc_, false);
    auto value = (*file)->GetSlot(object, "__CLASS_ID__");
    EXPECT_TRUE(OpenFiles::Instance().Close(proc_).ok());
    // "none" stands for an object without a class, which the first test expects of objects that
    // are no part of the layout.
    return value.ok() ? objstore::TextForm(*value) : "none";
  }

  // The relatives of one type: "name class" each, in the order recorded.
  std::vector<std::string> Relatives(const char* object, const char* type) {
    const std::string file = proc_ + "AZ";
    EXPECT_TRUE(OpenFiles::Instance().Open(file, false).ok());
    std::vector<std::string> found;
    const Group group{file, object, type};
    // A group that cannot be read gives an empty list; the test of X relies on this, as it has no
    // parent recorded.
    if (auto rows = RowSlots(group); rows.ok()) {
      for (const std::string& row : *rows) {
        const auto lines = *RowValue(group, row);
        // The name is at index 1 of a row's lines and the class at index 3, so area H among the
        // children of the case reads "H 205".
        found.push_back(lines[1] + " " + lines[3]);
      }
    }
    EXPECT_TRUE(OpenFiles::Instance().Close(file).ok());
    return found;
  }

  // What a port is connected to: "name port class", or "" when it is free
  // and "none" when it is not recorded.
  std::string ConnectedTo(const char* object, const char* port) {
    const std::string file = proc_ + "CN";
    EXPECT_TRUE(OpenFiles::Instance().Open(file, false).ok());
    const auto state = ReadPort({file, object, port});
    EXPECT_TRUE(OpenFiles::Instance().Close(file).ok());
    // Told apart from a free port so that a test can show that no port was made at all, as for the
    // unknown stream of B2.
    if (!state.ok()) return "none";
    if (!state->connection) return "";
    const OtherSide& other = state->connection->other;
    return other.name + " " + other.port + " " + std::to_string(other.class_id);
  }

  std::string proc_;
};

TEST_F(ProcessCaseTest, AreasBlocksAndStreamsTakeTheirClasses) {
  ASSERT_TRUE(ProcessConnectionsFile(proc_).ok());
  // The list objects themselves and X are included to show that only members of the layout get a
  // class.
  const std::pair<const char*, const char*> expected[] = {
      {"H", "205"},  {"_other_object_", "205"}, {"B1", "405"}, {"B2", "405"}, {"C1", "405"},
      {"B3", "405"}, {"B4", "405"},             {"B5", "405"}, {"S1", "705"}, {"Q1", "705"},
      {"X", "none"}, {"stream_list", "none"},   {"_parent_object_", "none"}};
  for (const auto& [object, class_id] : expected) EXPECT_EQ(ClassOf(object), class_id) << object;
}

TEST_F(ProcessCaseTest, EachStreamABlockNamesIsConnectedAtItsEnd) {
  ASSERT_TRUE(ProcessConnectionsFile(proc_).ok());
  // Both ends are checked for some connections, since each is stored by a call of its own. Blocks
  // are connected area by area, H with C1 and B3 before the main area with B1 and B2, which is why
  // C1 holds the plain "FEED" of S2.
  const std::vector<std::vector<const char*>> expected = {
      {"B1", "INLET STREAM 1", "S1 FEED 705"},
      {"S1", "FEED", "B1 INLET STREAM 1 405"},
      {"B1", "EXIT STREAM 1", "S2 PRODUCT 705"},
      {"B1", "ENERGY STREAM 1", "Q1 ENERGY 705"},
      // the hierarchy's area comes first; a stream entering a second block
      // takes the next port of its end
      {"C1", "INLET STREAM 1", "S2 FEED 705"},
      {"B2", "INLET STREAM 1", "S2 FEED 2 705"},
      {"S2", "FEED 2", "B2 INLET STREAM 1 405"},
      {"C1", "EXIT STREAM 1", "S3 PRODUCT 705"},
      {"B3", "INLET STREAM 1", "S3 FEED 705"},
      {"B2", "INLET STREAM 2", "none"},
  };
  for (const auto& row : expected) EXPECT_EQ(ConnectedTo(row[0], row[1]), row[2]) << row[0] << " " << row[1];
}

TEST_F(ProcessCaseTest, AreasHoldTheirBlocksAndTheCaseItsAreasAndStreams) {
  ASSERT_TRUE(SetProcessRelations(proc_).ok());
  using Names = std::vector<std::string>;
  // Areas come before streams because they are related first. The extra parentheses keep the
  // commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(Relatives("proc", "1000001"),
            (Names{"H 205", "_other_object_ 205", "S1 705", "S2 705", "S3 705", "Q1 705"}));
  // B4 stands last, as unlisted blocks are added once all listed ones are placed; B5 follows B1
  // and B2 below for the same reason.
  EXPECT_EQ(Relatives("H", "1000001"), (Names{"C1 405", "B3 405", "B4 405"}));
  EXPECT_EQ(Relatives("_other_object_", "1000001"), (Names{"B1 405", "B2 405", "B5 405"}));
  EXPECT_EQ(Relatives("B4", "1000000"), Names{"H 205"});
  EXPECT_EQ(Relatives("H", "1000000"), Names{"proc 115"});
  EXPECT_EQ(Relatives("S3", "1000000"), Names{"proc 115"});
  EXPECT_EQ(Relatives("X", "1000000"), Names{});
  const std::string mirrors = Dump((dir_ / "ovrproj").string());
  auto file = OpenFiles::Instance().Open((dir_ / "ovrproj").string(), false);
  ASSERT_TRUE(file.ok());
  for (const char* stream : {"S1", "S2", "S3", "Q1"}) {
    const std::string mirror = std::string("__SIMDAT_STREAM__") + stream;
    // The line breaks and the indent tie the class to this very mirror: it must be the first slot
    // after the object's name.
    EXPECT_NE(mirrors.find(mirror + "\n  __CLASS_ID__ = 3005\n"), std::string::npos) << mirrors;
    const Result<std::string> parents = (*file)->Parents(mirror);
    EXPECT_EQ(parents.ok() ? *parents : "<none>", stream) << "its values are the stream's";
  }
  ASSERT_TRUE(OpenFiles::Instance().Close((dir_ / "ovrproj").string()).ok());
}

TEST_F(ProcessCaseTest, MirrorsOfStreamsTheCaseNoLongerHoldsGo) {
  // The stream file as an earlier import of another case left it: mirrors
  // of S1 (still a stream) and of OLD and S4 (gone), and entries of the
  // list that are no mirror of this kind.
  const std::string streams = (dir_ / "ovrproj").string();
  auto made = OpenFiles::Instance().Create(streams);
  ASSERT_TRUE(made.ok());
  ObjectFile& file = **made;
  ASSERT_TRUE(file.CreateObject("sim_list").ok());
  for (const char* listed : {"__SIMDAT_STREAM__S1", "__SIMDAT_STREAM__OLD", "__SIMDAT_STREAM__S4", "OTHER"}) {
    ASSERT_TRUE(file.CreateObject(listed).ok());
    ASSERT_TRUE(file.PutSlot("sim_list", listed, Text("")).ok()) << listed;
  }
  // A slot the calls do not write. It shows that the mirror of a stream still in the case is kept
  // with its contents and not made anew.
  ASSERT_TRUE(file.PutSlot("__SIMDAT_STREAM__S1", "NOTE", Text("the user's")).ok());
  ASSERT_TRUE(OpenFiles::Instance().Close(streams).ok());

  ASSERT_TRUE(SetProcessRelations(proc_).ok());
  const std::string dump = Dump(streams);
  // Searching the whole dump covers both places a mirror leaves: the object itself and its entry
  // in "sim_list".
  for (const char* gone : {"__SIMDAT_STREAM__OLD", "__SIMDAT_STREAM__S4"}) {
    EXPECT_EQ(dump.find(gone), std::string::npos) << gone << " in\n" << dump;
  }
  // The first text also fixes the order: S1 and OTHER keep their places, OLD and S4 vanish from
  // between them, and S2 is added behind.
  for (const char* kept : {"sim_list\n  __SIMDAT_STREAM__S1 = \n  OTHER = \n  __SIMDAT_STREAM__S2 = \n",
                           "__SIMDAT_STREAM__S1\n  NOTE = the user's\n", "\nOTHER\n", "__SIMDAT_STREAM__Q1\n"}) {
    EXPECT_NE(dump.find(kept), std::string::npos) << kept << " not in\n" << dump;
  }
}

TEST_F(ProcessCaseTest, RunningAgainChangesNothing) {
  ASSERT_TRUE(ProcessConnectionsFile(proc_).ok());
  ASSERT_TRUE(SetProcessRelations(proc_).ok());
  std::vector<std::string> first;
  // The dumps include the order of objects and slots, so a second run that moved an entry would
  // show as well as one that added a port such as "FEED 2" to S1.
  for (const char* file : {"proc", "procCN", "procAZ", "ovrproj"}) first.push_back(Dump((dir_ / file).string()));
  ASSERT_TRUE(ProcessConnectionsFile(proc_).ok());
  ASSERT_TRUE(SetProcessRelations(proc_).ok());
  // B1 was connected by the full run; connecting it alone must find its ports in use and leave the
  // file as it is.
  ASSERT_TRUE(ConnectProcessBlock(proc_, "B1", "procCN").ok());
  std::vector<std::string> second;
  for (const char* file : {"proc", "procCN", "procAZ", "ovrproj"}) second.push_back(Dump((dir_ / file).string()));
  EXPECT_EQ(first, second);
}

TEST_F(ProcessCaseTest, OneBlockIsConnectedOnItsOwn) {
  ASSERT_TRUE(ConnectProcessBlock(proc_, "C1", "procCN").ok());
  EXPECT_EQ(ConnectedTo("C1", "INLET STREAM 1"), "S2 FEED 705");
  EXPECT_EQ(ConnectedTo("C1", "EXIT STREAM 1"), "S3 PRODUCT 705");
  // Only the named block is connected, although B1 names streams of the case too.
  EXPECT_EQ(ConnectedTo("B1", "INLET STREAM 1"), "none");
  // A block connected later takes the next port the stream has free.
  ASSERT_TRUE(ConnectProcessBlock(proc_, "B2", "procCN").ok());
  // C1 took the "FEED" of S2 in the earlier call, so this holds only if the second call reads the
  // stream's ports from the file.
  EXPECT_EQ(ConnectedTo("B2", "INLET STREAM 1"), "S2 FEED 2 705");
  // The directory does not exist either; the missing process file has to be reported before a
  // connection file is tried.
  EXPECT_EQ(ConnectProcessBlock((dir_ / "none" / "proc").string(), "C1", "procCN").code(), StatusCode::kNotFound);
}

}  // namespace
}  // namespace pl::relations
