// Card decks kept in slots of objects, in the layout of card_pieces.h: a
// deck under 6000 characters in the slot itself, a longer one in the pieces
// "<slot>-1" .. "<slot>-n". Each operation opens the object file when it is
// closed and closes it again; a file found open stays open.
// The facade's members of the same names hand their arguments to these.
#pragma once

namespace pl::decks {

char* GetObjectCardsForSlot(const char* file, const char* object, const char* slot);
int SetObjectCardsForSlot(const char* file, const char* object, const char* deck, const char* slot);
int DeleteObjectCardsForSlot(const char* file, const char* object, const char* slot);
char* GetObjectCards(const char* file, const char* object);
char* GetObjectNBCards(const char* file, const char* object);
char* GetObjectKCards(const char* file, const char* object);
int DeleteObjectCards(const char* file, const char* object);
int DeleteObjectNBCards(const char* file, const char* object);
int DeleteObjectKCards(const char* file, const char* object);
// Whether the object holds bulk cards, whole or in pieces, found with one
// look at its slot names: most components hold none, and reading or
// deleting a missing deck costs several looks.
bool HasObjectNBCards(const char* file, const char* object);
int SetObjectCards(const char* file, const char* object, const char* deck);
int SetObjectNBCards(const char* file, const char* object, const char* deck);
int SetObjectKCards(const char* file, const char* object, const char* deck);

}  // namespace pl::decks
