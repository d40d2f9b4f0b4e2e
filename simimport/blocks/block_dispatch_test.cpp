// The block dispatch: the classes each model name gives, and what an import
// makes of blocks the estimate supports, does not support, or passes over.
#include "simimport/blocks/block_dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform/objstore/test_dir.h"
#include "records/process/VcpAdjust.h"
#include "records/process/VcpAirCooler.h"
#include "records/process/VcpBatchReactor.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpCCD.h"
#include "records/process/VcpCSTReactor.h"
#include "records/process/VcpColumn.h"
#include "records/process/VcpCompressor.h"
#include "records/process/VcpCrossFlowFilter.h"
#include "records/process/VcpCrusher.h"
#include "records/process/VcpDecanter.h"
#include "records/process/VcpDryer.h"
#include "records/process/VcpElectrostaticPrecipitator.h"
#include "records/process/VcpFabricFilter.h"
#include "records/process/VcpFilter.h"
#include "records/process/VcpFlash.h"
#include "records/process/VcpHeatExchanger.h"
#include "records/process/VcpHierarchy.h"
#include "records/process/VcpKalbret.h"
#include "records/process/VcpMultiStageCompressor.h"
#include "records/process/VcpMultiStreamHeatExchanger.h"
#include "records/process/VcpPIDController.h"
#include "records/process/VcpPlate.h"
#include "records/process/VcpRotaryVacuumFilter.h"
#include "records/process/VcpScreen.h"
#include "records/process/VcpShortCutFractionator.h"
#include "records/process/VcpSolidsWasher.h"
#include "records/process/VcpSplitter.h"
#include "records/process/VcpSurgeController.h"
#include "records/process/VcpTraySection.h"
#include "records/process/VcpTromsel.h"
#include "records/process/VcpVenturiScrubber.h"
#include "records/sima/VcpFmJastrel.h"
#include "records/sima/VcpFmNestral.h"
#include "records/sima/VcpFmUmbrask.h"
#include "records/sima/VcpFmVennquel.h"
#include "records/sima/VcpFmWystral.h"
#include "records/sima/VcpFmZandrik.h"
#include "records/simb/VcpBagHouseFilter.h"
#include "records/simb/VcpBalance.h"
#include "records/simb/VcpConversionReactor.h"
#include "records/simb/VcpCooler.h"
#include "records/simb/VcpDynamicFiredHeater.h"
#include "records/simb/VcpEquilibriumReactor.h"
#include "records/simb/VcpExpander.h"
#include "records/simb/VcpGasCyclone.h"
#include "records/simb/VcpGibbsReactor.h"
#include "records/simb/VcpHeater.h"
#include "records/simb/VcpHydrocyclone.h"
#include "records/simb/VcpKineticReactor.h"
#include "records/simb/VcpLng.h"
#include "records/simb/VcpMixer.h"
#include "records/simb/VcpPFReactor.h"
#include "records/simb/VcpPipeSeg.h"
#include "records/simb/VcpPump.h"
#include "records/simb/VcpRecycle.h"
#include "records/simb/VcpRotaryFilter.h"
#include "records/simb/VcpSet.h"
#include "records/simb/VcpSimpleSolidSep.h"
#include "records/simb/VcpSpreadsheet.h"
#include "records/simb/VcpTank.h"
#include "records/simb/VcpTee.h"
#include "records/simb/VcpValve.h"
#include "simimport/flowsheet/CplSimBlock.h"
#include "simimport/flowsheet/CplSimHierarchy.h"
#include "simimport/flowsheet/CplSimTraySection.h"
#include "simimport/flowsheet/column_blocks.h"
#include "simimport/flowsheet/dry_solids_blocks.h"
#include "simimport/flowsheet/exchanger_blocks.h"
#include "simimport/flowsheet/flow_blocks.h"
#include "simimport/flowsheet/heater_blocks.h"
#include "simimport/flowsheet/liquid_solids_blocks.h"
#include "simimport/flowsheet/reactor_blocks.h"
#include "simimport/flowsheet/rotating_blocks.h"
#include "simimport/flowsheet/shortcut_blocks.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/case/model_maps.h"
#include "simimport/testing/import_test_support.h"

