// Inside the facade: the import of a standard basis from a text
// specification deck, with its three card-group steps given by the caller
// (the import itself passes the project layer's own).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

class CplODB;

namespace pl::facade {

struct CardGroupSteps {
  // (cards, open file, units flag): files the cards into group objects.
  std::function<int(CStrList&, CplODB&, int)> group;
  // Deletes the objects of an earlier import.
  std::function<int(CplODB&)> clean;
  // (open file, deck directory, type, project, scenario): processes the
  // groups; its result is the import's.
  std::function<int(CplODB&, const char*, PL_SPECS_TYPE, const char*, const char*)> process;
};

CardGroupSteps ProjectCardGroupSteps();

// A deck holding a byte that is no card text, or a card whose value its
// readers cannot keep whole, is refused, said on the text output, before
// any file is written.
int ImportStandardBasis(const char* deck, PL_SPECS_TYPE type, const char* file, const char* project,
                        const char* scenario, const CardGroupSteps& steps);

}  // namespace pl::facade

// The work behind the facade's members of the same names.
namespace pl::config {

int ImportSTDSpecs(const char* deck, PL_SPECS_TYPE type, const char* file, const char* project, const char* scenario);
// Why ImportSTDSpecs would refuse the deck, as it says it ("Deck <deck>,
// line 21: .... The deck is not imported.\n"); none for a deck it reads.
std::optional<std::string> StandardBasisDeckRefusal(const char* deck);

}  // namespace pl::config
