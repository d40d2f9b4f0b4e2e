// Inside the configuration folder: the small steps of the typed link
// information (link_object_info_set.cpp, link_object_info_delete.cpp):
// reading, writing and removing one value of an object, committing an item
// set opened from an object, and finding a contract group's description
// entry.
#pragma once

#include <functional>
#include <optional>
#include <string>

class CplObject;
class CplProjectConfigItem;

namespace pl::config::link_info {

inline constexpr unsigned long kGeneralLink = 2000000;
inline constexpr unsigned long kConsetLink = 2000100;
inline constexpr unsigned long kAreaLink = 2000200;
inline constexpr unsigned long kPowerLink = 2000300;
inline constexpr unsigned long kControlLink = 2000400;
inline constexpr unsigned long kContractLink = 2000500;
inline constexpr unsigned long kEngineeringWorkforceLink = 2000600;
inline constexpr unsigned long kConstructionWorkforceLink = 2000700;
inline constexpr unsigned long kPanelLink = 2000800;

inline constexpr unsigned long kContractDescriptionSet = 2302;
inline constexpr unsigned long kEngineeringScopeSet = 2303;
inline constexpr unsigned long kPowerUnitSet = 2319;
inline constexpr unsigned long kProcessCentersSet = 2321;
inline constexpr unsigned long kPanelBoardSet = 2387;

bool IsProcessControl(unsigned long class_id);
bool IsPowerDistribution(unsigned long class_id);

// The text of a value of `object`; nothing when it is missing, empty or blank.
std::optional<std::string> FilledText(CplObject& object, const char* slot);
// The slot name of `object` when it is a configuration item with one that is
// neither empty nor blank.
std::optional<std::string> FilledSlotName(CplObject& object);
// Writes a text value; true when stored.
bool Write(CplObject& object, const char* slot, const std::string& text);
// Removes a value; true when there was one to remove.
bool Remove(CplObject& object, const char* slot);

// Commits the item set of `set_class` in the file of `from` (a configuration
// object) when that set is valid.
void CommitSet(unsigned long set_class, CplObject& from);
// The same for the set whose entries have the class `entry_class`.
void CommitSetOfEntries(unsigned long entry_class, CplObject& from);

// What is committed after a contract description entry was changed.
enum class DescriptionCommit { kNothing, kEntry, kEntryAndSet };

// Changes the contract description entry of a contract group item (2372):
// the one entry of the description set (2302, opened from the group) that
// the group's entry names under "2302". When `change` answers true, commits
// as `commit` says. 0 when the group has no group entry, it names no entry or
// more than one, or the description set is not valid; 1 otherwise, also when
// the set has no entry of that name.
int ChangeContractDescription(CplProjectConfigItem& group,
                              const std::function<bool(CplProjectConfigItem& entry)>& change, DescriptionCommit commit);

}  // namespace pl::config::link_info
