// A member that the schema names is reached by its name as by its position: the
// accessor returns the member object itself, so on the real engine a write through
// one name reads back through the other, inherited names included.

#include <gtest/gtest.h>

#include <string>

#include "platform/com/com.h"
#include "platform/fs/temp.h"
#include "platform/vdb/engine.h"
#include "platform/vdb/new_share.h"
#include "records/RecordSchema.h"
#include "records/process/VcpUoBlock.h"
#include "runtime/core/VString.h"
#include "runtime/testing/Readings.h"

namespace {

using pl::runtime::testing::Text;

TEST(NamedMembersTest, ANamedAccessorIsTheMemberOfItsPosition) {
  pl::vdb::RegisterEngine();
  pl::records::RegisterProcessSchema();
  auto directory = pl::fs::TempDirectory::Create("named-members");
  ASSERT_TRUE(directory.ok()) << directory.status().message();
  pl::com::ComPtr<IVdbTop> top;
  ASSERT_EQ(pl::vdb::testing::OpenNewShare(directory->path() / "named.vds", top), S_OK);
  {
    VcpUoBlock block(top.Get());
    ASSERT_NE(block.Record(), nullptr);
    const VcpUoBlock& read_only = block;
    EXPECT_EQ(&block.SizedFlag(), &block.VcpUoBlock_13);
    EXPECT_EQ(&read_only.SizedFlag(), &read_only.VcpUoBlock_13);
    EXPECT_EQ(&block.BlockName(), &block.VcpBlock_1);

    block.SizedFlag() = true;
    block.VcpUoBlock_12 = false;
    block.BlockName() = "P-101";
    block.UtilityAmounts().Append("Steam", 2.5);

    // Another proxy of the same record reads the engine, not the first proxy's objects.
    VcpUoBlock other(block.Record(), true);
    EXPECT_TRUE(static_cast<bool>(other.VcpUoBlock_13));
    EXPECT_FALSE(static_cast<bool>(other.MapFlag()));
    EXPECT_FALSE(other.MapFlag().isNull());
    EXPECT_EQ(Text(other.VcpBlock_1), "P-101");
    EXPECT_EQ(other.VcpUoBlock_15.ValueAt("Steam"), 2.5);
  }
  top.Reset();
}

}  // namespace
