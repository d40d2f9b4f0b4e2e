/*
 * Builds valve, tee, mixer, splitter, flash, shortcut-column and multi-stream exchanger blocks in
 * two passes. The first pass sets the full set of values under names ending in 1; the second makes
 * twins ending in 2 and, for blocks other than the tee and mixer, leaves something out. Wire gives
 * each block its own feed and product. The column helpers stack: SetShortcutValues calls
 * SetColumnValues and adds the feed values.
 */
#include <string>

#include "records/process/VcpConnection.h"
#include "records/process/VcpFlash.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpHeatCurvePoint.h"
#include "records/process/VcpKalbret.h"
#include "records/process/VcpMultiStreamHeatExchanger.h"
#include "records/process/VcpShortCutFractionationSection.h"
#include "records/process/VcpShortCutFractionator.h"
#include "records/process/VcpSplitter.h"
#include "records/sima/VcpFmNestral.h"
#include "records/simb/VcpMixer.h"
#include "records/simb/VcpTee.h"
#include "records/simb/VcpValve.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

// A feed on `in_port` and a product on `out_port` of `block`.
void Wire(ShareBuilder& share, VcpBlock& block, const std::string& name, const char* in_port = "F(IN)",
          const char* out_port = "P(OUT)", const char* stage = nullptr) {
  // Stream names come from the name passed in, FV-1 giving FV-1-IN and FV-1-OUT, so each call
  // needs a name of its own. The product gets temperature and pressure but no flow.
  VcpStream feed = share.Stream(share.Main(), (name + "-IN").c_str());
  feed.Temperature() = 320.0;
  feed.Pressure() = 4e5;
  feed.TotalMassFlow() = 3.0;
  VcpStream product = share.Stream(share.Main(), (name + "-OUT").c_str());
  product.Temperature() = 310.0;
  product.Pressure() = 2e5;
  share.Connect(feed, nullptr, nullptr, &block, in_port);
  // The stage applies to the product's end alone.
  share.Connect(product, &block, out_port, nullptr, nullptr, stage);
}

void SetColumnValues(VcpColumn& column, bool twin) {
  column.BottomStageTemperature() = 420.0;
  column.TopStageTemperature() = 330.0;
  column.CondenserDuty() = -5e5;
  column.ReboilerDuty() = 6e5;
  column.StageCount() = 20.0;
  // The reflux ratio is what the twin lacks, for all column blocks that use this helper.
  if (!twin) column.RefluxRatio() = 1.5;
  column.TopFreeWaterFlow() = 0.001;
  column.TopLiquidProductFlow() = 0.02;
  column.TopVapourProductFlow() = 0.03;
}

void SetShortcutValues(VcpKalbret& column, bool twin) {
  SetColumnValues(column, twin);
  column.FeedQuality() = 1.0;
  column.FeedStageTemperature() = 370.0;
}

}  // namespace

void FillFRFlow(ShareBuilder& share) {
  for (bool twin : {false, true}) {
    const std::string n = twin ? "2" : "1";
    VcpValve valve = share.Block<VcpValve>(share.Main(), "Valve", ("FV-" + n).c_str());
    // Without it the drop can still be worked out from the wired streams: 4e5 - 2e5 = 2e5 Pa.
    if (!twin) valve.PressureDrop() = 2e5;
    Wire(share, valve, "FV-" + n);

    VcpTee tee = share.Block<VcpTee>(share.Main(), "Tee", ("FT-" + n).c_str());
    Wire(share, tee, "FT-" + n);
    VcpMixer mixer = share.Block<VcpMixer>(share.Main(), "Mixer", ("FM-" + n).c_str());
    Wire(share, mixer, "FM-" + n);
    VcpSplitter splitter = share.Block<VcpSplitter>(share.Main(), "Sep", ("FS-" + n).c_str());
    if (!twin) splitter.Duty() = 1200.0;
    Wire(share, splitter, "FS-" + n);

    VcpFlash flash = share.Block<VcpFlash>(share.Main(), "Ulbrenn", ("FF-" + n).c_str());
    flash.Duty() = 3000.0;
    if (!twin) flash.FlashTemperature() = 340.0;
    flash.OperatingPressure() = 2e5;
    flash.VapourFraction() = 0.4;
    flash.FirstLiquidFraction() = 0.9;
    VcpHeatCurve curve = VcpHeatCurve::Create(share.top());
    for (int i = 0; i < 3; ++i) {
      VcpHeatCurvePoint point = VcpHeatCurvePoint::Create(share.top());
      // The points run through duties 0, 1000 and 2000, temperatures 330, 335 and 340 and vapour
      // fractions 0, 0.2 and 0.4. The last one meets the flash's own 340 and 0.4.
      point.PointDuty() = 1000.0 * i;
      point.PointTemperature() = 330.0 + 5 * i;
      point.PointPressure() = 2e5;
      point.PointVapourFraction() = 0.2 * i;
      curve.CurvePoints().Append(VcpNoId(), point);
    }
    flash.HeatCurves().Append("Curve", curve);
    Wire(share, flash, "FF-" + n);

    VcpKalbret kalbret = share.Block<VcpKalbret>(share.Main(), "Kalbret", ("CK-" + n).c_str());
    SetShortcutValues(kalbret, twin);
    Wire(share, kalbret, "CK-" + n);
    VcpFmNestral nestral = share.Block<VcpFmNestral>(share.Main(), "FmNestral", ("CN-" + n).c_str());
    SetShortcutValues(nestral, twin);
    nestral.DistillateToFeedRatio() = 0.4;
    nestral.MinimumStages() = 8.0;
    nestral.MinimumRefluxRatio() = 1.1;
    Wire(share, nestral, "CN-" + n);

    VcpShortCutFractionator yarvelt =
        share.Block<VcpShortCutFractionator>(share.Main(), "Yarvelt", ("CY-" + n).c_str());
    SetColumnValues(yarvelt, twin);
    for (int i = 1; i <= 2; ++i) {
      VcpShortCutFractionationSection section = VcpShortCutFractionationSection::Create(share.top());
      // The index counts from 1 and is also the key; section 2 gets steam 0.02, duty 2e5 and stage
      // 10.
      section.SectionFIndex() = i;
      section.SectionSteamFlow() = 0.01 * i;
      section.Duty() = 1e5 * i;
      section.OperatingPressure() = 1.5e5;
      section.SectionStage() = 5.0 * i;
      yarvelt.Sections().Append(i, section);
    }
    // The first block's product leaves from stage 3; the twin names no stage, besides having no
    // reflux ratio.
    Wire(share, yarvelt, "CY-" + n, "F(IN)", "P(OUT)", twin ? nullptr : "3");

    VcpMultiStreamHeatExchanger eskarn =
        share.Block<VcpMultiStreamHeatExchanger>(share.Main(), "Eskarn", ("XE-" + n).c_str());
    // The exchanger is wired once per side, with H or C in the stream names to keep them distinct.
    // The twin gets the H side only.
    Wire(share, eskarn, "XE-" + n + "H", "HF(IN)", "HP(OUT)");
    if (!twin) Wire(share, eskarn, "XE-" + n + "C", "CF(IN)", "CP(OUT)");
  }
}

}  // namespace pl::simimport::testing
