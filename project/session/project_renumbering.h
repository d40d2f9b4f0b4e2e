// Inside project sessions: renumbering a cached scenario's areas and
// components, which the flat renumbering function calls.
//
// The accessor has no renumbering (RenumberAll, RenumberAreas,
// RenumberEquipment), so this renumbers nothing and answers 0.
#pragma once

class CplProject;

namespace pl::session {

enum class Renumbering { kAreas, kComponents, kAll };

// 1 when the project's numbers were given anew.
int RenumberProject(CplProject& project, Renumbering what);

}  // namespace pl::session
