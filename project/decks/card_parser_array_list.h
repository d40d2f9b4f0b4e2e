// CplCardParserArrayList: the card layouts of the process, one per template
// name and unit system, built on first request from the template and kept,
// never rebuilt, until the list is emptied: a change of a template's slot
// attributes later in the process is not seen by a layout made before it.
//
// The process-wide list is made when the module is initialised and deleted
// when it ends; while it exists it is Current(), and GetACardParserArray is
// how the rest of the system reaches it. Before initialisation and after
// termination there is none, and no layout is answered.
#pragma once

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "project/decks/card_parser_array.h"

class CplTemplate;

class PL_EXPORT CplCardParserArrayList {
 public:
  // Both lists empty; the first list made becomes the current one.
  CplCardParserArrayList();
  // Releases every layout; the current list stops being current.
  virtual ~CplCardParserArrayList();
  CplCardParserArrayList(const CplCardParserArrayList&) = delete;
  CplCardParserArrayList& operator=(const CplCardParserArrayList&) = delete;

  // Builds and keeps the layout of a valid template in the list of its
  // unit system; 0 for a null or invalid template or when that list holds
  // a layout of the name already.
  int Add(CplTemplate* card_template);
  // The kept layout of a valid template, added first when missing; null
  // for a null or invalid template or when it cannot be added.
  CplCardParserArray* Fetch(CplTemplate* card_template);
  // Releases the layout of a valid template's name in its unit system's
  // list; 0 for a null or invalid template or when there is none.
  int Delete(CplTemplate* card_template);
  // Releases every layout and empties both lists; 1.
  int RemoveAll();

  // The layout of a valid template from the current list into `layout`
  // (owned by the list: not to be released); 1. 0 with a null layout for a
  // null or invalid template or when there is no current list.
  static int GetACardParserArray(CplTemplate* card_template, CplCardParserArray** layout);

  // The list card-layout lookups read, or null.
  static CplCardParserArrayList* Current();

 private:
  // The list of the template's unit system.
  CStrList& ListOf(CplTemplate& card_template);

  // Each entry: a template's name, with the address of its layout, which
  // the list owns, as its data word.
  CStrList m_ipLayouts;
  CStrList m_metricLayouts;
};
