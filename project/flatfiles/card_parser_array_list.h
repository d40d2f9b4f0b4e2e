// CplCardParserArrayList: the process-wide list of card layouts, made when
// the module is initialised and deleted when it ends. While one exists it is
// the list that card-layout lookups use (Current); none exists before
// initialisation and after termination, and then no layout is built.
//
// NOTE: a declaration-level stand-in until card layouts are built: the list
// holds no layouts yet; only its life and its lookup pointer are real.
#pragma once

#include "platform/export.h"

class PL_EXPORT CplCardParserArrayList {
 public:
  // An empty list; the first one made becomes the current list.
  CplCardParserArrayList();
  // Releases the layouts built so far; the current list stops being current.
  ~CplCardParserArrayList();
  CplCardParserArrayList(const CplCardParserArrayList&) = delete;
  CplCardParserArrayList& operator=(const CplCardParserArrayList&) = delete;

  // The list card-layout lookups read, or null.
  static CplCardParserArrayList* Current();
};
