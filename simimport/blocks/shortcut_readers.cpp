// Readers of the shortcut columns and the multi-stream exchanger.
#include <strings.h>

#include <memory>
#include <string>

#include "platform/lists/str_list.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpShortCutFractionationSection.h"
#include "records/process/VcpShortCutFractionator.h"
#include "simimport/blocks/block_values.h"
#include "simimport/blocks/reader_rows.h"
#include "simimport/flowsheet/shortcut_blocks.h"

using pl::simimport::EntryCount;
using pl::simimport::TextValue;

namespace {

// "<column>-<suffix>", the name of a fractionator's side object.
std::string FractionatorObjectName(const std::string& column, const char* suffix) {
  // For example, column "C1" and suffix "SECTION FLOW" give "C1-SECTION FLOW".
  return column + "-" + suffix;
}

// One value per section, written into the object the block slot names.
struct SectionColumn {
  // Serves twice: as the block's slot and as the suffix of the object's name.
  const char* slot;
  const char* unit_slot;  // null: none
  const char* units;
  // Reads the section's property and converts it to a plain number, so one loop can handle all
  // rows.
  double (*value)(VcpShortCutFractionationSection& section);
};

constexpr SectionColumn kSectionColumns[] = {
    {"SECTION FINDEX", nullptr, nullptr, [](VcpShortCutFractionationSection& s) -> double { return s.SectionFIndex(); }},
    {"SECTION FLOW", "SECTION STEAM FLOW UNIT", "kgmole/s",
     [](VcpShortCutFractionationSection& s) -> double { return s.SectionSteamFlow(); }},
    {"SECTION HEAT DUTY", "SECTION DUTY UNITS", "J/s",
     [](VcpShortCutFractionationSection& s) -> double { return s.Duty(); }},
    {"SECTION PRESSURE", "SECTION PRESSURE UNIT", "Pa",
     [](VcpShortCutFractionationSection& s) -> double { return s.OperatingPressure(); }},
    {"SECTION STAGE", nullptr, nullptr, [](VcpShortCutFractionationSection& s) -> double { return s.SectionStage(); }},
};

// The specifications object names five further objects of the column.
constexpr const char* kSpecificationSlots[][2] = {
    {"ABSOLUTE ERROR", "SPECS - ABS. ERROR"}, {"CALCULATED VALUE", "SPECS - CALC. VALUE"},
    {"SPEC TYPE", "SPECS - SPEC TYPE"},       {"SPECIFIED VALUE", "SPECS - SPEC. VALUE"},
    {"UNIT", "SPECS - UNIT"},
};

// Splits streams by the port of the connection `end` gives them: `hot_port`
// (in any case) joins the hot list, any other port (or none) the cold one.
void WriteSides(CplSimulationOp& object, const CplSimBlock::StreamList& streams,
                VcpReference<VcpConnection>& (VcpStream::*end)(), const char* hot_port, const char* hot_slot,
                const char* cold_slot) {
  // Expects `end` to name the connection at this block's side: the "to" end for feeds, the "from"
  // end for products. The other end would give the port of the neighbouring block.
  if (streams.empty()) return;
  CStrList hot;
  CStrList cold;
  for (const auto& stream : streams) {
    VcpConnection connection = (stream.get()->*end)();
    const std::string port = TextValue(connection.PortName()).value_or("");
    (strcasecmp(port.c_str(), hot_port) == 0 ? hot : cold).Append(stream->Guid(), 0);
  }
  // A side without streams gets no slot, rather than an empty list.
  if (hot.GetLength() > 0) object.SetValue(hot_slot, hot, 0);
  if (cold.GetLength() > 0) object.SetValue(cold_slot, cold, 0);
}

}  // namespace

void CplSimKalbret::ReadData() {
  auto* column = dynamic_cast<VcpKalbret*>(GetVcpRecord());
  // The cast gives null for a missing record as well as for one of another class; either way the
  // method leaves before the base read, and nothing is written.
  if (column == nullptr) return;
  CplSimBlock::ReadData();
  pl::simimport::WriteRows(*this, *column, pl::simimport::KalbretRows());
}

