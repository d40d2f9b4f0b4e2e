/*
 * Fills a test share with three utilities and three columns that hold their results in different
 * places. C-1 keeps them in stage records, connection tables, side equipment and analysis options,
 * C-2 in efficiency sections and legacy arrays, and C-3 in a sub-flowsheet with legacy sizing
 * sections. FillFW adds the utilities to the top record first, as C-1 refers to Power, LP and
 * Steam by name. Curve and TraySection build the nested records that the fill functions append.
 */
#include <utility>
#include <vector>

#include "records/process/VcpColumnConnections.h"
#include "records/process/VcpColumnStage.h"
#include "records/process/VcpEfficiencySection.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpHeatCurvePoint.h"
#include "records/process/VcpHierarchy.h"
#include "records/process/VcpOptionTraySectionResultData.h"
#include "records/process/VcpPackSectionResultData.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpSideDecanter.h"
#include "records/process/VcpSideHeater.h"
#include "records/process/VcpSidePumparound.h"
#include "records/process/VcpTraySectionResultData.h"
#include "records/process/VcpUtility.h"
#include "records/sima/VcpFmWystral.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

// The name is the key and the type is a separate text, so two utilities can share a type: LP and
// Steam are both of type Steam.
void AddUtilityOfType(ShareBuilder& share, const char* name, const char* type) {
  VcpUtility utility = VcpUtility::Create(share.top());
  utility.TypeText() = type;
  share.TopRecord().Utilities().Append(VString(name), utility);
}

// Duty rises by 100 and temperature falls by 10 per point. Curve(share, 5000.0, 2) gives 5000 at
// 400 and 5100 at 390, with vapour fractions 0 and 0.25. Five points reach a fraction of 1, so a
// longer curve would pass it.
VcpHeatCurve Curve(ShareBuilder& share, double first_duty, int points) {
  VcpHeatCurve curve = VcpHeatCurve::Create(share.top());
  for (int p = 0; p < points; ++p) {
    VcpHeatCurvePoint point = VcpHeatCurvePoint::Create(share.top());
    point.PointDuty() = first_duty + 100.0 * p;
    point.PointTemperature() = 400.0 - 10.0 * p;
    point.PointPressure() = 2e5;
    point.PointVapourFraction() = 0.25 * p;
    curve.CurvePoints().Append(VcpNoId(), point);
  }
  return curve;
}

VcpTraySectionResultData TraySection(ShareBuilder& share, const char* kind, int start, int end, double diameter) {
  VcpTraySectionResultData section = VcpTraySectionResultData::Create(share.top());
  // A null kind leaves the field unset, as the legacy sections do; there the array they are in
  // tells rating from sizing.
  if (kind != nullptr) section.TraySectionKind() = kind;
  section.TrayStartStage() = start;
  section.TrayEndStage() = end;
  // Only the value member is written; whatever else the field holds stays as Create left it.
  section.TrayTowerDiameter().value = diameter;
  section.TraySpacing() = 0.6;
  section.TrayInternalType() = "Sieve";
  return section;
}

