/*
 * Fills the main flowsheet of a test share with pairs of heat-transfer blocks. FillFRHeat runs the
 * same four helpers twice, first for complete blocks with suffix 1, then for twins with suffix 2.
 * The twin flag picks the suffix and drops one or two values from nearly every block, so the share
 * holds both a present and an absent case of those values. Blocks that need streams get them from
 * the local Stream helper and are wired through share.Connect.
 */
#include <string>

#include "records/process/VcpAirCooler.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpHeatCurvePoint.h"
#include "records/process/VcpHeatExchanger.h"
#include "records/process/VcpPlate.h"
#include "records/sima/VcpFmZandrik.h"
#include "records/simb/VcpDynamicFiredHeater.h"
#include "records/simb/VcpHeater.h"
#include "records/simb/VcpLng.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

// Gives each stream made in this file the same pressure and vapour fraction; only the temperature
// varies. The record is returned so that callers can add a kind or a name before connecting it.
VcpStream Stream(ShareBuilder& share, const std::string& name, double temperature) {
  VcpStream stream = share.Stream(share.Main(), name.c_str());
  stream.Temperature() = temperature;
  stream.Pressure() = 2e5;
  stream.VapourFraction() = 0.25;
  return stream;
}

void AddHeater(ShareBuilder& share, bool twin) {
  const std::string n = twin ? "2" : "1";
  VcpHeater heater = share.Block<VcpHeater>(share.Main(), "Heater", ("RH-" + n).c_str());
  heater.BlockName() = ("RH-" + n).c_str();
  // The twin's heat stream has no duty either, so the curve points below are the only duties
  // recorded for it.
  if (!twin) heater.Duty() = 2.5e5;
  heater.HeaterTemperature() = 390.0;
  heater.OperatingPressure() = 3e5;
  VcpHeatCurve curve = VcpHeatCurve::Create(share.top());
  // The points run through curve duties 0, 1e5, 2e5 and point duties 1.2e5, 2.4e5, 3.6e5, at 300,
  // 330, 360 and vapour fractions 0, 0.5, 1. The two duties differ at each point, which shows
  // which of them a reader took.
  for (int i = 0; i < 3; ++i) {
    VcpHeatCurvePoint point = VcpHeatCurvePoint::Create(share.top());
    point.PointCurveDuty() = 1e5 * i;
    point.PointDuty() = 1.2e5 * (i + 1);
    point.PointTemperature() = 300.0 + 30 * i;
    point.PointPressure() = 3e5;
    point.PointVapourFraction() = 0.5 * i;
    curve.CurvePoints().Append(VcpNoId(), point);
  }
  heater.HeatCurves().Append("Curve 1", curve);
  VcpStream feed = Stream(share, "RH-" + n + "-IN", 300.0);
  VcpStream product = Stream(share, "RH-" + n + "-OUT", 390.0);
  // The helper demands a temperature, so 0.0 is passed as a filler; kind 2 below is what marks
  // this as a heat stream.
  VcpStream heat = Stream(share, "RH-" + n + "-Q", 0.0);
  heat.StreamKind() = 2;
  heat.StreamName() = ("RH-" + n + "-Q").c_str();
  // Connect takes the source block and port first, then the destination block and port. A null
  // pair leaves that end open, so a feed has no source and a product no destination.
  share.Connect(feed, nullptr, nullptr, &heater, "F(IN)");
  share.Connect(product, &heater, "P(OUT)", nullptr, nullptr);
  share.Connect(heat, nullptr, nullptr, &heater, "Q(IN)");
}

