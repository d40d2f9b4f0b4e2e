// The plain attribute lookup of a template, the flags and texts built on
// it, the template's slot list, and the standard basis of the bound object.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/fs/path_text.h"
#include "project/core/class_tests.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/text_tests.h"
#include "project/templates/attribute_rules.h"
#include "project/templates/cpl_template.h"
#include "project/templates/template_subjects.h"

namespace {

using pl::core::HasText;

}  // namespace

// Asks the three objects in a fixed order that serves as precedence, lowest first: if m_pTplObject
// says "0" and m_pUserTplObject says "1", value ends as "1". When none has the attribute the
// result is 0 and value still holds what the caller passed in, so callers must test the result
// before using the text.
int CplTemplate::gSA(const char* slot, const char* attribute, CplString& value) {
  // A template object leaves the text untouched when it lacks the
  // attribute, so each one that has it overwrites the one before.
  int found = 0;
  for (CplTemplateObject* held :
       {static_cast<CplTemplateObject*>(m_pTplObject.get()), static_cast<CplTemplateObject*>(m_pExtTplObject.get()),
        static_cast<CplTemplateObject*>(m_pUserTplObject.get())}) {
    // No early exit on a hit: stopping here would keep the first object's text and lose the
    // overrides of the later ones.
    if (held != nullptr && held->GetSlotAttribute(slot, attribute, value) != 0) found = 1;
  }
  return found;
}

// The missing value is returned only when no object has the attribute. A text that is present but
// not numeric goes through atol and yields 0, and "12 mm" yields 12.
long CplTemplate::SlotNumber(const char* slot, const char* attribute, long missing) {
  CplString text;
  return gSA(slot, attribute, text) != 0 ? std::atol(text) : missing;
}

// Writing is the default: 0 comes back only when the attribute exists and reads as zero. Since
// atoi gives 0 for text without a leading number, such a text also turns writing off.
int CplTemplate::WriteSlotIntoCards(const char* slot) {
  CplString text;
  return gSA(slot, "Write To Card", text) != 0 && std::atoi(text) == 0 ? 0 : 1;
}

// Goes through local strings so that flag and entry change only when the split succeeds; on 0 the
// caller's texts are as they were.
int CplTemplate::SplitProdFlagAndEntry(CplString text, CplString& flag, CplString& entry) {
  std::string split_flag;
  std::string split_entry;
  if (!pl::templates::SplitProdFlagAndEntry(text.str(), split_flag, split_entry)) return 0;
  flag = split_flag.c_str();
  entry = split_entry.c_str();
  return 1;
}

// Joins the bound object's directory with "STD" or with the object's own file name. "STD" is
// chosen for a blank name, for "proj", or when a test switched on in rules accepts the object's
// class; without a bound object the directory is empty and the bare name is returned.
std::string CplTemplate::StandardBasisFile(StdRules rules) {
  std::string dir = m_pValObject != nullptr ? m_pValObject->Path() : "";
  CplString file = m_pValObject != nullptr ? m_pValObject->Fn() : "";
  bool standard = file.IsBlank() != 0 || file.str() == "proj";
  if (!standard && m_pValObject != nullptr) {
    const unsigned long c = m_pValObject->ClassId();
    CplString bulk_file;
    // The class alone is not enough: the object's file must also be the one registered for its
    // bulk class, otherwise the object keeps its own file name.
    if (rules.bulk_file && (pl::bulks::IsInstallBulkClass(c) != 0 || pl::bulks::IsInstallBulkSetClass(c) != 0) &&
        pl::bulks::GetInstallBulkFile(c, bulk_file) != 0 && bulk_file.str() == file.str()) {
      standard = true;
    }
    // Kept as a lambda so that the names are read only after the rule and the class test have
    // passed; the short-circuit order in the two conditions below relies on this.
    const auto has_project = [this] {
      const auto names = pl::templates::ConfigSubject().config_names(*m_pValObject);
      return names && names->project != nullptr && HasText(names->project);
    };
    if (!standard && rules.text_file && pl::classes::IsTextFileClass(c) != 0 && has_project()) standard = true;
    if (!standard && rules.bulk_flat_file &&
        (pl::bulks::IsInstallBulkFlatFileClass(c) != 0 || pl::bulks::IsInstallBulkSetFlatFileClass(c) != 0) &&
        has_project()) {
      standard = true;
    }
  }
  const std::string name = standard ? std::string("STD") : file.str();
  return dir.empty() ? name : pl::fs::Join(dir, name);
}

namespace {

// A text slot of an object of the standard-basis file; none when the object
// or the slot cannot be read.
std::optional<std::string> StandardBasisText(unsigned long user_instance, const std::string& file, const char* object,
                                             const char* slot) {
  CplGenericObject basis(user_instance, file.c_str(), object, 0, nullptr, 0);
  if (basis.IsValid() == 0) return std::nullopt;
  // The object being open does not mean that the slot is filled, so both the read and the slot's
  // own validity are checked. An empty result thus stays distinct from a slot holding an empty
  // text.
  CplSlot value;
  if (basis.GetValue(slot, value) == 0 || value.IsValid() == 0) return std::nullopt;
  CplString text;
  value.GetValue(text);
  return text.str();
}

}  // namespace

// A country base that cannot be read counts as not set, so a missing basis file never hides a slot
// by country.
int CplTemplate::IsCountryFlagSet(unsigned long flags) {
  const auto country =
      StandardBasisText(UserInstance(), StandardBasisFile({}), "Standard Basis Input File", "Country Base");
  return country && pl::templates::CountryInFlags(flags, *country) ? 1 : 0;
}

