// CplProjectObject: where the object stands on its drawings (clearance,
// extent and insertion point of each drawing kind) and which reference
// component its equipment model gives it there.
#include <string>

#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "platform/util/drawing_ref.h"
#include "platform/util/point.h"
#include "project/core/model_names.h"
#include "project/objecttree/project_object.h"

namespace {

// The lookup's own buffer, and the most a stored reference may hold.
constexpr int kRefLookupSize = 260;
constexpr std::size_t kReferenceSize = 256;
constexpr std::size_t kPointTextSize = 255;

}  // namespace

// Shared reader behind clearance, extent and insertion point: kind and word select the slot name,
// and the slot's text is parsed as a point. When there is no slot name or no text, it returns 0
// before x, y and z are touched.
int CplProjectObject::GetDwgPoint(PL_DWG_TYPE kind, const char* word, int* x, int* y, int* z) {
  char slot[512] = {};
  if (pl::names::GetDwgSlot(kind, word, slot) == 0) return 0;
  const auto text = ReadText(slot);
  if (!text) return 0;
  return CplPoint(text->c_str()).GetPoint(x, y, z);
}

int CplProjectObject::SetDwgPoint(PL_DWG_TYPE kind, const char* word, int x, int y, int z) {
  char slot[512] = {};
  if (pl::names::GetDwgSlot(kind, word, slot) == 0) return 0;
  const std::string text = CplPoint(x, y, z).Text();
  // A point without text, or with more than 255 characters, is refused before the write, so the
  // slot keeps its earlier value.
  if (text.empty() || text.size() > kPointTextSize) return 0;
  return SetValue(slot, text.c_str(), 0);
}

int CplProjectObject::GetDwgClearance(PL_DWG_TYPE kind, int* x, int* y, int* z) {
  return GetDwgPoint(kind, "Clearance", x, y, z);
}
int CplProjectObject::GetDwgExtent(PL_DWG_TYPE kind, int* x, int* y, int* z) {
  return GetDwgPoint(kind, "Extent", x, y, z);
}
int CplProjectObject::GetDwgInsertionPoint(PL_DWG_TYPE kind, int* x, int* y, int* z) {
  return GetDwgPoint(kind, "Insertion Point", x, y, z);
}
int CplProjectObject::GetDwgClearance(PL_DWG_TYPE kind, int& x, int& y) {
  // The two-coordinate forms hand down a null z, so a null z has to stay acceptable all the way to
  // GetPoint.
  return GetDwgClearance(kind, &x, &y, nullptr);
}
int CplProjectObject::GetDwgExtent(PL_DWG_TYPE kind, int& x, int& y) { return GetDwgExtent(kind, &x, &y, nullptr); }
int CplProjectObject::GetDwgInsertionPoint(PL_DWG_TYPE kind, int& x, int& y) {
  return GetDwgInsertionPoint(kind, &x, &y, nullptr);
}
int CplProjectObject::SetDwgClearance(PL_DWG_TYPE kind, int x, int y, int z) {
  return SetDwgPoint(kind, "Clearance", x, y, z);
}
int CplProjectObject::SetDwgExtent(PL_DWG_TYPE kind, int x, int y, int z) {
  return SetDwgPoint(kind, "Extent", x, y, z);
}
int CplProjectObject::SetDwgInsertionPoint(PL_DWG_TYPE kind, int x, int y, int z) {
  return SetDwgPoint(kind, "Insertion Point", x, y, z);
}

int CplProjectObject::GetDwgReferenceObject(PL_DWG_TYPE kind, PL_REF_CLASS_TYPE& ref_class, char* reference) {
  // The stored reference decides first: without one the call returns 0 and the model is never
  // looked up.
  if (CplItemObject::GetDwgReferenceObject(kind, ref_class, reference) == 0) return 0;
  if (reference == nullptr) return 1;
  // A model whose drawing symbol was replaced since the reference was stored
  // brings the stored reference up to date.
  char current[kRefLookupSize] = {};
  if (GetRefObject(kind, current, sizeof current) == 0 || pl::fs::EqualsIgnoreCase(current, reference)) return 1;
  // The caller's buffer must offer 256 bytes, since no length is passed in. The new reference is
  // stored only if this copy succeeds.
  if (!pl::objstore::CopyText(current, reference, kReferenceSize)) return 1;
  // Reading can therefore write. The class read above is stored again unchanged, and a failed
  // write does not alter the result.
  SetDwgReferenceObject(kind, reference, ref_class);
  return 1;
}

int CplProjectObject::GetRefObject(PL_DWG_TYPE kind, char* name, int length) {
  const char* model = Model();
  if (model == nullptr || name == nullptr || length <= 0) return 0;
  std::string key = model;
  CplString trimmed(model);
  trimmed.Trim();
  // Trimming serves this comparison only; the other models are looked up with their text exactly
  // as stored.
  if (trimmed.Compare("C", 1) == 0) {
    const auto classification = ReadText("cpItemClassification");
    const auto type = ReadText("cpItemType");
    if (classification && type && pl::fs::EqualsIgnoreCase(*classification, "HE") &&
        pl::fs::EqualsIgnoreCase(*type, "PLATE FIN")) {
      // The three spaces belong to the lookup key: model "C" becomes "C   PLATE FIN".
      key = trimmed.str() + "   PLATE FIN";
    }
  }
  // The lookup fills a local buffer first, so the caller's name is unchanged when nothing is
  // found.
  char found[kRefLookupSize] = {};
  if (CplDrawingRef::GetRefObject(key.c_str(), kind, found, sizeof found) == 0) return 0;
  // A name longer than the caller's buffer is handed out cut.
  pl::objstore::CopyText(found, name, static_cast<std::size_t>(length));
  return 1;
}
