#include "records/process/VcpConnection.h"
#include "records/process/VcpFlash.h"
#include "records/process/VcpUtility.h"
#include "records/simb/VcpCooler.h"
#include "records/simb/VcpHeater.h"
#include "records/simb/VcpMixer.h"
#include "records/simb/VcpTank.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

constexpr int kHeatStream = 2;
constexpr int kWorkStream = 3;

VcpUtility AddUtility(ShareBuilder& share, const char* key, const char* type) {
  VcpUtility utility = VcpUtility::Create(share.top());
  utility.TypeText() = type;
  utility.TotalCost() = 2.0;
  utility.UsageRate() = 4.0;
  share.TopRecord().Utilities().Append(key, utility);
  return utility;
}

// CW: the inlet pressure is the higher, warmer at the exit (a sink), priced
// per mass. LP: equal pressures, cooler at the exit (a source), priced per
// energy. Power: electricity.
void AddUtilities(ShareBuilder& share) {
  VcpUtility water = AddUtility(share, "CW", "water");
  water.InletTemperature() = 300.0;
  water.ExitTemperature() = 310.0;
  water.InletPressure() = 2e5;
  water.ExitPressure() = 1e5;
  water.EnergyPerMass() = 0.0;
  water.PricePerMass() = 0.25;
  VcpUtility steam = AddUtility(share, "LP", "STEAM");
  steam.InletTemperature() = 420.0;
  steam.ExitTemperature() = 400.0;
  steam.InletPressure() = 3e5;
  steam.ExitPressure() = 3e5;
  steam.EnergyPerMass() = 0.0;
  steam.PricePerEnergy() = 0.125;
  VcpUtility power = AddUtility(share, "Power", "Electricity");
  power.ElectricityPrice() = 0.5;
}

}  // namespace

// FEED -> E-100 (Heater) -> S2 -> V-100 (Flash) -> VAP, LIQ; X-1 of the
// unknown model "Foo" takes LIQ. M-1 (Mixer) takes A and B with the heat
// stream Q-1 and gives MIX to T-1 (Tank); E-101 (Cooler) takes the work
// stream W-1 and gives the heat stream Q-2; P-1 (Pipe) uses Power then LP
// and holds T-1 in its sub-flowsheet too; PD-1 is a petroleum distillation.
// ALIEN is filed in the main flowsheet, but its exit connection carries MIX.
void FillFA(ShareBuilder& share) {
  share.Component("Water", "H2O", "Water");
  share.Component("Tracer", "TRC", nullptr);
  share.Component("Unknown", nullptr, "XYZ");
  AddUtilities(share);
  VcpFlowsheet& main = share.Main();
  VcpHeater heater = share.Block<VcpHeater>(main, "Heater", "E-100");
  VcpFlash flash = share.Block<VcpFlash>(main, "Flash", "V-100");
  VcpUoBlock unknown = share.Block<VcpUoBlock>(main, "Foo", "X-1");
  VcpMixer mixer = share.Block<VcpMixer>(main, "Mixer", "M-1");
  VcpTank tank = share.Block<VcpTank>(main, "Tank", "T-1");
  VcpCooler cooler = share.Block<VcpCooler>(main, "Cooler", "E-101");
  VcpUoBlock pipe = share.Block<VcpUoBlock>(main, "Pipe", "P-1");
  share.Block<VcpUoBlock>(main, "PetroleumDistillation", "PD-1");
  pipe.UtilityUsage().Append("Power", 1500.0);
  pipe.UtilityUsage().Append("LP", 0.75);
  VcpFlowsheet inner = share.SubFlowsheet(pipe, "Sub");
  inner.AddBlock(tank, "T-1");

  VcpStream feed = share.Stream(main, "FEED");
  VcpStream heated = share.Stream(main, "S2");
  VcpStream vapour = share.Stream(main, "VAP");
  VcpStream liquid = share.Stream(main, "LIQ");
  // Water with some methanol, heated and flashed; the feed is bought and
  // the vapour sold.
  SetStreamState(feed, {298.0, 3e5, 10.0, 1000.0, 20.0, 0.0, -1.5e7});
  PriceStream(feed, 0.05);
  SetStreamState(heated, {380.0, 2.8e5, 10.0, 20.0, 20.0, 0.25, -1.4e7});
  SetStreamState(vapour, {380.0, 2.5e5, 2.5, 5.0, 20.0, 1.0, -1.3e7});
  PriceStream(vapour, 0.1);
  SetStreamState(liquid, {380.0, 2.5e5, 7.5, 960.0, 20.0, 0.0, -1.45e7});
  share.Connect(feed, nullptr, nullptr, &heater, "F(IN)");
  share.Connect(heated, &heater, "P(OUT)", &flash, "F(IN)");
  share.Connect(vapour, &flash, "V(OUT)", nullptr, nullptr);
  share.Connect(liquid, &flash, "L(OUT)", &unknown, "F(IN)");

  VcpStream first = share.Stream(main, "A");
  VcpStream second = share.Stream(main, "B");
  VcpStream heat_in = share.Stream(main, "Q-1");
  heat_in.StreamKind() = kHeatStream;
  heat_in.UtilityId() = "FM-UTIL-LP";
  VcpStream mixed = share.Stream(main, "MIX");
  SetStreamState(first, {300.0, 2e5, 4.0, 800.0, 32.0, 0.0, -7.4e6});
  PriceStream(first, 0.25);
  SetStreamState(second, {310.0, 2e5, 6.0, 1000.0, 20.0, 0.0, -1.55e7});
  SetStreamState(mixed, {320.0, 1.9e5, 10.0, 800.0, 23.5, 0.0, -1.2e7});
  share.Connect(first, nullptr, nullptr, &mixer, "F1(IN)");
  share.Connect(second, nullptr, nullptr, &mixer, "F2(IN)");
  share.Connect(heat_in, nullptr, nullptr, &mixer, "Q(IN)");
  share.Connect(mixed, &mixer, "P(OUT)", &tank, "F(IN)");

  VcpStream work = share.Stream(main, "W-1");
  work.StreamKind() = kWorkStream;
  VcpStream heat_out = share.Stream(main, "Q-2");
  heat_out.StreamKind() = kHeatStream;
  share.Connect(work, nullptr, nullptr, &cooler, "W(IN)");
  share.Connect(heat_out, &cooler, "Q(OUT)", nullptr, nullptr);

  VcpStream alien = share.Stream(main, "ALIEN");
  share.Connect(alien, &tank, "P(OUT)", nullptr, nullptr);
  VcpConnection exit = alien.FromConnection();
  exit.CarriedStream() = mixed;
  FillFAHierarchy(share);
  AddFAStreams(share);
}

}  // namespace pl::simimport::testing
