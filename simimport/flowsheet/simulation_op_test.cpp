/*
 * Tests CplSimulationOp against a data share built anew for each test and an object file named
 * "proc". Most tests write slots and read them back through the same object, checking which
 * numbers are stored, how a type text is shortened and what the common block data fills in; the
 * last one looks up items through the economics flowsheet of a mapped block. Where counted objects
 * are involved, the block goes first, then the flowsheet, then the case.
 */
#include "simimport/open/CplSimulationOp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/facet.h"
#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/objstore/test_dir.h"
#include "records/RecordSchema.h"
#include "records/econ/VcpProjectEquipment.h"
#include "records/process/VcpUoBlock.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimulationDB.h"
#include "simimport/testing/scoped_share_top.h"
#include "simimport/testing/share_builder.h"

namespace {

using pl::simimport::testing::ScopedShareTop;
using pl::simimport::testing::ShareBuilder;

class SimulationOpTest : public pl::objstore::testing::StoreTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the share is created under its dir_.
    StoreTest::SetUp();
    auto made = ShareBuilder::Create(dir_ / "f.vds");
    ASSERT_TRUE(made.ok()) << made.status().message();
    // Reached only when Create succeeded; a failed ASSERT leaves SetUp with share_ still empty.
    share_.emplace(std::move(*made));
  }
  void TearDown() override {
    // The reverse of SetUp: the share goes before the base class tears down.
    share_.reset();
    StoreTest::TearDown();
  }

  // A case of `type` opening no share; the test holds one reference.
  static CplSimulationCase* Case(PL_SIMULATOR_TYPE type) {
    auto* owner = new CplSimulationCase(0, nullptr, nullptr, nullptr, type);
    // A new case counts zero references, so this one makes it 1 and is given back by the test's
    // own Release.
    owner->AddRef();
    return owner;
  }

  // The main flowsheet's object in "proc", owned by `owner`; the caller
  // holds the first reference.
  CplFlowsheet* Flowsheet(CplSimulationCase* owner) {
    auto* flowsheet = new CplFlowsheet(0, "proc", "Main", 1);
    flowsheet->SetVcpRecord(new VcpFlowsheet(share_->Main()));
    // The flowsheet takes a reference of its own here, so the caller must still release the one it
    // got from Case.
    flowsheet->SetOwnerCase(owner);
    return flowsheet;
  }

  static std::string Text(CplValueObject& object, const char* slot) {
    char text[512] = {};
    // The marker keeps a missing slot apart from a slot that holds an empty text.
    return object.GetValue(slot, text, sizeof text) != 0 ? text : "<none>";
  }

  std::optional<ShareBuilder> share_;
};

TEST_F(SimulationOpTest, MissingValuesAreNotWrittenAndEveryOtherNumberIs) {
  CplSimulationOp object(0, "proc", "B-1", 1);
  struct Case {
    double number;
    bool written;
  };
  // Missing is a matter of exact values, not of a range: 1e38 and 1e29 are skipped, while
  // 1.0000001e29 and -1e38 are stored, and so are NaN and both infinities.
  const Case cases[] = {{1e38, false},        {1e29, false},     {1.0000001e29, true}, {-1e38, true},
                        {std::nan(""), true}, {HUGE_VAL, true},  {-HUGE_VAL, true},    {0.5, true}};
  for (const Case& c : cases) {
    // Without this, a skipped value could read back the number of an earlier round.
    object.DeleteSlots("X");
    // The answer is 1 even for a value that is skipped, so only reading back shows whether it was
    // written.
    EXPECT_EQ(object.SetValue("X", c.number, "K", 0), 1);
    double back = 0;
    char units[64] = {};
    const int read = object.GetValue("X", back, units);
    ASSERT_EQ(read != 0, c.written) << c.number;
    if (!c.written) continue;
    EXPECT_STREQ(units, "K");
    // NaN never equals itself, so it needs its own check.
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(back));
    } else {
      EXPECT_EQ(back, c.number);
    }
  }

  // The integer 99999999 is skipped as missing too; the 7 written to the same slot afterwards
  // comes back as the number 7.0 with its units.
  EXPECT_EQ(object.SetValue("N", 99999999, "m", 0), 1);
  CplSlot slot;
  EXPECT_EQ(object.GetValue("N", slot), 0);
  EXPECT_EQ(object.SetValue("N", 7, "m", 0), 1);
  ASSERT_EQ(object.GetValue("N", slot), 1);
  ASSERT_EQ(slot.IsNumber(), 1);
  EXPECT_EQ(slot.Number(), 7.0);
  EXPECT_STREQ(slot.Units(), "m");

  // A computed value lands only when it is finite.
  for (const double computed : {std::nan(""), HUGE_VAL}) {
    // SetValue above stores NaN and infinity, but SetComputed drops them, again with the answer 1.
    EXPECT_EQ(object.SetComputed("C", computed, "J/s"), 1);
    EXPECT_EQ(object.GetValue("C", slot), 0);
  }
  object.SetComputed("C", 2.0, "J/s");
  EXPECT_EQ(object.GetValue("C", slot), 1);
}

