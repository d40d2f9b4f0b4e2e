/*
 * Constant tables that tell RunGroup where the records of each card group go. RowOf compares a
 * record's slot name with the second column only, top to bottom, and the first row whose text it
 * contains decides the class id and whether the record becomes a new set entry or fills a single
 * object. RunGroup keeps one opened set per row at the same index, so row order is also the order
 * in which CommitSets commits. A record that matches no row is not written.
 */
#include "project/config/group_tables.h"

namespace pl::config::groups {
namespace {

// Rows that stop at the class id take the defaults of GroupRow: a new set entry, an existing set
// opened or else a new one made, listing option 0 and no scan values.
constexpr GroupRow kScopeRows[] = {
    {"CS Cards", "Contract Engineering Scope", 2303},
    {"CS Cards", "Contract Erection Scope", 2304},
    {"CS Cards", "Contract Procurement Scope", 2306},
    {"CS Cards", "Contract Scope Exceptions", 2313},
};

// A text in the second place selects the text form of SetValue; nullptr there selects the number
// form with the third value. So PdParentId is stored here as the text "1", but in the unit
// substation list as the number 1.
constexpr FixedValue kMainSubstationValues[] = {
    {"PdParentId", "1"},
    {"CsContractorSetNumber", nullptr, 1},
};

constexpr FixedValue kUnitSubstationValues[] = {
    {"PdParentId", nullptr, 1},
    {"PdId", nullptr, 1},
    {"PdSubordinateId", "0"},
    {"CsContractorSetNumber", nullptr, 1},
};

constexpr FixedValue kOperatorCentreValues[] = {
    {"PcId", nullptr, 1},
    {"CsContractorSetNumber", nullptr, 1},
};

// PcParentId is written only once the counter of the operator-centre set is above 0. If that set
// holds 2 entries, a centre record walked before the first operator-centre record still sees 0 and
// gets no PcParentId; one walked after it sees 3.
constexpr FixedValue kCentreValues[] = {
    {"PcId", nullptr, 1},
    {"PcParentId", nullptr, 1, true},
    {"CsContractorSetNumber", nullptr, 1},
};

// Initialization is positional, so target and opening are spelled out to reach the listing option
// and the scan values behind them.
constexpr GroupRow kPowerRows[] = {
    {"PD Cards", "Power Distribution Transmission Line", 2317, Target::kSetEntry, SetOpening::kExistingElseNew, 1},
    {"PD Cards", "Power Distribution Main Substation", 2318, Target::kSetEntry, SetOpening::kExistingElseNew, 1,
     kMainSubstationValues},
    {"PD Cards", "Power Distribution Unit Substation", 2319, Target::kSetEntry, SetOpening::kExistingElseNew, 1,
     kUnitSubstationValues},
};

// OperatorCentreBefore finds the operator-centre row by class id 2320; with another id here it
// would return false and PcParentId would not be set.
constexpr GroupRow kControlRows[] = {
    {"PC Cards", "Process Control Operator Center", 2320, Target::kSetEntry, SetOpening::kExistingElseNew, 0,
     kOperatorCentreValues},
    {"PC Cards", "Process Control Center", 2321, Target::kSetEntry, SetOpening::kExistingElseNew, 0, kCentreValues},
    {"PC Cards", "Process Control Special Center", 2323, Target::kSetEntry, SetOpening::kExistingElseNew, 0,
     kCentreValues},
    {"PC Cards", "Process Control PLC Center", 2322, Target::kSetEntry, SetOpening::kExistingElseNew, 0, kCentreValues},
};

// A null text matches every slot, so a row placed after this one would never be reached.
constexpr GroupRow kIndirectRows[] = {{"I Cards", nullptr, 2226, Target::kObject}};

constexpr GroupRow kIndexRows[] = {
    {"X Cards", "Escalation Specs", 2278, Target::kObject},
    {"X Cards", "Material Index", 2301},
    {"X Cards", "Manhour Index", 2300},
    {"X Cards", "Location Index", 2355},
};

// "Piping Custom Specs" is tested first: its records are kept in their own
// flat file, not here; "Piping Material Specs" before "Pipe Specs", which it
// does not contain but which reads alike.
constexpr GroupRow kSpecsRows[] = {
    {"G Cards", "Piping Custom Specs", 0, Target::kSkip},
    {"G Cards", "Piping Material Specs", 2314, Target::kSetEntry, SetOpening::kExistingElseNewEmpty},
    {"G Cards", "Equipment Specs", 2210, Target::kObject},
    {"G Cards", "Pipe Specs", 2211, Target::kObject},
    {"G Cards", "Civil Specs", 2214, Target::kObject},
    {"G Cards", "Instrument Specs", 2215, Target::kObject},
    {"G Cards", "Electrical Specs", 2216, Target::kObject},
    {"G Cards", "Inslulation Specs", 2217, Target::kObject},
    {"G Cards", "Paint Specs", 2218, Target::kObject},
};

// Each record becomes its own entry: with 3 entries already in the set, the next is "Item 4".
constexpr GroupRow kRentalRows[] = {{"ER Cards", nullptr, 2315}};

constexpr GroupRow kDrawingRows[] = {
    {"DRWG Cards", "Drawing Count", 2325},
    {"DRWG Cards", "Drawing Types", 2324},
};

constexpr GroupRow kScheduleRows[] = {
    {"PS Cards", "Schedule Adjustments", 2265, Target::kObject},
    {"PS Cards", "Schedule Equipment Classes", 2266, Target::kObject},
    {"PS Cards", "Schedule Equipment Items", 2267, Target::kObject},
    {"PS Cards", "Schedule Barchart Items", 2316},
};

constexpr GroupRow kTitleRows[] = {{"T Cards", nullptr, 2326, Target::kObject}};

constexpr GroupRow kPanelBoardRows[] = {{"PB Cards", nullptr, 2387}};

constexpr GroupRow kEngineeringRows[] = {
    {"EN Cards", "Engineering Workforce Discipline", 2311, Target::kSetEntry, SetOpening::kExistingElseNew, 1},
    {"EN Cards", "Engineering Workforce Phase", 2312, Target::kSetEntry, SetOpening::kExistingElseNew, 1},
};

// The craft names are kept whether or not a deck had them before.
constexpr GroupRow kWageRows[] = {
    {"W Cards", "General Wage Rates", 2307},
    {"W Cards", "Crew Mixtures", 2308},
    {"W Cards", "Craft Wage Rates", 2309},
    {"W Cards", "Craft Names", 2310, Target::kSetEntry, SetOpening::kMadeWhenMissing},
};

}  // namespace

// The arrays have static storage duration, so a GroupRun can keep the returned span for as long as
// it needs.
std::span<const GroupRow> ScopeRows() { return kScopeRows; }
std::span<const GroupRow> PowerRows() { return kPowerRows; }
std::span<const GroupRow> ControlRows() { return kControlRows; }
std::span<const GroupRow> IndirectRows() { return kIndirectRows; }
std::span<const GroupRow> IndexRows() { return kIndexRows; }
std::span<const GroupRow> SpecsRows() { return kSpecsRows; }
std::span<const GroupRow> RentalRows() { return kRentalRows; }
std::span<const GroupRow> DrawingRows() { return kDrawingRows; }
std::span<const GroupRow> ScheduleRows() { return kScheduleRows; }
std::span<const GroupRow> TitleRows() { return kTitleRows; }
std::span<const GroupRow> PanelBoardRows() { return kPanelBoardRows; }
std::span<const GroupRow> EngineeringRows() { return kEngineeringRows; }
std::span<const GroupRow> WageRows() { return kWageRows; }

}  // namespace pl::config::groups
