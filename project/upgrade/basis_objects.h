// Inside the upgrade: the configuration objects, item sets and entries of
// one standard-basis file, as its updates bind and walk them. Every object
// is bound by class, with the class's default object name, in the given file
// and under the given project and scenario names.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CplProjectConfig;
class CplProjectConfigItem;
class CplProjectConfigItemSet;
class CplValueObject;

namespace pl::upgrade {

struct BasisFile {
  unsigned long user_instance = 0;
  const char* file = nullptr;
  const char* project = nullptr;
  const char* scenario = nullptr;
};

// Never null; IsValid tells whether it could be bound (`create` 1 makes a
// missing one).
std::unique_ptr<CplProjectConfig> BindConfig(const BasisFile& basis, unsigned long class_id, int create = 0);
std::unique_ptr<CplProjectConfigItemSet> BindSet(const BasisFile& basis, unsigned long class_id, int create = 0);

enum class BlankNames { kVisit, kSkip };

// Calls `visit` for every entry of the set that can be instantiated and is
// valid, in entry order; entries with an empty or blank name are passed
// over with BlankNames::kSkip.
void ForEachEntry(CplProjectConfigItemSet& set, BlankNames blank_names,
                  const std::function<void(CplProjectConfigItem&)>& visit);

// Moves a value: when `from` of `source` can be read and its value written
// under `to` of `target`, `from` is deleted. True when the value was written.
bool MoveValue(CplValueObject& source, const char* from, CplValueObject& target, const char* to);
// The same within one object (an entry: its own values).
bool MoveValue(CplValueObject& object, const char* from, const char* to);

// The text form of a slot; none when it cannot be read.
std::optional<std::string> SlotText(CplValueObject& object, const char* slot);

// True for a null, empty or blank text.
bool IsBlankText(const char* text);

}  // namespace pl::upgrade
