// The facet blobs of CplGUILib: facets of a slot as typed text pairs, merged
// into and removed from a table's facet column, and template attributes
// turned into facets.
#include <string>
#include <string_view>

#include "platform/lists/str_list_pair.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/text_tests.h"

namespace {

using pl::core::IsBlankText;
using pl::core::TextAt;

// An empty blob gives a list without pairs, so a first facet can be added to a blob that holds
// nothing yet.
CplStrListPair Parsed(const CplString& blob) {
  CplStrListPair pairs;
  if (blob.IsEmpty() == 0) pairs.AddTextBlob(blob);
  return pairs;
}

int Store(const CplStrListPair& pairs, CplString& blob) { return pairs.GetTextBlob(blob); }

// The facet type that an attribute's type becomes; 0 for none.
int FacetTypeOf(ATTRIB_TYPE type) {
  switch (type) {
    case ATTRIB_TYPE_TEXT:
      return PL_FACET_TEXT;
    case ATTRIB_TYPE_INTEGER:
      return PL_FACET_INT;
    case ATTRIB_TYPE_REAL:
      return PL_FACET_REAL;
    case ATTRIB_TYPE_FLAG:
      return PL_FACET_BOOL;
    case ATTRIB_TYPE_LIST:
      return PL_FACET_LIST;
    case ATTRIB_TYPE_WORD:
      break;
  }
  return 0;
}

constexpr std::string_view kTypeMark = "_$T$_";

}  // namespace

// "_$T$_N12" gives the value "12" and the integer type. With an unknown letter, as in "_$T$_X5",
// the answer is 0 but `value` has already become "5", so a caller must not count on it being
// unchanged after a 0.
int ExtractAttribType(CplString text, CplString& value, ATTRIB_TYPE& type) {
  const std::string& whole = text.str();
  if (whole.compare(0, kTypeMark.size(), kTypeMark) != 0) return 0;
  value = whole.size() > kTypeMark.size() + 1 ? whole.substr(kTypeMark.size() + 1).c_str() : "";
  // The mark alone has no letter to read; `value` is empty by now.
  if (whole.size() <= kTypeMark.size()) return 0;
  switch (whole[kTypeMark.size()]) {
    case 'B':
      type = ATTRIB_TYPE_FLAG;
      return 1;
    case 'C':
      type = ATTRIB_TYPE_TEXT;
      return 1;
    case 'D':
      type = ATTRIB_TYPE_REAL;
      return 1;
    case 'L':
      type = ATTRIB_TYPE_LIST;
      return 1;
    case 'N':
      type = ATTRIB_TYPE_INTEGER;
      return 1;
    case 'W':
      type = ATTRIB_TYPE_WORD;
      return 1;
    default:
      return 0;
  }
}

// `facet` keeps its old content when the name is not found. Once found, it is cleared before the
// text is read, so a text that makes no valid facet answers 0 and the old content is gone.
int CplGUILib::GetValueFromFacetBlob(const char* name, CplString blob, CplFacet& facet) {
  if (blob.IsEmpty() != 0 || name == nullptr) return 0;
  CplString text;
  if (Parsed(blob).GetValue(name, text) == 0) return 0;
  facet.Clear();
  facet.SetValue(text, 0);
  return facet.IsValid();
}

// The value goes in behind its type prefix, the form in which GetValueFromFacetBlob hands it to
// the facet again. `blob` is written only by the last step, so an invalid facet leaves it as it
// was.
int CplGUILib::AddValueToFacetBlob(const char* name, CplString& blob, CplFacet& facet) {
  if (name == nullptr) return 0;
  CplStrListPair pairs = Parsed(blob);
  CplString value;
  if (facet.IsValid() == 0 || facet.GetValue(value) == 0) return 0;
  CplString typed = CplFacet::ConstructTypePrefix(facet.Type());
  typed += value;
  if (pairs.SetValue(name, typed) == 0) return 0;
  return Store(pairs, blob);
}

