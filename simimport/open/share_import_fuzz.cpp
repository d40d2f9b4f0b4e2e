// libFuzzer target: the simulator import of data shares damaged at the
// record level, in the default installation laid out once in a temporary
// home. The first byte picks a fixture share (and the simulator it is read
// as); every four bytes after it damage the share before it is written and
// imported into the sample scenario: a property taken off its record, a
// number, a text or another record where the property belongs (a scalar
// for an array, a reference of the wrong kind, a flowsheet that holds its
// own ancestor), an array entry added that refers to any record, a record
// deleted under the references to it, or a chain of nested hierarchy blocks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ui/box_recorder.h"
#include "platform/vdb/array_entries.h"
#include "platform/vdb/data_share.h"
#include "platform/vdb/key128.h"
#include "platform/vdb/record.h"
#include "project/core/pl_types.h"
#include "project/testing/fuzz_home.h"
#include "records/process/VcpHierarchy.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace {

using pl::simimport::testing::ShareBuilder;
using pl::vdb::RecordObject;
using pl::vdb::RecordRef;
using pl::vdb::Value;

constexpr std::size_t kMaxDamages = 64;
constexpr int kDepthStep = 2;        // hierarchy levels per unit of a chain's byte
constexpr int kMaxChainLevels = 600;  // all chains of one input together

struct Fixture {
  void (*fill)(ShareBuilder&);
  PL_SIMULATOR_TYPE type;
};
constexpr Fixture kFixtures[] = {
    {pl::simimport::testing::FillFA, PL_SIMULATOR_A}, {pl::simimport::testing::FillFB, PL_SIMULATOR_B},
    {pl::simimport::testing::FillFW, PL_SIMULATOR_A}, {pl::simimport::testing::FillFJ, PL_SIMULATOR_A},
    {pl::simimport::testing::FillFR, PL_SIMULATOR_A}, {pl::simimport::testing::FillFR, PL_SIMULATOR_B},
};

enum Damage : std::uint8_t { kRemove, kNumber, kText, kReference, kEntry, kDelete, kChain, kDamageKinds };

// The share's live records in GUID order, so that an input always names the
// same ones.
std::vector<RecordObject*> RecordsOf(const pl::vdb::DataShare& data) {
  std::vector<RecordObject*> records;
  data.ForEachRecord([&](RecordObject& record) {
    if (record.live()) records.push_back(&record);
  });
  std::sort(records.begin(), records.end(),
            [](const RecordObject* a, const RecordObject* b) { return a->id() < b->id(); });
  return records;
}

void Chain(ShareBuilder& share, int levels) {
  VcpFlowsheet flowsheet = share.Main();
  for (int level = 0; level < levels; ++level) {
    VcpHierarchy block = share.Block<VcpHierarchy>(flowsheet, "Hierarchy", ("FZ" + std::to_string(level)).c_str());
    flowsheet = share.SubFlowsheet(block, "Simulation");
  }
}

void Apply(ShareBuilder& share, pl::vdb::DataShare& data, const std::uint8_t* step, int& chain_levels) {
  const auto kind = static_cast<Damage>(step[0] % kDamageKinds);
  if (kind == kChain) {
    const int levels = std::min(step[3] * kDepthStep, kMaxChainLevels - chain_levels);
    chain_levels += levels;
    return Chain(share, levels);
  }
  const std::vector<RecordObject*> records = RecordsOf(data);
  if (records.empty()) return;
  RecordObject& record = *records[(step[1] | step[2] << 8) % records.size()];
  RecordObject& other = *records[(step[3] * 7919u + step[2]) % records.size()];
  if (kind == kDelete) return data.Delete(record);
  const std::vector<RecordObject::Property>& properties = record.properties();
  if (properties.empty()) return;
  const pl::vdb::Key128 key = properties[step[3] % properties.size()].key;
  switch (kind) {
    case kRemove:
      record.RemoveProperty(key);
      break;
    case kNumber:
      record.StoreValue(key, Value{static_cast<double>(step[2])});
      break;
    case kText:
      record.StoreValue(key, Value{std::wstring(L"FUZZ")});
      break;
    case kReference:
      record.StoreValue(key, Value{RecordRef(&other)});
      break;
    case kEntry: {
      RecordObject::Property& property = record.PropertySlot(key);
      if (property.entries) property.entries->Append({Value{std::wstring(L"FUZZ")}, Value{RecordRef(&other)}});
      break;
    }
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::filesystem::path file = pl::testing::FuzzHome("share_import_fuzz") / "damaged.vds";
  pl::testing::FuzzSampleScenario("share_import_fuzz");
  const Fixture& fixture = kFixtures[data[0] % std::size(kFixtures)];
  std::error_code error;
  std::filesystem::remove(file, error);
  {
    const pl::vdb::testing::ScopedDeterministicIds counted_ids;
    pl::Result<ShareBuilder> share = ShareBuilder::Create(file);
    if (!share.ok()) return 0;
    fixture.fill(*share);
    RecordObject* top = RecordObject::FromInterface(share->TopRecord().Record());
    if (top == nullptr || top->share() == nullptr) return 0;
    pl::vdb::DataShare& engine_share = *top->share();
    const std::size_t damages = std::min((size - 1) / 4, kMaxDamages);
    int chain_levels = 0;
    for (std::size_t i = 0; i < damages; ++i) Apply(*share, engine_share, data + 1 + 4 * i, chain_levels);
    if (!share->Save().ok()) return 0;
  }
  {
    const pl::ui::ScopedBoxRecorder notices;
    CplSimulationCase sim_case(0, "P1", "BaseCase", file.c_str(), fixture.type);
    sim_case.Read();
  }
  // The share the case left open is closed before the next input.
  CplSimulationCase(0, nullptr, nullptr, nullptr, fixture.type);
  return 0;
}
