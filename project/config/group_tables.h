// Inside the configuration layer: the tables of the card-group handlers,
// one row per target in matching order (the first row whose text a record's
// slot name contains takes the record), with the values that specs type 4
// adds to the power-distribution and process-control entries.
#pragma once

#include <span>

#include "project/config/group_procedure.h"

namespace pl::config::groups {

std::span<const GroupRow> ScopeRows();
std::span<const GroupRow> PowerRows();
std::span<const GroupRow> ControlRows();
std::span<const GroupRow> IndirectRows();
std::span<const GroupRow> IndexRows();
std::span<const GroupRow> SpecsRows();
std::span<const GroupRow> RentalRows();
std::span<const GroupRow> DrawingRows();
std::span<const GroupRow> ScheduleRows();
std::span<const GroupRow> TitleRows();
std::span<const GroupRow> PanelBoardRows();
std::span<const GroupRow> EngineeringRows();
std::span<const GroupRow> WageRows();

}  // namespace pl::config::groups