// An explicit "Hidden" wins even when it says "0": with "Hidden" at "0" and "Hide Flag" at "1",
// value is "0" and the result 1. The result tells whether a setting was found, not whether the
// slot is hidden, and on 0 value is left alone.
int CplTemplate::GetSlotHidden(const char* slot, CplString& value) {
  if (gSA(slot, "Hidden", value) != 0) return 1;
  int set = 0;
  CplString flag;
  if (gSA(slot, "Hide Flag", flag) != 0 && std::atoi(flag) != 0) {
    value = "1";
    set = 1;
  }
  CplString countries;
  if (gSA(slot, "Country Hide Flag", countries) != 0 &&
      IsCountryFlagSet(static_cast<unsigned long>(std::atol(countries))) != 0) {
    value = "1";
    set = 1;
  }
  return set;
}

int CplTemplate::IsSlotHidden(const char* slot) {
  CplString value;
  return GetSlotHidden(slot, value) != 0 && std::atoi(value) != 0 ? 1 : 0;
}

// The result tells whether "Req Ind" exists, and value carries the indicator. A nonzero "Not
// Required Flag" turns value into "0", but without "Req Ind" that flag is not even looked at.
int CplTemplate::GetSlotReq(const char* slot, CplString& value) {
  CplString indicator;
  if (gSA(slot, "Req Ind", indicator) == 0) return 0;
  CplString not_required;
  value = gSA(slot, "Not Required Flag", not_required) != 0 && std::atoi(not_required) != 0 ? "0" : indicator.Text();
  return 1;
}

// Order of preference: an applying line of "Prod Dep Notes", then "Long Desc", then the slot's
// notes. Value is emptied when none of them yields a text.
int CplTemplate::GetSlotLongDesc(const char* slot, CplString& value) {
  CplString text;
  gSA(slot, "Long Desc", text);
  if (!HasText(text)) {
    CplString notes;
    if (GetSlotNotes(slot, notes) != 0 && HasText(notes)) text = notes;
  }
  CplString lines;
  if (gSA(slot, "Prod Dep Notes", lines) != 0 && HasText(lines)) {
    // Stays -1 while no line applies, which lets the general text below take over. The loop runs
    // on after a match, so the last applying line decides; if its notes lookup returns 0, that 0
    // is returned without falling back.
    int result = -1;
    std::istringstream in(lines.str());
    for (std::string line; std::getline(in, line, '\n');) {
      if (CplString(line.c_str()).IsBlank() != 0) continue;
      const auto entry = pl::templates::ApplyingProdEntry(line);
      if (!entry) continue;
      const CplString entry_text = entry->c_str();
      // A numeric entry points at notes instead of being the text: "120" fetches notes 120, while
      // "See vendor data" is returned as it stands.
      if (entry_text.IsNumeric() != 0) {
        result = GetNotesByPointer(std::atol(entry_text), value);
      } else {
        value = entry_text;
        result = 1;
      }
    }
    if (result >= 0) return result;
  }
  if (HasText(text)) {
    value = text;
    return 1;
  }
  value.Empty();
  return 0;
}

int CplTemplate::HasSlot(const char* slot) {
  if (slot == nullptr || *slot == '\n') return 0;
  for (CplTemplateObject* held :
       {static_cast<CplTemplateObject*>(m_pTplObject.get()), static_cast<CplTemplateObject*>(m_pExtTplObject.get()),
        static_cast<CplTemplateObject*>(m_pUserTplObject.get())}) {
    CStrList names;
    if (held != nullptr && held->GetSlots(names, 0, 0) != 0 && names.IsMember(slot) != 0) return 1;
  }
  return 0;
}

int CplTemplate::GetSlots(CStrList& slots, int a, int b) {
  slots.RemoveAll();
  int any = 0;
  bool main = true;
  for (CplTemplateObject* held :
       {static_cast<CplTemplateObject*>(m_pTplObject.get()), static_cast<CplTemplateObject*>(m_pExtTplObject.get()),
        static_cast<CplTemplateObject*>(m_pUserTplObject.get())}) {
    if (held != nullptr && held->IsValid() != 0) {
      CStrList names;
      if (held->GetSlots(names, a, b) != 0) {
        // The second argument is 0 for m_pTplObject's names and 1 for the others. It goes by
        // position, not by the first valid object, so m_pExtTplObject's names are appended with 1
        // even when m_pTplObject is absent.
        slots.AppendList(names, main ? 0 : 1);
        any = 1;
      }
    }
    main = false;
  }
  return any;
}

// Returns a cached list, refilled when a source or the list itself has changed. The reference is
// to the member, so a later call may change its contents under a caller who kept it.
CStrList& CplTemplate::SlotList() {
  std::array<std::uint64_t, 3> sources{};
  std::size_t i = 0;
  for (CplTemplateObject* held :
       {static_cast<CplTemplateObject*>(m_pTplObject.get()), static_cast<CplTemplateObject*>(m_pExtTplObject.get()),
        static_cast<CplTemplateObject*>(m_pUserTplObject.get())}) {
    // The index advances for an absent object too, so each stamp keeps its place: {5, 0, 9}
    // turning into {5, 0, 10} forces a refill.
    sources[i++] = held != nullptr && held->IsValid() != 0 ? held->EntryStamp() : 0;
  }
  // A zero stamp means the list has not been built yet. Comparing the list's own stamp catches
  // edits made through the returned reference, which the source stamps would not show.
  if (m_slotListStamp != 0 && sources == m_slotListSources && m_slotList.Stamp() == m_slotListStamp) {
    return m_slotList;
  }
  GetSlots(m_slotList, 0, 0);
  m_slotListSources = sources;
  // Must be read after GetSlots has filled the list, or the next call would compare against the
  // stamp of the old contents.
  m_slotListStamp = m_slotList.Stamp();
  return m_slotList;
}
