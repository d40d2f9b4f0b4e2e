// Enumerations shared across the project layer: drawing kinds, the classes of
// drawing references, port directions and the simulator of a project.
#pragma once

// Callers hand these across the flat interface as plain numbers, an unknown
// one included, so every int is a value of each type.

enum PL_DWG_TYPE : int {
  PL_DWG_BLOCK = 0,
  PL_DWG_PFD = 1,
  PL_DWG_PID = 2,
  PL_DWG_PLOT_PLAN = 3,
};

enum PL_REF_CLASS_TYPE : int {
  PL_REF_LINE = 0,
  PL_REF_COMPONENT = 1,
  PL_REF_COMPONENT_GROUP = 2,
  PL_REF_PRIMITIVE_SHAPE = 3,
};

enum PL_DIRECTION_TYPE : int {
  PL_DIRECTION_EITHER = 0,
  PL_DIRECTION_IN = 1,
  PL_DIRECTION_OUT = 2,
};

enum PL_SIMULATOR_TYPE : int {
  PL_SIMULATOR_NONE = 0,
  PL_SIMULATOR_A = 1,
  PL_SIMULATOR_WINSIM = 2,
  PL_SIMULATOR_CHEMSTATIONS = 3,
  PL_SIMULATOR_B = 4,
  PL_SIMULATOR_SIMSCI = 5,
  PL_SIMULATOR_SORVANE = 6,
  PL_SIMULATOR_PACIFIC = 7,
};

// The kind of a card deck handed to an engine or an export: 0 to 4 choose an
// export format, 1 and 4 the decks of evaluation and scan, 6 the P&ID sizing
// scan, 7 the schedule.
enum PL_SPECS_TYPE : int {
  PL_SPECS_CST = 0,
  PL_SPECS_PL2 = 1,
  PL_SPECS_Q = 2,
  PL_SPECS_QJX = 3,
  PL_SPECS_SCAN = 4,
  PL_SPECS_PID_SIZING = 6,
  PL_SPECS_SCHEDULE = 7,
};
