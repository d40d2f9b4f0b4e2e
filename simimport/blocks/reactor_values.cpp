/*
 * Copies temperatures, pressures and density from a reactor's streams into the slots of its
 * object, choosing products by the port they leave through.
 */
#include "simimport/blocks/reactor_values.h"

#include <strings.h>

#include "records/process/VcpConnection.h"
#include "records/process/VcpStream.h"
#include "simimport/blocks/block_values.h"

namespace pl::simimport {

void WriteLiquidProductExit(CplSimulationOp& object, const CplSimBlock::StreamList& feeds,
                            const CplSimBlock::StreamList& products) {
  for (const auto& product : products) {
    VcpConnection leaving = product->FromConnection();
    if (leaving.Record() == nullptr) continue;
    const std::optional<std::string> port = TextValue(leaving.PortName());
    if (!port || strcasecmp(port->c_str(), "LiquidProduct") != 0) continue;
    // The slot names are the same on each pass, so of several matching products the last one
    // stays: 350 K followed by 370 K leaves 370 K.
    WriteConditions(object, *product, "EXIT TEMPERATURE", "EXIT PRESSURE");
    object.SetValue("PRODUCT DENSITY", static_cast<double>(product->TotalMassDensity()), "kg/m3", 0);
  }
  if (VcpStream* feed = FirstOf(feeds)) WriteConditions(object, *feed, "INLET TEMPERATURE", "INLET PRESSURE");
}

}  // namespace pl::simimport
