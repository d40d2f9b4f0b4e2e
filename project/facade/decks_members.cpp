// The facade's members whose work is done in project/decks/: each hands its
// arguments over as they are.
#include "project/decks/area_cards.h"
#include "project/decks/card_texts.h"
#include "project/decks/code_menu.h"
#include "project/decks/object_cards.h"
#include "project/decks/project_cards.h"
#include "project/facade/cpl_ovr_lib.h"

// Reaches the deck functions through members of the same names, and the pl::decks:: prefix
// matters: an unqualified call would find the member itself and recurse without end. Nothing here
// checks an argument, copies text or alters a result, so a null pointer goes down, and a failure
// value comes back, untouched. A returned char* is the very pointer the deck function gave, so its
// lifetime and release are settled there.
char* CplOVRLib::GetNewAreaCards(int fifteen) { return pl::decks::GetNewAreaCards(fifteen); }

// The three numbers are references bound straight through, so a value the deck function stores in
// them lands in the caller's own variables.
int CplOVRLib::GetAreaCardValues(char* deck, int& first, int& second, int& third, char* type) {
  return pl::decks::GetAreaCardValues(deck, first, second, third, type);
}

// Takes the numbers by value, unlike GetAreaCardValues, so the caller's three ints cannot change;
// deck and type are still non-const pointers to the caller's text.
int CplOVRLib::UpdateAreaCards(char* deck, int first, int second, int third, char* type) {
  return pl::decks::UpdateAreaCards(deck, first, second, third, type);
}

char* CplOVRLib::GetObjectCardsForSlot(const char* file, const char* object, const char* slot) {
  return pl::decks::GetObjectCardsForSlot(file, object, slot);
}

// The deck comes third and the slot last, while the get and delete members take the slot third.
// All four are const char*, so swapped arguments still compile.
int CplOVRLib::SetObjectCardsForSlot(const char* file, const char* object, const char* deck, const char* slot) {
  return pl::decks::SetObjectCardsForSlot(file, object, deck, slot);
}

int CplOVRLib::DeleteObjectCardsForSlot(const char* file, const char* object, const char* slot) {
  return pl::decks::DeleteObjectCardsForSlot(file, object, slot);
}

char* CplOVRLib::GetObjectCards(const char* file, const char* object) {
  return pl::decks::GetObjectCards(file, object);
}

char* CplOVRLib::GetObjectNBCards(const char* file, const char* object) {
  return pl::decks::GetObjectNBCards(file, object);
}

char* CplOVRLib::GetObjectKCards(const char* file, const char* object) {
  return pl::decks::GetObjectKCards(file, object);
}

int CplOVRLib::DeleteObjectCards(const char* file, const char* object) {
  return pl::decks::DeleteObjectCards(file, object);
}

int CplOVRLib::DeleteObjectNBCards(const char* file, const char* object) {
  return pl::decks::DeleteObjectNBCards(file, object);
}

int CplOVRLib::DeleteObjectKCards(const char* file, const char* object) {
  return pl::decks::DeleteObjectKCards(file, object);
}

int CplOVRLib::SetObjectCards(const char* file, const char* object, const char* deck) {
  return pl::decks::SetObjectCards(file, object, deck);
}

int CplOVRLib::SetObjectNBCards(const char* file, const char* object, const char* deck) {
  return pl::decks::SetObjectNBCards(file, object, deck);
}

int CplOVRLib::SetObjectKCards(const char* file, const char* object, const char* deck) {
  return pl::decks::SetObjectKCards(file, object, deck);
}

int CplOVRLib::ConvertCodeToClass(char* code, char* first, char* second, char* third, char* fourth) {
  return pl::decks::ConvertCodeToClass(code, first, second, third, fourth);
}

// The code is the last argument here but the first in ConvertCodeToClass, and the compiler cannot
// catch a mix-up among the char pointers. Both unused arguments are still passed on.
int CplOVRLib::ConvertClassToCode(char* unused, char* first, char* second, char* third, char* fourth, int unused_flag,
                                  char* code) {
  return pl::decks::ConvertClassToCode(unused, first, second, third, fourth, unused_flag, code);
}

char* CplOVRLib::GetProjectCards(const char* project, const char* scenario) {
  return pl::decks::GetProjectCards(project, scenario);
}

int CplOVRLib::ExportSpecsFormat(const char* input, const char* output, PL_SPECS_TYPE type, int scramble) {
  return pl::decks::ExportSpecsFormat(input, output, type, scramble);
}

char* CplOVRLib::GetObjectandNBCards(const char* file, const char* object) {
  return pl::decks::GetObjectandNBCards(file, object);
}

char* CplOVRLib::GetNonRemarksCards(const char* deck) { return pl::decks::GetNonRemarksCards(deck); }

// The int answer is returned as it comes, not narrowed to a bool.
int CplOVRLib::IsComponentCardComplete(const char* deck, bool non_remarks_only) {
  return pl::decks::IsComponentCardComplete(deck, non_remarks_only);
}

int CplOVRLib::GetCardName(char* deck, char* name, char* code) { return pl::decks::GetCardName(deck, name, code); }

int CplOVRLib::SplitNBCards(char* deck, char* head, char* tail) { return pl::decks::SplitNBCards(deck, head, tail); }
