// CplTemplate: the template of an object class: its slots and their
// attributes (units, card positions, scroll lists).
//
// NOTE: a declaration-level stand-in until templates are built: no template
// is found (IsValid is 0) and no slot has units.
#pragma once

#include "platform/base/base.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"

class CplValueObject;

class PL_EXPORT CplTemplate : public CplBase {
 public:
  // The template of an object by its class identifier.
  CplTemplate(CplValueObject* object, int flag);

  // The slot's display unit in the project of the bound object; non-zero
  // when a unit was given.
  int GetSlotUnits(const char* slot, CplString& units);
};