// Facets already in `blob` win: A=1 merged with A=2 and B=3 gives A=1 and B=3. A blank addition
// answers 0, which tells the caller that there is nothing to write back.
int CplGUILib::CombineFacetBlobs(CplString& blob, CplString addition) {
  if (addition.IsBlank() != 0) return 0;
  CplStrListPair pairs = Parsed(blob);
  const CplStrListPair added = Parsed(addition);
  for (unsigned long i = 0; i < added.GetLength(); ++i) {
    const char* name = added.GetNameAt(i);
    if (IsBlankText(name) || pairs.IsMember(name) != 0) continue;
    pairs.SetValue(name, added.GetValueAt(i));
  }
  return Store(pairs, blob);
}

// A facet goes only when both its name and its value match, so one that was given another value
// since stays.
int CplGUILib::RemoveFacetBlobs(CplString& blob, CplString removal) {
  if (removal.IsBlank() != 0) return 0;
  // Nothing is left to remove, but the answer is 1 so that RemoveFacetsFromListFacets goes on and
  // can still prune the row.
  if (blob.IsBlank() != 0) return 1;
  CplStrListPair pairs = Parsed(blob);
  const CplStrListPair removed = Parsed(removal);
  for (unsigned long i = 0; i < removed.GetLength(); ++i) {
    const char* name = removed.GetNameAt(i);
    CplString held;
    if (pairs.GetValue(name, held) == 0) continue;
    const CplString asked(removed.GetValueAt(i));
    bool equal = held.Compare(asked, 0) == 0;
    if (!equal) {
      // Different texts may stand for the same value, so both are read as facets and compared
      // again; if either cannot be read, the pair stays.
      CplFacet held_facet;
      CplFacet asked_facet;
      equal = held_facet.SetValue(held, 0) != 0 && asked_facet.SetValue(asked, 0) != 0 && held_facet == asked_facet;
    }
    if (equal) pairs.Delete(name);
  }
  return Store(pairs, blob);
}

// The three table lists share one row index, and `row_names` and `row_blobs` share another. A name
// given twice is appended once: the second row finds the first and merges into it.
int CplGUILib::CombineFacetsToListFacets(CStrList& slots, CStrList& values, CStrList& blobs, CStrList row_names,
                                         CStrList row_blobs, int add) {
  for (unsigned long i = 0; i < row_names.GetLength(); ++i) {
    const std::string name = TextAt(row_names, i);
    if (IsBlankText(name.c_str())) continue;
    const CplString addition(TextAt(row_blobs, i).c_str());
    const long at = slots.GetIndex(name.c_str());
    if (at >= 0) {
      CplString merged(TextAt(blobs, static_cast<unsigned long>(at)).c_str());
      if (CombineFacetBlobs(merged, addition) != 0) blobs.SetAt(static_cast<unsigned long>(at), merged);
    } else if (add != 0) {
      slots.Append(name.c_str());
      // A blank holds the row's place in the value column, and lets RemoveFacetsFromListFacets
      // drop the row again once its facets are gone.
      values.Append(" ");
      blobs.Append(addition);
    }
  }
  return 1;
}

int CplGUILib::RemoveFacetsFromListFacets(CStrList& slots, CStrList& values, CStrList& blobs, CStrList row_names,
                                          CStrList row_blobs, int prune) {
  for (unsigned long i = 0; i < row_names.GetLength(); ++i) {
    const std::string name = TextAt(row_names, i);
    if (IsBlankText(name.c_str())) continue;
    // Looked up afresh for each name, since an earlier pass may have removed a row and moved those
    // behind it.
    const long found = slots.GetIndex(name.c_str());
    if (found < 0) continue;
    const auto at = static_cast<unsigned long>(found);
    CplString remaining(TextAt(blobs, at).c_str());
    if (RemoveFacetBlobs(remaining, CplString(TextAt(row_blobs, i).c_str())) == 0) continue;
    if (prune != 0 && remaining.IsBlank() != 0) {
      // A row that still has a value is kept and only its facets are blanked. Removal takes the
      // same index from all three lists, or later rows would pair with the wrong texts.
      if (IsBlankText(TextAt(values, at).c_str())) {
        slots.RemoveAt(at);
        values.RemoveAt(at);
        blobs.RemoveAt(at);
      } else {
        blobs.SetAt(at, " ");
      }
    } else {
      blobs.SetAt(at, remaining);
    }
  }
  return 1;
}

