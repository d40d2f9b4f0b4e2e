#include "project/decks/project_card_groups.h"

#include "platform/base/odb.h"

namespace {

constexpr const char* kGroups[] = {"T Cards",     "I Cards",    "R Cards",  "A Cards",  "X Cards",
                                   "Input Units", "Output Units", "G Cards", "CD Cards", "CS Cards",
                                   "EN Cards",    "ER Cards",   "DRWG Cards", "W Cards", "PD Cards",
                                   "PS Cards",    "PC Cards",   "U Cards",  "GP Cards", "PB Cards"};

}  // namespace

int ProcessProjectCardUsingGroups(CStrList* cards, CplODB* file, int /*units*/) {
  if (cards == nullptr || file == nullptr || !file->IsValid()) return 1;
  if (file->ObjectExists("Card Summary") == 0) file->CreateObject("Card Summary");
  for (const char* group : kGroups) file->SetValue("Card Summary", group, "0");
  return 1;
}
