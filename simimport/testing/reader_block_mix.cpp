/*
 * Builds one line of seven blocks by threading a single stream through them. For each block
 * AddReaderBlockMix sets a few members and calls Through, which ties the current stream to the
 * block's inlet and returns a new product that feeds the next block. The heat curves and the
 * reactor profile are filled with simple ramps, so a point's values follow from its index.
 */
#include "simimport/testing/reader_block_mix.h"

#include <string>

#include "records/process/VcpCompressor.h"
#include "records/process/VcpFlash.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpHeatCurvePoint.h"
#include "records/process/VcpPFRProfile.h"
#include "records/process/VcpPFRProfilePoint.h"
#include "records/simb/VcpHeater.h"
#include "records/simb/VcpMixer.h"
#include "records/simb/VcpPFReactor.h"
#include "records/simb/VcpPump.h"
#include "records/simb/VcpValve.h"

namespace pl::simimport::testing {
namespace {

// Points run from index 0 to 9, so the vapour fraction ends at 0.9; with more than 11 points it
// would pass 1.
constexpr int kCurvePoints = 10;
constexpr int kProfilePoints = 20;

// Connects `feed` into `block` and answers a new product stream out of it.
VcpStream Through(ShareBuilder& share, VcpBlock& block, VcpStream& feed, const std::string& product_name) {
  VcpStream product = share.Stream(share.Main(), product_name.c_str());
  product.Temperature() = 320.0;
  product.Pressure() = 2e5;
  // The null source leaves the feed's other end as it was, so a stream that came out of the
  // previous block keeps that connection. The product in turn stays open at its far end until a
  // later call passes it in as feed.
  share.Connect(feed, nullptr, nullptr, &block, "F(IN)");
  share.Connect(product, &block, "P(OUT)", nullptr, nullptr);
  return product;
}

// A heat curve of kCurvePoints points.
VcpHeatCurve HeatCurve(ShareBuilder& share) {
  VcpHeatCurve curve = VcpHeatCurve::Create(share.top());
  for (int i = 0; i < kCurvePoints; ++i) {
    VcpHeatCurvePoint point = VcpHeatCurvePoint::Create(share.top());
    point.PointDuty() = 100.0 * i;
    point.PointCurveDuty() = 100.0 * i;
    point.PointTemperature() = 300.0 + i;
    point.PointPressure() = 2e5;
    point.PointVapourFraction() = 0.1 * i;
    curve.CurvePoints().Append(VcpNoId(), point);
  }
  return curve;
}

}  // namespace

// With index 3 the pump is P-3 and its product S-P-3, so each line needs its own index to keep
// names apart. FillBlocks counts blocks with kReaderBlockMixBlocks, which must change together
// with the number of blocks added here.
VcpStream AddReaderBlockMix(ShareBuilder& share, VcpStream feed, int index) {
  const std::string n = std::to_string(index);
  VcpFlowsheet& main = share.Main();

  VcpPump pump = share.Block<VcpPump>(main, "Pump", ("P-" + n).c_str());
  pump.PumpEfficiency() = 0.7;
  pump.VolumetricFlow() = 0.02;
  VcpStream stream = Through(share, pump, feed, "S-P-" + n);

  VcpValve valve = share.Block<VcpValve>(main, "Valve", ("V-" + n).c_str());
  valve.PressureDrop() = 1e5;
  stream = Through(share, valve, stream, "S-V-" + n);

  VcpMixer mixer = share.Block<VcpMixer>(main, "Mixer", ("M-" + n).c_str());
  stream = Through(share, mixer, stream, "S-M-" + n);

  VcpHeater heater = share.Block<VcpHeater>(main, "Heater", ("H-" + n).c_str());
  heater.Duty() = 2000.0;
  heater.HeaterTemperature() = 350.0;
  // HeatCurve makes new records on every call, so the heater and the flash do not share a curve.
  heater.HeatCurves().Append("Curve", HeatCurve(share));
  stream = Through(share, heater, stream, "S-H-" + n);

  VcpFlash flash = share.Block<VcpFlash>(main, "Ulbrenn", ("F-" + n).c_str());
  flash.Duty() = 1000.0;
  flash.HeatCurves().Append("Curve", HeatCurve(share));
  stream = Through(share, flash, stream, "S-F-" + n);

  VcpCompressor compressor = share.Block<VcpCompressor>(main, "Compressor", ("K-" + n).c_str());
  compressor.IsentropicEfficiency() = 0.8;
  compressor.BrakePower() = 1e5;
  stream = Through(share, compressor, stream, "S-K-" + n);

  VcpPFReactor reactor = share.Block<VcpPFReactor>(main, "PFReactor", ("R-" + n).c_str());
  reactor.ReactorLength() = 4.0;
  reactor.TubeVolume() = 1.0;
  VcpPFRProfile profile = VcpPFRProfile::Create(share.top());
  // The temperature climbs from 500 to 519 along the profile while the diameter stays at 0.5.
  for (int i = 0; i < kProfilePoints; ++i) {
    VcpPFRProfilePoint point = VcpPFRProfilePoint::Create(share.top());
    point.PointDiameter() = 0.5;
    point.PointTemperature() = 500.0 + i;
    profile.ProfilePoints().Append(VcpNoId(), point);
  }
  reactor.Profiles().Append("Main", profile);
  // The last product is still open at its far end, so a caller may leave it as a product or
  // connect it onward.
  return Through(share, reactor, stream, "S-R-" + n);
}

}  // namespace pl::simimport::testing