TEST_F(SimulationOpTest, EachUnitTextIsListedOnceInTheOrderOfFirstUse) {
  CplSimulationDB db(0, "proc", 1);
  // Texts are compared with regard to case, so these five calls leave three entries: "KG/S" is new
  // beside "kg/s", while the repeated "kg/s" and "K" add nothing.
  for (const char* units : {"kg/s", "K", "kg/s", "KG/S", "K"}) db.RecordUnits(units);
  EXPECT_EQ(db.m_UnitsList.Texts(), (std::vector<std::string>{"kg/s", "K", "KG/S"}));
  db.ReleaseObjects();
}

TEST_F(SimulationOpTest, RecordTypeTextLosesOnlyAnExactLeadingTxOrFm) {
  // The prefix must match in case, so "txHeater" and "FMx" stay whole; "T" is shorter than a
  // prefix, and "Tx" alone leaves an empty text.
  const struct {
    const char* type;
    const char* expected;
  } cases[] = {{"TxHeater", "Heater"}, {"FmWystral", "Wystral"}, {"txHeater", "txHeater"},
               {"FMx", "FMx"},         {"T", "T"},               {"Tx", ""}};
  CplSimulationOp object(0, "proc", "B-1", 1);
  for (const auto& c : cases) {
    VcpBlock block = share_->Block<VcpBlock>(share_->Main(), c.type, c.type);
    std::string type = "before";
    object.GetVcptype(block, type);
    EXPECT_EQ(type, c.expected) << c.type;
  }
  std::string untouched = "before";
  // A null record leaves the output text as it was.
  object.GetVcptype(VcpBlock(nullptr, false), untouched);
  EXPECT_EQ(untouched, "before");

  // The type is 302 characters long; without "Tx" 300 would remain, and the result is cut to 255.
  VcpBlock long_type = share_->Block<VcpBlock>(share_->Main(), ("Tx" + std::string(300, 'a')).c_str(), "L");
  object.GetVcptype(long_type, untouched);
  EXPECT_EQ(untouched.size(), 255u);
}

