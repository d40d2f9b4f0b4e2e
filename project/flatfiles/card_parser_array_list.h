// CplCardParserArrayList: the process-wide list of card layouts, made when
// the module is initialised and deleted when it ends. While one exists it is
// the list that card-layout lookups use (Current); none exists before
// initialisation and after termination, and then no layout is built.
//
// No layout files are read, so the list holds no layouts: what a caller can
// rely on is its life and Current.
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
