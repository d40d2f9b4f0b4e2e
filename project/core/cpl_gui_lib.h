// CplGUILib: the tables that dialogs show and edit, several entries at once
// (one row per slot, one column per entry), as parallel text lists of slot
// names, values and facet blobs; in a multi-entry table a row joins the
// texts of its entries with "__$_LIST_$___". Facet blobs are name and
// typed-value pairs ("#@!@#" within a pair, "#$!$#" between pairs).
// ExtractAttribType reads the type mark ("_$T$_" and a letter) of a
// template attribute.
//
// Static members only; answers 1/0. AddEntryToGUILists keeps the output
// lists it was last given in process-wide variables (the host's thread only).
// A linked GUI list belongs to its creator, who frees it with
// DeleteLinkedGUIList.
#pragma once

#include "platform/base/facet.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

// The kind of a template attribute by its type letter: C, N, D, W, B, L.
enum ATTRIB_TYPE {
  ATTRIB_TYPE_TEXT = 0,     // 'C'
  ATTRIB_TYPE_INTEGER = 1,  // 'N'
  ATTRIB_TYPE_REAL = 2,     // 'D'
  ATTRIB_TYPE_WORD = 3,     // 'W', a value without a facet-type prefix
  ATTRIB_TYPE_FLAG = 4,     // 'B'
  ATTRIB_TYPE_LIST = 5,     // 'L'
};

// 0 when `text` does not begin with "_$T$_"; otherwise `value` becomes the
// text after the type letter and the letter selects `type` (0 and `type`
// untouched for an unknown letter).
PL_EXPORT int ExtractAttribType(CplString text, CplString& value, ATTRIB_TYPE& type);

class PL_EXPORT CplGUILib {
 public:
  // Multi-entry GUI lists.
  static int AddEntryToGUILists(int entry, CStrList entry_slots, CStrList entry_values, CStrList entry_facets,
                                CStrList& slots, CStrList& values, CStrList& facets);
  static int GetEntryFromGUILists(int entry, CStrList slots, CStrList values, CStrList facets, CStrList& entry_values,
                                  CStrList& entry_facets);
  static int AreListsMultiple(CStrList slots, CStrList values, CStrList facets);
  static int GetNumInternalLists(CStrList slots, CStrList values, CStrList facets);
  // A new linked GUI list into `*linked`: the slot names, each with (as its
  // data) the list of its entries' values, whose first entry holds (as its
  // data) the list of its entries' facets. 0 when `*linked` holds a list.
  static int CreateLinkedGUILists(CStrList& slots, CStrList& values, CStrList& facets, CStrList** linked);
  static int DeleteLinkedGUIList(CStrList* linked);
  static int GetEntryFromLinkedGUIList(int entry, CStrList* linked, CStrList& slots, CStrList& values,
                                       CStrList& facets);
  // Each row as name, a tab and five blanks, value; rows joined by line feeds.
  static int CombineListsToTabbedScroll(CplString& out, CStrList& names, CStrList& values);

  // Facet blobs.
  static int GetValueFromFacetBlob(const char* name, CplString blob, CplFacet& facet);
  static int AddValueToFacetBlob(const char* name, CplString& blob, CplFacet& facet);
  static int CombineFacetsToListFacets(CStrList& slots, CStrList& values, CStrList& blobs, CStrList row_names,
                                       CStrList row_blobs, int add);
  static int RemoveFacetsFromListFacets(CStrList& slots, CStrList& values, CStrList& blobs, CStrList row_names,
                                        CStrList row_blobs, int prune);
  static int MarkMissingSlotsNonEditable(CStrList& slots, CStrList& values, CStrList& attribute_names,
                                         CStrList& attribute_blobs);
  static int RemoveTitleInfoFromAttribLists(CStrList& attribute_names, CStrList& attribute_blobs);
  static int ConvertAttribsToFacets(CStrList& attribute_names, CStrList& attribute_blobs, int filter);
  static int IsFacetSlotLevelOnly(CplString name);
  static int IsFacetNonGUIOnly(CplString name);

 protected:
  static int ModifySlotLists(int entry, const char* slot, const char* value, const char* facet);
  static int AddSlotLists(int entry, const char* slot, const char* value, const char* facet);
  static int AddBlankToLists(int entry, const char* slot);
  static int GetValueFromListsString(int entry, CplString row, CplString& out);
  static int CombineFacetBlobs(CplString& blob, CplString addition);
  static int RemoveFacetBlobs(CplString& blob, CplString removal);
  static int ConvertAttribToFacet(CplString& value);
  static int FilterOutSlotAttribs(CplString& blob);
};
