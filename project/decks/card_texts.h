// Text work on card decks that the project layer shares: a component's whole
// deck with its bulk cards, remark cards dropped, unfilled fields, the item
// name and model key of the first card, and the cut in front of the bulk
// cards. Decks of any length are handled whole.
// The facade's members of the same names hand their arguments to these.
#pragma once

namespace pl::decks {

char* GetObjectandNBCards(const char* file, const char* object);
char* GetNonRemarksCards(const char* deck);
int IsComponentCardComplete(const char* deck, bool non_remarks_only);
int GetCardName(char* deck, char* name, char* code);
int SplitNBCards(char* deck, char* head, char* tail);

}  // namespace pl::decks
