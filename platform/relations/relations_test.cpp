/*
 * Exercises the relation, link and connection calls against real store files in a test directory,
 * and the relation_rows.h calls beneath them where a test needs the row taken or the reason for a
 * refusal. Tests open a file by name, write through the calls, then read back through the calls
 * and, in places, as raw slots, which pins the stored layout as well as the answers. Rows of a
 * list are also kept in memory between calls, so several tests change the file behind the calls,
 * by raw slot writes, a second SQLite handle or a dropped part, and check that the next answer
 * follows the file.
 */
#include "platform/relations/relations.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/lists/text_codec.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/store_work.h"
#include "platform/objstore/test_dir.h"
#include "platform/relations/known_rows.h"
#include "platform/relations/relation_rows.h"

namespace {

using RelationsTest = pl::objstore::testing::StoreTest;

std::vector<std::string> Lines(const char* text) { return pl::lists::SplitEntries(text, "\n"); }

// The row slot an answer names, or its failure.
std::string RowOf(const pl::Result<std::string>& answer) {
  // A failure comes back in angle brackets, so it cannot equal a row number such as "3" and a
  // failed comparison prints the reason.
  return answer.ok() ? *answer : "<" + std::string(answer.status().message()) + ">";
}

// The marker keeps an absent slot apart from one holding an empty text. The read call is given no
// length, so the buffer must have the full slot text size.
std::string ReadSlot(const char* file, const char* object, const char* slot) {
  std::vector<char> buffer(kSlotTextBufferSize);
  if (_pl_ld_10(file, object, slot, buffer.data(), "") == 0) return "<missing>";
  return buffer.data();
}

// A relation file with the project's relatives, open for writing.
class RelativesTest : public RelationsTest {
 protected:
  // The base set-up comes first because the file is opened by bare name in the directory it
  // prepares. A failed assertion here keeps the test body from running without its file.
  void SetUp() override {
    RelationsTest::SetUp();
    ASSERT_EQ(_pl_ld_22("PROJNAZ"), 1);
  }
  // Both have the sizes the header promises not to exceed; the calls take no length, so a smaller
  // buffer could be overrun.
  char slot_[kRelationsValueSize] = {};
  char list_[kRelationsListSize] = {};
};

TEST_F(RelativesTest, RecordsARelativeOnceAndReadsItBack) {
  // The slot is null here and an empty text in the repeat below, so the refusal also shows that
  // both mean "no slot".
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "Area A", "1000000", "1000000", "proj", "__PROJECT_OBJECT", "101", nullptr), 1);
  // The same relative again is refused; the caller deletes first to replace it.
  EXPECT_EQ(ovr_add_relative("PROJNAZ", "Area A", "1000000", "1000000", "proj", "__PROJECT_OBJECT", "101", ""), 0);
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "Area A", "1000001", "1000001", "proj", "Pump 1", "1705", nullptr), 1);
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "Area A", "1000001", "1000001", "proj", "Pump 2", "1705", nullptr), 1);

  ASSERT_EQ(ovr_get_relations("PROJNAZ", "Area A", list_), 1);
  EXPECT_EQ(Lines(list_), (std::vector<std::string>{"1000000", "1000001"}));
  // Rows are numbered for each type on its own: the pumps take 1 and 2 although the project
  // relative is already a row of type 1000000.
  ASSERT_EQ(ovr_get_relatives("PROJNAZ", "Area A", "1000001", list_), 1);
  EXPECT_EQ(Lines(list_), (std::vector<std::string>{"1", "2"}));

  // The relative was recorded under "proj" and is looked up under "PROJ": the file name matches
  // whatever its letter case, and the value read below keeps the spelling it was stored with.
  ASSERT_EQ(ovr_get_relative_slot("PROJNAZ", "Area A", "1000001", "1000001", "PROJ", "Pump 2", "1705", slot_, nullptr),
            1);
  EXPECT_STREQ(slot_, "2");
  char value[kRelationsValueSize];
  ASSERT_EQ(ovr_get_relative_value("PROJNAZ", "Area A", "1000001", slot_, value), 1);
  EXPECT_EQ(Lines(value), (std::vector<std::string>{"proj", "Pump 2", "1000001", "1705"}));

  // The stored layout that the relation-file upgrade reads directly.
  EXPECT_EQ(ReadSlot("PROJNAZ", "Area A##@@!!1000001", "1"), "proj\nPump 1\n1000001\n1705");
  // The object itself holds one index slot per type, whose text names the relation object with the
  // rows: the object name, the separator "##@@!!" and the type.
  EXPECT_EQ(ReadSlot("PROJNAZ", "Area A", "1000001"), "Area A##@@!!1000001");

  // Deleting a relative keeps the others' slots; a new one takes a fresh number.
  ASSERT_EQ(ovr_delete_relative("PROJNAZ", "Area A", "1000001", "1"), 1);
  EXPECT_EQ(ovr_delete_relative("PROJNAZ", "Area A", "1000001", "1"), 0);
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "Area A", "1000001", "1000001", "proj", "Pump 3", "1705", nullptr), 1);
  ASSERT_EQ(ovr_get_relatives("PROJNAZ", "Area A", "1000001", list_), 1);
  // The new row is one above the highest, not the first gap: with 1 deleted and 2 left, Pump 3
  // becomes 3. A slot name a caller still holds for a deleted middle row is therefore not handed
  // to another relative.
  EXPECT_EQ(Lines(list_), (std::vector<std::string>{"2", "3"}));
}

