/*
 * Exercises the results store, and the manager functions above it, against database files in
 * temporary directories. The fixture opens a new store for each of its tests, which then create
 * and attach a scenario's database, write rows through a writer that must be committed, and read
 * them back to compare. The manager test uses free functions instead; these keep the home, the
 * chosen database and the open connection between calls, so the order of its steps matters.
 */
#include "platform/resultsdb/results_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/fs/temp.h"
#include "platform/lists/str_list.h"
#include "platform/resultsdb/results_manager.h"
#include "platform/settings/settings.h"

namespace pl::resultsdb {
namespace {

class ResultsStoreTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests may dereference
  // store_ without checking it.
  void SetUp() override {
    auto made = pl::fs::TempDirectory::Create("pl_resultsdb_test");
    ASSERT_TRUE(made.ok()) << made.status().message();
    temp_.emplace(std::move(*made));
    auto opened = ResultsStore::Open((temp_->path() / kResultsFileName).string());
    ASSERT_TRUE(opened.ok()) << opened.status().message();
    store_.emplace(std::move(*opened));
  }

  std::string PathOf(const char* name) const { return (temp_->path() / name).string(); }

  // A failed ASSERT returns only from this helper; the test that called it runs on with the
  // failure recorded.
  void Attached(const DatabaseName& name) {
    ASSERT_TRUE(store_->Create(name).ok());
    ASSERT_TRUE(store_->Attach(name).ok());
  }

  void WriteZ(const DatabaseName& name, const std::vector<ZRow>& rows) {
    auto writer = store_->Write(name, {Table::kZ});
    ASSERT_TRUE(writer.ok()) << writer.status().message();
    for (const ZRow& row : rows) ASSERT_TRUE(writer->Add(row).ok());
    ASSERT_TRUE(writer->Commit().ok());
  }

