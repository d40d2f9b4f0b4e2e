/*
 * Checks what Add, Remove and Close do while entries are locked, and who deletes the cached
 * objects. The cache is reached through static calls and so is shared by the tests, which is why
 * TearDown empties it. Tracked objects count their deletions, which shows whether an entry took
 * its object over.
 */
#include "project/objecttree/object_cache.h"

#include <gtest/gtest.h>

#include "platform/base/value_object.h"

namespace {

// A value object that tells when it is deleted.
class Tracked : public CplValueObject {
 public:
  explicit Tracked(int* deletions) : CplValueObject(0, nullptr, "tracked", 0), deletions_(deletions) {}
  ~Tracked() override { ++*deletions_; }

 private:
  // Not owned: the counter must outlive the object, whose destructor writes through this pointer.
  int* deletions_;
};

class ObjectCacheTest : public ::testing::Test {
 protected:
  void TearDown() override { cplObjectCache::Clear(); }
  int deletions_ = 0;
};

TEST_F(ObjectCacheTest, BeforeTheFirstAdd) {
  cplObjectCache::Clear();
  EXPECT_EQ(cplObjectCache::Find("proj", "a"), nullptr);
  EXPECT_FALSE(cplObjectCache::Remove("proj", "a"));
  EXPECT_TRUE(cplObjectCache::Close("proj"));
  EXPECT_TRUE(cplObjectCache::CB("proj", 1, nullptr));
}

TEST_F(ObjectCacheTest, LocksOfAFileDecideWhetherItCloses) {
  struct Case {
    int locks_a;
    int unlocks_a;
    int locks_b;
    bool closes;
  };
  // In {2, 1, 0, false} one of two locks on a is left, so the file stays; in {1, 1, 1, false} a is
  // free but b holds the file. {0, 1, 0, true} unlocks what was never locked, which must not upset
  // the count.
  const Case cases[] = {
      {0, 0, 0, true}, {1, 0, 0, false}, {2, 1, 0, false}, {2, 2, 0, true},
      {1, 1, 1, false}, {0, 1, 0, true}, {3, 3, 0, true},
  };
  for (const Case& c : cases) {
    int deleted = 0;
    cplObjectClassEntry* a = cplObjectCache::Add("proj", "a", new Tracked(&deleted), 0, true);
    cplObjectClassEntry* b = cplObjectCache::Add("proj", "b", new Tracked(&deleted), 0, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < c.locks_a; ++i) EXPECT_EQ(a->Lock(), static_cast<unsigned long>(i + 1));
    for (int i = 0; i < c.unlocks_a; ++i) a->Unlock();
    for (int i = 0; i < c.locks_b; ++i) b->Lock();
    EXPECT_EQ(cplObjectCache::Close("proj"), c.closes) << c.locks_a << "/" << c.unlocks_a << "/" << c.locks_b;
    EXPECT_EQ(cplObjectCache::CB("proj", 0, nullptr), c.closes);
    EXPECT_EQ(deleted, c.closes ? 2 : 0) << "owned objects go with a closed file";
    EXPECT_EQ(cplObjectCache::Find("proj", "a") != nullptr, !c.closes);
    // Runs while `deleted` still exists, since the destructors write to it. After a successful
    // Close the count stays at 2, so nothing is deleted twice.
    cplObjectCache::Clear();
    EXPECT_EQ(deleted, 2);
  }
}

TEST_F(ObjectCacheTest, AddingAgainReplacingAndNames) {
  int kept_deletions = 0;
  Tracked kept(&kept_deletions);
  cplObjectClassEntry* entry = cplObjectCache::Add("proj", "a", &kept, 4, false);
  ASSERT_NE(entry, nullptr);
  // `kept` is a local, so the true passed here must not make the cache its owner.
  EXPECT_EQ(cplObjectCache::Add("proj", "a", &kept, 9, true), entry) << "the same object";
  EXPECT_EQ(entry->ItemType(), 4u) << "item type and ownership unchanged";
  EXPECT_EQ(cplObjectCache::Add("proj", "", &kept, 0, false), nullptr);
  EXPECT_EQ(cplObjectCache::Find("proj", "A"), nullptr) << "names match exactly";
  EXPECT_EQ(cplObjectCache::Find("PROJ", "a"), nullptr);

  entry->Lock();
  auto* other = new Tracked(&deletions_);
  // The refused Add leaves `other` with the caller, and the next Add passes the same object.
  EXPECT_EQ(cplObjectCache::Add("proj", "a", other, 1, true), nullptr) << "locked";
  entry->Unlock();
  EXPECT_EQ(cplObjectCache::Add("proj", "a", other, 1, true), entry) << "replaced";
  EXPECT_EQ(kept_deletions, 0) << "the old object was not the cache's";
  EXPECT_EQ(entry->Object(), other);
  int third_deletions = 0;
  EXPECT_EQ(cplObjectCache::Add("proj", "a", new Tracked(&third_deletions), 2, true), entry);
  EXPECT_EQ(deletions_, 1) << "the owned one was deleted";
  EXPECT_TRUE(cplObjectCache::Remove("proj", "a"));
  EXPECT_EQ(third_deletions, 1);
  EXPECT_FALSE(cplObjectCache::Remove("proj", "a"));
}

TEST_F(ObjectCacheTest, RemovingALockedEntryGivesItsFileLockBack) {
  int deleted = 0;
  Tracked unowned(&deleted);
  cplObjectCache::Add("proj", "area", &unowned, 0, false)->Lock();
  EXPECT_FALSE(cplObjectCache::Close("proj"));
  // The entry goes while still locked; if its lock stayed in the file's count, the Close below
  // would be refused.
  EXPECT_TRUE(cplObjectCache::Remove("proj", "area"));
  EXPECT_TRUE(cplObjectCache::Close("proj"));
  EXPECT_EQ(deleted, 0);
}

}  // namespace
