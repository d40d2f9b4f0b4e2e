// The economic class registry: its fill, lookups by exact key, and the creators
// it holds, on the real object database engine and, where what the top is asked
// matters, on the recording fake.

#include "simimport/case/econ_class_registry.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>

#include "platform/com/com.h"
#include "platform/com/com_error.h"
#include "platform/fs/temp.h"
#include "platform/vdb/engine.h"
#include "platform/vdb/new_share.h"
#include "records/RecordSchema.h"
#include "records/econ/VcpProjectEquipment.h"
#include "runtime/records/VcpBase.h"
#include "runtime/testing/FakeDatabase.h"

namespace {

namespace fake = pl::runtime::testing;
using Made = std::unique_ptr<VcpProjectEquipment>;

// The class of an item key: "VcpEcon_" and the key without its trailing blanks,
// in lower case, each blank an underscore; "DHT DESALTER  " is the one exception.
std::string ClassOfKey(const std::string& key) {
  if (key == "DHT DESALTER  ") return "VcpEcon_dht_salter";
  std::string name = key.substr(0, key.find_last_not_of(' ') + 1);
  for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "VcpEcon_" + name;
}

std::string DynamicClass(const VcpProjectEquipment& object) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), &std::free);
  return status == 0 ? name.get() : "<not demangled>";
}

std::string Text(VString text) { return text.CValue() == nullptr ? "<null>" : text.CValue(); }

// The class of the record the engine holds.
std::string RecordClass(const VcpProjectEquipment& object) {
  VcpBase reflected(object.Record(), true);
  return Text(reflected.ObjectType());
}

CplSimulationCase::EconClassMap Filled() {
  CplSimulationCase::EconClassMap registry;
  pl::simimport::FillEconClassRegistry(registry);
  return registry;
}

TEST(EconClassRegistryTest, TheCaseRegistryIsEmptyUntilACaseFillsIt) {
  // No test of this program fills the case's registry; the others fill their own maps.
  EXPECT_TRUE(CplSimulationCase::m_VdbUXQObjectcreatormap.empty());
  EXPECT_EQ(CplSimulationCase::m_VdbUXQObjectcreatormap.count("DCP CENTRIF   "), 0u);
}

TEST(EconClassRegistryTest, AFillSets344DistinctCreatorsAndFillingAgainChangesNothing) {
  CplSimulationCase::EconClassMap registry = Filled();
  ASSERT_EQ(registry.size(), 344u);
  std::set<CplSimulationCase::EconCreator> creators;
  std::set<std::string> classes;
  for (const auto& [key, creator] : registry) {
    EXPECT_EQ(key.size(), 14u) << '"' << key << '"';
    creators.insert(creator);
    classes.insert(ClassOfKey(key));
  }
  EXPECT_EQ(creators.size(), 344u);
  EXPECT_EQ(classes.size(), 344u);
  EXPECT_EQ(registry.begin()->first, "BPIPPIPE      ");
  EXPECT_EQ(registry.rbegin()->first, "EWTSSOFTENING ");

  const CplSimulationCase::EconClassMap first = registry;
  pl::simimport::FillEconClassRegistry(registry);
  EXPECT_EQ(registry, first);
  // Keys order by unsigned bytes: a byte above 127 comes after every letter.
  EXPECT_TRUE(CplSimulationCase::EconClassMap::key_compare()("ZZZZ", "\xC9TAT"));
}

TEST(EconClassRegistryTest, OnlyTheExactKeyFindsACreator) {
  const CplSimulationCase::EconClassMap registry = Filled();
  const struct {
    const char* key;
    const char* made;  // null: no creator
  } cases[] = {
      {"DCP CENTRIF   ", "VcpEcon_dcp_centrif"},
      {"DCP CENTRIF", nullptr},      // trailing blanks cut
      {"dcp centrif   ", nullptr},   // lower case
      {"DCP CENTRIF    ", nullptr},  // one blank more
      {"DCO CLOSED-BLT", nullptr},   // the model text before its "-" becomes a blank
      {"DCO CLOSED BLT", "VcpEcon_dco_closed_blt"},
      {"DHT DESALTER  ", "VcpEcon_dht_salter"},
      {"DHT SALTER    ", nullptr},
      {"DF  METAL TRAP", "VcpEcon_df__metal_trap"},
      {"C             ", "VcpEcon_c"},
      {"C", nullptr},
      {"", nullptr},
  };
  for (const auto& tested : cases) {
    SCOPED_TRACE(std::string("\"") + tested.key + "\"");
    const auto found = registry.find(tested.key);
    if (tested.made == nullptr) {
      EXPECT_EQ(found, registry.end());
      continue;
    }
    ASSERT_NE(found, registry.end());
    // On a null top: an object without record, of the key's class.
    const Made made(found->second(nullptr, nullptr));
    EXPECT_EQ(made->Record(), nullptr);
    EXPECT_EQ(DynamicClass(*made), tested.made);
  }
  EXPECT_EQ(registry.size(), 344u);
}

