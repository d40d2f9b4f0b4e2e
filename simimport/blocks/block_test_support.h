// Test support for the block readers: a fresh "proc" with its simulation
// database, a data share to make records in, block objects over those
// records with their stream lists filled by the test, and the slots an
// object holds as one line each ("NAME = value units").
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/test_dir.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimulationDB.h"
#include "simimport/open/CplSimulationOp.h"
#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

// A block class with its stream lists open to the test.
template <typename Block>
class Listed : public Block {
 public:
  using Block::Block;
  using Block::m_EnergyStreams;
  using Block::m_FeedStreams;
  using Block::m_ProductStreams;
};

class BlockReaderTest : public pl::objstore::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    db_.emplace(0, "proc", 1);
    Result<ShareBuilder> made = ShareBuilder::Create(dir_ / "share.vds");
    ASSERT_TRUE(made.ok()) << made.status().message();
    share_.emplace(std::move(*made));
  }
  void TearDown() override {
    db_->ReleaseObjects();
    share_.reset();
    db_.reset();
    StoreTest::TearDown();
  }

  IVdbTop* top() { return share_->top(); }
  ShareBuilder& share() { return *share_; }

  // A block object of class Block named `name`, over a copy of `record`.
  template <typename Block, typename R>
  std::unique_ptr<Listed<Block>> MakeBlock(const char* name, const R& record) {
    auto block = std::make_unique<Listed<Block>>(0, "proc", name, 1);
    block->SetVcpRecord(new R(record));
    return block;
  }

  // Puts `block` in a flowsheet of a simulation case of `type` (a case
  // without data share, owned by the flowsheet, which the block holds).
  static void PutInCase(CplSimulationOp& block, PL_SIMULATOR_TYPE type) {
    auto* owner = new CplSimulationCase(0, "P1", "BaseCase", "no-share.vds", type);
    auto* flowsheet = new CplFlowsheet(0, "proc", "Main", 1);
    flowsheet->SetOwnerCase(owner);
    block.SetParentFS(flowsheet);
    flowsheet->Release();
  }

  // The slots of `object` in write order: "NAME = number units", "NAME = 'text'",
  // "NAME = [entry, entry]"; without the block base's stream slots unless
  // `with_stream_slots`.
  static std::vector<std::string> SlotsOf(CplSimulationOp& object, bool with_stream_slots = false) {
    std::vector<std::string> lines;
    Result<std::vector<std::string>> names = object.SlotNames();
    if (!names.ok()) return lines;
    for (const std::string& name : *names) {
      const bool stream_slot = name == "INLET STREAM" || name == "EXIT STREAM" || name == "ENERGY STREAM";
      if (stream_slot && !with_stream_slots) continue;
      CplSlot slot;
      object.GetValue(name.c_str(), slot);
      if (slot.IsNumber()) {
        char number[64];
        std::snprintf(number, sizeof number, "%.10g", slot.Number());
        lines.push_back(name + " = " + number + (slot.HasUnits() ? std::string(" ") + slot.Units() : ""));
      } else if (slot.IsText()) {
        lines.push_back(name + " = '" + slot.Text() + "'");
      } else {
        std::string entries;
        for (const std::string& entry : slot.List().Texts()) entries += (entries.empty() ? "" : ", ") + entry;
        lines.push_back(name + " = [" + entries + "]");
      }
    }
    return lines;
  }

  std::optional<CplSimulationDB> db_;
  std::optional<ShareBuilder> share_;
};

}  // namespace pl::simimport::testing
