// Reading the deck of one object back into its slots. Each processor picks
// the cards it accepts, numbers them by position and hands them to a driver
// of card_drivers.h:
//   equipment items  their item, remark, nozzle and NB0 cards (below);
//   bulk items       their "J" and "N" cards, numbered from 1 in deck order;
//   library entries  their "K" cards, numbered from 1 in deck order;
//   rich lines       every line, numbered from 1;
//   master files     every card, numbered from 0;
//   flat-file cards  every card of one record, numbered from 1.
// Fields are cut with their leading blanks skipped.
//
// The equipment, bulk, K and flat-file processors print "Progress Status: "
// on standard output first; the equipment, bulk and K processors then
// report the count of cards of no list they know ("Number of Unknown
// Entries"). Given no card list or no target, they and the master-file
// processors show the "Null passed in as one of the required parameters!"
// box and answer 1 having read nothing. Otherwise the answer is that of the
// last driver run (0 for a missing or invalid template, layout or target),
// 1 when there was nothing to read.
#pragma once

#include "platform/export.h"
#include "project/decks/card_drivers.h"

class CStrList;
class CplCardParserArray;
class CplTemplate;
class CplValueObject;

// An equipment item's deck, sorted by each card's first character:
//   "1" to "3"        nozzle cards once a "D" card was met, else item cards;
//   "4" to "9", "B", "C", "D", "E", "L", "P", "Q", "S", "Y"   item cards;
//   "R"               remark cards: the first into "CpRemarks1", the second
//                     into "CpRemarks2" (both read as card 1); more are
//                     dropped with a "More than 2 remark lines" line;
//   "NB0"             NB0 cards; other "N" cards and "K" cards are passed
//                     over; anything else is unknown.
// The item cards get the fill cards that stand for the cards a deck leaves
// out (equip_fill_cards.h) and are read from card number 0 with the remark
// slots left alone. Nozzle cards are read from card number 1 by the
// template of class 7215, NB0 cards by that of class 7235 (the item's class
// is lent for the lookup and given back); a class without a template is
// passed over. A remark that cannot be stored ends the reading with 0.
PL_EXPORT int ProcessEquipCards(CplTemplate* card_template, CStrList* cards, CplValueObject* object);
PL_EXPORT int ProcessBulkCards(CplTemplate* card_template, CStrList* cards, CplValueObject* object);
PL_EXPORT int ProcessKCards(CplTemplate* card_template, CStrList* cards, CplValueObject* object);
// No progress line and no box: a missing list, template or object gives 0.
PL_EXPORT int ProcessRichLines(CplTemplate* card_template, CStrList* cards, CplValueObject* object);
PL_EXPORT int ProcessMasterFile(CplTemplate* card_template, CStrList* cards, CplValueObject* object);
PL_EXPORT int ProcessMasterFile(CplCardParserArray* layout, CStrList* cards, CplValueObject* object);
PL_EXPORT int ProcessFlatFileCard(CplTemplate* card_template, CStrList* cards, CplValueObject* object);
// The same with the template's slot list read beforehand by the caller
// (`GetSlots(slots, 0, 0)`), for a file of many cards.
PL_EXPORT int ProcessFlatFileCard(CplTemplate* card_template, CStrList& template_slots, CStrList* cards,
                                  CplValueObject* object);
PL_EXPORT int ProcessFlatFileCard(CplCardParserArray* layout, CStrList* cards, CplValueObject* object);
