/*
 * Runs connections, statements, transactions and database images against real SQLite databases, on
 * disk in the fixture's directory or in memory. Tests on disk start mostly from OpenTable, which
 * leaves a one-column table t, then write to it and read the result back through a new statement
 * or a second connection. Refused operations are checked as closely as successful ones, and
 * several tests look for the kind and name of the file in the failure message.
 */
#include "platform/sqlite/sqlite.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/fs/test_files.h"
#include "platform/fs/unique_fd.h"
#include "platform/sqlite/descriptor_vfs.h"
#include "platform/sqlite/transaction.h"

namespace pl::sqlite {
namespace {

using namespace std::string_literals;

class SqliteTest : public pl::fs::testing::TempDirTest {
 protected:
  // Column v is declared without a type, so SQLite applies no conversion and each value keeps the
  // storage class it was bound with. IF NOT EXISTS lets a test open the same name again without
  // losing its rows.
  Connection OpenTable(const std::string& name = "test.db") {
    auto db = Connection::Open(At(name), "test file", {.create = true});
    EXPECT_TRUE(db.ok()) << db.status().message();
    EXPECT_TRUE(db->Execute("CREATE TABLE IF NOT EXISTS t(v)").ok());
    return std::move(*db);
  }

  static std::int64_t Count(Connection& db) {
    auto count = db.Prepare("SELECT count(*) FROM t");
    EXPECT_TRUE(count.ok());
    EXPECT_EQ(count->Step(), SQLITE_ROW);
    return count->ColumnInt(0);
  }
};

TEST_F(SqliteTest, EveryBoundValueReadsBackAsItsOwnType) {
  struct Case {
    const char* name;
    void (*bind)(Statement&);
    ColumnType type;
    std::string text;
  };
  // Each row guards one way a value could be altered. The s suffix keeps bytes after a zero byte,
  // so "a\0b"s has three. A default string_view has a null data pointer, which SQLite's own bind
  // call would store as NULL. The integer is -(2^53 + 1), which a double cannot hold: passing
  // through one would give -9007199254740992.
  const Case cases[] = {
      {"text", [](Statement& s) { s.BindText(1, "Pump P-100"); }, ColumnType::kText, "Pump P-100"},
      {"text with a zero byte", [](Statement& s) { s.BindText(1, "a\0b"s); }, ColumnType::kText, "a\0b"s},
      {"empty text stays text", [](Statement& s) { s.BindText(1, std::string_view()); }, ColumnType::kText, ""},
      {"text that looks like SQL", [](Statement& s) { s.BindText(1, "x'); DROP TABLE t; --"); }, ColumnType::kText,
       "x'); DROP TABLE t; --"},
      {"blob", [](Statement& s) { s.BindBlob(1, "\x01\x00\xff"s); }, ColumnType::kBlob, "\x01\x00\xff"s},
      {"empty blob stays a blob", [](Statement& s) { s.BindBlob(1, ""); }, ColumnType::kBlob, ""},
      {"integer", [](Statement& s) { s.BindInt(1, -9007199254740993); }, ColumnType::kInteger,
       "-9007199254740993"},
      {"real", [](Statement& s) { s.BindDouble(1, 2.5); }, ColumnType::kReal, "2.5"},
      {"null", [](Statement& s) { s.BindNull(1); }, ColumnType::kNull, ""},
      {"some optional text", [](Statement& s) { s.BindOptionalText(1, "x"); }, ColumnType::kText, "x"},
      {"no optional text", [](Statement& s) { s.BindOptionalText(1, std::nullopt); }, ColumnType::kNull, ""},
  };
  Connection db = OpenTable();
  // One statement serves all the cases, so this also checks that Run leaves it ready for the next
  // binding.
  auto insert = db.Prepare("INSERT INTO t(v) VALUES(?1)", Reuse::kMany);
  ASSERT_TRUE(insert.ok());
  for (const Case& c : cases) {
    c.bind(*insert);
    ASSERT_TRUE(insert->Run().ok()) << c.name;
  }
  // Rowids grow in insertion order here, so the nth row read belongs to the nth case.
  auto read = db.Prepare("SELECT v FROM t ORDER BY rowid");
  ASSERT_TRUE(read.ok());
  for (const Case& c : cases) {
    ASSERT_EQ(read->Step(), SQLITE_ROW) << c.name;
    // The type is asked before the text because SQLite leaves a column's reported type undefined
    // once reading it as text has converted the value, as happens for the integer and the real.
    EXPECT_EQ(read->Type(0), c.type) << c.name;
    EXPECT_EQ(read->ColumnText(0), c.text) << c.name;
    EXPECT_EQ(read->ColumnOptionalText(0).has_value(), c.type != ColumnType::kNull) << c.name;
  }
  EXPECT_EQ(read->Step(), SQLITE_DONE);
}

TEST_F(SqliteTest, FailuresNameTheKindOfFileTheFileAndTheAction) {
  // The create option makes a missing file but not missing directories, so this open has to fail.
  const std::string missing = At("no/such/dir/x.db");
  auto opened = Connection::Open(missing, "results database", {.create = true});
  ASSERT_FALSE(opened.ok());
  EXPECT_NE(opened.status().message().find("cannot open results database '" + missing + "'"), std::string::npos)
      << opened.status().message();

  Connection db = OpenTable();
  // With the unique index, the second insert of 1 fails while stepping, not while preparing, which
  // tests the error path of Run.
  ASSERT_TRUE(db.Execute("CREATE UNIQUE INDEX one ON t(v)").ok());
  auto insert = db.Prepare("INSERT INTO t(v) VALUES(?1)");
  ASSERT_TRUE(insert.ok());
  ASSERT_TRUE(insert->BindInt(1, 1).Run().ok());
  const Status twice = insert->BindInt(1, 1).Run();
  EXPECT_NE(twice.message().find("cannot write test file '" + At("test.db") + "': UNIQUE"), std::string::npos)
      << twice.message();
  EXPECT_TRUE(insert->BindInt(1, 2).Run().ok()) << "Run leaves the statement ready after a failure";

  // SQLite resolves table names when it compiles a statement, so the failure comes from Prepare
  // and no Step is needed.
  auto bad = db.Prepare("SELECT v FROM nowhere");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.status().message().find("test file '" + At("test.db") + "': no such table"), std::string::npos)
      << bad.status().message();
  EXPECT_FALSE(db.Execute("INSERT INTO nowhere VALUES(1)").ok());
}

TEST_F(SqliteTest, TransactionKeepsItsWritesOnlyWhenCommitted) {
  Connection db = OpenTable();
  {
    // The inner block ends without Commit, so the destructor has rolled the insert back before
    // Count looks at the table.
    auto dropped = Transaction::Begin(db, Transaction::Mode::kImmediate);
    ASSERT_TRUE(dropped.ok()) << dropped.status().message();
    ASSERT_TRUE(db.Execute("INSERT INTO t(v) VALUES(1)").ok());
  }
  EXPECT_EQ(Count(db), 0);

  auto kept = Transaction::Begin(db, Transaction::Mode::kDeferred);
  ASSERT_TRUE(kept.ok());
  ASSERT_TRUE(db.Execute("INSERT INTO t(v) VALUES(1)").ok());
  // Only the moved-to object may finish the transaction; kept gives up its handle and its
  // destructor then does nothing.
  Transaction moved = std::move(*kept);
  ASSERT_TRUE(moved.Commit().ok());
  EXPECT_FALSE(moved.Commit().ok()) << "a transaction commits once";
  EXPECT_EQ(Count(db), 1);
  // A second connection sees only committed rows, so a count of 1 here shows that the commit took
  // effect beyond the connection that wrote the row.
  auto other = Connection::Open(At("test.db"), "test file", {.writable = false});
  ASSERT_TRUE(other.ok());
  EXPECT_EQ(Count(*other), 1);
}

TEST_F(SqliteTest, OpenRefusesWhatItsOptionsForbid) {
  { Connection made = OpenTable(); }
  std::filesystem::create_symlink(dir_ / "test.db", dir_ / "link.db");
  EXPECT_FALSE(Connection::Open(At("link.db"), "test file", {.no_follow = true}).ok());
  // The same link opens with default options, which shows that no_follow caused the refusal above
  // and not a broken link.
  EXPECT_TRUE(Connection::Open(At("link.db"), "test file", {}).ok());
  EXPECT_FALSE(Connection::Open(At("absent.db"), "test file", {}).ok()) << "nothing is made without create";
  EXPECT_FALSE(std::filesystem::exists(dir_ / "absent.db"));

  // Opening read-only succeeds; the refusal comes only when a statement tries to write.
  auto read_only = Connection::Open(At("test.db"), "test file", {.writable = false});
  ASSERT_TRUE(read_only.ok());
  EXPECT_FALSE(read_only->Execute("INSERT INTO t(v) VALUES(1)").ok());
}

TEST_F(SqliteTest, ImageOfADatabaseInMemoryLoadsBackReadOnly) {
  auto source = Connection::OpenInMemory("data share", "share.vds");
  ASSERT_TRUE(source.ok());
  ASSERT_TRUE(source->Execute("CREATE TABLE t(v); INSERT INTO t(v) VALUES('kept')").ok());
  const Result<DatabaseImage> image = source->Image();
  ASSERT_TRUE(image.ok());

  auto copy = Connection::OpenInMemory("data share", "share.vds");
  ASSERT_TRUE(copy.ok());
  // The view from bytes() points into image, which must stay alive during the call; LoadImage
  // makes its own copy.
  ASSERT_TRUE(copy->LoadImage(image->bytes()).ok());
  auto read = copy->Prepare("SELECT v FROM t");
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read->Step(), SQLITE_ROW);
  EXPECT_EQ(read->ColumnText(0), "kept");
  const Status write = copy->Execute("INSERT INTO t(v) VALUES('more')");
  // A write that wrongly succeeded would have an empty message, so this search also proves that
  // the insert failed.
  EXPECT_NE(write.message().find("data share 'share.vds'"), std::string::npos) << write.message();

