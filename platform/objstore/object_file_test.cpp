#include "platform/objstore/object_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/objstore/damaged_files.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/object_file_entry.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/storage_failures.h"
#include "platform/objstore/test_dir.h"
#include "platform/objstore/test_hooks.h"
#include "platform/objstore/text_form.h"

namespace pl::objstore {
namespace {

class ObjectFileTest : public testing::StoreTest {
 protected:
  std::unique_ptr<ObjectFile> Make() {
    const auto path = dir_ / "f.aee";
    EXPECT_TRUE(ObjectFile::CreateEmpty(path).ok());
    auto file = ObjectFile::Open(path);
    EXPECT_TRUE(file.ok()) << file.status().message();
    EXPECT_TRUE((*file)->CreateObject("obj").ok());
    return std::move(*file);
  }
};

TEST_F(ObjectFileTest, ValuesWithLineBreaksAndSeparatorsRoundTrip) {
  const SlotValue values[] = {
      SlotValue::Text("line one\nline two\n"),
      SlotValue::Text(""),
      SlotValue::Number(12.5, "m"),
      SlotValue::Number(-1e-300),
      SlotValue::List({"a\nb", "", "c\x10" "41", "#@!@#"}),
      SlotValue::List({}),
  };
  auto file = Make();
  for (const SlotValue& value : values) {
    ASSERT_TRUE(file->PutSlot("obj", "s", value).ok());
    ASSERT_TRUE(file->Commit().ok());
    auto back = file->GetSlot("obj", "s");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, value) << TextForm(value);
    EXPECT_EQ(FromTextForm(TextForm(value)).kind,
              value.kind == SlotKind::kNumber ? SlotKind::kNumber : SlotKind::kText);
  }
}

TEST_F(ObjectFileTest, NotANumberAndInfinitiesRoundTripInSlotsAndFacets) {
  auto file = Make();
  for (const double number : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    ASSERT_TRUE(file->PutSlot("obj", "s", SlotValue::Number(number, "K")).ok());
    ASSERT_TRUE(file->PutFacet("obj", "s", Facet{"f", 2, SlotValue::Number(number)}).ok());
    ASSERT_TRUE(file->Commit().ok());
    auto slot = file->GetSlot("obj", "s");
    auto facet = file->GetFacet("obj", "s", "f");
    ASSERT_TRUE(slot.ok() && facet.ok());
    EXPECT_EQ(slot->kind, SlotKind::kNumber);
    EXPECT_EQ(slot->units, "K");
    for (const double back : {slot->number, facet->value.number}) {
      if (std::isnan(number)) {
        EXPECT_TRUE(std::isnan(back)) << back;
      } else {
        EXPECT_EQ(back, number);
      }
    }
  }
}

TEST_F(ObjectFileTest, FacetsRoundTripAndOutliveValueChanges) {
  auto file = Make();
  ASSERT_TRUE(file->PutSlot("obj", "s", SlotValue::Text("x")).ok());
  const Facet hidden{"Hidden", 4, SlotValue::Number(1)};
  const Facet units{"Units", 1, SlotValue::Text("kg/s\nper train")};
  ASSERT_TRUE(file->PutFacet("obj", "s", hidden).ok());
  ASSERT_TRUE(file->PutFacet("obj", "s", units).ok());
  ASSERT_TRUE(file->PutSlot("obj", "s", SlotValue::Number(3)).ok());

  auto facets = file->Facets("obj", "s");
  ASSERT_TRUE(facets.ok());
  ASSERT_EQ(facets->size(), 2u);
  EXPECT_EQ((*facets)[0].name, "Hidden");
  EXPECT_EQ((*facets)[0].type, 4);
  EXPECT_EQ((*facets)[0].value, hidden.value);
  EXPECT_EQ((*facets)[1].value, units.value);
  EXPECT_EQ(ErrorOf(file->GetFacet("obj", "other", "Hidden").status()), LoadError::kNoSlot);
  EXPECT_EQ(*file->SlotsWithFacets("obj"), std::vector<std::string>{"s"});

  ASSERT_TRUE(file->DeleteFacet("obj", "s", "Hidden").ok());
  EXPECT_EQ(ErrorOf(file->GetFacet("obj", "s", "Hidden").status()), LoadError::kNoSlot);
}

TEST_F(ObjectFileTest, KeepsWriteOrderAndTellsMissingObjectFromMissingSlot) {
  auto file = Make();
  for (const char* name : {"zeta", "alpha", "Mid"}) ASSERT_TRUE(file->PutSlot("obj", name, SlotValue::Text(name)).ok());
  ASSERT_TRUE(file->PutSlot("obj", "zeta", SlotValue::Text("again")).ok());
  EXPECT_EQ(*file->SlotNames("obj"), (std::vector<std::string>{"zeta", "alpha", "Mid"}));
  EXPECT_EQ(ErrorOf(file->GetSlot("obj", "ZETA").status()), LoadError::kNoSlot);
  EXPECT_EQ(ErrorOf(file->GetSlot("none", "zeta").status()), LoadError::kNoObject);
  EXPECT_EQ(ErrorOf(file->PutSlot("none", "zeta", SlotValue::Text(""))), LoadError::kNoObject);

  ASSERT_TRUE(file->DeleteObject("obj").ok());
  ASSERT_TRUE(file->CreateObject("obj").ok());
  EXPECT_TRUE(file->SlotNames("obj")->empty());
}

// Within one write transaction, writes after an object's delete and
// remaking go into the object made again.
TEST_F(ObjectFileTest, AnObjectDeletedAndMadeAgainTakesTheWritesThatFollow) {
  auto file = Make();
  ASSERT_TRUE(file->PutSlot("obj", "a", SlotValue::Text("old")).ok());
  ASSERT_TRUE(file->CreateObject("next").ok());
  ASSERT_TRUE(file->DeleteObject("obj").ok());
  ASSERT_TRUE(file->CreateObject("obj").ok());
  ASSERT_TRUE(file->PutSlot("obj", "a", SlotValue::Text("new")).ok());
  ASSERT_TRUE(file->PutFacet("obj", "a", {"f", 1, SlotValue::Text("x")}).ok());
  ASSERT_TRUE(file->Commit().ok());
  EXPECT_EQ(*file->GetSlot("obj", "a"), SlotValue::Text("new"));
  EXPECT_EQ(file->Facets("obj", "a")->size(), 1u);
  EXPECT_TRUE(file->SlotNames("next")->empty());
}

TEST_F(ObjectFileTest, ListsTheSlotsBeginningWithAPrefixInWriteOrder) {
  auto file = Make();
  ASSERT_TRUE(file->CreateObject("obj").ok());
  for (const char* name : {"#ab#2", "#a", "#ab#1", "#ab", "#ab#\xc3\xa9", "#ac#1", "other"}) {
    ASSERT_TRUE(file->PutSlot("obj", name, SlotValue::Text("")).ok());
  }
  EXPECT_EQ(*file->SlotNamesWithPrefix("obj", "#ab#"), (std::vector<std::string>{"#ab#2", "#ab#1", "#ab#\xc3\xa9"}));
  EXPECT_TRUE(file->SlotNamesWithPrefix("obj", "#zz")->empty());
  EXPECT_EQ(file->SlotNamesWithPrefix("obj", "")->size(), 7U);
  EXPECT_EQ(ErrorOf(file->SlotNamesWithPrefix("none", "#").status()), LoadError::kNoObject);
}

// A slot added where it is already keeps its value, facets and place; one
// added to a missing object makes the object.
TEST_F(ObjectFileTest, AddingASlotKeepsOneThatIsThereAndMakesAMissingObject) {
  auto file = Make();
  ASSERT_TRUE(file->PutSlot("obj", "kept", SlotValue::Text("value")).ok());
  ASSERT_TRUE(file->PutFacet("obj", "kept", Facet{"f", 1, SlotValue::Text("x")}).ok());
  ASSERT_TRUE(file->AddSlot("obj", "added", SlotValue::Text("")).ok());
  ASSERT_TRUE(file->AddSlot("obj", "kept", SlotValue::Text("")).ok());
  EXPECT_EQ(*file->GetSlot("obj", "kept"), SlotValue::Text("value"));
  EXPECT_EQ(file->Facets("obj", "kept")->size(), 1u);
  EXPECT_EQ(*file->SlotNames("obj"), (std::vector<std::string>{"kept", "added"}));

  ASSERT_TRUE(file->AddSlot("new", "s", SlotValue::Number(2, "m")).ok());
  EXPECT_EQ(*file->GetSlot("new", "s"), SlotValue::Number(2, "m"));
  // Into the object made again after a delete in the same transaction.
  ASSERT_TRUE(file->DeleteObject("obj").ok());
  ASSERT_TRUE(file->AddSlot("obj", "kept", SlotValue::Text("")).ok());
  ASSERT_TRUE(file->Commit().ok());
  EXPECT_EQ(*file->GetSlot("obj", "kept"), SlotValue::Text(""));
  EXPECT_TRUE(file->Facets("obj", "kept")->empty());
}

// Each slot once, in write order, with its facets in theirs; a slot without
// facets too.
TEST_F(ObjectFileTest, ReadsTheFacetsOfEverySlotInWriteOrder) {
  auto file = Make();
  EXPECT_TRUE(file->FacetsOfEverySlot("obj")->empty());
  ASSERT_TRUE(file->PutSlot("obj", "z", SlotValue::Text("")).ok());
  ASSERT_TRUE(file->PutSlot("obj", "bare", SlotValue::Text("v")).ok());
  ASSERT_TRUE(file->PutSlot("obj", "a", SlotValue::Text("")).ok());
  ASSERT_TRUE(file->PutFacet("obj", "a", Facet{"Only", 0, SlotValue::List({"p", "q"})}).ok());
  ASSERT_TRUE(file->PutFacet("obj", "z", Facet{"Second", 0, SlotValue::Text("2")}).ok());
  ASSERT_TRUE(file->PutFacet("obj", "z", Facet{"First", 2, SlotValue::Number(1.5, "m")}).ok());
  ASSERT_TRUE(file->PutFacet("obj", "z", Facet{"Second", 0, SlotValue::Text("two")}).ok());

  auto every = file->FacetsOfEverySlot("obj");
  ASSERT_TRUE(every.ok()) << every.status().message();
  ASSERT_EQ(every->size(), 3u);
  for (const SlotFacets& slot : *every) {
    auto alone = file->Facets("obj", slot.slot);
    ASSERT_TRUE(alone.ok());
    ASSERT_EQ(slot.facets.size(), alone->size()) << slot.slot;
    for (std::size_t i = 0; i < alone->size(); ++i) {
      EXPECT_EQ(slot.facets[i].name, (*alone)[i].name);
      EXPECT_EQ(slot.facets[i].type, (*alone)[i].type);
      EXPECT_EQ(slot.facets[i].value, (*alone)[i].value);
    }
  }
  EXPECT_EQ((*every)[0].slot, "z");
  EXPECT_EQ((*every)[0].facets[0].name, "Second");
  EXPECT_EQ((*every)[0].facets[0].value, SlotValue::Text("two"));
  EXPECT_EQ((*every)[1].slot, "bare");
  EXPECT_TRUE((*every)[1].facets.empty());
  EXPECT_EQ((*every)[2].slot, "a");
  EXPECT_EQ(ErrorOf(file->FacetsOfEverySlot("none").status()), LoadError::kNoObject);
}

// An object's version changes with its own writes and with another
// connection's commits, not with writes to other objects or reads.
TEST_F(ObjectFileTest, AnObjectsVersionChangesWithItsWritesAndOtherCommits) {
  auto file = Make();
  ASSERT_TRUE(file->PutSlot("obj", "s", SlotValue::Text("1")).ok());
  ASSERT_TRUE(file->CreateObject("other").ok());
  const auto first = file->VersionOf("obj");
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(file->PutSlot("other", "s", SlotValue::Text("2")).ok());
  ASSERT_TRUE(file->GetSlot("obj", "s").ok());
  ASSERT_TRUE(file->Commit().ok());
  EXPECT_EQ(*file->VersionOf("obj"), *first);

  ASSERT_TRUE(file->PutSlot("obj", "s", SlotValue::Text("3")).ok());
  const auto written = file->VersionOf("obj");
  EXPECT_NE(*written, *first);
  ASSERT_TRUE(file->Commit().ok());

  auto other = ObjectFile::Open(file->path());
  ASSERT_TRUE(other.ok());
  ASSERT_TRUE((*other)->PutSlot("obj", "s", SlotValue::Text("4")).ok());
  ASSERT_TRUE((*other)->Close().ok());
  EXPECT_NE(*file->VersionOf("obj"), *written);
  EXPECT_NE(*file->VersionOf("missing"), *(*ObjectFile::Open(file->path()))->VersionOf("missing"));
}

// A change in parts: while a part is open nothing is committed, so another
// connection sees the file as before; a part dropped takes its own writes
// back (a nested one only its own), a part kept leaves them for the commit.
TEST_F(ObjectFileTest, APartOfAChangeIsKeptWholeOrDroppedWhole) {
  auto file = Make();
  ASSERT_TRUE(file->PutSlot("obj", "before", SlotValue::Text("0")).ok());
  ASSERT_TRUE(file->BeginPart().ok());
  ASSERT_TRUE(file->PutSlot("obj", "kept", SlotValue::Text("1")).ok());
  ASSERT_TRUE(file->BeginPart().ok());
  ASSERT_TRUE(file->PutSlot("obj", "dropped", SlotValue::Text("2")).ok());
  ASSERT_TRUE(file->DeleteSlot("obj", "before").ok());
  const auto written = file->VersionOf("obj");
  ASSERT_TRUE(file->Commit().ok());
  {
    auto other = ObjectFile::Open(file->path());
    ASSERT_TRUE(other.ok());
    EXPECT_FALSE((*other)->GetSlot("obj", "kept").ok()) << "a commit within a part waits for the change's end";
  }
  ASSERT_TRUE(file->EndPart(false).ok());
  EXPECT_NE(*file->VersionOf("obj"), *written);
  EXPECT_TRUE(file->GetSlot("obj", "before").ok());
  EXPECT_FALSE(file->GetSlot("obj", "dropped").ok());
  EXPECT_TRUE(file->in_part());
  ASSERT_TRUE(file->EndPart(true).ok());
  EXPECT_FALSE(file->in_part());
  EXPECT_FALSE(file->EndPart(true).ok()) << "no part open";
  ASSERT_TRUE(file->Commit().ok());
  auto other = ObjectFile::Open(file->path());
  ASSERT_TRUE(other.ok());
  EXPECT_EQ((*other)->GetSlot("obj", "kept")->text, "1");
  EXPECT_TRUE((*other)->GetSlot("obj", "before").ok());
  EXPECT_FALSE((*other)->GetSlot("obj", "dropped").ok());
}

// Every kind of write to an object gives it a new version: a cache kept by
// version (a set's entries are the facets of one slot) would otherwise
// answer from before the write.
TEST_F(ObjectFileTest, EveryWriteToAnObjectGivesItANewVersion) {
  auto file = Make();
  ASSERT_TRUE(file->PutSlot("obj", "s", SlotValue::Text("1")).ok());
  ASSERT_TRUE(file->PutFacet("obj", "s", Facet{"f", 0, SlotValue::Text("x")}).ok());
  ASSERT_TRUE(file->PutFacet("obj", "s", Facet{"g", 0, SlotValue::Text("y")}).ok());
  const struct {
    const char* write;
    std::function<Status()> run;
  } writes[] = {
      {"PutSlot", [&] { return file->PutSlot("obj", "t", SlotValue::Text("2")); }},
      {"AddSlot", [&] { return file->AddSlot("obj", "u", SlotValue::Text("3")); }},
      {"DeleteSlot", [&] { return file->DeleteSlot("obj", "t"); }},
      {"PutFacet",
       [&] {
         return file->PutFacet("obj", "s", Facet{"f", 0, SlotValue::Text("z")});
       }},
      {"DeleteFacet", [&] { return file->DeleteFacet("obj", "s", "f"); }},
      {"DeleteFacets", [&] { return file->DeleteFacets("obj", "s"); }},
      {"DeleteObject", [&] { return file->DeleteObject("obj"); }},
      {"CreateObject", [&] { return file->CreateObject("obj"); }},
  };
  for (const auto& write : writes) {
    const auto before = file->VersionOf("obj");
    ASSERT_TRUE(before.ok());
    ASSERT_TRUE(write.run().ok()) << write.write;
    EXPECT_NE(*file->VersionOf("obj"), *before) << write.write;
  }
}

// The small cache keeps a transaction's memory bounded: changed pages past it
// go into the log before the commit, also when it is asked for in the middle
// of the transaction; the large cache keeps them all until the commit.
TEST_F(ObjectFileTest, TheSmallCacheSpillsChangedPagesIntoTheLogBeforeTheCommit) {
  struct Case {
    ObjectFile::PageCache cache;
    bool inside_transaction;
    bool spills;
  };
  const Case cases[] = {
      {ObjectFile::PageCache::kSmall, false, true},
      {ObjectFile::PageCache::kSmall, true, true},
      {ObjectFile::PageCache::kLarge, true, false},
  };
  const std::string text(1000, 'x');
  for (const Case& c : cases) {
    auto file = Make();
    ASSERT_TRUE(file->Commit().ok());
    if (c.inside_transaction) {
      ASSERT_TRUE(file->PutSlot("obj", "s", SlotValue::Text("begun")).ok());
    }
    file->SetPageCache(c.cache);
    const std::filesystem::path log = dir_ / "f.aee-wal";
    const auto logged_before = std::filesystem::file_size(log);
    // About 4 MiB of pages, twice the small cache.
    for (int i = 0; i < 4000; ++i) {
      const std::string object = "o" + std::to_string(i);
      ASSERT_TRUE(file->CreateObject(object).ok());
      ASSERT_TRUE(file->PutSlot(object, "s", SlotValue::Text(text)).ok());
    }
    const auto logged_after = std::filesystem::file_size(log);
    EXPECT_EQ(logged_after > logged_before + (1 << 20), c.spills)
        << "cache " << static_cast<int>(c.cache) << ", inside a transaction " << c.inside_transaction << ": log of "
        << logged_before << " then " << logged_after << " bytes";
    file->Discard();
    file.reset();
    std::filesystem::remove(dir_ / "f.aee");
    RemoveFilesBeside(dir_ / "f.aee");
  }
}

TEST_F(ObjectFileTest, RefusesAFileThatIsNoObjectFile) {
  const auto path = dir_ / "junk.aee";
  ASSERT_TRUE(fs::AtomicWriteFile(path.string(), "not a database at all, just text").ok());
  EXPECT_EQ(ErrorOf(ObjectFile::Open(path).status()), LoadError::kStorage);
  EXPECT_EQ(ErrorOf(ObjectFile::CreateEmpty(path)), LoadError::kFileExists);
  EXPECT_EQ(ErrorOf(ObjectFile::Open(dir_ / "missing.aee").status()), LoadError::kNoFile);
}

// A file damaged in its header or its tables is refused at open; one
// damaged inside is refused by the first statement that meets the damage,
// and takes no write from then on: what was written before is dropped.
// Either way the file is named, the failure counted, and nothing is
// written over the damage.
TEST_F(ObjectFileTest, RefusesDamagedFilesAndWritesNothingOverThem) {
  {
    auto good = Make();
    for (int i = 0; i < 200; ++i) {
      ASSERT_TRUE(good->PutSlot("obj", "slot " + std::to_string(i), SlotValue::Text(std::string(100, 'v'))).ok());
    }
    ASSERT_TRUE(good->Close().ok());
  }
  // Every slot of the object with its facets, through the tables and their
  // indexes: the first failure.
  const auto read_whole = [](ObjectFile& file) {
    const auto slots = file.Slots("obj");
    return slots.ok() ? file.FacetsOfEverySlot("obj").status() : slots.status();
  };
  const std::string good = testing::FileBytes(dir_ / "f.aee");
  std::vector<testing::DamagedForm> forms = testing::DamagedForms(good, dir_);
  for (testing::DamagedForm& form : testing::DamagedObjectFiles(good, dir_)) forms.push_back(std::move(form));
  for (const testing::DamagedForm& form : forms) {
    const auto path = dir_ / "damaged.aee";
    testing::PutFileBytes(path, form.bytes);
    const std::uint64_t failures = StorageFailureCount();
    auto opened = ObjectFile::Open(path);
    Status refusal = opened.status();
    if (opened.ok()) {
      refusal = read_whole(**opened);
      EXPECT_EQ(ErrorOf((*opened)->PutSlot("obj", "slot 0", SlotValue::Text("x"))), LoadError::kStorage) << form.name;
      EXPECT_TRUE((*opened)->Close().ok()) << form.name;
    } else {
      EXPECT_EQ(_pl_ld_31("damaged"), 0) << form.name;
      EXPECT_EQ(_pl_ld_55(), static_cast<int>(LoadError::kStorage)) << form.name;
      EXPECT_EQ(_pl_ld_32("damaged"), 0) << form.name;
      EXPECT_EQ(_pl_ld_22("damaged"), 0) << form.name;
      EXPECT_EQ(_pl_ld_20("damaged", "obj", ""), 0) << form.name;
      EXPECT_EQ(l_obj_commit(1), 1);
    }
    EXPECT_EQ(ErrorOf(refusal), LoadError::kStorage) << form.name;
    EXPECT_NE(refusal.message().find(path.string()), std::string::npos) << refusal.message();
    EXPECT_GT(StorageFailureCount(), failures) << form.name;
    EXPECT_NE(LastStorageFailure().find(path.string()), std::string::npos) << LastStorageFailure();
    EXPECT_TRUE(testing::FileBytes(path) == form.bytes) << form.name;
    if (!opened.ok()) continue;

    opened = ObjectFile::Open(path);
    ASSERT_TRUE(opened.ok()) << form.name;
    ASSERT_TRUE((*opened)->CreateObject("new").ok()) << form.name;
    EXPECT_FALSE(read_whole(**opened).ok()) << form.name;
    EXPECT_EQ(ErrorOf((*opened)->Commit()), LoadError::kStorage) << form.name;
    ASSERT_TRUE((*opened)->Close().ok()) << form.name;
    opened = ObjectFile::Open(path);
    ASSERT_TRUE(opened.ok()) << form.name;
    const auto made = (*opened)->ObjectExists("new");
    EXPECT_TRUE(made.ok() && !*made) << form.name;
  }
}

// A file cut short is refused whatever lies beside it: a journal that
// SQLite undoes or finds to be none, a log that holds no commit. The file
// is named and left as it is.
TEST_F(ObjectFileTest, RefusesAFileCutShortWhateverLiesBesideIt) {
  {
    auto good = Make();
    for (int i = 0; i < 200; ++i) {
      ASSERT_TRUE(good->PutSlot("obj", "slot " + std::to_string(i), SlotValue::Text(std::string(100, 'v'))).ok());
    }
    ASSERT_TRUE(good->Close().ok());
  }
  const std::string good = testing::FileBytes(dir_ / "f.aee");
  std::string random(4096, '\0');
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>(i * 2654435761u >> 13);
  const std::string zeros(512, '\0');
  const struct {
    const char* name;
    const char* beside;
    const std::string& bytes;
  } forms[] = {
      {"zeros as its journal", "-journal", zeros},
      {"a random journal", "-journal", random},
      {"zeros as its log", "-wal", zeros},
      {"a random log", "-wal", random},
  };
  for (const auto& form : forms) {
    const auto path = dir_ / "cut.aee";
    const std::string cut = good.substr(0, good.size() - 1);
    testing::PutFileBytes(path, cut);
    testing::PutFileBytes(path.string() + form.beside, form.bytes);
    const auto opened = ObjectFile::Open(path);
    EXPECT_FALSE(opened.ok()) << form.name;
    EXPECT_EQ(ErrorOf(opened.status()), LoadError::kStorage) << form.name;
    EXPECT_NE(opened.status().message().find(path.string()), std::string::npos) << opened.status().message();
    EXPECT_TRUE(testing::FileBytes(path) == cut) << form.name;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  }
}

// The file another process is writing, its connection, and how often the
// size check has come to the step where it grows it (see below).
std::filesystem::path* grown_beside_the_check = nullptr;
Connection* writer_beside_the_check = nullptr;
int size_check_steps = 0;

// Another writer, between the size check's reading of the file's size and
// its reading of the log: it grows the file through its log, folds the log
// in, then commits once more to a new log, which it keeps open. The file
// was never short.
void GrowTheFileBesideTheCheck() {
  if (size_check_steps++ > 0 || grown_beside_the_check == nullptr) return;
  auto writer = Connection::Open(grown_beside_the_check->string(), "object file", {});
  ASSERT_TRUE(writer.ok());
  *writer_beside_the_check = std::move(*writer);
  ASSERT_TRUE(writer_beside_the_check->Execute("PRAGMA journal_mode = WAL; CREATE TABLE small(x); INSERT INTO small VALUES (1);"
                              "CREATE TABLE grown(b); INSERT INTO grown VALUES (zeroblob(200000));"
                              "PRAGMA wal_checkpoint(TRUNCATE);"
                              "UPDATE small SET x = 2;")
                  .ok());
}

TEST_F(ObjectFileTest, AWriterCommittingWhileTheSizeIsCheckedLeavesNoDamageBehind) {
  {
    auto file = Make();
    ASSERT_TRUE(file->PutSlot("obj", "kept", SlotValue::Text("v")).ok());
    ASSERT_TRUE(file->Close().ok());
  }
  std::filesystem::path path = dir_ / "f.aee";
  Connection writer;
  grown_beside_the_check = &path;
  writer_beside_the_check = &writer;
  size_check_steps = 0;
  SetSizeCheckStepForTesting(GrowTheFileBesideTheCheck);
  auto opened = ObjectFile::Open(path);
  SetSizeCheckStepForTesting(nullptr);
  grown_beside_the_check = nullptr;
  writer_beside_the_check = nullptr;
  ASSERT_TRUE(opened.ok()) << opened.status().message();
  EXPECT_EQ(size_check_steps, 2) << "the check was not made again after the file changed";
  EXPECT_TRUE((*opened)->GetSlot("obj", "kept").ok());
}

// A real log with commits beside the file stands in for the pages it holds:
// the file cut below the last page the log does not hold is refused, named
// and left as it is; cut exactly there it opens and reads every slot, the
// changed ones as the log's last commit left them.
TEST_F(ObjectFileTest, AFileBesideARealLogIsHeldToThePagesTheLogDoesNotHold) {
  {
    auto good = Make();
    for (int i = 0; i < 200; ++i) {
      ASSERT_TRUE(good->PutSlot("obj", "slot " + std::to_string(i), SlotValue::Text(std::string(100, 'v'))).ok());
    }
    ASSERT_TRUE(good->Close().ok());
  }
  std::string file_bytes;
  std::string log_bytes;
  {
    auto opened = ObjectFile::Open(dir_ / "f.aee");
    ASSERT_TRUE(opened.ok()) << opened.status().message();
    for (int i = 150; i < 200; ++i) {
      ASSERT_TRUE((*opened)->PutSlot("obj", "slot " + std::to_string(i), SlotValue::Text(std::string(100, 'w'))).ok());
    }
    ASSERT_TRUE((*opened)->Commit().ok());
    // Taken while the commit is in the log alone, as a process killed now leaves them.
    file_bytes = testing::FileBytes(dir_ / "f.aee");
    log_bytes = testing::FileBytes(dir_ / "f.aee-wal");
    (*opened)->Discard();
  }
  // The pages the log's frames hold (each frame: page number, the database's
  // size in pages at a commit, salts, checksums, then the page).
  const auto big_endian = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(log_bytes[at + i]);
    return value;
  };
  ASSERT_GE(log_bytes.size(), 32u);
  const std::uint32_t page_size = big_endian(8);
  std::set<std::uint32_t> logged;
  std::uint32_t database_pages = 0;
  for (std::size_t at = 32; at + 24 + page_size <= log_bytes.size(); at += 24 + page_size) {
    logged.insert(big_endian(at));
    if (big_endian(at + 4) != 0) database_pages = big_endian(at + 4);
  }
  std::uint32_t last_in_file = database_pages;
  while (last_in_file > 0 && logged.contains(last_in_file)) --last_in_file;
  const std::size_t held = static_cast<std::size_t>(last_in_file) * page_size;
  ASSERT_GT(last_in_file, 1u);
  ASSERT_LT(held, file_bytes.size()) << "the log holds the file's last pages";

