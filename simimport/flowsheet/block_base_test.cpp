/*
 * Tests what the block base reads from a data share and what it writes to slots. Each test builds
 * streams, connections and utilities in a share, runs ReadData on a probe object over one block,
 * then checks two results: the stream lists left in the object and the slots found under its
 * object name. The cases cover list order, the separation of energy streams, replacement by a far
 * stream, skipped block types and the choice of utility.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/objstore/test_dir.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpUtility.h"
#include "records/process/VcpUoBlock.h"
#include "simimport/flowsheet/CplSimBlock.h"
#include "simimport/open/CplSimulationDB.h"
#include "simimport/testing/scoped_share_top.h"
#include "simimport/testing/share_builder.h"

namespace {

using pl::simimport::testing::ScopedShareTop;
using pl::simimport::testing::ShareBuilder;

// A block object whose stream lists the test reads.
class ProbeBlock : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  using CplSimBlock::m_EnergyStreams;
  using CplSimBlock::m_FeedStreams;
  using CplSimBlock::m_ProductStreams;
};

// Streams are compared by GUID text, because the lists hold proxies of their own and not the
// objects the test made.
std::vector<std::string> Guids(const CplSimBlock::StreamList& streams) {
  std::vector<std::string> guids;
  for (const auto& stream : streams) guids.emplace_back(stream->Guid());
  return guids;
}

class BlockBaseTest : public pl::objstore::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    auto made = ShareBuilder::Create(dir_ / "share.vds");
    ASSERT_TRUE(made.ok()) << made.status().message();
    share_.emplace(std::move(*made));
    // Read and Slot use the same instance 0 and file "proc" as this database, so the slots one
    // writes are the ones the other looks up.
    db_ = std::make_unique<CplSimulationDB>(0, "proc", 1);
    ASSERT_EQ(db_->IsValid(), 1);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the database, then the share, and the base fixture last.
    db_.reset();
    share_.reset();
    StoreTest::TearDown();
  }

  // A kind of 0 leaves the stream's kind unset, which the tests use for material streams; 2 (heat)
  // and 3 (work) end up among the energy streams.
  VcpStream Stream(const char* name, int kind = 0) {
    VcpStream stream = share_->Stream(share_->Main(), name);
    if (kind != 0) stream.StreamKind() = kind;
    return stream;
  }
  VcpUoBlock Block(const char* type = "Heater", const char* name = "B") {
    return share_->Block<VcpUoBlock>(share_->Main(), type, name);
  }
  // EndReading is not called here, as it would empty the stream lists that the tests inspect on
  // the returned object.
  std::unique_ptr<ProbeBlock> Read(VcpBlock& block) {
    auto object = std::make_unique<ProbeBlock>(0, "proc", block.Guid(), 1);
    object->SetVcpRecord(new VcpBlock(block));
    object->ReadData();
    return object;
  }

  // The slot as text: a list joined by ",", a number with its units, "-"
  // when there is no such slot.
  static std::string Slot(const CplSimBlock& block, const char* name) {
    CplValueObject object(0, "proc", block.ObjectName());
    CplSlot slot;
    if (object.GetValue(name, slot) == 0 || slot.IsValid() == 0) return "-";
    if (slot.IsText() != 0) return slot.Text();
    // The number is cut to a whole one, so 70.0 in J/s gives "70 J/s" and a fraction would be lost
    // from the comparison.
    if (slot.IsNumber() != 0) return std::to_string(static_cast<int>(slot.Number())) + " " + slot.Units();
    std::string joined;
    for (const std::string& text : slot.List().Texts()) joined += (joined.empty() ? "" : ",") + text;
    return joined;
  }

  std::optional<ShareBuilder> share_;
  std::unique_ptr<CplSimulationDB> db_;
};

TEST_F(BlockBaseTest, MaterialStreamsListedInConnectionOrderAndEnergyStreamsApart) {
  VcpUoBlock block = Block();
  VcpStream first = Stream("S1");
  VcpStream heat = Stream("Q", 2);
  heat.UtilityId() = "FM-UTIL-LP";
  VcpStream second = Stream("S2");
  VcpStream product = Stream("P");
  share_->Connect(first, nullptr, nullptr, &block, "F");
  // Connected between the two feeds, so the test shows that taking Q out leaves S1 and S2 in their
  // order.
  share_->Connect(heat, nullptr, nullptr, &block, "Q");
  share_->Connect(second, nullptr, nullptr, &block, "F");
  share_->Connect(product, &block, "P", nullptr, nullptr);

  const auto read = Read(block);
  EXPECT_EQ(Guids(read->m_FeedStreams), (std::vector<std::string>{first.Guid(), second.Guid()}));
  EXPECT_EQ(Guids(read->m_ProductStreams), (std::vector<std::string>{product.Guid()}));
  EXPECT_EQ(Guids(read->m_EnergyStreams), (std::vector<std::string>{heat.Guid()}));
  EXPECT_EQ(Slot(*read, "INLET STREAM"), std::string(first.Guid()) + "," + second.Guid());
  EXPECT_EQ(Slot(*read, "EXIT STREAM"), product.Guid());
  EXPECT_EQ(Slot(*read, "ENERGY STREAM"), heat.Guid());
  EXPECT_EQ(Slot(*read, "UTILITY ID"), "FM-UTIL-LP");
}

// Q is connected first but on the outlet side, and W second on the inlet side. Inlets are gathered
// first, so the list is W, Q, and the single "ENERGY STREAM" slot ends with Q, the last one found.
// Neither stream names a utility, hence no "UTILITY ID" slot.
TEST_F(BlockBaseTest, EnergyStreamsOfTheInletSideComeFirstAndTheLastOneFoundStays) {
  VcpUoBlock block = Block();
  VcpStream heat = Stream("Q", 2);
  VcpStream work = Stream("W", 3);
  share_->Connect(heat, &block, "Q", nullptr, nullptr);
  share_->Connect(work, nullptr, nullptr, &block, "W");

  const auto read = Read(block);
  EXPECT_EQ(Guids(read->m_EnergyStreams), (std::vector<std::string>{work.Guid(), heat.Guid()}));
  EXPECT_EQ(Slot(*read, "ENERGY STREAM"), heat.Guid());
  EXPECT_EQ(Slot(*read, "UTILITY ID"), "-");
  EXPECT_EQ(Slot(*read, "INLET STREAM"), "");
  EXPECT_EQ(Slot(*read, "EXIT STREAM"), "");
  EXPECT_TRUE(read->m_FeedStreams.empty());
  EXPECT_TRUE(read->m_ProductStreams.empty());
}

TEST_F(BlockBaseTest, AStreamIsReplacedByTheOneItsFarConnectionCarriesAndNamelessStreamsAreSkipped) {
  VcpUoBlock block = Block();
  VcpStream near = Stream("NEAR");
  VcpStream far = Stream("FAR");
  VcpStream nameless = Stream("");
  share_->Connect(near, nullptr, nullptr, &block, "F");
  share_->Connect(nameless, nullptr, nullptr, &block, "F");
  VcpConnection far_end = VcpConnection::Create(share_->top());
  far_end.CarriedStream() = far;
  // The block is at the receiving end of NEAR, so the far end is its from-connection. That
  // connection carries FAR, and FAR takes NEAR's place in both the feed list and the slot.
  near.FromConnection() = far_end;

  const auto read = Read(block);
  EXPECT_EQ(Guids(read->m_FeedStreams), (std::vector<std::string>{far.Guid()}));
  EXPECT_EQ(Slot(*read, "INLET STREAM"), far.Guid());
}

TEST_F(BlockBaseTest, NothingIsReadForPetroleumDistillationOrAnEmptyType) {
  // The second spelling differs only in case, which DoRead ignores when it compares the type.
  for (const char* type : {"PetroleumDistillation", "petroleumdistillation", ""}) {
    SCOPED_TRACE(type);
    VcpUoBlock block = Block(type, type);
    VcpStream feed = Stream("F");
    // A real feed is connected, so an empty feed list can only come from ReadData returning before
    // its first step.
    share_->Connect(feed, nullptr, nullptr, &block, "F");
    const auto read = Read(block);
    EXPECT_TRUE(read->m_FeedStreams.empty());
    CplValueObject object(0, "proc", read->ObjectName());
    CStrList slots;
    object.GetSlots(slots);
    // No slot at all may exist: a block that is read but has no streams would still get its
    // connection slots.
    EXPECT_EQ(slots.GetLength(), 0u);
  }
}

// Usages are taken in order and the last one whose utility the share knows wins. In the first case
// STEAM 5 gives way to Electricity 70, and Unknown 9 is passed over, which leaves "70 J/s". With
// the order turned round, STEAM wins with "5 kg/s".
TEST_F(BlockBaseTest, TheLaterKnownUtilityGivesTheIdAndUsageInItsUnit) {
  for (const char* type : {"Electricity", "STEAM"}) {
    VcpUtility utility = VcpUtility::Create(share_->top());
    utility.TypeText() = type;
    share_->TopRecord().Utilities().Append(type, utility);
  }
  struct Case {
    std::vector<std::pair<const char*, double>> usages;
    const char* id;
    const char* usage;
  };
  const Case cases[] = {
      {{{"STEAM", 5.0}, {"Electricity", 70.0}, {"Unknown", 9.0}}, "FM-UTIL-Electricity", "70 J/s"},
      {{{"Electricity", 70.0}, {"STEAM", 5.0}}, "FM-UTIL-STEAM", "5 kg/s"},
  };
  // Utilities are looked up through the open share, so it has to be open before any block is read.
  const ScopedShareTop open(share_->top());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The expected id also serves as the block name, which keeps the two cases' blocks apart.
    VcpUoBlock block = Block("Heater", c.id);
    for (const auto& [name, usage] : c.usages) block.UtilityUsage().Append(name, usage);
    const auto read = Read(block);
    EXPECT_EQ(Slot(*read, "UTILITY ID"), c.id);
    EXPECT_EQ(Slot(*read, "UTILITY USAGE"), c.usage);
  }
}

TEST_F(BlockBaseTest, WithoutAnOpenShareNoUtilityIsRead) {
  VcpUtility utility = VcpUtility::Create(share_->top());
  share_->TopRecord().Utilities().Append("LP", utility);
  VcpUoBlock block = Block();
  block.UtilityUsage().Append("LP", 5.0);
  // The share does list LP and the block does use 5.0 of it; with no share open the usage slot is
  // still not written.
  const ScopedShareTop none(nullptr);
  const auto read = Read(block);
  EXPECT_EQ(Slot(*read, "UTILITY USAGE"), "-");
}

}  // namespace