// Rows written past the relation calls, here or by another connection,
// count for the next relative added as for a search.
TEST_F(RelativesTest, RowsWrittenElsewhereCountForTheNextRelative) {
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "Area A", "1000001", "1000001", "proj", "Pump 1", "1705", nullptr), 1);
  // Written as a raw slot, past the relation calls. The next two adds must both see it: Pump 9 is
  // refused as a duplicate, and Pump 2 takes 8, one above the highest of 1 and 7.
  ASSERT_EQ(_pl_ld_13("PROJNAZ", "Area A##@@!!1000001", "7", "proj\nPump 9\n1000001\n1705"), 1);
  EXPECT_EQ(ovr_add_relative("PROJNAZ", "Area A", "1000001", "1000001", "proj", "Pump 9", "1705", nullptr), 0);
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "Area A", "1000001", "1000001", "proj", "Pump 2", "1705", nullptr), 1);
  EXPECT_EQ(ReadSlot("PROJNAZ", "Area A##@@!!1000001", "8"), "proj\nPump 2\n1000001\n1705");

  // The work has to be committed and the file closed before the second SQLite handle opens it, or
  // that handle would not see row 8 and might find the database locked.
  ASSERT_EQ(l_obj_commit(1), 1);
  ASSERT_EQ(_pl_ld_33("PROJNAZ"), 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir_ / "PROJNAZ.aee").c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(other, "UPDATE slots SET name = '20' WHERE name = '8'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close_v2(other);
  ASSERT_EQ(_pl_ld_32("PROJNAZ"), 1);
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "Area A", "1000001", "1000001", "proj", "Pump 3", "1705", nullptr), 1);
  ASSERT_EQ(ovr_get_relatives("PROJNAZ", "Area A", "1000001", list_), 1);
  // The rows come in number order; as texts, "20" would stand before "7". With row 8 renamed to 20
  // the highest is 20, so Pump 3 takes 21.
  EXPECT_EQ(Lines(list_), (std::vector<std::string>{"1", "7", "20", "21"}));
  // Pump 2 is still a duplicate although its row is now called 20, so rows kept from before the
  // file was closed must not decide this.
  EXPECT_EQ(ovr_add_relative("PROJNAZ", "Area A", "1000001", "1000001", "proj", "Pump 2", "1705", nullptr), 0);
}

