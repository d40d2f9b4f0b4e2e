// ImportFixture: a scenario ready for an import (ScenarioFixture) and the
// import of a data share the test builds itself: Import runs the simulation
// case on the share and keeps the canonical dump of "proc" and the notices
// shown, for checks of single objects.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/box_recorder.h"
#include "platform/vdb/engine.h"
#include "platform/vdb/key128.h"
#include "project/core/pl_types.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/testing/dump_proc.h"
#include "simimport/testing/scenario_test_support.h"
#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

class ImportFixture : public ScenarioFixture {
 protected:
  void SetUp() override {
    ScenarioFixture::SetUp();
    pl::vdb::RegisterEngine();
  }
  void TearDown() override {
    // The share the test's case left open goes with the test.
    CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
    ScenarioFixture::TearDown();
  }

  // Builds a share with `fill` and imports it; false when either fails.
  bool Import(const std::function<void(ShareBuilder&)>& fill, PL_SIMULATOR_TYPE type = PL_SIMULATOR_A) {
    const std::filesystem::path file = dir_ / ("share" + std::to_string(++shares_) + ".vds");
    {
      const pl::vdb::testing::ScopedDeterministicIds counted_ids;
      Result<ShareBuilder> share = ShareBuilder::Create(file);
      if (!share.ok()) return false;
      fill(*share);
      if (!share->Save().ok()) return false;
    }
    const pl::ui::ScopedBoxRecorder boxes;
    CplSimulationCase sim_case(0, "P1", "BaseCase", file.c_str(), type);
    if (!sim_case.Read()) return false;
    notices_.clear();
    for (const auto& box : boxes.boxes()) notices_.push_back(box.text);
    Result<std::string> dump = DumpProc(ProcFile());
    if (!dump.ok()) return false;
    dump_ = *dump;
    return true;
  }

  // The dump lines of one object (its slots and facets), "" when it is not
  // in "proc".
  std::string Object(const std::string& name) const {
    const std::string head = "object \"" + name + "\"\n";
    const std::size_t start = dump_.find(head);
    if (start == std::string::npos) return "";
    const std::size_t body = start + head.size();
    std::size_t end = body;
    while (end < dump_.size() && dump_.compare(end, 2, "  ") == 0) end = dump_.find('\n', end) + 1;
    return dump_.substr(body, end - body);
  }
  bool Has(const std::string& name) const { return dump_.find("object \"" + name + "\"\n") != std::string::npos; }

  std::string dump_;
  std::vector<std::string> notices_;
  int shares_ = 0;
};

}  // namespace pl::simimport::testing