// C-1: ten stages with phases, three feeds (F2 not in the inlet column
// connections), side equipment, utilities, analysis options and curves.
void FillMainColumn(ShareBuilder& share) {
  VcpFlowsheet& main = share.Main();
  VcpFmWystral column = share.Block<VcpFmWystral>(main, "FmWystral", "C-1");
  // Heat removed is negative and heat added is positive: both condenser duties are below zero and
  // the reboiler's is above.
  column.CondenserDuty() = -5.0e6;
  column.SubcooledRefluxDuty() = -2.0e5;
  column.ReboilerDuty() = 6.0e6;
  column.RefluxRatio() = 2.5;
  column.RefluxRate() = 12.0;
  column.CondenserUtilityName() = "Power";
  column.CondenserUtilityUsage() = 1.0e6;
  column.ReboilerUtilityName() = "LP";
  column.ReboilerUtilityUsage() = 3.0;
  column.EfficiencyType() = "Murphree";
  // Kept so that single stages can be extended after the loop. Index and stage number differ by
  // one: stages[2] is stage 3. The later writes come after the stage was appended, so they reach
  // the column only if a VcpColumnStage refers to its record instead of holding a copy.
  std::vector<VcpColumnStage> stages;
  for (int number = 1; number <= 10; ++number) {
    VcpColumnStage stage = VcpColumnStage::Create(share.top());
    // Stage 1 is at 355 and 1.01e5, stage 10 at 400 and 1.1e5, so both rise towards the bottom.
    stage.StageTemperature() = 350.0 + 5.0 * number;
    stage.StagePressure() = 1.0e5 + 1.0e3 * number;
    stage.StageLiquidFlow() = 10.0;
    stage.StageVapourFlow() = 12.0;
    VcpPhase liquid = VcpPhase::Create(share.top());
    liquid.MolecularWeight() = 90.0;
    liquid.MolarDensity() = 8.0;
    stage.StageLiquidPhase() = liquid;
    VcpPhase vapour = VcpPhase::Create(share.top());
    vapour.MolecularWeight() = 60.0;
    vapour.MolarDensity() = 0.05;
    stage.StageVapourPhase() = vapour;
    stage.StageEfficiencies().Append(VString("E"), 0.6 + 0.01 * number);
    column.Stages().Append(number, stage);
    stages.push_back(stage);
  }
  // Stage 2 gets a duty without a utility, and stage 4 two utilities without a duty.
  stages[1].Duty() = 500.0;
  stages[3].UtilityUsage().Append(VString("LP"), 0.5);
  stages[3].UtilityUsage().Append(VString("Power"), 800.0);
  column.TopStage() = stages[0];

  const char* feed_names[] = {"F1", "F2", "F3"};
  for (int i = 0; i < 3; ++i) {
    VcpStream feed = share.Stream(main, feed_names[i]);
    feed.MolarFlowRate() = 4.0 + i;
    share.Connect(feed, nullptr, nullptr, &column, "F(IN)");
    // F1 is also linked straight to stage 3, the same stage its connection entry below gives; keep
    // the two equal.
    if (i == 0) stages[2].LiquidFeed() = feed;
  }
  // Pairs of feed name and stage. With no entry for F2, its connection to the column gives a port
  // but no stage. The pairs must have the same type for the list to be deduced.
  for (auto [name, stage] : {std::pair{"F1", 3}, std::pair{"F3", 6}}) {
    VcpColumnConnections entry = VcpColumnConnections::Create(share.top());
    entry.ConnectionStage() = stage;
    column.InletColumnConnections().Append(VString(name), entry);
  }
  VcpStream distillate = share.Stream(main, "D");
  share.Connect(distillate, &column, "LD(OUT)", nullptr, nullptr);
  VcpColumnConnections top = VcpColumnConnections::Create(share.top());
  top.ConnectionStage() = 1;
  column.OutletColumnConnections().Append(VString("D"), top);

  VcpSidePumparound first = VcpSidePumparound::Create(share.top());
  first.SourceStage() = 2;
  first.DestinationStage() = 1;
  first.Duty() = 800.0;
  first.PumparoundMolarFlow() = 3.0;
  first.UtilityUsage().Append(VString("Steam"), 0.2);
  column.Pumparounds().Append(VString("Pumparound 1"), first);
  // Has a source stage and nothing else, and its key starts in lower case, unlike that of the
  // first.
  VcpSidePumparound second = VcpSidePumparound::Create(share.top());
  second.SourceStage() = 5;
  column.Pumparounds().Append(VString("pumparound 2"), second);
  // Two heaters with no properties set; the third, below, has values and a key number that does
  // not follow on from 2.
  for (const char* key : {"Side Heater 1", "Side Heater 2"}) {
    column.SideHeaters().Append(VString(key), VcpSideHeater::Create(share.top()));
  }
  VcpSideHeater capacity = VcpSideHeater::Create(share.top());
  capacity.AverageHeatCapacity() = 150.0;
  capacity.HeaterPhase() = "Liquid";
  column.SideHeaters().Append(VString("Side Heater 7"), capacity);

  VcpSideDecanter decanter = VcpSideDecanter::Create(share.top());
  decanter.PresenceQuantity() = 1.0;
  decanter.Duty() = -40.0;
  column.SideDecanters().Append(VString("Decanter 3"), decanter);
  // The decanter above is keyed with a 3, and these flows belong to stage 3. Inlet and outlet are
  // equal, so the stage balances.
  stages[2].TotalInletMassFlow() = 9.0;
  stages[2].TotalOutletMassFlow() = 9.0;
  for (const char* name : {"WAT-RICH", "est-rich"}) {
    VcpStream product = share.Stream(main, name);
    // The source is the stage record, not the column, so these two products are not found among
    // the column's own connections.
    share.Connect(product, &stages[2], "OUT", nullptr, nullptr);
  }

  // The two options use the same section key and stage range but diameters of 1.8 and 3.0, which
  // shows which one was used. The flags are texts in different letter case, so comparing them
  // exactly with one spelling would miss some.
  VcpOptionTraySectionResultData active = VcpOptionTraySectionResultData::Create(share.top());
  active.OptionActive() = "TRUE";
  active.OptionTraySections().Append(VString("T1"), TraySection(share, "Sizing", 2, 9, 1.8));
  VcpPackSectionResultData packing = VcpPackSectionResultData::Create(share.top());
  packing.PackSectionKind() = "Rating";
  packing.PackInternalType() = "Mellapak 250Y";
  packing.PackHetp() = 0.45;
  active.OptionPackSections().Append(VString("P1"), packing);
  column.AnalysisOptions().Append(VString("Option 1"), active);
  VcpOptionTraySectionResultData inactive = VcpOptionTraySectionResultData::Create(share.top());
  inactive.OptionActive() = "False";
  inactive.OptionTraySections().Append(VString("T1"), TraySection(share, "Sizing", 2, 9, 3.0));
  column.AnalysisOptions().Append(VString("Option 2"), inactive);

  // H1 covers duties 0 to 200 and H2 5000 to 5100, so the curves do not overlap.
  column.HeatingCurves().Append(VString("H1"), Curve(share, 0.0, 3));
  column.HeatingCurves().Append(VString("H2"), Curve(share, 5000.0, 2));
}