TEST_F(RelativesTest, ClassZeroIsMatchedOnlyByZeroAndDeletedBySlot) {
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "Pump 1", "1000000", "1000000", "proj", "Area A", "0", nullptr), 1);

  // The row was recorded with class 0, so asking with the real class 155 finds nothing; 0 does not
  // act as a wildcard.
  EXPECT_EQ(ovr_get_relative_slot("PROJNAZ", "Pump 1", "1000000", "1000000", "proj", "Area A", "155", slot_, nullptr),
            0);
  EXPECT_STREQ(slot_, "");
  // Deletion takes a slot and no class, so a caller replacing a class 0 relative first has to ask
  // with "0" to learn the slot.
  ASSERT_EQ(ovr_get_relative_slot("PROJNAZ", "Pump 1", "1000000", "1000000", "proj", "Area A", "0", slot_, nullptr),
            1);
  ASSERT_EQ(ovr_delete_relative("PROJNAZ", "Pump 1", "1000000", slot_), 1);

  // The repair then records it with its class.
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "Pump 1", "1000000", "1000000", "proj", "Area A", "155", nullptr), 1);
  ASSERT_EQ(ovr_get_relative_slot("PROJNAZ", "Pump 1", "1000000", "1000000", "proj", "Area A", "155", slot_, nullptr),
            1);
  EXPECT_EQ(ovr_get_relative_slot("PROJNAZ", "Pump 1", "1000000", "1000000", "proj", "Area A", "0", slot_, nullptr),
            0);
}

TEST_F(RelativesTest, RefusesBadCallsAndUnopenedFiles) {
  // The calls run while the table is being initialised, in the order written; the loop afterwards
  // only checks the collected answers, so one wrong answer does not hide the others.
  const struct {
    const char* what;
    int answer;
  } cases[] = {
      {"no object", ovr_add_relative("PROJNAZ", "", "1000000", "1000000", "proj", "A", "1", nullptr)},
      {"no type", ovr_add_relative("PROJNAZ", "P", nullptr, "1000000", "proj", "A", "1", nullptr)},
      {"no other name", ovr_add_relative("PROJNAZ", "P", "1000000", "1000000", "proj", "", "1", nullptr)},
      {"class not a number", ovr_add_relative("PROJNAZ", "P", "1000000", "1000000", "proj", "A", "12x", nullptr)},
      {"file not open", ovr_add_relative("PROCAZ", "P", "1000000", "1000000", "proj", "A", "1", nullptr)},
      {"unknown object", ovr_get_relations("PROJNAZ", "Nobody", list_)},
      {"unknown type", ovr_get_relatives("PROJNAZ", "Nobody", "1000000", list_)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.answer, 0) << c.what;
}

TEST_F(RelativesTest, NeverWritesPastTheValueBuffer) {
  // The name alone exceeds the 512 bytes: with "proj", the type, the class and the line feeds the
  // value comes to 618 characters. Recording it still succeeds; only the answer through the fixed
  // buffer is refused.
  const std::string long_name(600, 'n');
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "P", "1000000", "1000000", "proj", long_name.c_str(), "1705", nullptr), 1);
  char value[kRelationsValueSize + 16];
  // Filling the buffer first makes both checks count: an empty text afterwards was written by the
  // call, and the 16 bytes beyond the limit must still hold the filler.
  std::memset(value, '#', sizeof value);
  EXPECT_EQ(ovr_get_relative_value("PROJNAZ", "P", "1000000", "1", value), 0);
  EXPECT_STREQ(value, "");
  for (std::size_t i = kRelationsValueSize; i < sizeof value; ++i) ASSERT_EQ(value[i], '#') << i;
}

TEST_F(RelativesTest, DeletesAllRelationsOfOneObjectOnly) {
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "A", "1000000", "1000000", "proj", "P", "101", nullptr), 1);
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "A", "1000001", "1000001", "proj", "C", "1705", nullptr), 1);
  // An object whose name begins like A's relation objects keeps its own.
  ASSERT_EQ(ovr_add_relative("PROJNAZ", "A##@@!!x", "1000000", "1000000", "proj", "P", "101", nullptr), 1);

  // Removal has to take exactly the relation objects that belong to A. Matching by the prefix
  // "A##@@!!" would also take the object "A##@@!!x", whose relative is read back below.
  ASSERT_EQ(ovr_delete_object_relation_info("PROJNAZ", "A"), 1);
  EXPECT_EQ(_pl_ld_27("PROJNAZ", "A"), 0);
  EXPECT_EQ(_pl_ld_27("PROJNAZ", "A##@@!!1000000"), 0);
  EXPECT_EQ(_pl_ld_27("PROJNAZ", "A##@@!!1000001"), 0);
  ASSERT_EQ(ovr_get_relatives("PROJNAZ", "A##@@!!x", "1000000", list_), 1);
  EXPECT_EQ(Lines(list_), std::vector<std::string>{"1"});
  // Unlike ovr_delete_relative, which answers 0 for a row already gone, this call succeeds when
  // there is nothing left to remove.
  EXPECT_EQ(ovr_delete_object_relation_info("PROJNAZ", "A"), 1);
}

