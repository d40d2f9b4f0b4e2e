#include "platform/objstore/object_file.h"

#include <gtest/gtest.h>

#include "platform/fs/atomic_file.h"
#include "platform/objstore/test_dir.h"
#include "platform/objstore/text_form.h"

namespace pl::objstore {
namespace {

class ObjectFileTest : public testing::StoreTest {
 protected:
  std::unique_ptr<ObjectFile> Make() {
    const auto path = dir_ / "f.aee";
    EXPECT_TRUE(ObjectFile::CreateEmpty(path).ok());
    auto file = ObjectFile::Open(path);
    EXPECT_TRUE(file.ok()) << file.failure().message;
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
  EXPECT_EQ(file->GetFacet("obj", "other", "Hidden").failure().code, LoadError::kNoSlot);
  EXPECT_EQ(*file->SlotsWithFacets("obj"), std::vector<std::string>{"s"});

  ASSERT_TRUE(file->DeleteFacet("obj", "s", "Hidden").ok());
  EXPECT_EQ(file->GetFacet("obj", "s", "Hidden").failure().code, LoadError::kNoSlot);
}

TEST_F(ObjectFileTest, KeepsWriteOrderAndTellsMissingObjectFromMissingSlot) {
  auto file = Make();
  for (const char* name : {"zeta", "alpha", "Mid"}) ASSERT_TRUE(file->PutSlot("obj", name, SlotValue::Text(name)).ok());
  ASSERT_TRUE(file->PutSlot("obj", "zeta", SlotValue::Text("again")).ok());
  EXPECT_EQ(*file->SlotNames("obj"), (std::vector<std::string>{"zeta", "alpha", "Mid"}));
  EXPECT_EQ(file->GetSlot("obj", "ZETA").failure().code, LoadError::kNoSlot);
  EXPECT_EQ(file->GetSlot("none", "zeta").failure().code, LoadError::kNoObject);
  EXPECT_EQ(file->PutSlot("none", "zeta", SlotValue::Text("")).failure().code, LoadError::kNoObject);

  ASSERT_TRUE(file->DeleteObject("obj").ok());
  ASSERT_TRUE(file->CreateObject("obj").ok());
  EXPECT_TRUE(file->SlotNames("obj")->empty());
}

TEST_F(ObjectFileTest, RefusesAFileThatIsNoObjectFile) {
  const auto path = dir_ / "junk.aee";
  ASSERT_TRUE(fs::AtomicWriteFile(path.string(), "not a database at all, just text").ok());
  EXPECT_EQ(ObjectFile::Open(path).failure().code, LoadError::kStorage);
  EXPECT_EQ(ObjectFile::CreateEmpty(path).failure().code, LoadError::kFileExists);
  EXPECT_EQ(ObjectFile::Open(dir_ / "missing.aee").failure().code, LoadError::kNoFile);
}

}  // namespace
}  // namespace pl::objstore