namespace pl::simimport::testing {
namespace {

// One expected result: the model name as a block carries it, and the exact classes its row must
// make. std::type_index is used because std::type_info cannot be copied into a table.
struct ModelClasses {
  const char* model;
  std::type_index object;
  std::type_index record;
};

using BlockClassTest = pl::objstore::testing::StoreTest;

// Takes each name through KindOf and BlockClassOf, then calls both functions of the row and
// compares the dynamic types of what they make. The kind itself is not compared, so names whose
// rows hold equal pairs, such as Ulbrenn and Varnok, or Pipe and Foo, cannot be told apart here.
TEST_F(BlockClassTest, EveryModelNameGivesTheObjectAndRecordClassOfItsKind) {
  // The model maps are filled by the first case made.
  CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
  // Some names are second names of a kind: Zilvane expects the Compressor pair, Rovenk the
  // EquilibriumReactor pair, Sandvek the GibbsReactor pair, Torvak the PFReactor pair and
  // 3PhaseSeparator the Flash pair. Foo, at the end, stands for a model without a kind and expects
  // the plain row. A row added to the dispatch table needs its entry here too, because nothing
  // ties the two lists together.
  const ModelClasses cases[] = {
      {"Heater", typeid(CplSimHeater), typeid(VcpHeater)},
      {"Cooler", typeid(CplSimHeater), typeid(VcpCooler)},
      {"AirCooler", typeid(CplSimAirCooler), typeid(VcpAirCooler)},
      {"HeatExchanger", typeid(CplSimHeatEx), typeid(VcpHeatExchanger)},
      {"Plate", typeid(CplSimPlate), typeid(VcpPlate)},
      {"DynamicFiredHeater", typeid(CplSimFiredHeater), typeid(VcpDynamicFiredHeater)},
      {"Lng", typeid(CplSimLng), typeid(VcpLng)},
      {"Pump", typeid(CplSimPump), typeid(VcpPump)},
      {"Compressor", typeid(CplSimCompressor), typeid(VcpCompressor)},
      {"Zilvane", typeid(CplSimCompressor), typeid(VcpCompressor)},
      {"Expander", typeid(CplSimExpander), typeid(VcpExpander)},
      {"EquilibriumReactor", typeid(CplSimEquilibriumReactor), typeid(VcpEquilibriumReactor)},
      {"Rovenk", typeid(CplSimEquilibriumReactor), typeid(VcpEquilibriumReactor)},
      {"GibbsReactor", typeid(CplSimGibbsReactor), typeid(VcpGibbsReactor)},
      {"Sandvek", typeid(CplSimGibbsReactor), typeid(VcpGibbsReactor)},
      {"KineticReactor", typeid(CplSimKineticReactor), typeid(VcpKineticReactor)},
      {"ConversionReactor", typeid(CplSimConvReactor), typeid(VcpConversionReactor)},
      {"PFReactor", typeid(CplSimPFR), typeid(VcpPFReactor)},
      {"Torvak", typeid(CplSimPFR), typeid(VcpPFReactor)},
      {"Flash", typeid(CplSimBlock), typeid(VcpFlash)},
      {"3PhaseSeparator", typeid(CplSimBlock), typeid(VcpFlash)},
      {"Tank", typeid(CplSimBlock), typeid(VcpTank)},
      {"Sep", typeid(CplSimSep), typeid(VcpSplitter)},
      {"Mixer", typeid(CplSimMixer), typeid(VcpMixer)},
      {"Tee", typeid(CplSimTee), typeid(VcpTee)},
      {"Valve", typeid(CplSimValve), typeid(VcpValve)},
      {"PipeSeg", typeid(CplSimBlock), typeid(VcpPipeSeg)},
      {"RotaryFilter", typeid(CplSimBlock), typeid(VcpRotaryFilter)},
      {"RotaryVacuumFilter", typeid(CplSimBlock), typeid(VcpRotaryVacuumFilter)},
      {"GasCyclone", typeid(CplSimBlock), typeid(VcpGasCyclone)},
      {"Hydrocyclone", typeid(CplSimBlock), typeid(VcpHydrocyclone)},
      {"SimpleSolidSep", typeid(CplSimBlock), typeid(VcpSimpleSolidSep)},
      {"PIDController", typeid(CplSimBlock), typeid(VcpPIDController)},
      {"SurgeController", typeid(CplSimBlock), typeid(VcpSurgeController)},
      {"Recycle", typeid(CplSimBlock), typeid(VcpRecycle)},
      {"Spreadsheet", typeid(CplSimBlock), typeid(VcpSpreadsheet)},
      {"Set", typeid(CplSimBlock), typeid(VcpSet)},
      {"Balance", typeid(CplSimBlock), typeid(VcpBalance)},
      {"BagHouseFilter", typeid(CplSimBlock), typeid(VcpBagHouseFilter)},
      {"Adjust", typeid(CplSimBlock), typeid(VcpAdjust)},
      {"Splitter", typeid(CplSimBlock), typeid(VcpSplitter)},
      {"Hierarchy", typeid(CplSimHierarchy), typeid(VcpHierarchy)},
      {"Column", typeid(CplSimHierarchy), typeid(VcpColumn)},
      {"TraySection", typeid(CplSimTraySection), typeid(VcpTraySection)},
      {"Delquar", typeid(CplSimDelquar), typeid(VcpMultiStageCompressor)},
      {"Screen", typeid(CplSimScreen), typeid(VcpScreen)},
      {"Amblen", typeid(CplSimAmblen), typeid(VcpSolidsWasher)},
      {"Dryer", typeid(CplSimDryer), typeid(VcpDryer)},
      {"CrossFlowFilter", typeid(CplSimCrossFlowFilter), typeid(VcpCrossFlowFilter)},
      {"Kalbret", typeid(CplSimKalbret), typeid(VcpKalbret)},
      {"Nestral", typeid(CplSimNestral), typeid(VcpFmNestral)},
      {"Crusher", typeid(CplSimCrusher), typeid(VcpCrusher)},
      {"Cyclone", typeid(CplSimCyclone), typeid(VcpGasCyclone)},
      {"Corvath", typeid(CplSimHydrocyclone), typeid(VcpHydrocyclone)},
      {"Selvane", typeid(CplSimFabFilter), typeid(VcpFabricFilter)},
      {"Eskarn", typeid(CplSimEskarn), typeid(VcpMultiStreamHeatExchanger)},
      {"Forvask", typeid(CplSimSep), typeid(VcpSplitter)},
      {"Ulbrenn", typeid(CplSimFlash), typeid(VcpFlash)},
      {"Varnok", typeid(CplSimFlash), typeid(VcpFlash)},
      {"Pipe", typeid(CplSimBlock), typeid(VcpBlock)},
      {"Pipeline", typeid(CplSimBlock), typeid(VcpBlock)},
      {"Prandvik", typeid(CplSimBatchReactor), typeid(VcpBatchReactor)},
      {"Quarmel", typeid(CplSimCSTReactor), typeid(VcpCSTReactor)},
      {"Umbrask", typeid(CplSimFmStoicReactor), typeid(VcpFmUmbrask)},
      {"Vennquel", typeid(CplSimFmYieldReactor), typeid(VcpFmVennquel)},
      {"Decanter", typeid(CplSimDecanter), typeid(VcpDecanter)},
      {"Tromsel", typeid(CplSimTromsel), typeid(VcpTromsel)},
      {"CCD", typeid(CplSimCCD), typeid(VcpCCD)},
      {"ESP", typeid(CplSimESP), typeid(VcpElectrostaticPrecipitator)},
      {"Filter", typeid(CplSimFilter), typeid(VcpFilter)},
      {"Nurvane", typeid(CplSimNurvane), typeid(VcpVenturiScrubber)},
      {"Zandrik", typeid(CplSimZandrik), typeid(VcpFmZandrik)},
      {"Yarvelt", typeid(CplSimYarvelt), typeid(VcpShortCutFractionator)},
      {"Wystral", typeid(CplSimWystral), typeid(VcpFmWystral)},
      {"Jastrel", typeid(CplSimJastrel), typeid(VcpFmJastrel)},
      {"Foo", typeid(CplSimBlock), typeid(VcpBlock)},
  };
  // A block over a null record is enough, since only the class of the proxy made from it is
  // examined, not its data.
  const VcpBlock block(nullptr, false);
  for (const ModelClasses& expected : cases) {
    // For Foo the lookup is expected to give no kind, which BlockClassOf answers with kPlainBlock.
    const BlockClass& row = BlockClassOf(KindOf(expected.model));
    // The same file and object name serve every pass. The object is destroyed at the end of each
    // pass, before the next class is made under that name.
    const std::unique_ptr<CplSimBlock> object = row.make(0, "proc", "B-1");
    const std::unique_ptr<VcpBaseRecord> record = row.wrap(block);
    // ASSERT rather than EXPECT, because both pointers are dereferenced just below.
    ASSERT_NE(object, nullptr) << expected.model;
    ASSERT_NE(record, nullptr) << expected.model;
    // typeid applied to a reference to a polymorphic class gives the class of the object itself,
    // not the declared CplSimBlock or VcpBaseRecord.
    const CplSimBlock& made = *object;
    const VcpBaseRecord& wrapped = *record;
    // The match is exact: a class derived from the expected one fails as well. The model name is
    // printed because the loop would otherwise not show which entry failed.
    EXPECT_EQ(std::type_index(typeid(made)), expected.object) << expected.model;
    EXPECT_EQ(std::type_index(typeid(wrapped)), expected.record) << expected.model;
  }
}

using BlockDispatchTest = ImportFixture;

// One import covers the ways a block can go through ReadBlock: made and listed, made but named as
// unsupported, made with neither, or left before any object exists. The blocks share one
// flowsheet, so the test also shows that a block passed over does not stop the others from being
// read.
TEST_F(BlockDispatchTest, SupportedBlocksAreListedUnsupportedOnesNamedAndPassedOverOnesLeaveNothing) {
  // Guids are collected while the share is built because ReadBlock names each block's object by
  // its guid; the checks after the import look the objects up by these strings.
  std::string pipe, unknown, rotary, hierarchy, column, connect, off, unnamed, twice;
  ASSERT_TRUE(Import([&](ShareBuilder& share) {
    VcpFlowsheet& main = share.Main();
    // Pipe has an economic model although its dispatch row holds only the plain classes, so it
    // counts as supported.
    pipe = share.Block<VcpUoBlock>(main, "Pipe", "P-1").Guid();
    // Foo has neither a kind nor an economic model. ReadBlock still makes a plain object for it
    // and then puts its display name on the unsupported list.
    unknown = share.Block<VcpUoBlock>(main, "Foo", "X-1").Guid();
    // A known kind with its own record class but no economic model: having a dispatch row does not
    // make a block supported.
    rotary = share.Block<VcpRotaryFilter>(main, "RotaryFilter", "RF-1").Guid();
    // Hierarchy and Column have no economic model either, but ReadBlock exempts these two kinds
    // from the unsupported list.
    hierarchy = share.Block<VcpHierarchy>(main, "Hierarchy", "H-1").Guid();
    column = share.Block<VcpColumn>(main, "Column", "C-1").Guid();
    // ReadBlock returns on the type Connect before it looks up any class.
    connect = share.Block<VcpUoBlock>(main, "Connect", "CN-1").Guid();
    VcpUoBlock switched_off = share.Block<VcpUoBlock>(main, "Pipe", "OFF-1");
    // The flag has to be set and false. Left unset, it would count as null in SwitchedOff and the
    // block would be read.
    switched_off.ActiveFlag() = false;
    off = switched_off.Guid();
    // An empty name makes ReadBlock return before it asks for the guid or the type.
    unnamed = share.Block<VcpUoBlock>(main, "Pipe", "").Guid();
    VcpUoBlock filed_twice = share.Block<VcpUoBlock>(main, "Tank", "T-1");
    // The same block enters the flowsheet under a second name while its guid stays the same, so
    // the import must still end with one entry for it.
    main.AddBlock(filed_twice, "T-1 again");
    twice = filed_twice.Guid();
  }));
  // The unsupported blocks belong here too, because the object is made before ReadBlock decides
  // whether the model is supported.
  for (const std::string& made : {pipe, unknown, rotary, hierarchy, column, twice}) EXPECT_TRUE(Has(made)) << made;
  // These three leave ReadBlock before make is called, so no object may exist under their guids.
  for (const std::string& none : {connect, off, unnamed}) EXPECT_FALSE(Has(none)) << none;
  // The main flowsheet's blocks with an economic model, the tank once.
  EXPECT_EQ(Object("_other_object_"), "  \"" + pipe + "\" text \"\"\n  \"" + twice + "\" text \"\"\n");
  // Both unsupported blocks must share a single notice. ASSERT stops the test here if there is
  // none, as notices_[0] is read next.
  ASSERT_EQ(notices_.size(), 1u);
  // The leading newline requires the name to start a line of its own in the notice.
  EXPECT_NE(notices_[0].find("\nX-1"), std::string::npos) << notices_[0];
  EXPECT_NE(notices_[0].find("\nRF-1"), std::string::npos) << notices_[0];
  // Searched without the newline, so the name may not appear anywhere in the text. Neither X-1 nor
  // RF-1 contains H-1 or C-1, so the names that do belong there cannot trip these two checks.
  EXPECT_EQ(notices_[0].find("H-1"), std::string::npos) << notices_[0];
  EXPECT_EQ(notices_[0].find("C-1"), std::string::npos) << notices_[0];
}

}  // namespace
}  // namespace pl::simimport::testing