// The relatives of one object, each added, found, replaced and removed in
// turn between the relatives of many other objects, read too, as an import links its
// areas to the one contractor set and a deletion takes them out again: the
// store's work grows with the list.
TEST_F(RelativesTest, WorkOnALongListGrowsWithTheList) {
  using pl::relations::Group;
  using pl::relations::Relative;
  // Measures the store work for a list of the given length. The count is part of the holder's
  // name, so the two measurements use separate lists in the same file.
  const auto work = [&](int relatives) {
    const std::string holder = "Conset " + std::to_string(relatives);
    const Group list{"PROJNAZ", holder, "2000200"};
    const auto area = [](int i) { return Relative{"proj", "Area " + std::to_string(i), 155, {}}; };
    // The assertions need this inner lambda, which returns nothing: a fatal gtest assertion
    // returns without a value and would not compile in the outer one, which returns the measured
    // work.
    const pl::objstore::testing::StoreWork done = pl::objstore::testing::WorkOf([&] {
      for (int i = 0; i < relatives; ++i) {
        ASSERT_TRUE(AddRelative(list, "2000200", area(i)).ok()) << i;
        // Another object's list, read as well: the rows kept of the long one
        // must outlast the short lists that pass through.
        const std::string own = holder + " " + area(i).name;
        const Group other{"PROJNAZ", own, "1000001"};
        ASSERT_TRUE(AddRelative(other, "1000001", {"proj", "Pump", 1705, {}}).ok()) << i;
        ASSERT_TRUE(FindRelative(other, {"proj", "Pump", 1705, {}}).ok()) << i;
        // Each new relative is the highest row, so removing it and adding it again exercises the
        // step where the highest number has to be worked out anew, with the list at every length
        // up to the full one.
        const auto found = FindRelative(list, area(i));
        ASSERT_TRUE(found.ok()) << i;
        ASSERT_TRUE(DeleteRelative(list, *found).ok()) << i;
        ASSERT_TRUE(AddRelative(list, "2000200", area(i)).ok()) << i;
      }
      // The list is emptied from its oldest relative on, each one found by content first, so
      // searches and removals are measured on a long list as well as additions.
      for (int i = 0; i < relatives; ++i) {
        const auto found = FindRelative(list, area(i));
        ASSERT_TRUE(found.ok()) << i;
        ASSERT_TRUE(DeleteRelative(list, *found).ok()) << i;
      }
    });
    EXPECT_FALSE(pl::relations::RowSlots(list).ok()) << "the emptied list goes";
    return done;
  };
  // Ten times the relatives should cost about ten times the work. Reading the whole list again at
  // each call would cost about a hundred times as much.
  const pl::objstore::testing::StoreWork smaller = work(100);
  EXPECT_TRUE(pl::objstore::testing::GrowsLinearly(smaller, work(1000)));
}

// The rows kept of a list answer as the file does: after a removal of the
// highest row, and after a part of a change is dropped with what it added
// and removed.
TEST_F(RelativesTest, KeptRowsFollowTheFile) {
  using pl::relations::Relative;
  const pl::relations::Group list{"PROJNAZ", "Conset 1", "2000200"};
  const auto area = [](const char* name) { return Relative{"proj", name, 155, {}}; };
  for (const char* name : {"Area A", "Area B", "Area C"}) ASSERT_TRUE(AddRelative(list, "2000200", area(name)).ok());
  // With row 3 gone the highest is 2, so Area C comes back as 3; a kept highest that did not drop
  // would give 4.
  ASSERT_TRUE(DeleteRelative(list, "3").ok());
  EXPECT_EQ(RowOf(AddRelative(list, "2000200", area("Area C"))), "3");

  auto file = pl::objstore::OpenFiles::Instance().Find("PROJNAZ");
  ASSERT_TRUE(file.ok());
  // Inside the part, A (row 1) and C (row 3) go, which leaves only B at row 2, and D takes 3.
  // Dropping the part must bring back A and C and remove D, in the kept rows as well as in the
  // file.
  ASSERT_TRUE((*file)->BeginPart().ok());
  ASSERT_TRUE(DeleteRelative(list, "1").ok());
  ASSERT_TRUE(DeleteRelative(list, "3").ok());
  EXPECT_EQ(RowOf(AddRelative(list, "2000200", area("Area D"))), "3");
  ASSERT_TRUE((*file)->EndPart(/*keep=*/false).ok());

  EXPECT_FALSE(FindRelative(list, area("Area D")).ok());
  EXPECT_EQ(RowOf(FindRelative(list, area("Area A"))), "1");
  EXPECT_EQ(RowOf(FindRelative(list, area("Area C"))), "3");
  // The highest is 3 again, now held by the restored Area C, so Area E takes 4. Kept rows left
  // from the dropped part would still show Area D at 3 and lack Area A.
  EXPECT_EQ(RowOf(AddRelative(list, "2000200", area("Area E"))), "4");
}