  // Declared before store_ because members are destroyed in reverse order: the store goes first,
  // then the directory holding its file.
  std::optional<pl::fs::TempDirectory> temp_;
  std::optional<ResultsStore> store_;
};

const DatabaseName kPlant{"Plant", "BaseCase"};

// Several numbers are texts padded with leading blanks. The row read back must equal this one, so
// trimming or reformatting them would fail the comparison.
const URow kAttribute{11, 3, "TW 12345", "Tray spacing", "2.500000", "  2.500000", "M", "2.500000", "M",
                      0,  "  7", "  2.500000", "TRAY SPACING", "1234567", 0};

TEST_F(ResultsStoreTest, CatalogueCreatesRenamesAndDropsByNameWithoutRegardToCase) {
  ASSERT_TRUE(store_->Create(kPlant).ok());
  EXPECT_FALSE(store_->Create({"PLANT", "basecase"}).ok()) << "one database per scenario, in any case";
  EXPECT_FALSE(store_->Create({"", "BaseCase"}).ok());
  ASSERT_TRUE(store_->Create({"Plant", "Other"}).ok());

  // The new name differs from the existing Plant/Other only in case, so it counts as the same
  // database.
  EXPECT_FALSE(store_->Rename(kPlant, {"plant", "OTHER"}).ok()) << "the new name is taken";
  ASSERT_TRUE(store_->Attach(kPlant).ok());
  WriteZ(kPlant, {{1, "E", "E    1", "Pump", "P-100"}});
  ASSERT_TRUE(store_->Rename(kPlant, {"Plant2", "Case2"}).ok());
  EXPECT_FALSE(store_->Exists(kPlant));
  auto moved = store_->ReadZ({"plant2", "case2"});
  ASSERT_TRUE(moved.ok());
  EXPECT_EQ(moved->size(), 1u) << "rows follow the renamed database";

  ASSERT_TRUE(store_->Drop({"Plant2", "Case2"}).ok());
  EXPECT_FALSE(store_->Exists({"Plant2", "Case2"}));
  EXPECT_EQ(store_->Drop({"Plant2", "Case2"}).code(), StatusCode::kNotFound);
  // Creating the same name again would bring the old rows to light if Drop had removed only the
  // catalogue entry.
  ASSERT_TRUE(store_->Create({"Plant2", "Case2"}).ok());
  EXPECT_TRUE(store_->ReadZ({"Plant2", "Case2"})->empty()) << "a dropped database leaves no rows behind";
  EXPECT_TRUE(store_->Exists({"Plant", "Other"}));
}

TEST_F(ResultsStoreTest, TablesZAndUReadBackInOrderAndAreReplacedOnlyWhenCommitted) {
  Attached(kPlant);
  const std::vector<ZRow> items = {{1234, "E", "E  234", "DCP CENTRIF   P-100", "P-100"},
                                   {0, "AR", "AR0105", "__AREA__Main ", std::nullopt}};
  WriteZ(kPlant, items);
  {
    auto writer = store_->Write(kPlant, {Table::kU});
    ASSERT_TRUE(writer.ok());
    ASSERT_TRUE(writer->Add(kAttribute).ok());
    EXPECT_FALSE(writer->Add(items[0]).ok()) << "dbo.Z was not opened by this writer";
    ASSERT_TRUE(writer->Commit().ok());
  }
  EXPECT_EQ(*store_->ReadZ(kPlant), items);
  EXPECT_EQ(*store_->ReadU(kPlant), std::vector<URow>{kAttribute});

  {  // a writer dropped midway keeps the old rows
    auto writer = store_->Write(kPlant, {Table::kZ});
    ASSERT_TRUE(writer.ok());
    // No Commit follows, so this row must vanish when the writer goes out of scope, and the two
    // earlier rows must remain.
    ASSERT_TRUE(writer->Add(ZRow{7, "X", "X    7", "lost", "lost"}).ok());
  }
  EXPECT_EQ(*store_->ReadZ(kPlant), items);

  WriteZ(kPlant, {items[1]});
  EXPECT_EQ(*store_->ReadZ(kPlant), std::vector<ZRow>{items[1]});
  EXPECT_EQ(store_->ReadU(kPlant)->size(), 1u) << "rewriting dbo.Z leaves dbo.U alone";
}

TEST_F(ResultsStoreTest, NamesAndValuesWithQuotesAndSemicolonsAreStoredAsData) {
  const DatabaseName hostile{"x'); DROP TABLE databases; --", "a\"b;c"};
  Attached(hostile);
  const ZRow row{1, "E'", "';--", "Robert'); DROP TABLE z_rows;--", "\"quoted\"; text"};
  WriteZ(hostile, {row});
  EXPECT_EQ(*store_->ReadZ(hostile), std::vector<ZRow>{row});
  EXPECT_TRUE(store_->Create(kPlant).ok()) << "the catalogue is still there";
  // "x" and "a" are what would be left of the two name parts if each were cut at its first quote.
  EXPECT_FALSE(store_->Exists({"x", "a"}));
}

TEST_F(ResultsStoreTest, ChangeStatesAreGrantedOnlyToAnAttachedOnlineDatabase) {
  ASSERT_TRUE(store_->Create(kPlant).ok());
  EXPECT_EQ(store_->CheckChangeState(kPlant, 'E'), -1) << "detached";
  ASSERT_TRUE(store_->Attach(kPlant).ok());

  // One request and what must follow it: the answer (1 granted, 0 refused, -1 for an unknown code)
  // and the state stored afterwards.
  struct Step {
    char code;
    int answer;
    char state_after;
  };
  // The rows form one sequence, each starting from the state the row before it left. 'R' gets 0 in
  // state 'E' but 1 once 'Y' has been granted, so reordering the rows would change the expected
  // answers.
  const Step steps[] = {
      {'E', 1, 'E'},  // an evaluation starts
      {'R', 0, 'E'},  // no reports while it runs
      {'Y', 1, 'Y'},  // it has run
      {'R', 1, 'R'},  // reports start
      {'E', 0, 'R'},  // no evaluation while reports are generated
      {'Q', -1, 'R'},  // unknown code
      {'Y', 1, 'Y'},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(store_->CheckChangeState(kPlant, step.code), step.answer) << step.code;
    EXPECT_EQ(store_->Info(kPlant)->change_state, step.state_after) << step.code;
  }

  ASSERT_TRUE(store_->SetOnline(kPlant, false).ok());
  EXPECT_FALSE(store_->Info(kPlant)->attached) << "offline detaches";
  EXPECT_FALSE(store_->Attach(kPlant).ok());
  EXPECT_EQ(store_->CheckChangeState(kPlant, 'E'), -1);
  EXPECT_FALSE(store_->Write(kPlant, {Table::kZ}).ok());
  ASSERT_TRUE(store_->SetOnline(kPlant, true).ok());
  ASSERT_TRUE(store_->Attach(kPlant).ok());
  // The database is online and was attached just before, so the -1 that follows can come only from
  // the detaching.
  ASSERT_TRUE(store_->Detach(kPlant).ok());
  EXPECT_EQ(store_->CheckChangeState(kPlant, 'E'), -1);
  EXPECT_EQ(store_->CheckChangeState({"None", "BaseCase"}, 'E'), -1);
}

TEST_F(ResultsStoreTest, BackupRestoresRowsAndStateAllOrNothing) {
  Attached(kPlant);
  const std::vector<ZRow> items = {{1, "E", "E    1", "Pump", "P-100"}};
  WriteZ(kPlant, items);
  // Gives the backup a state of its own. The later change to 'Y' ensures that an 'R' found after
  // Restore came from the backup.
  ASSERT_EQ(store_->CheckChangeState(kPlant, 'R'), 1);
  const std::string backup = PathOf("plant.bak");
  ASSERT_TRUE(store_->Backup(kPlant, backup).ok());
  ASSERT_TRUE(store_->Backup(kPlant, backup).ok()) << "an older backup is replaced";

  WriteZ(kPlant, {});
  ASSERT_EQ(store_->CheckChangeState(kPlant, 'Y'), 1);
  ASSERT_TRUE(store_->Restore(backup, kPlant).ok());
  EXPECT_EQ(*store_->ReadZ(kPlant), items);
  EXPECT_EQ(store_->Info(kPlant)->change_state, 'R');

  ASSERT_TRUE(store_->Restore(backup, {"Copy", "BaseCase"}).ok()) << "restored under a new name";
  EXPECT_EQ(*store_->ReadZ({"Copy", "BaseCase"}), items);

  const std::string not_a_backup = PathOf("text.bak");
  // The unnamed stream is closed at the end of this statement, so the text is in the file before
  // Restore opens it.
  std::ofstream(not_a_backup) << "plain text, not a database";
  EXPECT_FALSE(store_->Restore(not_a_backup, kPlant).ok());
  EXPECT_FALSE(store_->Restore(PathOf("missing.bak"), kPlant).ok());
  EXPECT_EQ(*store_->ReadZ(kPlant), items) << "a failed restore changes nothing";
  EXPECT_FALSE(store_->Backup({"None", "BaseCase"}, PathOf("none.bak")).ok());
}

TEST(ResultsManagerTest, ManagerWorksOnTheScenarioDatabaseOfTheInstallationHome) {
  pl::settings::ClearHome();
  EXPECT_FALSE(CreateDbManager("Plant", "BaseCase")) << "no home, no store";
  EXPECT_EQ(ManagerCheckChangeState("E"), -1);

  auto temp = pl::fs::TempDirectory::Create("pl_resultsdb_home");
  ASSERT_TRUE(temp.ok());
  ASSERT_TRUE(pl::settings::SetHome((temp->path() / "home").string()).ok());
  EXPECT_FALSE(CreateDbManager("", "BaseCase"));
  ASSERT_TRUE(CreateDbManager("Plant", "BaseCase"));
  EXPECT_EQ(ManagerCheckChangeState("E"), -1) << "not attached yet";
  ASSERT_TRUE(ManagerAttachDb());
  EXPECT_EQ(ManagerCheckChangeState("EE"), -1);
  EXPECT_EQ(ManagerCheckChangeState("E"), 1);

  CStrList bad;
  // The name must match as a whole: extra text after dbo.Z gets the list refused, and UpdateZ then
  // finds no connection.
  bad.Append("dbo.Z; DROP TABLE databases");
  EXPECT_FALSE(OpenResultsDb(bad, "Plant", "BaseCase"));
  EXPECT_EQ(UpdateZ(1, "E", "E    1", "Pump", nullptr), 0) << "no connection";

  CStrList tables;
  tables.Append("dbo.Z");
  ASSERT_TRUE(OpenResultsDb(tables, "Plant", "BaseCase"));
  // The null last argument is stored as an absent value: the final read expects std::nullopt
  // there, not an empty text.
  EXPECT_EQ(UpdateZ(1, "E", "E    1", "Pump", nullptr), 1);
  EXPECT_EQ(UpdateU(97, 0, "PROJ  ", "", "x", " ", " ", " ", " ", 0, "  0", "  0.000000", "A", "", 0), 0)
      << "dbo.U was not opened";
  CloseResultsDb();
  EXPECT_EQ(UpdateZ(2, "E", "E    2", "Fan", nullptr), 0) << "closed";

  // A separate store opened on the same home must find the row and the state 'E', which shows that
  // the manager functions wrote to the database and not just to memory.
  auto store = ResultsStore::OpenInHome();
  ASSERT_TRUE(store.ok());
  EXPECT_EQ(*store->ReadZ({"plant", "basecase"}),
            (std::vector<ZRow>{{1, "E", "E    1", "Pump", std::nullopt}}));
  EXPECT_EQ(store->Info({"Plant", "BaseCase"})->change_state, 'E');
  pl::settings::ClearHome();
}

}  // namespace
}  // namespace pl::resultsdb