  const struct {
    const char* name;
    std::size_t size;
    bool opens;
  } cuts[] = {
      {"a page below the last page the log does not hold", held - page_size, false},
      {"a byte below it", held - 1, false},
      {"exactly at it", held, true},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.name);
    const auto path = dir_ / "cut.aee";
    const std::string bytes = file_bytes.substr(0, cut.size);
    testing::PutFileBytes(path, bytes);
    testing::PutFileBytes(path.string() + "-wal", log_bytes);
    auto opened = ObjectFile::Open(path);
    if (!cut.opens) {
      EXPECT_FALSE(opened.ok());
      EXPECT_EQ(ErrorOf(opened.status()), LoadError::kStorage);
      EXPECT_NE(opened.status().message().find(path.string()), std::string::npos) << opened.status().message();
      EXPECT_TRUE(testing::FileBytes(path) == bytes);
    } else {
      ASSERT_TRUE(opened.ok()) << opened.status().message();
      const auto slots = (*opened)->Slots("obj");
      ASSERT_TRUE(slots.ok()) << slots.status().message();
      EXPECT_EQ(slots->size(), 200u);
      const auto first = (*opened)->GetSlot("obj", "slot 0");
      const auto last = (*opened)->GetSlot("obj", "slot 199");
      ASSERT_TRUE(first.ok() && last.ok());
      EXPECT_EQ(first->text, std::string(100, 'v'));
      EXPECT_EQ(last->text, std::string(100, 'w'));
      EXPECT_TRUE((*opened)->Close().ok());
    }
    std::filesystem::remove(path);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  }
}