  auto garbage = Connection::OpenInMemory("data share", "bad.vds");
  ASSERT_TRUE(garbage.ok());
  // SQLite may not look at the file header until the first real read, so the bad bytes may be
  // refused either on loading or on preparing a query.
  EXPECT_TRUE(!garbage->LoadImage("not a database").ok() || !garbage->Prepare("SELECT 1 FROM t").ok());
}

// A database read through its descriptor is the file that descriptor was
// opened on, whatever its name comes to hold; it cannot be written, and a
// file cut short reads as damaged.
TEST_F(SqliteTest, ADatabaseIsReadThroughTheDescriptorItWasOpenedOn) {
  {
    Connection db = OpenTable("share.db");
    // The recursion yields i from 1 to 2000, each stored as 100 zero-padded digits. That is about
    // 200,000 bytes over many pages, so cutting the file in half is sure to lose table data.
    ASSERT_TRUE(db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                           " INSERT INTO t(v) SELECT printf('%0100d', i) FROM n")
                    .ok());
  }
  // Opened before the name is removed below: on POSIX systems an open descriptor keeps the file's
  // contents reachable after its name is gone.
  const pl::fs::UniqueFd whole(::open(At("share.db").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_GE(whole.get(), 0);
  std::filesystem::copy_file(At("share.db"), At("cut.db"));
  std::filesystem::resize_file(At("cut.db"), std::filesystem::file_size(At("cut.db")) / 2);
  const pl::fs::UniqueFd cut(::open(At("cut.db").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_GE(cut.get(), 0);
  // The name now holds another database.
  std::filesystem::remove(At("share.db"));
  { Connection other = OpenTable("share.db"); }

  const OpenOptions read_only{.writable = false, .vfs = DescriptorVfsName()};
  ASSERT_NE(read_only.vfs, nullptr);
  auto db = Connection::Open(DescriptorFileName(whole.get()), "data share", read_only);
  ASSERT_TRUE(db.ok()) << db.status().message();
  // The database now under the name share.db has an empty table, so 2000 rather than 0 shows that
  // the descriptor's file was read.
  EXPECT_EQ(Count(*db), 2000);
  auto check = db->Prepare("PRAGMA quick_check");
  ASSERT_TRUE(check.ok());
  ASSERT_EQ(check->Step(), SQLITE_ROW);
  EXPECT_EQ(check->ColumnText(0), "ok");
  EXPECT_FALSE(db->Execute("INSERT INTO t(v) VALUES('more')").ok());
  EXPECT_EQ(Count(*db), 2000);

  auto damaged = Connection::Open(DescriptorFileName(cut.get()), "data share", read_only);
  // The damage may show at open, at prepare or at the first step. Any of these passes; what must
  // not happen is a row with a count taken from half a table.
  if (damaged.ok()) {
    auto rows = damaged->Prepare("SELECT count(*) FROM t");
    EXPECT_TRUE(!rows.ok() || rows->Step() != SQLITE_ROW);
  }
  // This file layer takes names made by DescriptorFileName; an ordinary file name must be refused,
  // not looked up on disk.
  EXPECT_FALSE(Connection::Open("share.db", "data share", read_only).ok());
}

}  // namespace
}  // namespace pl::sqlite