// A list whose highest row is the last number a row can take (a damaged or
// written file) refuses the next relative with the reason, rather than write
// it over a row; a number just below takes one more.
TEST_F(RelativesTest, AListThatCannotNumberAnotherRowRefusesTheRelative) {
  using pl::relations::Relative;
  // The limit is 9223372036854775807, the largest signed 64-bit number. One below it leaves room
  // for a single relative; at it or above it, as with nineteen nines, there is room for none. A
  // twenty-digit name is not counted, so numbering goes on from row 1 with 2 and 3.
  const struct {
    const char* highest;
    const char* added[2];  // the rows the next two relatives take; empty when refused
  } cases[] = {
      {"9223372036854775806", {"9223372036854775807", ""}},
      {"9223372036854775807", {"", ""}},
      {"9999999999999999999", {"", ""}},
      {"99999999999999999999", {"2", "3"}},  // too long for a row number: not one
  };
  const auto area = [](const char* name) { return Relative{"proj", name, 155, {}}; };
  int lists = 0;
  for (const auto& c : cases) {
    const std::string holder = "Conset " + std::to_string(++lists);
    const pl::relations::Group list{"PROJNAZ", holder, "2000200"};
    ASSERT_EQ(RowOf(AddRelative(list, "2000200", area("Area A"))), "1");
    const std::string relation_object = holder + "##@@!!2000200";
    // The high row is written as a raw slot because the relation calls choose row numbers
    // themselves and would not reach it.
    ASSERT_EQ(_pl_ld_13("PROJNAZ", relation_object.c_str(), c.highest, "proj\nArea B\n2000200\n155"), 1);
    for (const char* name : {"Area C", "Area D"}) {
      const auto added = AddRelative(list, "2000200", area(name));
      // The sixth character of the name picks the expected row: "Area C" gives index 0 and "Area
      // D" index 1.
      const std::string expected = c.added[name[5] - 'C'];
      if (!expected.empty()) {
        EXPECT_EQ(RowOf(added), expected) << c.highest << ", " << name;
        continue;
      }
      if (added.ok()) {
        ADD_FAILURE() << c.highest << ", " << name << ": added as " << *added;
        continue;
      }
      // A refusal has to give its reason and, as the search below shows, must not leave the
      // relative behind in the kept rows or the file.
      EXPECT_NE(added.status().message().find("cannot number another"), std::string::npos) << added.status().message();
      EXPECT_FALSE(FindRelative(list, area(name)).ok()) << c.highest << ", " << name;
    }
    EXPECT_EQ(RowOf(FindRelative(list, area("Area A"))), "1") << c.highest;
    // Area B is found under its exact slot name in each case, even the twenty-digit one: a name
    // too long to count for numbering still holds a relative that a search returns.
    EXPECT_EQ(RowOf(FindRelative(list, area("Area B"))), c.highest) << c.highest;
  }
}

