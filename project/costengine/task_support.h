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

}  // namespace pl::costengine
