// The drivers every card processor goes through: a list of cards read into
// one target, card by card, the card at index i of the list getting the
// card number start + i (a template field is read only from the card whose
// number is its "Card Number"). Each card goes to the line matching of
// card_line_matching.h (by template) or card_layout_matching.h (by card
// layout) with its carriage returns dropped, so that a deck read with
// CR-LF line ends reads as one with LF line ends.
//
// Each driver answers 1, or 0 (nothing stored) when its layout or its
// target is missing or not valid; a card that stores nothing is no failure.
#pragma once

#include "platform/export.h"

class CStrList;
class CplCardParserArray;
class CplStrListPair;
class CplTemplate;
class CplValueObject;

// Every card through the template's slot list (all slots, in template
// order) into `object`; with `use_skip_list` set, the slots named in
// `skip_list` (may be null) keep their values. The template and the object
// must be present and valid.
PL_EXPORT int ProcessCardsToObject(int start, CStrList& cards, CplValueObject* object, CplTemplate* card_template,
                                   int skip_leading_blanks, int use_skip_list, CStrList* skip_list);
// The same with the template's slot list as `GetSlots(slots, 0, 0)` gave
// it: a reader of many cards through one template reads the list once.
PL_EXPORT int ProcessCardsToObject(int start, CStrList& cards, CplValueObject* object, CplTemplate* card_template,
                                   CStrList& template_slots, int skip_leading_blanks, int use_skip_list,
                                   CStrList* skip_list);
// The same into slot names and values of `pairs`; the template must be
// valid.
PL_EXPORT int ProcessCardsToPairsByTemplate(int start, CStrList& cards, CplStrListPair* pairs,
                                            CplTemplate* card_template, int skip_leading_blanks, int use_skip_list,
                                            CStrList* skip_list);
// Every card through the card layout into `object`, which must be valid.
PL_EXPORT int ProcessCardsToObjectByLayout(int start, CStrList& cards, CplValueObject* object,
                                           CplCardParserArray* layout);
// Every card through the card layout into slot names and values of `pairs`.
PL_EXPORT int ProcessCardsToPairs(int start, CStrList& cards, CplStrListPair* pairs, CplCardParserArray* layout);
// The same with the flags of the template drivers. A card layout always
// starts a field at its first non-blank column, so `skip_leading_blanks`
// changes nothing; with `use_skip_list` set, the slots named in `skip_list`
// (may be null) keep the values `pairs` had.
PL_EXPORT int ProcessCardsToPairs(int start, CStrList& cards, CplStrListPair* pairs, CplCardParserArray* layout,
                                  int skip_leading_blanks, int use_skip_list, CStrList* skip_list);

// The one slot `slot` from `card` read as card number `card_number`; the
// template and the object must be present and valid.
PL_EXPORT int ProcessRemarkLine(int card_number, const char* card, CplValueObject* object, CplTemplate* card_template,
                                const char* slot, int skip_leading_blanks);