// A row slot not named as the store names rows ("02" beside "2") is damage:
// every read and write of the list refuses it, naming the row, and nothing
// of the list is written over or lost.
TEST_F(RelativesTest, ARowNotNamedByItsNumberRefusesTheList) {
  using pl::relations::Relative;
  const auto area = [](const char* name) { return Relative{"proj", name, 155, {}}; };
  // Forms that a lenient number reader could take for 2 or 0, and an empty name. Only the plain
  // decimal spelling names a row, so "02" must not be mistaken for row "2", which stays in the
  // list beside it.
  const char* const forms[] = {"02", "+2", " 2", "2 ", "0x2", "", "-0", "00", "0000000000000000002"};
  // Each entry reduces its call to a status, so calls with different answers go through one check.
  // The flag marks the call that passes the odd name itself.
  const struct {
    const char* what;
    std::function<pl::Status(const pl::relations::Group&, const std::string& odd)> run;
    bool run_on_odd_row = false;
  } operations[] = {
      {"list the rows", [](auto& list, auto&) { return pl::relations::RowSlots(list).status(); }},
      {"find", [&](auto& list, auto&) { return FindRelative(list, area("Area B")).status(); }},
      {"delete the odd row", [](auto& list, auto& odd) { return DeleteRelative(list, odd); }, true},
      {"delete another row", [](auto& list, auto&) { return DeleteRelative(list, "1"); }},
      {"add", [&](auto& list, auto&) { return AddRelative(list, "2000200", area("Area C")).status(); }},
  };
  int lists = 0;
  for (const std::string odd : forms) {
    const std::string holder = "Conset " + std::to_string(++lists);
    const pl::relations::Group list{"PROJNAZ", holder, "2000200"};
    const std::string relation_object = holder + "##@@!!2000200";
    ASSERT_EQ(RowOf(AddRelative(list, "2000200", area("Area A"))), "1");
    ASSERT_EQ(RowOf(AddRelative(list, "2000200", area("Area B"))), "2");
    ASSERT_EQ(RowOf(AddRelative(list, "2000200", area("Area X"))), "3");
    // Another writer renames row 3, as a damaged file would hold it.
    ASSERT_EQ(l_obj_commit(1), 1);
    ASSERT_EQ(_pl_ld_33("PROJNAZ"), 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir_ / "PROJNAZ.aee").c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* rename = nullptr;
    // The inner select limits the rename to the list of this pass; without it, slot "3" of any
    // other object in the file would be renamed too. Binding the name puts each form in exactly as
    // spelled.
    ASSERT_EQ(sqlite3_prepare_v2(other,
                                 "UPDATE slots SET name = ?1 WHERE name = '3' AND object_id = "
                                 "(SELECT id FROM objects WHERE name = ?2)",
                                 -1, &rename, nullptr),
              SQLITE_OK);
    // The pointer is not null even for the empty form, so SQLite stores an empty text there and
    // not NULL.
    sqlite3_bind_text(rename, 1, odd.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(rename, 2, relation_object.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(rename), SQLITE_DONE);
    // The statement has to be finalized before the close: sqlite3_close_v2 keeps a connection
    // alive while a statement is still open, and the store is about to open the file again.
    sqlite3_finalize(rename);
    sqlite3_close_v2(other);
    ASSERT_EQ(_pl_ld_32("PROJNAZ"), 1);
    // The operations run one after another on the same damaged list, so each refusal also has to
    // leave the damage as it was for the next one to report.
    for (const auto& operation : operations) {
      SCOPED_TRACE("row '" + odd + "': " + operation.what);
      const pl::Status done = operation.run(list, odd);
      EXPECT_FALSE(done.ok());
      // A row named by nothing cannot be asked for: that call is refused before the list is read.
      if (odd.empty() && operation.run_on_odd_row) continue;
      // The message quotes the row name as stored, spaces and leading zeros included, so that the
      // damaged row can be found.
      EXPECT_NE(done.message().find("\"" + odd + "\", which is not a row number"), std::string::npos) << done.message();
    }
    SCOPED_TRACE("row '" + odd + "'");
    EXPECT_EQ(ReadSlot("PROJNAZ", relation_object.c_str(), "1"), "proj\nArea A\n2000200\n155");
    EXPECT_EQ(ReadSlot("PROJNAZ", relation_object.c_str(), "2"), "proj\nArea B\n2000200\n155");
    // An add that skipped the odd row would see 2 as the highest and write Area C to row 3, so its
    // absence shows that nothing was added.
    EXPECT_EQ(ReadSlot("PROJNAZ", relation_object.c_str(), "3"), "<missing>");
  }
}

// Kept rows count each number once per row holding it: removing one of two
// rows of one number leaves the number taken.
TEST(KnownRowsTest, RowsOfOneNumberAreCountedEach) {
  pl::relations::KnownRows rows;
  // "2" and "02" both read as the number 2, which is then held twice. Removing "02" leaves one
  // holder and the highest stays 2; removing "2" leaves none, and the highest of no rows is 0.
  rows.Add("2", {"proj", "Area B"});
  rows.Add("02", {"proj", "Area X"});
  rows.Remove("02");
  EXPECT_EQ(rows.Highest(), 2u);
  rows.Remove("2");
  EXPECT_EQ(rows.Highest(), 0u);
}

TEST_F(RelationsTest, LinksCarryTheirSlotAndReadBack) {
  ASSERT_EQ(_pl_ld_22("STDLK"), 1);
  // The two links differ only in their slot and both are accepted: the slot is part of what makes
  // a link the same.
  ASSERT_EQ(ovr_add_link("STDLK", "Power 1", "2000300", "2000300", "STD", "Substations", "2253", "Sub 2"), 1);
  ASSERT_EQ(ovr_add_link("STDLK", "Power 1", "2000300", "2000300", "STD", "Substations", "2253", "Sub 3"), 1);

  char list[kRelationsListSize];
  ASSERT_EQ(ovr_get_linktypes("STDLK", "Power 1", list), 1);
  EXPECT_EQ(Lines(list), std::vector<std::string>{"2000300"});
  ASSERT_EQ(ovr_get_links("STDLK", "Power 1", "2000300", list), 1);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"1", "2"}));

  char slot[kRelationsValueSize];
  // No slot means a link recorded without one, not any slot, so neither link matches although
  // file, name and class agree.
  EXPECT_EQ(ovr_get_link_slot("STDLK", "Power 1", "2000300", "2000300", "STD", "Substations", "2253", slot, nullptr),
            0);
  ASSERT_EQ(ovr_get_link_slot("STDLK", "Power 1", "2000300", "2000300", "STD", "Substations", "2253", slot, "Sub 3"),
            1);
  EXPECT_STREQ(slot, "2");
  char value[kRelationsValueSize];
  ASSERT_EQ(ovr_get_link_value("STDLK", "Power 1", "2000300", slot, value), 1);
  // A link with a slot gives five entries, the slot last; the relatives above, recorded without
  // one, gave four.
  EXPECT_EQ(Lines(value), (std::vector<std::string>{"STD", "Substations", "2000300", "2253", "Sub 3"}));

  ASSERT_EQ(ovr_delete_link("STDLK", "Power 1", "2000300", "1"), 1);
  ASSERT_EQ(ovr_delete_link("STDLK", "Power 1", "2000300", "2"), 1);
  // The last link of a type takes its relation object and index slot along.
  ASSERT_EQ(ovr_get_linktypes("STDLK", "Power 1", list), 1);
  // The call still answers 1 with an empty list, so a caller has to tell "no types left" by the
  // text and not by the answer.
  EXPECT_STREQ(list, "");
  EXPECT_EQ(_pl_ld_27("STDLK", "Power 1##@@!!2000300"), 0);
}

