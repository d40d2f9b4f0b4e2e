// The numbering counters of a scenario's project object, as the facade's
// members of the same names give them (1 for a missing counter; 0 when the
// scenario does not exist or the counter cannot be read or written). The
// members hand over to these.
#pragma once

#include <optional>
#include <string>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

class CplSlot;

namespace pl::objecttree {

// The number a counter's stored value gives the numbering functions: a
// number, or a text read as one ("2.2e9" too); nothing when it holds none.
std::optional<double> CounterNumber(const CplSlot& value);

// What a new item takes numbers for: a component, an area (which its commit
// also gives a report group) or a pipeline area (whose group is fixed).
enum class NumberedItem { kComponent, kArea, kPipelineArea };

// The first of the counters that number a new item of `kind` that hands out
// no more numbers, with the message that refuses the item for it; nothing
// when each has a number left.
std::optional<std::string> UsedUpCounter(unsigned long user_instance, const char* project, const char* scenario,
                                         NumberedItem kind);

int GetNextSlotBasedNumber(unsigned long user_instance, const char* project, const char* scenario, const char* slot,
                           int increment);
// The three numbers a new component takes, each counter stepped on as
// GetNextComponentNumber, GetNextComponentOrderNumber and
// GetNextComponentInternalNumber step theirs, through one accessor of the
// project; 0 for a number those would answer 0 for.
struct ComponentNumbers {
  int reference = 0;
  int order = 0;
  int internal = 0;
};
ComponentNumbers TakeNewComponentNumbers(unsigned long user_instance, const char* project, const char* scenario);
int ResetNextSlotBasedNumber(unsigned long user_instance, const char* project, const char* scenario, const char* slot);
int GetNextComponentNumber(unsigned long user_instance, const char* project, const char* scenario, int increment);
int GetNextReportGroupNumber(unsigned long user_instance, const char* project, const char* scenario, int increment);
int GetNextAreaInternalNumber(unsigned long user_instance, const char* project, const char* scenario, int increment);
int GetNextComponentInternalNumber(unsigned long user_instance, const char* project, const char* scenario,
                                   int increment);
int GetNextComponentOrderNumber(unsigned long user_instance, const char* project, const char* scenario, int increment);
int GetNextAreaOrderNumber(unsigned long user_instance, const char* project, const char* scenario, int increment);
int ResetNextComponentNumber(unsigned long user_instance, const char* project, const char* scenario);
int ResetNextReportGroupNumber(unsigned long user_instance, const char* project, const char* scenario);
int ResetNextAreaInternalNumber(unsigned long user_instance, const char* project, const char* scenario);
int ResetNextComponentOrderNumber(unsigned long user_instance, const char* project, const char* scenario);
int ResetNextAreaOrderNumber(unsigned long user_instance, const char* project, const char* scenario);
int GetUCLMaxEntries(int& count);

}  // namespace pl::objecttree
