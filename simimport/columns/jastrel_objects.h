// What the petroleum column's readers share: the objects every part of the
// column is registered in, and the connecting-streams units object.
#pragma once

#include <memory>
#include <string>

#include "simimport/open/CplSimulationOp.h"

namespace pl::simimport::columns {

// "__&&_substitute___<block object name>".
std::string SubstituteName(const CplSimulationOp& block);

// The object named after the parent block of the block's flowsheet, or
// "_other_object_" on the main flowsheet.
std::string ParentBlockObjectName(const CplSimulationOp& block);

// The substitute and parent-block objects, in which each object standing in
// for a part of the column is registered.
class Registry {
 public:
  explicit Registry(const CplSimulationOp& block);

  // An empty text slot named `object` in the substitute object, then in the
  // parent-block object.
  void Register(const std::string& object);

 private:
  std::unique_ptr<CplSimulationOp> substitute_;
  std::unique_ptr<CplSimulationOp> parent_;
};

// The connecting-streams units object "<block name> - CONNECTING STREAM
// UNITS", named on the block object.
std::unique_ptr<CplSimulationOp> OpenConnectingStreamUnits(CplSimulationOp& block, const std::string& block_name,
                                                           std::string& name);

// The model text of every object the petroleum column's readers write.
inline constexpr const char* kJastrelModel = "JASTREL";

// The connecting-stream profile labels, in the side strippers' order.
inline constexpr const char* kConnectingStreamLabels[] = {
    "CON. STREAM DUTY", "CON. STREAM MASS FLOW", "CON. STREAM MOLE FLOW",
    "CON. STREAM PRESSURE", "CON. STREAM STAGE", "CON. STREAM TEMPERATURE",
    "CON. STREAM TYPE", "CON. STREAM VAPOR FRAC.", "CON. STREAM VOL. FLOW"};

}  // namespace pl::simimport::columns