void CplSimNestral::ReadData() {
  auto* column = dynamic_cast<VcpShortCutDistillation*>(GetVcpRecord());
  if (column == nullptr) return;
  CplSimBlock::ReadData();
  pl::simimport::WriteRows(*this, *column, pl::simimport::NestralRows());
}

// Writes the column's values partly into its own slots and partly into side objects in the same
// file, which the slots refer to by name. The side objects are a specifications object and one
// object per row of kSectionColumns.
void CplSimYarvelt::ReadData() {
  auto* column = dynamic_cast<VcpShortCutFractionator*>(GetVcpRecord());
  if (column == nullptr) return;
  CplSimBlock::ReadData();
  const std::string column_name = pl::simimport::QualifiedBlockName(*this, *column);

  const std::string specifications = FractionatorObjectName(column_name, "SPECIFICATIONS");
  SetValue("SPECIFICATIONS", specifications.c_str(), 0);
  CplSimulationOp specifications_object(UserInstance(), FnWithPath().c_str(), specifications.c_str(), 1);
  // Stores names only, such as "C1-SPECS - UNIT" in slot "UNIT"; the five objects themselves are
  // not opened here.
  for (const auto& [slot, suffix] : kSpecificationSlots) {
    specifications_object.SetValue(slot, FractionatorObjectName(column_name, suffix).c_str(), 0);
  }

  // Entry i belongs to row i of kSectionColumns. All the objects stay open during the section
  // loop, so each section is fetched once and its values are spread over them.
  std::unique_ptr<CplSimulationOp> objects[std::size(kSectionColumns)];
  for (std::size_t i = 0; i < std::size(kSectionColumns); ++i) {
    const SectionColumn& row = kSectionColumns[i];
    const std::string name = FractionatorObjectName(column_name, row.slot);
    SetValue(row.slot, name.c_str(), 0);
    if (row.unit_slot != nullptr) SetValue(row.unit_slot, row.units, 0);
    objects[i] = std::make_unique<CplSimulationOp>(UserInstance(), FnWithPath().c_str(), name.c_str(), 1);
  }
  const int sections = EntryCount(column->Sections().Length());
  for (int location = 0; location < sections; ++location) {
    VcpShortCutFractionationSection section = column->Sections().ValueAtLocation(location);
    // Slots count from 1, so the section at location 0 goes to slot "1" of every object.
    const std::string slot = std::to_string(location + 1);
    for (std::size_t i = 0; i < std::size(kSectionColumns); ++i) {
      // No unit goes with the value; the block's unit slot, where the row has one, states it for
      // the whole object.
      objects[i]->SetValue(slot.c_str(), kSectionColumns[i].value(section), nullptr, 0);
    }
  }

  SetValue("TOP FREE WATER FLOW", static_cast<double>(column->TopFreeWaterFlow()), "kgmole/s", 0);
  SetValue("TOP PRODUCT LIQUID FLOW", static_cast<double>(column->TopLiquidProductFlow()), "kgmole/s", 0);
  SetValue("TOP PRODUCT VAPOR FLOW", static_cast<double>(column->TopVapourProductFlow()), "kgmole/s", 0);

  std::string stages;
  const int outlets = EntryCount(column->OutletConnections().Length());
  for (int location = 0; location < outlets; ++location) {
    VcpConnection connection = column->OutletConnections().ValueAtLocation(location);
    // An outlet without a stage text still takes a place as "0", so the list keeps step with the
    // outlet connections: stages 3, none and 7 give "3,0,7". Without outlets the slot is written
    // with an empty text.
    const std::string stage = TextValue(connection.StageText()).value_or("0");
    if (!stages.empty()) stages += ",";
    stages += stage;
  }
  SetValue("EXIT STREAM CONNECTION", stages.c_str(), 0);
}

void CplSimEskarn::ReadData() {
  // Only the presence of a record matters here, not its class, since the sides are worked out from
  // the block's stream lists. These are read after the base read.
  if (GetVcpRecord() == nullptr) return;
  CplSimBlock::ReadData();
  WriteSides(*this, m_FeedStreams, &VcpStream::ToConnection, "HF(IN)", "HOT INLET STREAM", "COLD INLET STREAM");
  WriteSides(*this, m_ProductStreams, &VcpStream::FromConnection, "HP(OUT)", "HOT EXIT STREAM", "COLD EXIT STREAM");
}
