// Reading the cards of one object back into its slots, card by card: the
// card at index i of the list gets the card number start + i, and each card
// goes to the line matching (card_line_matching.h by template,
// card_layout_matching.h by card layout). The processors pick the cards
// they accept: bulk items their "J" and "N" cards, library entries their
// "K" cards, flat-file records every card, numbered from 1.
//
// Each answers 1 on success (also when there was no card to match); the
// drivers answer 0 when their layout or target is missing or not valid.
// A null card list or target makes a processor answer 1 having done
// nothing.
#pragma once

#include "platform/export.h"

class CStrList;
class CplCardParserArray;
class CplStrListPair;
class CplTemplate;
class CplValueObject;

// Every card through the template's slot list (all slots, in template
// order); `skip_list` names slots left alone when `use_skip_list` is set.
PL_EXPORT int ProcessCardsToObject(int start, CStrList& cards, CplValueObject* object, CplTemplate* card_template,
                                   int skip_leading_blanks, int use_skip_list, CStrList* skip_list);
// Every card through the card layout into the object.
PL_EXPORT int ProcessCardsToObjectByLayout(int start, CStrList& cards, CplValueObject* object,
                                           CplCardParserArray* layout);
// Every card through the card layout into slot names and values of `pairs`.
PL_EXPORT int ProcessCardsToPairs(int start, CStrList& cards, CplStrListPair* pairs, CplCardParserArray* layout);

// The cards of one flat-file record, numbered from 1.
PL_EXPORT int ProcessFlatFileCard(CplTemplate* card_template, CStrList* cards, CplValueObject* object);
PL_EXPORT int ProcessFlatFileCard(CplCardParserArray* layout, CStrList* cards, CplValueObject* object);
// The "J" and "N" cards of a bulk item, numbered from 1 in deck order.
PL_EXPORT int ProcessBulkCards(CplTemplate* card_template, CStrList* cards, CplValueObject* object);
// The "K" cards of a library entry, numbered from 1 in deck order.
PL_EXPORT int ProcessKCards(CplTemplate* card_template, CStrList* cards, CplValueObject* object);
