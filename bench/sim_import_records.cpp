/*
 * Walks the main flowsheet of the share that CplSimulationCase holds open and reads its properties
 * through the record classes alone, as a baseline for the import's time. ReadThroughRecords takes
 * the top record, goes through the streams and then the blocks, and returns how many of them it
 * counted. Each block goes through ReadModel, which picks a reading function by the block's object
 * type. The values read end in the shared sum, so the pass needs an open share but leaves no other
 * result than its count.
 */
#include "bench/sim_import_records.h"

#include <string>
#include <string_view>

#include "platform/vdb/VdbComInterfaces.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpCompressor.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpFlash.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpHeatCurvePoint.h"
#include "records/process/VcpPFRProfile.h"
#include "records/process/VcpPFRProfilePoint.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpTopRecord.h"
#include "records/process/VcpUoBlock.h"
#include "records/simb/VcpHeater.h"
#include "records/simb/VcpMixer.h"
#include "records/simb/VcpPFReactor.h"
#include "records/simb/VcpPump.h"
#include "records/simb/VcpValve.h"
#include "simimport/blocks/reader_rows.h"
#include "simimport/case/CplSimulationCase.h"

namespace pl::bench {
namespace {

// Every value read is added here, so that no read can be left out.
double sink = 0;

void Read(const VcpReal& value) { sink += static_cast<double>(value); }
void Read(const VcpInteger& value) { sink += static_cast<int>(value); }
// Adds 1 for a string that is there and 0 for a null one, so the text is fetched but its length
// adds no work here.
void Read(const VcpString& value) { sink += VString(value).CValue() != nullptr ? 1 : 0; }

// What the walk reads of a stream's end: whether it carries another stream.
bool CarriesOther(VcpConnection connection, const std::string& guid) {
  // An end without a record is a free end, which carries nothing.
  if (connection.Record() == nullptr) return false;
  VcpStream carried = connection.CarriedStream();
  // A connection that leads back to the stream itself does not count, hence the comparison of
  // GUIDs.
  return carried.Record() != nullptr && guid != carried.Guid();
}

// The stream carried by the block's first inlet or outlet connection.
template <typename Key>
VcpStream FirstStream(VcpArray<Key, VcpConnection>& connections) {
  // With no connection the result is built on a null record, which ReadConditions tests for before
  // it reads.
  if (connections.Length() <= 0) return VcpStream(nullptr, false);
  return connections.ValueAtLocation(0).CarriedStream();
}

void ReadConditions(const VcpStream& stream) {
  if (stream.Record() == nullptr) return;
  Read(stream.Temperature());
  Read(stream.Pressure());
}

// Reads the first curve only, however many the block has, and nothing when it has none.
void ReadCurve(VcpArray<VString, VcpHeatCurve>& curves) {
  if (curves.Length() <= 0) return;
  VcpHeatCurve curve = curves.ValueAtLocation(0);
  for (int i = 0, n = curve.CurvePoints().Length(); i < n; ++i) {
    VcpHeatCurvePoint point = curve.CurvePoints().ValueAtLocation(i);
    Read(point.PointCurveDuty());
    Read(point.PointDuty());
    Read(point.PointTemperature());
    Read(point.PointPressure());
    Read(point.PointVapourFraction());
  }
}

// Each row holds one of several kinds of member function pointer. The visit calls the one held on
// the record, and the type it returns selects the Read overload, so one table can mix reals,
// integers and strings.
template <typename R>
void ReadRows(R& record, std::span<const pl::simimport::ReaderRow<R>> rows) {
  for (const auto& row : rows) std::visit([&](auto member) { Read((record.*member)()); }, row.member);
}

void ReadPump(VcpBlock& block) {
  VcpPump pump(block);
  Read(pump.PumpEfficiency());
  Read(pump.SecondPumpEfficiency());
  Read(pump.DriverEfficiency());
  Read(pump.NpshAvailableEnergy());
  Read(pump.VolumetricFlow());
  Read(pump.SecondVolumetricFlow());
}

void ReadHeater(VcpBlock& block) {
  VcpHeater heater(block);
  Read(heater.Duty());
  Read(heater.HeaterTemperature());
  Read(heater.OperatingPressure());
  Read(heater.BlockName());
  Read(FirstStream(heater.OutletConnections()).VapourFraction());
  ReadCurve(heater.HeatCurves());
}

void ReadValve(VcpBlock& block) { Read(VcpValve(block).PressureDrop()); }

void ReadMixer(VcpBlock& block) { Read(VcpMixer(block).Duty()); }

void ReadFlash(VcpBlock& block) {
  VcpFlash flash(block);
  ReadRows(flash, pl::simimport::FlashRows());
  ReadCurve(flash.HeatCurves());
}

void ReadCompressor(VcpBlock& block) {
  VcpCompressor compressor(block);
  Read(compressor.MassCapacity());
  Read(compressor.AdiabaticHead());
  Read(compressor.PolytropicHead());
  Read(compressor.IsentropicEfficiency());
  Read(compressor.AdiabaticEfficiency());
  Read(compressor.PolytropicEfficiency());
  ReadRows(compressor, pl::simimport::CompressorPowerRows());
  const VcpCompressor previous = compressor.PreviousCompressor();
  const VcpCompressor next = compressor.NextCompressor();
  // Both neighbours are already fetched above, so the short circuit can skip only the second null
  // test, not a lookup.
  sink += previous.Record() != nullptr || next.Record() != nullptr ? 1 : 0;
  Read(compressor.OutletCompressibility());
  Read(compressor.OutletVapourFraction());
  Read(compressor.DriverPower());
  VcpStream feed = FirstStream(compressor.InletConnections());
  Read(feed.RigorousHeatRatio());
  Read(feed.HeatCapacity());
  Read(feed.MolecularWeight());
}

void ReadReactor(VcpBlock& block) {
  VcpPFReactor reactor(block);
  Read(FirstStream(reactor.OutletConnections()).MolecularWeight());
  Read(reactor.Duty());
  Read(reactor.ReactorDuty());
  Read(reactor.ReactorLength());
  Read(reactor.TubeVolume());
  Read(reactor.Catalyst());
  Read(reactor.TubeCount());
  Read(reactor.ResidenceTime());
  Read(reactor.ReactorDiameter());
  // A reactor without profiles ends here, with its own properties already read.
  if (reactor.Profiles().Length() <= 0) return;
  VcpPFRProfile profile = reactor.Profiles().ValueAtLocation(0);
  for (int i = 0, n = profile.ProfilePoints().Length(); i < n; ++i) {
    VcpPFRProfilePoint point = profile.ProfilePoints().ValueAtLocation(i);
    Read(point.PointDiameter());
    Read(point.PointTemperature());
    Read(point.PointPressure());
    Read(point.PointResidenceTime());
    Read(point.PointVapourFraction());
  }
}

// The model readers of the mix, by the block's object type.
struct ModelReader {
  std::string_view type;
  void (*read)(VcpBlock&);
};
// Types are matched by exact text. A block of a type not listed has no properties read by
// ReadModel, yet ReadThroughRecords still counts it.
constexpr ModelReader kModelReaders[] = {
    {"Pump", ReadPump},   {"Heater", ReadHeater},         {"Valve", ReadValve},       {"Mixer", ReadMixer},
    {"Ulbrenn", ReadFlash}, {"Compressor", ReadCompressor}, {"PFReactor", ReadReactor},
};

void ReadModel(VcpBlock& block, std::string_view type) {
  for (const ModelReader& reader : kModelReaders) {
    if (reader.type != type) continue;
    // The stream conditions are read only once the type has matched, so an unlisted type costs no
    // more than the comparisons.
    ReadConditions(FirstStream(block.InletConnections()));
    ReadConditions(FirstStream(block.OutletConnections()));
    reader.read(block);
  }
}

}  // namespace

int ReadThroughRecords() {
  IVdbTop* top = CplSimulationCase::GetVdbTop();
  IVdbRecord* record = nullptr;
  // Without an open share or a top record the count is 0, which the benchmark reports as missed
  // entries.
  if (top == nullptr || FAILED(top->GetTopRecord(&record)) || record == nullptr) return 0;
  VcpTopRecord top_record(record, true);
  // The reference from GetTopRecord is given back only after top_record has been built from the
  // pointer; released earlier, the record might be gone before the constructor used it.
  record->Release();
  VcpFlowsheet main = top_record.MainFlowsheet();
  int read = 0;
  VcpArray<VString, VcpStream>& streams = main.Streams();
  for (int i = 0, n = streams.Length(); i < n; ++i) {
    VcpStream stream = streams.ValueAtLocation(i);
    const std::string guid = stream.Guid();
    VString name = stream.StreamName();
    // Counts a named stream when neither end carries another stream. For a line of three blocks
    // the benchmark expects one feed and three products here, and three blocks from the loop
    // below, seven entries in all.
    if (!CarriesOther(stream.ToConnection(), guid) && !CarriesOther(stream.FromConnection(), guid) &&
        name.CValue() != nullptr) {
      ++read;
    }
  }
  VcpArray<VString, VcpBlock>& blocks = main.Blocks();
  for (int i = 0, n = blocks.Length(); i < n; ++i) {
    VcpBlock block = blocks.ValueAtLocation(i);
    VcpUoBlock unit(block);
    VString name = block.BlockName();
    VString type = block.ObjectType();
    // A flag that was never set counts as active: only one that is present and false switches the
    // block off.
    const bool switched_off = !unit.ActiveFlag().isNull() && !unit.ActiveFlag();
    // The null test on the type must come before ReadModel, whose string_view parameter cannot be
    // made from a null pointer.
    if (switched_off || name.CValue() == nullptr || type.CValue() == nullptr) continue;
    ReadModel(block, type.CValue());
    ++read;
  }
  return read;
}

}  // namespace pl::bench