void AddShellAndTube(ShareBuilder& share, bool twin) {
  const std::string n = twin ? "2" : "1";
  VcpHeatExchanger hx = share.Block<VcpHeatExchanger>(share.Main(), "HeatExchanger", ("RX-" + n).c_str());
  hx.Duty() = 4e5;
  hx.CorrectedLmtd() = 25.0;
  hx.CorrectionFactor() = 0.92;
  hx.TubeCount() = 120;
  hx.SurfaceArea() = 80.0;
  hx.FlowDirection() = "Counter";
  // 16000 is Duty over CorrectedLmtd, 4e5 / 25, with CorrectionFactor left out. The twin keeps
  // both of those values, so its missing UA can still be derived.
  if (!twin) hx.UA() = 16000.0;
  hx.TubePasses() = 2;
  hx.TemaType() = "AES";
  hx.Orientation() = "Horizontal";
  hx.ShellInsideDiameter() = 0.6;
  hx.TubeLength() = 6.0;
  hx.TubeMaterial() = "CS";
  hx.TubeNominalOuterDiameter() = "3/4";
  // Rating results of the shell-and-tube program; the twin lacks its shell material.
  hx.DesignObject() = "ZOMFplusDesignObject";
  // The letter gives the kind of value: r for a real, i for an integer, c for text. Several values
  // differ on purpose-built lines from the record's own properties, such as 412 tubes against 120
  // and a duty of 4.1e5 against 4e5, so the source of a result can be told from its number.
  ShareBuilder::AddVariable(hx, "ShellDiameter", "r", 0.8);
  ShareBuilder::AddVariable(hx, "NumberofTubes", "i", 412);
  // A number stored as text with a blank on each side; reading it as 2 takes both trimming and
  // conversion.
  ShareBuilder::AddVariable(hx, "TubeMaterial", "c", " 2 ");
  if (!twin) ShareBuilder::AddVariable(hx, "ShellMaterial", "i", 1);
  ShareBuilder::AddVariable(hx, "TubePattern", "i", 30);
  ShareBuilder::AddVariable(hx, "ExpansionJointType", "r", 1.0);
  ShareBuilder::AddVariable(hx, "SSDesignPressure", "r", 1.2e6);
  ShareBuilder::AddVariable(hx, "Duty", "r", 4.1e5);
  const char* ports[][2] = {{"C(IN)", "C(OUT)"}, {"H(IN)", "H(OUT)"}};
  const char* sides[] = {"C", "H"};
  // Side 0 runs from 300 to 320 and side 1 from 350 to 330, so C gains 20 degrees while H loses
  // 20.
  for (int side = 0; side < 2; ++side) {
    VcpStream in = Stream(share, "RX-" + n + "-" + sides[side] + "-IN", 300.0 + 50 * side);
    VcpStream out = Stream(share, "RX-" + n + "-" + sides[side] + "-OUT", 320.0 + 10 * side);
    share.Connect(in, nullptr, nullptr, &hx, ports[side][0]);
    share.Connect(out, &hx, ports[side][1], nullptr, nullptr);
    // The C pair goes to the tubes and the H pair to the shell. The same streams are thus
    // reachable both through the ports and through these direct references, and the two must stay
    // in step.
    if (side == 0) {
      hx.TubeInlet() = in;
      hx.TubeExit() = out;
    } else {
      hx.ShellInlet() = in;
      hx.ShellExit() = out;
    }
  }
}

