// Inside the facade: the import of a standard basis from a text
// specification deck, with its three card-group steps given by the caller
// (the import itself passes the project layer's own).
#pragma once

#include <functional>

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

int ImportStandardBasis(const char* deck, PL_SPECS_TYPE type, const char* file, const char* project,
                        const char* scenario, const CardGroupSteps& steps);

}  // namespace pl::facade

// The work behind the facade's members of the same names.
namespace pl::config {

int ImportSTDSpecs(const char* deck, PL_SPECS_TYPE type, const char* file, const char* project, const char* scenario);

}  // namespace pl::config
