// CplLineBase: an item object drawn as a line (streams and the lines of the
// drawings); CplStream: a stream of the project.
//
// NOTE: a declaration-level stand-in until the object tree is built: only
// the line name is declared; a stream gives its object name.
#pragma once

#include "platform/base/value_object.h"
#include "platform/export.h"

class PL_EXPORT CplLineBase : public CplValueObject {
 public:
  using CplValueObject::CplValueObject;
  virtual int GetLineName(char* name) = 0;
};

class PL_EXPORT CplStream : public CplLineBase {
 public:
  using CplLineBase::CplLineBase;
  // The stream's object name into `name` (512 bytes); 0 without a name.
  int GetLineName(char* name) override;
};