// One data share of the real engine for the tests below.
class EconCreatorsOnTheEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite() { share.reset(); }
  static IVdbTop* top() { return share->top.Get(); }

  struct Share {
    pl::fs::TempDirectory directory;
    pl::com::ComPtr<IVdbTop> top;
  };
  static std::optional<Share> share;
};

std::optional<EconCreatorsOnTheEngineTest::Share> EconCreatorsOnTheEngineTest::share;

void EconCreatorsOnTheEngineTest::SetUpTestSuite() {
  pl::records::RegisterProcessSchema();
  pl::records::RegisterEconSchema();
  auto directory = pl::fs::TempDirectory::Create("econ-registry");
  ASSERT_TRUE(directory.ok()) << directory.status().message();
  share.emplace(Share{std::move(directory.value()), {}});
  ASSERT_EQ(pl::vdb::testing::OpenNewShare(share->directory.path() / "econ.vds", share->top), S_OK);
}

TEST_F(EconCreatorsOnTheEngineTest, EveryKeyMakesARecordOfItsClass) {
  for (const auto& [key, creator] : Filled()) {
    SCOPED_TRACE('"' + key + '"');
    const Made made(creator(top(), nullptr));
    ASSERT_NE(made->Record(), nullptr);
    EXPECT_EQ(DynamicClass(*made), ClassOfKey(key));
    EXPECT_EQ(RecordClass(*made), ClassOfKey(key));
  }
}

TEST_F(EconCreatorsOnTheEngineTest, TheTextChoosesBetweenANewRecordAndAGivenOne) {
  const CplSimulationCase::EconCreator creator = Filled().at("DCP CENTRIF   ");
  char empty[] = "";
  const Made fresh(creator(top(), nullptr));
  const Made also_fresh(creator(top(), empty));
  ASSERT_NE(fresh->Record(), nullptr);
  ASSERT_NE(also_fresh->Record(), nullptr);
  EXPECT_STRNE(fresh->Guid(), also_fresh->Guid());
  EXPECT_EQ(RecordClass(*also_fresh), "VcpEcon_dcp_centrif");

  // A record GUID: that record, whose values the new object reads.
  fresh->ItemKey() = "DCP CENTRIF   ";
  std::string guid = fresh->Guid();
  const Made again(creator(top(), guid.data()));
  EXPECT_STREQ(again->Guid(), fresh->Guid());
  EXPECT_EQ(Text(again->ItemKey()), "DCP CENTRIF   ");
  EXPECT_EQ(DynamicClass(*again), "VcpEcon_dcp_centrif");

  // The record of another class is wrapped all the same, as the creator's class.
  const Made other(Filled().at("C             ")(top(), nullptr));
  std::string other_guid = other->Guid();
  const Made wrapped(creator(top(), other_guid.data()));
  EXPECT_STREQ(wrapped->Guid(), other->Guid());
  EXPECT_EQ(DynamicClass(*wrapped), "VcpEcon_dcp_centrif");
  EXPECT_EQ(RecordClass(*wrapped), "VcpEcon_c");

  // The class's own GUID: a new record of the class.
  char class_guid[] = "13F409BB-BAB6-4447-8CDB-43AD4B68349B";
  const Made by_class(creator(top(), class_guid));
  ASSERT_NE(by_class->Record(), nullptr);
  EXPECT_STRNE(by_class->Guid(), fresh->Guid());
  EXPECT_EQ(RecordClass(*by_class), "VcpEcon_dcp_centrif");
}

TEST(EconCreatorsOnTheFakeTest, TheTextIsPassedOnUnchangedAndErrorsPassToTheCaller) {
  const CplSimulationCase::EconCreator creator = Filled().at("DHT DESALTER  ");
  fake::FakeDatabase database;
  fake::FakeTop* top = database.top();

  // Only the first character is looked at: a text of blanks names a record.
  fake::FakeRecord* record = database.MakeRecord(L" 7");
  top->Know(" 7", record);
  char blank_first[] = " 7";
  const Made wrapped(creator(top, blank_first));
  EXPECT_EQ(wrapped->Record(), record);
  EXPECT_EQ(DynamicClass(*wrapped), "VcpEcon_dht_salter");
  EXPECT_STREQ(blank_first, " 7");

  // A text the top knows no record for: an object without one.
  char unknown[] = "0F0F0F0F-0000-0000-0000-000000000000";
  EXPECT_EQ(Made(creator(top, unknown))->Record(), nullptr);
  EXPECT_EQ(top->lookups(), 2);

  // A null top: no record and no call.
  EXPECT_EQ(Made(creator(nullptr, nullptr))->Record(), nullptr);
  EXPECT_EQ(top->lookups(), 2);

  // The top's failure reaches the caller; the block is freed (the sanitizers check).
  top->Fail("Lookup");
  EXPECT_THROW(Made(creator(top, nullptr)), _com_error);
  EXPECT_THROW(Made(creator(top, blank_first)), _com_error);
}

}  // namespace