// A slot counts as missing when no attribute row bears its name; a row that exists is left alone,
// whatever its blob holds.
int CplGUILib::MarkMissingSlotsNonEditable(CStrList& slots, CStrList& /*values*/, CStrList& attribute_names,
                                           CStrList& attribute_blobs) {
  if (slots.GetLength() == 0) return 0;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const std::string slot = TextAt(slots, i);
    if (IsBlankText(slot.c_str()) || attribute_names.GetIndex(slot.c_str()) >= 0) continue;
    CplString blob;
    CplFacet read_only(1, PL_FACET_BOOL);
    AddValueToFacetBlob("Dynamic Read Only", blob, read_only);
    attribute_names.Append(slot.c_str());
    attribute_blobs.Append(blob);
  }
  return 1;
}

int CplGUILib::RemoveTitleInfoFromAttribLists(CStrList& attribute_names, CStrList& attribute_blobs) {
  const long at = attribute_names.GetIndex("Title");
  if (at < 0) return 0;
  attribute_names.RemoveAt(static_cast<unsigned long>(at));
  attribute_blobs.RemoveAt(static_cast<unsigned long>(at));
  return 1;
}

int CplGUILib::ConvertAttribToFacet(CplString& value) {
  if (value.IsBlank() != 0) return 0;
  CplString rest;
  ATTRIB_TYPE type = ATTRIB_TYPE_TEXT;
  // A text without the type mark stays as it is and still answers 1.
  if (ExtractAttribType(value, rest, type) != 0) {
    CplString converted = CplFacet::ConstructTypePrefix(FacetTypeOf(type));
    converted += rest;
    value = converted;
  }
  return 1;
}

int CplGUILib::FilterOutSlotAttribs(CplString& blob) {
  if (blob.IsBlank() != 0) return 0;
  CplStrListPair pairs = Parsed(blob);
  // Names are gathered first and deleted afterwards, because deleting inside the loop would shift
  // the positions it walks.
  CStrList dropped;
  for (unsigned long i = 0; i < pairs.GetLength(); ++i) {
    const CplString name(pairs.GetNameAt(i));
    if (IsFacetSlotLevelOnly(name) != 0 || IsFacetNonGUIOnly(name) != 0) dropped.Append(name);
  }
  if (dropped.GetLength() == 0) return 1;
  pairs.Delete(dropped);
  return Store(pairs, blob);
}

// A blob that the filter empties is left as it was: an empty blob is not
// stored back.
int CplGUILib::ConvertAttribsToFacets(CStrList& /*attribute_names*/, CStrList& attribute_blobs, int filter) {
  for (unsigned long i = 0; i < attribute_blobs.GetLength(); ++i) {
    CplString blob(TextAt(attribute_blobs, i).c_str());
    if (filter != 0) FilterOutSlotAttribs(blob);
    if (blob.IsBlank() != 0) continue;
    const CplStrListPair attributes = Parsed(blob);
    // Built anew rather than edited in place, so pairs with a blank name or value drop out.
    CplStrListPair facets;
    for (unsigned long j = 0; j < attributes.GetLength(); ++j) {
      const char* name = attributes.GetNameAt(j);
      CplString value(attributes.GetValueAt(j));
      if (IsBlankText(name) || value.IsBlank() != 0) continue;
      ConvertAttribToFacet(value);
      facets.SetValue(name, value);
    }
    CplString converted;
    Store(facets, converted);
    attribute_blobs.SetAt(i, converted);
  }
  return 1;
}

// A name listed here or in IsFacetNonGUIOnly is dropped by FilterOutSlotAttribs, so adding one
// changes what ConvertAttribsToFacets yields when it filters.
int CplGUILib::IsFacetSlotLevelOnly(CplString name) {
  if (name.IsEmpty() != 0) return 0;
  for (const char* facet : {"Display Name", "Units", "Base Units", "Unit ID", "Unit Type ID", "Name", "Row Num",
                            "Old Number", "New Number", "Currency Unit", "Hidden", "Dynamic Hide"}) {
    if (name.Compare(facet, 0) == 0) return 1;
  }
  return 0;
}

int CplGUILib::IsFacetNonGUIOnly(CplString name) {
  if (name.IsEmpty() != 0) return 0;
  for (const char* facet : {"Card Number", "Card Pos", "Data Length", "Write To Card"}) {
    if (name.Compare(facet, 0) == 0) return 1;
  }
  return 0;
}
