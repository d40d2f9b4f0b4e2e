// CplNBSpecs: a component's deck of installation-bulk cards (one card a line,
// joined by "\n"), cut by bulk type: the cards of one type, replaced,
// counted, or fetched one by position. Types 1 to 12 have the prefixes
// "NB1", "NB2", "NB31", "NB32", "NB3" to "NB9" and "JL"; lines that follow an
// NB32 card without a type of their own (its NB33 and NB34 cards) belong to it.
//
// A value: copies and moves copy the deck. Operations on an unknown type
// answer 0 and leave the deck as it is.
#pragma once

#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"

class PL_EXPORT CplNBSpecs {
 public:
  CplNBSpecs() = default;
  // A copy of `specs`; null gives the empty deck.
  explicit CplNBSpecs(const char* specs);

  const char* Specs() const { return m_specs; }
  void SetSpecs(const char* specs) { m_specs = specs; }

  // The bulk type of a card by its first characters, without regard to case;
  // 0 for anything else (NB33 and NB34 included), an empty or a null text.
  static int GetBulkType(const char* card);
  // The prefix of a type into `prefix`; 0 (unchanged) outside 1 to 12.
  static int GetPrefixStr(int type, CplString& prefix);

  // Cuts the deck into the cards of `type` (`match`, only the index-th card
  // of each run when `index` is 1 or more), what goes `before` them and what
  // `after`; 0 with all three empty for an unknown type.
  int SplitNBSpecs(CplString& match, CplString& before, CplString& after, int type, int index);
  int GetNBSpecs(CplString& cards, int type, int index);
  // Replaces the matched cards by `cards` (null or empty removes them). 0 for
  // an unknown type, the deck then unchanged.
  int SetNBSpecs(const char* cards, int type, int index);
  // The number of cards of `type` (continuation lines not counted).
  int GetNumber(int type);
  // The card of `type` at `index` (from 0), an NB32 card with at most two
  // continuation lines; 0 and an empty `card` past the last card, 0 and
  // `card` unchanged for an unknown type.
  int GetSpecAt(int index, int type, CplString& card);
  // Every card of `type` as GetSpecAt gives it, in deck order, found in one
  // walk of the deck; none for an unknown type. An empty line ends the walk.
  std::vector<std::string> GetAllSpecs(int type);

 private:
  CplString m_specs;
};