// A link whose target is gone, at an object file's name, is refused as a
// link with its name and counted, never taken for a missing file, which a
// reader would take for an empty one.
TEST_F(ObjectFileTest, ADanglingLinkIsRefusedNeverTakenForAMissingFile) {
  std::filesystem::create_symlink(dir_ / "gone.aee", dir_ / "dangling.aee");
  const struct {
    const char* name;
    LoadError error;
    std::uint64_t counted;
  } cases[] = {{"dangling", LoadError::kStorage, 1}, {"missing", LoadError::kNoFile, 0}};
  for (const auto& c : cases) {
    const std::uint64_t failures = StorageFailureCount();
    const auto located = OpenFiles::LocateExisting((dir_ / c.name).string());
    EXPECT_EQ(ErrorOf(located.status()), c.error) << c.name;
    EXPECT_NE(located.status().message().find(c.name), std::string::npos) << located.status().message();
    EXPECT_EQ(StorageFailureCount() - failures, c.counted) << c.name;
  }
}

// Reads and commits made to fail, as a failing disk would: each read of a
// listing fails the listing in turn, and is counted; a failed commit loses
// its writes and the next one works.
TEST_F(ObjectFileTest, PlantedReadAndCommitFailuresFailTheirCallsOnce) {
  auto file = Make();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(file->PutSlot("obj", "s" + std::to_string(i), SlotValue::Text("v")).ok());
  ASSERT_TRUE(file->Commit().ok());
  for (std::uint64_t n = 1; n <= 4; ++n) {
    const std::uint64_t failures = StorageFailureCount();
    FailReadNumber(n);
    const auto slots = file->Slots("obj");
    ASSERT_FALSE(slots.ok()) << n;
    EXPECT_EQ(ErrorOf(slots.status()), LoadError::kStorage) << n;
    EXPECT_NE(slots.status().message().find("f.aee"), std::string::npos) << slots.status().message();
    EXPECT_EQ(StorageFailureCount(), failures + 1) << n;
    const auto again = file->Slots("obj");
    ASSERT_TRUE(again.ok()) << n;
    EXPECT_EQ(again->size(), 3u) << n;
  }
  FailReadNumber(5);
  EXPECT_TRUE(file->Slots("obj").ok()) << "four steps read the three slots";
  EndTestHooks();

  ASSERT_TRUE(file->PutSlot("obj", "lost", SlotValue::Text("v")).ok());
  FailCommit(1);
  EXPECT_EQ(ErrorOf(file->Commit()), LoadError::kStorage);
  EXPECT_EQ(ErrorOf(file->GetSlot("obj", "lost").status()), LoadError::kNoSlot);
  ASSERT_TRUE(file->PutSlot("obj", "kept", SlotValue::Text("v")).ok());
  EXPECT_TRUE(file->Commit().ok());
  EXPECT_TRUE(file->GetSlot("obj", "kept").ok());
}

