// Inside project sessions: renumbering a cached scenario's areas and
// components, which the flat renumbering function calls.
//
// NOTE: a minimal stand-in until the accessor renumbers (RenumberAll,
// RenumberAreas, RenumberEquipment): it renumbers nothing and answers 0.
#pragma once

class CplProject;

namespace pl::session {

enum class Renumbering { kAreas, kComponents, kAll };

// 1 when the project's numbers were given anew.
int RenumberProjectStandIn(CplProject& project, Renumbering what);

}  // namespace pl::session
