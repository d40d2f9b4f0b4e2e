// Small steps the cost-engine tasks share: the texts they are handed and read
// from objects, the product's name, and their progress line.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CStrList;
class CplValueObject;

namespace pl::costengine {

// A name or text handed in that holds something.
inline bool Given(const char* text) { return text != nullptr && *text != '\0'; }

// The whole text of a slot; empty when it is missing.
std::string SlotText(CplValueObject& object, const char* slot);

// The product's name in the settings; empty when it is not set.
std::string ProductName();

// A list the list functions made and hand over.
struct StrListDeleter {
  void operator()(CStrList* list) const;
};
using OwnedStrList = std::unique_ptr<CStrList, StrListDeleter>;

// Writes a step of a task to the progress window's third line.
void ShowTaskProgress(int percent, const char* text);

// Whether a task may write in the scenario directory `dir`: the directory is
// held for changes (platform/fs/directory_holds.h) before the task's first
// file there; false, the refusal counted for the caller to tell, while
// another process puts a new state of the scenario in place.
bool MayChangeScenario(const char* dir);

}  // namespace pl::costengine