TEST_F(SimulationOpTest, CommonBlockDataLinksNamesAndHidesTheBlock) {
  for (const PL_SIMULATOR_TYPE simulator : {PL_SIMULATOR_A, PL_SIMULATOR_B}) {
    CplSimulationCase* owner = Case(simulator);
    CplFlowsheet* flowsheet = Flowsheet(owner);
    VcpBlock record = share_->Block<VcpBlock>(share_->Main(), "TxHeater", "E-100");
    {
      // The inner scope ends the block, and with it the block's reference on the flowsheet, before
      // the flowsheet and the case are released.
      CplSimulationOp block(0, "proc", record.Guid(), 1);
      block.SetBlockCommonData("DHE TEMA", "TxHeater");  // no record, no flowsheet: nothing
      EXPECT_EQ(Text(block, "ITEM MODEL"), "<none>");
      block.SetVcpRecord(new VcpBlock(record));
      block.SetParentFS(flowsheet);
      // A slot already filled is kept: "ITEM MODEL" stays "EARLIER", although Model() takes the
      // new text.
      ASSERT_EQ(block.SetValue("ITEM MODEL", "EARLIER", 0), 1);
      block.SetBlockCommonData("DHE TEMA", "TxHeater");

      EXPECT_STREQ(block.Model(), "DHE TEMA");
      EXPECT_EQ(Text(block, "ITEM MODEL"), "EARLIER");
      EXPECT_EQ(Text(block, "__UNITOP_GUID"), record.Guid());
      EXPECT_EQ(Text(block, "__FLOWSHEET_GUID"), share_->Main().Guid());
      EXPECT_EQ(Text(block, "Display Name"), "E-100");
      EXPECT_EQ(Text(block, "object name"), record.Guid());
      for (const char* slot : {"__UNITOP_GUID", "__FLOWSHEET_GUID", "Display Name", "object name"}) {
        CplFacet hidden;
        double value = 0;
        ASSERT_EQ(block.GetFacet(slot, "Hidden", hidden), 1) << slot;
        hidden.GetValue(value);
        EXPECT_EQ(value, 1.0);
      }
      // Only simulator B gets this slot, with the type text less its prefix: "TxHeater" gives
      // "Heater".
      EXPECT_EQ(Text(block, "INTERNAL MODEL (SIM)"), simulator == PL_SIMULATOR_B ? "Heater" : "<none>");
    }
    flowsheet->Release();
    owner->Release();
  }
}

TEST_F(SimulationOpTest, EconomicMappingListsTheItemsOfTheEconomicsFlowsheet) {
  VcpUoBlock mapped = share_->Block<VcpUoBlock>(share_->Main(), "TxPump", "P1");
  mapped.MappingFlag() = true;
  VcpFlowsheet economics = share_->SubFlowsheet(mapped, "Economics");
  economics.FlowsheetType() = "DCP CENTRIF";
  // The schema is registered before the first equipment record is created below.
  pl::records::RegisterEconSchema();
  for (const char* name : {"P-100", "M-1"}) {
    VcpProjectEquipment item = VcpProjectEquipment::Create(share_->top());
    item.BlockName() = name;
    economics.AddBlock(item, name);
  }
  VcpUoBlock unmapped = share_->Block<VcpUoBlock>(share_->Main(), "TxPump", "P2");
  unmapped.MappingFlag() = false;
  // The object passes on its block only as a GUID text, so the share top is opened before the
  // lookups.
  ScopedShareTop open(share_->top());

  CplSimulationOp object(0, "proc", "B-1", 1);
  CplString items;
  char model[512] = "untouched";
  object.GetUXQMapping(&items, model);  // no "__UNITOP_GUID" yet
  EXPECT_STREQ(items.Text(), "");

  object.SetValue("__UNITOP_GUID", mapped.Guid(), 0);
  object.GetUXQMapping(&items, model);
  // The names are joined by a newline in the order they were added, with none at the end; the
  // model text is the type of the economics flowsheet.
  EXPECT_STREQ(items.Text(), "P-100\nM-1");
  EXPECT_STREQ(model, "DCP CENTRIF");

  // Both outputs are reset so that results of the mapped block cannot pass for those of the
  // unmapped one, which gives only the marker and leaves the model alone.
  std::strcpy(model, "untouched");
  items = "";
  object.SetValue("__UNITOP_GUID", unmapped.Guid(), 0);
  object.GetUXQMapping(&items, model);
  EXPECT_STREQ(items.Text(), "_DO_NOT_MAP");
  EXPECT_STREQ(model, "untouched");
}

}  // namespace
