// The block dispatch table: the import class and record class of every block
// kind. Kinds 54 and 55 (pipes) are made as a model the maps lack.
#include "simimport/blocks/block_dispatch.h"

#include <array>
#include <memory>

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

namespace pl::simimport {
namespace {

// Instantiating this for an import class gives a plain function with the signature
// BlockClass::make asks for, so its address can sit in a constant row. Class must derive from
// CplSimBlock, because the unique_ptr is converted to the base on return. The caller owns the
// result; ReadBlock tests it for null and for IsValid before the database adopts it.
template <typename Class>
std::unique_ptr<CplSimBlock> Make(unsigned long user_instance, const char* file, const char* object) {
  // The last argument, 1, is what has a missing object made, as the make field promises.
  return std::make_unique<Class>(user_instance, file, object, 1);
}

// Record must derive from VcpBaseRecord and be constructible from a VcpBlock. The record class
// follows from the row alone: the block's own type is not compared with it here, so a wrong
// pairing in the table would still compile. ReadBlock releases the returned pointer into
// SetVcpRecord.
template <typename Record>
std::unique_ptr<VcpBaseRecord> Wrap(const VcpBlock& block) {
  return std::make_unique<Record>(block);
}

// The row's position is the kind's number, so a new kind goes in at its enum value and the 70
// grows with it. Too many rows do not compile; too few leave zeroed rows at the end, with kind 0
// and null functions, which KindsInOrder rejects. Import and record classes are paired freely:
// Heater and Cooler share CplSimHeater but differ in record, while GasCyclone (24) and Cyclone
// (47) share VcpGasCyclone but differ in import class.
constexpr std::array<BlockClass, 70> kBlockClasses{{
    {DataModelHeater, &Make<CplSimHeater>, &Wrap<VcpHeater>},
    {DataModelCooler, &Make<CplSimHeater>, &Wrap<VcpCooler>},
    {DataModelAirCooler, &Make<CplSimAirCooler>, &Wrap<VcpAirCooler>},
    {DataModelHeatExchanger, &Make<CplSimHeatEx>, &Wrap<VcpHeatExchanger>},
    {DataModelPlate, &Make<CplSimPlate>, &Wrap<VcpPlate>},
    {DataModelDynamicFiredHeater, &Make<CplSimFiredHeater>, &Wrap<VcpDynamicFiredHeater>},
    {DataModelLng, &Make<CplSimLng>, &Wrap<VcpLng>},
    {DataModelPump, &Make<CplSimPump>, &Wrap<VcpPump>},
    {DataModelCompressor, &Make<CplSimCompressor>, &Wrap<VcpCompressor>},
    {DataModelExpander, &Make<CplSimExpander>, &Wrap<VcpExpander>},
    {DataModelEquilibriumReactor, &Make<CplSimEquilibriumReactor>, &Wrap<VcpEquilibriumReactor>},
    {DataModelGibbsReactor, &Make<CplSimGibbsReactor>, &Wrap<VcpGibbsReactor>},
    {DataModelKineticReactor, &Make<CplSimKineticReactor>, &Wrap<VcpKineticReactor>},
    {DataModelConversionReactor, &Make<CplSimConvReactor>, &Wrap<VcpConversionReactor>},
    {DataModelPFReactor, &Make<CplSimPFR>, &Wrap<VcpPFReactor>},
    {DataModelFlash, &Make<CplSimBlock>, &Wrap<VcpFlash>},
    {DataModelTank, &Make<CplSimBlock>, &Wrap<VcpTank>},
    {DataModelSep, &Make<CplSimSep>, &Wrap<VcpSplitter>},
    {DataModelMixer, &Make<CplSimMixer>, &Wrap<VcpMixer>},
    {DataModelTee, &Make<CplSimTee>, &Wrap<VcpTee>},
    {DataModelValve, &Make<CplSimValve>, &Wrap<VcpValve>},
    {DataModelPipeSeg, &Make<CplSimBlock>, &Wrap<VcpPipeSeg>},
    {DataModelRotaryFilter, &Make<CplSimBlock>, &Wrap<VcpRotaryFilter>},
    {DataModelRotaryVacuumFilter, &Make<CplSimBlock>, &Wrap<VcpRotaryVacuumFilter>},
    {DataModelGasCyclone, &Make<CplSimBlock>, &Wrap<VcpGasCyclone>},
    {DataModelHydrocyclone, &Make<CplSimBlock>, &Wrap<VcpHydrocyclone>},
    {DataModelSimpleSolidSep, &Make<CplSimBlock>, &Wrap<VcpSimpleSolidSep>},
    {DataModelPIDController, &Make<CplSimBlock>, &Wrap<VcpPIDController>},
    {DataModelSurgeController, &Make<CplSimBlock>, &Wrap<VcpSurgeController>},
    {DataModelRecycle, &Make<CplSimBlock>, &Wrap<VcpRecycle>},
    {DataModelSpreadsheet, &Make<CplSimBlock>, &Wrap<VcpSpreadsheet>},
    {DataModelSet, &Make<CplSimBlock>, &Wrap<VcpSet>},
    {DataModelBalance, &Make<CplSimBlock>, &Wrap<VcpBalance>},
    {DataModelBagHouseFilter, &Make<CplSimBlock>, &Wrap<VcpBagHouseFilter>},
    {DataModelAdjust, &Make<CplSimBlock>, &Wrap<VcpAdjust>},
    {DataModelSplitter, &Make<CplSimBlock>, &Wrap<VcpSplitter>},
    {DataModelHierarchy, &Make<CplSimHierarchy>, &Wrap<VcpHierarchy>},
    {DataModelColumn, &Make<CplSimHierarchy>, &Wrap<VcpColumn>},
    {DataModelTraySection, &Make<CplSimTraySection>, &Wrap<VcpTraySection>},
    {DataModelDelquar, &Make<CplSimDelquar>, &Wrap<VcpMultiStageCompressor>},
    {DataModelScreen, &Make<CplSimScreen>, &Wrap<VcpScreen>},
    {DataModelAmblen, &Make<CplSimAmblen>, &Wrap<VcpSolidsWasher>},
    {DataModelDryer, &Make<CplSimDryer>, &Wrap<VcpDryer>},
    {DataModelCrossFlowFilter, &Make<CplSimCrossFlowFilter>, &Wrap<VcpCrossFlowFilter>},
    {DataModelKalbret, &Make<CplSimKalbret>, &Wrap<VcpKalbret>},
    {DataModelNestral, &Make<CplSimNestral>, &Wrap<VcpFmNestral>},
    {DataModelCrusher, &Make<CplSimCrusher>, &Wrap<VcpCrusher>},
    {DataModelCyclone, &Make<CplSimCyclone>, &Wrap<VcpGasCyclone>},
    {DataModelCorvath, &Make<CplSimHydrocyclone>, &Wrap<VcpHydrocyclone>},
    {DataModelSelvane, &Make<CplSimFabFilter>, &Wrap<VcpFabricFilter>},
    {DataModelEskarn, &Make<CplSimEskarn>, &Wrap<VcpMultiStreamHeatExchanger>},
    {DataModelForvask, &Make<CplSimSep>, &Wrap<VcpSplitter>},
    {DataModelUlbrenn, &Make<CplSimFlash>, &Wrap<VcpFlash>},
    {DataModelVarnok, &Make<CplSimFlash>, &Wrap<VcpFlash>},
    {DataModelPipe, &Make<CplSimBlock>, &Wrap<VcpBlock>},
    {DataModelPipeline, &Make<CplSimBlock>, &Wrap<VcpBlock>},
    {DataModelPrandvik, &Make<CplSimBatchReactor>, &Wrap<VcpBatchReactor>},
    {DataModelQuarmel, &Make<CplSimCSTReactor>, &Wrap<VcpCSTReactor>},
    {DataModelUmbrask, &Make<CplSimFmStoicReactor>, &Wrap<VcpFmUmbrask>},
    {DataModelVennquel, &Make<CplSimFmYieldReactor>, &Wrap<VcpFmVennquel>},
    {DataModelDecanter, &Make<CplSimDecanter>, &Wrap<VcpDecanter>},
    {DataModelTromsel, &Make<CplSimTromsel>, &Wrap<VcpTromsel>},
    {DataModelCCD, &Make<CplSimCCD>, &Wrap<VcpCCD>},
    {DataModelESP, &Make<CplSimESP>, &Wrap<VcpElectrostaticPrecipitator>},
    {DataModelFilter, &Make<CplSimFilter>, &Wrap<VcpFilter>},
    {DataModelNurvane, &Make<CplSimNurvane>, &Wrap<VcpVenturiScrubber>},
    {DataModelZandrik, &Make<CplSimZandrik>, &Wrap<VcpFmZandrik>},
    {DataModelYarvelt, &Make<CplSimYarvelt>, &Wrap<VcpShortCutFractionator>},
    {DataModelWystral, &Make<CplSimWystral>, &Wrap<VcpFmWystral>},
    {DataModelJastrel, &Make<CplSimJastrel>, &Wrap<VcpFmJastrel>},
}};

// Runs at compile time and compares each row's kind with its position. If the Heater and Cooler
// rows changed places, position 0 would hold kind 1 and the result would be false.
constexpr bool KindsInOrder() {
  for (std::size_t i = 0; i < kBlockClasses.size(); ++i) {
    // The position is cast to int because kind is a signed int, which also has to hold the -1 of
    // kPlainBlock.
    if (kBlockClasses[i].kind != static_cast<int>(i)) return false;
  }
  return true;
}
// BlockClassOf indexes by kind and does not look at the row's kind field, so a misplaced row would
// quietly give a block the classes of another kind. This turns such a slip into a build error.
static_assert(KindsInOrder(), "a block kind's row is found at its number");

// Kept out of the array because -1 is no position there. Rows 54 and 55 hold the same two
// functions but carry their own kinds, so the pipes reach the plain classes through the table and
// only a block without a usable kind gets this row.
constexpr BlockClass kPlainBlock{-1, &Make<CplSimBlock>, &Wrap<VcpBlock>};

}  // namespace

// The reference is to a constant with static lifetime, so callers may keep it. Whatever the
// argument, the row has both functions set, which is why ReadBlock calls make and wrap without
// testing the pointers.
const BlockClass& BlockClassOf(std::optional<DataModelEnum> kind) {
  // The empty optional must be tested first, since the later tests dereference it. Negative values
  // are turned away before the cast to an unsigned index. With 70 rows, kind 69 (Jastrel) is the
  // last one looked up, and 70 would fall back to the plain row.
  if (!kind || *kind < 0 || static_cast<std::size_t>(*kind) >= kBlockClasses.size()) return kPlainBlock;
  // Kind 37, for example, gives the Column row: a CplSimHierarchy over a VcpColumn.
  return kBlockClasses[static_cast<std::size_t>(*kind)];
}

}  // namespace pl::simimport