TEST_F(RelationsTest, ConnectionHalvesAreWrittenReadAndRemoved) {
  // The two sides of a connection live in different files, and both must be open because each half
  // is written and removed by its own call.
  ASSERT_EQ(_pl_ld_22("PROJNCN"), 1);
  ASSERT_EQ(_pl_ld_22("ovrprojCN"), 1);
  ASSERT_EQ(ovr_add_connector("PROJNCN", "Pump 1", "N1"), 1);
  ASSERT_EQ(ovr_add_connector("PROJNCN", "Pump 1", "N2"), 1);
  ASSERT_EQ(ovr_add_connector("PROJNCN", "Pump 1", "N1"), 1);  // recorded already: kept
  ASSERT_EQ(ovr_add_connector("ovrprojCN", "S1", "Inlet"), 1);

  char list[kRelationsListSize];
  ASSERT_EQ(ovr_get_connectors("PROJNCN", "Pump 1", list), 1);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"N1", "N2"}));

  // Two refusals before the accepted call: the number 0, and N9, a port that was not recorded for
  // Pump 1. Neither may take up N1, which is connected next.
  EXPECT_EQ(ovr_add_connection("PROJNCN", "Pump 1", "N1", "0", "ovrprojCN", "S1", "Inlet", "3305"), 0);
  EXPECT_EQ(ovr_add_connection("PROJNCN", "Pump 1", "N9", "7", "ovrprojCN", "S1", "Inlet", "3305"), 0);
  ASSERT_EQ(ovr_add_connection("PROJNCN", "Pump 1", "N1", "7", "ovrprojCN", "S1", "Inlet", "3305"), 1);
  // The first call wrote only the pump's side. The stream's half names the pump in turn and
  // carries the same number, 7.
  ASSERT_EQ(ovr_add_connection("ovrprojCN", "S1", "Inlet", "7", "PROJNCN", "Pump 1", "N1", "1705"), 1);
  // N1 is taken, so another number and another partner do not replace the connection; the half has
  // to be deleted first.
  EXPECT_EQ(ovr_add_connection("PROJNCN", "Pump 1", "N1", "8", "ovrprojCN", "S2", "Inlet", "3305"), 0);

  // The port's own list: type at entry 3, number at entry 4.
  const std::vector<std::string> entries = Lines(ReadSlot("PROJNCN", "Pump 1", "N1").c_str());
  ASSERT_GE(entries.size(), 4u);
  EXPECT_EQ(entries[2], "N1");
  EXPECT_EQ(entries[3], "7");

  // The port buffer is read as the port name and then written with the connection type, so it must
  // be a writable array of the full size, not a literal.
  char port[kRelationsPortSize] = "N1";
  char value[2048];
  ASSERT_EQ(ovr_get_connection_value("PROJNCN", "Pump 1", port, value), 1);
  EXPECT_EQ(Lines(value), (std::vector<std::string>{"ovrprojCN", "S1", "Inlet", "7", "3305"}));
  EXPECT_STREQ(port, "N1");
  char other_port[kRelationsPortSize] = "Inlet";
  ASSERT_EQ(ovr_get_connection_value("ovrprojCN", "S1", other_port, value), 1);
  EXPECT_EQ(Lines(value), (std::vector<std::string>{"PROJNCN", "Pump 1", "N1", "7", "1705"}));

  char free_port[kRelationsPortSize] = "N2";
  // The port is recorded but free: the answer is 0 and the value, which still held the stream's
  // connection, is emptied, yet the port buffer is filled all the same.
  EXPECT_EQ(ovr_get_connection_value("PROJNCN", "Pump 1", free_port, value), 0);
  EXPECT_STREQ(free_port, "N2");
  EXPECT_STREQ(value, "");

  // Each half goes by its own call: removing the stream's leaves the pump's in place, so the
  // second call still answers 1 and only its repeat answers 0.
  ASSERT_EQ(ovr_delete_connection("ovrprojCN", "S1", "Inlet"), 1);
  ASSERT_EQ(ovr_delete_connection("PROJNCN", "Pump 1", "N1"), 1);
  EXPECT_EQ(ovr_delete_connection("PROJNCN", "Pump 1", "N1"), 0);
  EXPECT_EQ(ovr_get_connection_value("PROJNCN", "Pump 1", port, value), 0);

  ASSERT_EQ(ovr_delete_connector("PROJNCN", "Pump 1", "N2"), 1);
  EXPECT_EQ(ovr_delete_connector("PROJNCN", "Pump 1", "N2"), 0);
  ASSERT_EQ(ovr_get_connectors("PROJNCN", "Pump 1", list), 1);
  // N1 is still listed although its connection was deleted: disconnecting frees a port, and only
  // ovr_delete_connector removes it.
  EXPECT_EQ(Lines(list), std::vector<std::string>{"N1"});
}

TEST_F(RelationsTest, ProcessingConnectionsMakesTheConnectionFile) {
  // No "proc" exists yet, so the call fails. It is made and closed next, because only the
  // connection file is created on demand.
  EXPECT_EQ(ovr_process_connections_file("proc"), 0);
  ASSERT_EQ(_pl_ld_22("proc"), 1);
  ASSERT_EQ(_pl_ld_33("proc"), 1);
  ASSERT_EQ(ovr_process_connections_file((dir_ / "proc").string().c_str()), 1);
  EXPECT_TRUE(pl::fs::Exists("procCN.aee"));
  EXPECT_EQ(_pl_ld_57("procCN"), 0);
  // The bare name works like the full path before it, and a connection file that exists already is
  // no error.
  EXPECT_EQ(ovr_process_connections_file("proc"), 1);
}

}  // namespace