// Adds three blocks that stand alone: none of them gets a stream, so their results can come only
// from their own properties and variables.
void AddPlateLngAirCooler(ShareBuilder& share, bool twin) {
  const std::string n = twin ? "2" : "1";
  VcpPlate plate = share.Block<VcpPlate>(share.Main(), "Plate", ("RP-" + n).c_str());
  plate.Duty() = 1e5;
  plate.PlateArea() = 40.0;
  if (!twin) plate.ExchangerCount() = 4.0;
  plate.PlateCount() = 60.0;
  plate.PlateUA() = 9000.0;
  plate.PlateMaterial() = "SS - 316";

  VcpLng lng = share.Block<VcpLng>(share.Main(), "Lng", ("RL-" + n).c_str());
  lng.CorrectedLmtd() = 8.0;
  lng.Duty() = 3e6;
  lng.DesignObject() = "QXRPlateFinCalculationObject";
  lng.CoreLength() = 6.0;
  // The full core measures 6.0 by 1.2 by 1.1, a volume of 7.92; without the width the twin's
  // volume cannot be worked out.
  if (!twin) lng.CoreWidth() = 1.2;
  lng.ExchangersInParallel() = 2;
  lng.ExchangersPerUnit() = 1;
  lng.CoreDepth() = 1.1;

  VcpAirCooler cooler = share.Block<VcpAirCooler>(share.Main(), "AirCooler", ("RA-" + n).c_str());
  cooler.CoolerDuty() = 7e5;
  cooler.CorrectionFactor() = 0.95;
  cooler.PressureDrop() = 2e4;
  cooler.AirInletTemperature() = 300.0;
  cooler.AirOutletTemperature() = 330.0;
  cooler.CorrectedLmtd() = 40.0;
  // The two fields hold 40 and 42, so it shows which one was read. The twin has only the first.
  if (!twin) cooler.CorrectedLmtdAlternate() = 42.0;
  cooler.FanCount() = 2;
  cooler.CoolerUA() = 17.5;
  cooler.AirVolumeFlow() = 50.0;
  cooler.AirMassFlow() = 60.0;
  // Rating results of the air-cooler program ("Area" is none of its
  // variables); the twin lacks its fan count.
  cooler.DesignObject() = "ZUVOzuzuDesignObject";
  ShareBuilder::AddVariable(cooler, "TubeDiameter", "r", 0.0254);
  ShareBuilder::AddVariable(cooler, "NumberofTubesPerBundle", "i", 200);
  ShareBuilder::AddVariable(cooler, "TubePattern", "i", 30);
  ShareBuilder::AddVariable(cooler, "TubeMaterial", "c", "Carbon Steel");
  ShareBuilder::AddVariable(cooler, "FanPower", "r", 1.5e4);
  // Differs from the FanCount of 2 set on the record, which the twin still has.
  if (!twin) ShareBuilder::AddVariable(cooler, "NumberofFans", "i", 4);
  ShareBuilder::AddVariable(cooler, "Area", "r", 500.0);
}

void AddFiredHeater(ShareBuilder& share, bool twin) {
  const std::string n = twin ? "2" : "1";
  VcpDynamicFiredHeater heater =
      share.Block<VcpDynamicFiredHeater>(share.Main(), "DynamicFiredHeater", ("RF-" + n).c_str());
  if (!twin) heater.CombustionEfficiency() = 85.0;
  heater.FiredDuty() = 5e6;
  VcpStream gas = Stream(share, "RF-" + n + "-GAS", 300.0);
  gas.StreamName() = ("RF-" + n + "-GAS").c_str();
  VcpStream oil = Stream(share, "RF-" + n + "-OIL", 300.0);
  oil.StreamName() = ("RF-" + n + "-OIL").c_str();
  VcpStream air = Stream(share, "RF-" + n + "-AIR", 300.0);
  air.StreamName() = ("RF-" + n + "-AIR").c_str();
  VcpStream flue = Stream(share, "RF-" + n + "-FLUE", 600.0);
  flue.StreamName() = ("RF-" + n + "-FLUE").c_str();
  // Both fuels enter through the same port, so one port name can stand for more than one stream;
  // the air uses a port of its own.
  share.Connect(gas, nullptr, nullptr, &heater, "FuelsIn");
  share.Connect(oil, nullptr, nullptr, &heater, "FuelsIn");
  share.Connect(air, nullptr, nullptr, &heater, "FlueIn");
  share.Connect(flue, &heater, "FlueOut", nullptr, nullptr);

  // Nothing is set on this block and the returned record is dropped: it is present in the share
  // without properties or streams, and its twin differs only in name.
  share.Block<VcpFmZandrik>(share.Main(), "Zandrik", ("RZ-" + n).c_str());
}

}  // namespace

void FillFRHeat(ShareBuilder& share) {
  for (bool twin : {false, true}) {
    AddHeater(share, twin);
    AddShellAndTube(share, twin);
    AddPlateLngAirCooler(share, twin);
    AddFiredHeater(share, twin);
  }
}

}  // namespace pl::simimport::testing
