// A fixture for the stream reader's tests: a data share made by the test,
// the process file "proc" open as a simulation database, and the reading of
// one stream as the flowsheet walk reads it, in a flowsheet whose case names
// the simulator.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/objstore/open_files.h"
#include "platform/objstore/test_dir.h"
#include "platform/objstore/value.h"
#include "platform/ui/box_recorder.h"
#include "platform/vdb/key128.h"
#include "project/core/pl_types.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimStream.h"
#include "simimport/open/CplSimulationDB.h"
#include "simimport/testing/share_builder.h"

namespace pl::simimport::streams::testing {

using SlotMap = std::map<std::string, pl::objstore::SlotValue>;

class StreamTest : public pl::objstore::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Result<pl::simimport::testing::ShareBuilder> made = pl::simimport::testing::ShareBuilder::Create(dir_ / "s.vds");
    ASSERT_TRUE(made.ok()) << made.status().message();
    share_.emplace(std::move(*made));
    db_ = std::make_unique<CplSimulationDB>(0, "proc", 1);
  }
  void TearDown() override {
    db_.reset();
    share_.reset();
    StoreTest::TearDown();
  }

  IVdbTop* top() { return share_->top(); }
  VcpStream NewStream(const char* name) { return share_->Stream(share_->Main(), name); }

  // Reads `stream` into its object of "proc"; the object's solid mass flow
  // afterwards goes to `solid_flow` when given.
  SlotMap Read(const VcpStream& stream, PL_SIMULATOR_TYPE type, double* solid_flow = nullptr) {
    // The flowsheet's reference is the case's only one: its release frees it.
    auto* sim_case = new CplSimulationCase(0, "P1", "BaseCase", (dir_ / "none.vds").string().c_str(), type);
    auto* flowsheet = new CplFlowsheet(0, db_->DB(), "Main", 1);
    flowsheet->SetOwnerCase(sim_case);
    {
      CplSimStream object(0, db_->DB(), stream.Guid(), 1);
      object.SetVcpRecord(new VcpStream(stream));
      object.SetParentFS(flowsheet);
      object.ReadData();
      if (solid_flow != nullptr) *solid_flow = object.m_dSolidMassFlow;
    }
    flowsheet->Release();
    return Slots(stream.Guid());
  }

  SlotMap Slots(const std::string& object) {
    SlotMap slots;
    pl::objstore::OpenFiles& files = pl::objstore::OpenFiles::Instance();
    const bool was_open = files.IsOpen(db_->DB());
    Result<pl::objstore::ObjectFile*> file = was_open ? files.Find(db_->DB()) : files.Open(db_->DB(), false);
    EXPECT_TRUE(file.ok()) << file.status().message();
    if (!file.ok()) return slots;
    if (auto named = (*file)->Slots(object); named.ok()) {
      for (auto& slot : *named) slots.emplace(slot.name, slot.value);
    }
    if (!was_open) pl::IgnoreFailure(files.Close(db_->DB()), "only read");
    return slots;
  }

  // Record GUIDs, and so object names, the same in every run.
  pl::vdb::testing::ScopedDeterministicIds ids_;
  pl::ui::ScopedBoxRecorder boxes_;
  std::optional<pl::simimport::testing::ShareBuilder> share_;
  std::unique_ptr<CplSimulationDB> db_;
};

// The number of a numeric slot, or nothing when the slot is absent.
inline std::optional<double> Number(const SlotMap& slots, const std::string& name) {
  const auto found = slots.find(name);
  if (found == slots.end() || found->second.kind != pl::objstore::SlotKind::kNumber) return std::nullopt;
  return found->second.number;
}

inline std::string Units(const SlotMap& slots, const std::string& name) {
  const auto found = slots.find(name);
  return found == slots.end() ? "<absent>" : found->second.units;
}

}  // namespace pl::simimport::streams::testing
