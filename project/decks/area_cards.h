// The default deck of a new area and the area type and plot values on its
// "U10" card (columns 11-16 the type, 17-21, 22-26 and 27-30 the values).
// The facade's members of the same names hand their arguments to these.
#pragma once

namespace pl::decks {

char* GetNewAreaCards(int fifteen);
int GetAreaCardValues(char* deck, int& first, int& second, int& third, char* type);
int UpdateAreaCards(char* deck, int first, int second, int third, char* type);

}  // namespace pl::decks