TEST_F(ObjectFileTest, RefusesAFileOfANewerFormatWithoutTouchingIt) {
  const auto path = dir_ / "newer.aee";
  ASSERT_TRUE(ObjectFile::CreateEmpty(path).ok());
  {
    auto connection = Connection::Open(path.string(), "object file", {});
    ASSERT_TRUE(connection.ok());
    ASSERT_TRUE(connection->Execute("PRAGMA user_version = 2;").ok());
  }
  const std::string bytes = testing::FileBytes(path);
  auto opened = ObjectFile::Open(path);
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(ErrorOf(opened.status()), LoadError::kStorage);
  EXPECT_NE(opened.status().message().find("newer"), std::string::npos) << opened.status().message();
  EXPECT_EQ(_pl_ld_32("newer"), 0);
  EXPECT_EQ(_pl_ld_31("newer"), 0);
  EXPECT_EQ(_pl_ld_22("newer"), 0);
  EXPECT_EQ(testing::FileBytes(path), bytes);
}

// CI runs as root, whom no permission stops: the open is tried as user nobody.
TEST_F(ObjectFileTest, ADirectoryTheUserCannotWriteRefusesAWriteOpen) {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
  ASSERT_TRUE(ObjectFile::CreateEmpty(dir_ / "shared.aee").ok());
  // The file itself is anyone's to write; only the directory is not, and the
  // journal of every write is made there.
  ASSERT_EQ(::chmod((dir_ / "shared.aee").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    alarm(10);
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(77);
    if (::access(dir_.c_str(), X_OK) != 0) _exit(78);
    if (_pl_ld_32("shared") != 0) _exit(1);  // a write open must fail
    if (_pl_ld_31("shared") == 0) _exit(2);  // reading stays possible
    auto opened = ObjectFile::Open(dir_ / "shared.aee");
    if (!opened.ok() || !(*opened)->read_only()) _exit(3);
    if ((*opened)->CreateObject("obj").ok()) _exit(4);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot switch to user " << kNobody;
  if (WEXITSTATUS(status) == 78) GTEST_SKIP() << "user " << kNobody << " cannot reach " << dir_;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened for writing, 2: not readable, 3: not read-only, 4: written";
}

}  // namespace
}  // namespace pl::objstore
