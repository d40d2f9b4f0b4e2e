// Test support for readers that look at their flowsheet: a simulation case
// of a chosen simulator with a flowsheet on it (a sub-flowsheet when given a
// holding block), which block objects join; streams with conditions.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "project/core/pl_types.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "simimport/blocks/block_test_support.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/CplSimBlock.h"
#include "simimport/open/CplFlowsheet.h"

namespace pl::simimport::testing {

class CaseReaderTest : public BlockReaderTest {
 protected:
  void TearDown() override {
    for (CplFlowsheet* flowsheet : flowsheets_) flowsheet->Release();
    for (CplSimulationCase* sim_case : cases_) sim_case->Release();
    BlockReaderTest::TearDown();
  }

  // A flowsheet of a case of `type`; under `holder` (a block object name) it
  // is that block's sub-flowsheet.
  CplFlowsheet* Flowsheet(PL_SIMULATOR_TYPE type, const char* holder = nullptr) {
    auto* sim_case = new CplSimulationCase(0, "P1", "BaseCase", nullptr, type);
    sim_case->AddRef();
    cases_.push_back(sim_case);
    auto* flowsheet = new CplFlowsheet(0, "proc", "Main", 1);
    flowsheet->SetOwnerCase(sim_case);
    if (holder != nullptr) {
      CplSimulationOp holding(0, "proc", holder, 1);
      flowsheet->SetParentBlock(&holding);
    }
    flowsheets_.push_back(flowsheet);
    return flowsheet;
  }

  // A block object of class Block over `record`, in a flowsheet of `type`.
  template <typename Block, typename R>
  std::unique_ptr<Listed<Block>> MakeBlockIn(PL_SIMULATOR_TYPE type, const char* name, const R& record) {
    auto block = MakeBlock<Block>(name, record);
    block->SetParentFS(Flowsheet(type));
    return block;
  }

  // A stream at `temperature` K and `pressure` Pa.
  VcpStream StreamAt(double temperature, double pressure) {
    VcpStream stream = VcpStream::Create(top());
    stream.Temperature() = temperature;
    stream.Pressure() = pressure;
    return stream;
  }

  // The stream's first substream, made for it.
  VcpSubstream AddSubstream(VcpStream& stream) {
    VcpSubstream substream = VcpSubstream::Create(top());
    stream.Substreams().Append("MIXED", substream);
    return substream;
  }

  static void Add(CplSimBlock::StreamList& list, const VcpStream& stream) {
    list.push_back(std::make_unique<VcpStream>(stream));
  }

  // The slots of the object `name` of "proc".
  static std::vector<std::string> SlotsOfObject(const std::string& name) {
    CplSimulationOp object(0, "proc", name.c_str(), 0);
    return SlotsOf(object);
  }

  // The slots of a block object without the connection lists the block base
  // writes first (these tests fill the stream lists themselves).
  static std::vector<std::string> OwnSlots(CplSimulationOp& object) {
    std::vector<std::string> kept;
    for (const std::string& line : SlotsOf(object)) {
      if (line.rfind("INLET STREAM = [", 0) != 0 && line.rfind("EXIT STREAM = [", 0) != 0) kept.push_back(line);
    }
    return kept;
  }

  // Those of `lines` that start with `prefix`.
  static std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
      if (line.rfind(prefix, 0) == 0) kept.push_back(line);
    }
    return kept;
  }

 private:
  std::vector<CplSimulationCase*> cases_;
  std::vector<CplFlowsheet*> flowsheets_;
};

}  // namespace pl::simimport::testing