// C-2: no stages; efficiency sections and the legacy analysis arrays.
void FillSectionColumn(ShareBuilder& share) {
  VcpFmWystral column = share.Block<VcpFmWystral>(share.Main(), "FmWystral", "C-2");
  // With no stage records, the number of stages comes from this value, which is given as a real;
  // the last legacy section ends at stage 20 as well.
  column.StageCount() = 20.0;
  column.EfficiencyType() = "MURPHREE";
  // The sections have no key and are not sorted: the largest value is in the middle and the
  // smallest is last.
  for (double value : {0.55, 0.62, 0.48}) {
    VcpEfficiencySection section = VcpEfficiencySection::Create(share.top());
    section.SectionEfficiency().value = value;
    column.EfficiencySections().Append(VcpNoId(), section);
  }
  column.LegacyTrayRatingSections().Append(VcpNoId(), TraySection(share, nullptr, 1, 8, 1.2));
  // Built from a null pointer and not with Create, this entry sits between two filled sections.
  // Code that walks the array has to get past it to reach stages 9 to 20.
  column.LegacyTrayRatingSections().Append(VcpNoId(), VcpTraySectionResultData(nullptr, false));
  column.LegacyTrayRatingSections().Append(VcpNoId(), TraySection(share, nullptr, 9, 20, 1.4));
}

// C-3 in the sub-flowsheet of hierarchy H1: a legacy tray and packing
// sizing section.
void FillInnerColumn(ShareBuilder& share) {
  VcpHierarchy hierarchy = share.Block<VcpHierarchy>(share.Main(), "Hierarchy", "H1");
  // Only the block is placed in the inner flowsheet; its stage and section records are still
  // created from share.top(), as for the other columns. The column is therefore found by
  // descending through H1, not by listing the main flowsheet.
  VcpFlowsheet inner = share.SubFlowsheet(hierarchy, "P1");
  VcpFmWystral column = share.Block<VcpFmWystral>(inner, "FmWystral", "C-3");
  VcpColumnStage stage = VcpColumnStage::Create(share.top());
  stage.StageTemperature() = 320.0;
  column.Stages().Append(1, stage);
  // The section starts and ends at stage 1, the column's single stage. The packing section below
  // covers the same stage with the same diameter of 0.9.
  column.LegacyTraySizingSections().Append(VcpNoId(), TraySection(share, nullptr, 1, 1, 0.9));
  VcpPackSectionResultData packing = VcpPackSectionResultData::Create(share.top());
  packing.PackStartStage() = 1;
  packing.PackEndStage() = 1;
  packing.PackTowerDiameter() = 0.9;
  packing.PackHetp() = 0.4;
  packing.PackTowerHeight() = 2.0;
  packing.PackInternalType() = "Pall rings";
  column.LegacyPackSizingSections().Append(VcpNoId(), packing);
}

}  // namespace

void FillFW(ShareBuilder& share) {
  AddUtilityOfType(share, "Power", "Electricity");
  AddUtilityOfType(share, "LP", "Steam");
  AddUtilityOfType(share, "Steam", "Steam");
  FillMainColumn(share);
  FillSectionColumn(share);
  FillInnerColumn(share);
}

}  // namespace pl::simimport::testing
