// Members of the configuration item and of the configuration object that
// are not built yet: each answers 0.
#include "project/config/config_item.h"

// The base class is named in the call on purpose: an unqualified GetValue with these arguments
// would find this same overload again and recurse without end. The other forwarding members below
// depend on the qualifier in the same way, so keep it when adding an overload.
int CplProjectConfigItem::GetValue(const char* name, CplSlot& value) { return CplProjectConfig::GetValue(name, value); }
int CplProjectConfigItem::GetValue(const char* name, char* text) { return CplProjectConfig::GetValue(name, text); }
// The units buffer comes without a size, so the caller must provide one large enough for the unit
// text. The number comes back through the reference, and the answer tells whether to use either.
int CplProjectConfigItem::GetValue(const char* name, double& number, char* units) {
  return CplProjectConfig::GetValue(name, number, units);
}
int CplProjectConfigItem::SetValue(const char* name, CStrList& list, int flag) {
  return CplProjectConfig::SetValue(name, list, flag);
}
int CplProjectConfigItem::SetValue(const char* name, CplSlot& value, int flag) {
  return CplProjectConfig::SetValue(name, value, flag);
}
int CplProjectConfigItem::SetValue(const char* name, const char* text, int flag) {
  return CplProjectConfig::SetValue(name, text, flag);
}
int CplProjectConfigItem::SetValue(const char* name, double number, const char* units, int flag) {
  return CplProjectConfig::SetValue(name, number, units, flag);
}
int CplProjectConfigItem::DeleteAttribute(CStrList& names) { return CplProjectConfig::DeleteAttribute(names); }
int CplProjectConfigItem::DeleteAttribute(const char* name) { return CplProjectConfig::DeleteAttribute(name); }
// The int reference is left as the caller had it, so look at the answer before using the value; a
// variable preset to -1 still holds -1 afterwards.
int CplProjectConfigItem::GetFacet(const char*, const char*, int&) { return 0; }
int CplProjectConfigItem::GetFacet(const char*, const char*, CStrList&) { return 0; }
// Of the GetFacet overloads here, this CplFacet form is the one that reaches the base class.
// SetFacet has the same split, so which overload the argument types select decides whether the
// base is asked at all.
int CplProjectConfigItem::GetFacet(const char* name, const char* facet, CplFacet& value) {
  return CplProjectConfig::GetFacet(name, facet, value);
}
int CplProjectConfigItem::GetFacet(const char*, const char*, char*) { return 0; }
int CplProjectConfigItem::GetFacet(const char*, const char*, double&, char*) { return 0; }
int CplProjectConfigItem::SetFacet(const char*, const char*, int, int, int) { return 0; }
int CplProjectConfigItem::SetFacet(const char*, const char*, CStrList&, int) { return 0; }
int CplProjectConfigItem::SetFacet(const char* name, const char* facet, CplFacet& value, int flag) {
  return CplProjectConfig::SetFacet(name, facet, value, flag);
}
int CplProjectConfigItem::SetFacet(const char*, const char*, const char*, int) { return 0; }
int CplProjectConfigItem::SetFacet(const char*, const char*, double, const char*, int) { return 0; }
// Goes straight to CplValueObject and passes over CplProjectConfig, whose own overloads further
// down forward to the same place. Behaviour added to the CplProjectConfig version would therefore
// not reach an item unless this call is changed too.
int CplProjectConfigItem::SetValueWithConversion(const char* name, CplSlot& value) {
  return CplValueObject::SetValueWithConversion(name, value);
}
int CplProjectConfigItem::SetValueWithConversion(const char* name, double number, const char* units) {
  return CplValueObject::SetValueWithConversion(name, number, units);
}
int CplProjectConfigItem::SaveData(unsigned long, CStrList&, CStrList&, CStrList&, CStrList*) { return 0; }
int CplProjectConfigItem::GetData(unsigned long&, CStrList&, CStrList&, CStrList&, CStrList*) { return 0; }
// Callers of an item choose the flag but not the base's third argument, which is fixed at 0 here.
int CplProjectConfigItem::GetSlots(CStrList& names, int flag) { return CplProjectConfig::GetSlots(names, flag, 0); }
// Differs from the next overload by the units list alone. Both hand flag and slot_type on
// unchanged, so the choice between them is whether the caller wants units back.
int CplProjectConfigItem::LoadAllSlots(CStrList& names, CStrList& values, CStrList& units, int flag, int slot_type) {
  return CplProjectConfig::LoadAllSlots(names, values, units, flag, slot_type);
}
int CplProjectConfigItem::LoadAllSlots(CStrList& names, CStrList& values, int flag, int slot_type) {
  return CplProjectConfig::LoadAllSlots(names, values, flag, slot_type);
}
// The base form with units takes one more argument, fixed at 0 here; the form without units below
// has no such argument to fill.
int CplProjectConfigItem::UnLoadAllSlots(CStrList& names, CStrList& values, CStrList& units, int flag) {
  return CplProjectConfig::UnLoadAllSlots(names, values, units, flag, 0);
}
int CplProjectConfigItem::UnLoadAllSlots(CStrList& names, CStrList& values, int flag) {
  return CplProjectConfig::UnLoadAllSlots(names, values, flag);
}
int CplProjectConfigItem::HasFacets(const char*) { return 0; }
int CplProjectConfigItem::GetUOMSlotInfo(CplString, CplString&, CplString&, CplString&, CplString&) { return 0; }
void CplProjectConfigItem::Init() {}
int CplProjectConfigItem::getDefaultSlotName(char*) { return 0; }
int CplProjectConfigItem::writeC() { return 0; }
// The answer is a null pointer, so a caller has to test it before following it.
CplGenericSlot* CplProjectConfigItem::Holder() const { return nullptr; }
void CplProjectConfigItem::NameAndValidate(const char*, int) {}
int CplProjectConfigItem::DeleteConset() { return 0; }
int CplProjectConfigItem::GetCardSlotName(CplString&) { return 0; }
void CplProjectConfigItem::DeleteContractSetLink(unsigned long) {}
void CplProjectConfigItem::DeleteUnitSubstationLink() {}
void CplProjectConfigItem::CompleteDescription() {}
int CplProjectConfigItem::CreateUnitCrossReferences() { return 0; }
int CplProjectConfigItem::GetInternalUnitID(CplString, CplString&) { return 0; }
void CplProjectConfigItem::CopyLengthFields() {}
void CplProjectConfigItem::MoveLengthFields() {}

int CplProjectConfig::CommitInputUnits(int) { return 0; }
int CplProjectConfig::SetValueWithConversion(const char* name, double number, const char* units) {
  return CplValueObject::SetValueWithConversion(name, number, units);
}
int CplProjectConfig::SetValueWithConversion(const char* name, CplSlot& value) {
  return CplValueObject::SetValueWithConversion(name, value);
}
int CplProjectConfig::GetCategoryLists(CplStrListPair&, CplStrListPair&, CplStrListPair&, CplStrListPair&,
                                       CplStrListPair&, CplStrListPair&, CplStrListPair&, CplStrListPair&,
                                       CplStrListPair&, CplStrListPair&) {
  return 0;
}
// The argument is not looked at, so a null pointer gives the same 0 as a real configuration.
int CplProjectConfig::CompareCOA(CplProjectConfig*) { return 0; }
int CplProjectConfig::IsCompatibleWithCOA(CplProjectConfig*) { return 0; }
int CplProjectConfig::CommitOutputUnits() { return 0; }
// Answers 1 where its neighbours answer 0, so a caller that stops on 0 goes on after this call.
int CplProjectConfig::ClearUOMCrossReferences() { return 1; }
int CplProjectConfig::ProcessCurrencyField() { return 0; }
