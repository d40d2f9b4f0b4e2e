// What the import's objects ask of the simulation case whose import makes
// them, which stands above them: a counted reference on it, its simulation
// database, and the top of the open data share. The case sets the functions
// when it is linked in; until then no reference is counted and there is
// neither database nor top.
#pragma once

struct IVdbTop;
class CplSimulationCase;
class CplSimulationDB;

namespace pl::simimport {

struct OwnerCaseHooks {
  int (*add_ref)(CplSimulationCase& owner) = nullptr;
  int (*release)(CplSimulationCase& owner) = nullptr;
  CplSimulationDB* (*database)(const CplSimulationCase& owner) = nullptr;
  IVdbTop* (*share_top)() = nullptr;
};

void SetOwnerCaseHooks(const OwnerCaseHooks& hooks);

void AddRefOwnerCase(CplSimulationCase& owner);
void ReleaseOwnerCase(CplSimulationCase& owner);
// The case's simulation database; null when it has none.
CplSimulationDB* OwnerCaseDatabase(const CplSimulationCase& owner);
// The top of the open data share; null when none is open.
IVdbTop* OpenShareTop();

}  // namespace pl::simimport
