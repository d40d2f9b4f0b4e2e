// The facade's class tests, whose work is done in project/core/: each hands
// its argument over as it is.
#include "project/core/class_tests.h"
#include "project/facade/cpl_ovr_lib.h"

// Answers questions about what kind of class a numeric identifier stands for, through static
// members that callers use without an object. A call goes straight to the function of the same
// name in pl::classes, and its int comes back unchanged, so a rule about which identifiers count
// is changed there and not here. The pl::classes qualifier is essential: inside a member the bare
// name finds the member itself, and the call would repeat without end. This layer keeps nothing
// between calls and sets no order among them.
int CplOVRLib::IsStreamClass(unsigned long id) { return pl::classes::IsStreamClass(id); }
int CplOVRLib::IsProjectClassId(unsigned long id) { return pl::classes::IsProjectClassId(id); }
int CplOVRLib::IsProjectComponentClass(unsigned long id) { return pl::classes::IsProjectComponentClass(id); }
int CplOVRLib::IsProcessClassId(unsigned long id) { return pl::classes::IsProcessClassId(id); }
// Goes to a different test from IsProcessClassId. Both take and return the same types, so the
// compiler would not notice if the two targets were swapped.
int CplOVRLib::IsOVRProcessClassId(unsigned long id) { return pl::classes::IsOVRProcessClassId(id); }
// The parameter is unsigned, so a signed identifier is converted before the call: where unsigned
// long has 32 bits, as on Windows, -1 arrives as 4294967295 and no test sees a negative number.
int CplOVRLib::IsLibraryClass(unsigned long id) { return pl::classes::IsLibraryClass(id); }
int CplOVRLib::IsLibraryItemClass(unsigned long id) { return pl::classes::IsLibraryItemClass(id); }
int CplOVRLib::IsLineClass(unsigned long id) { return pl::classes::IsLineClass(id); }
int CplOVRLib::IsLineSegmentClass(unsigned long id) { return pl::classes::IsLineSegmentClass(id); }
int CplOVRLib::IsProjectConfigClass(unsigned long id) { return pl::classes::IsProjectConfigClass(id); }
int CplOVRLib::IsProjectStreamConfigClass(unsigned long id) { return pl::classes::IsProjectStreamConfigClass(id); }
int CplOVRLib::IsProjectConfigItemClass(unsigned long id) { return pl::classes::IsProjectConfigItemClass(id); }
int CplOVRLib::IsProjectConfigItemSetClass(unsigned long id) { return pl::classes::IsProjectConfigItemSetClass(id); }
int CplOVRLib::IsProjectConfigSetEntryClass(unsigned long id) { return pl::classes::IsProjectConfigSetEntryClass(id); }
// The identifier is the only input, and no file is named or opened here. An identifier taken from
// GetClassId can be 0 for an unknown object, and that 0 is passed on like any other value.
int CplOVRLib::IsInSTDFile(unsigned long id) { return pl::classes::IsInSTDFile(id); }
int CplOVRLib::IsInSCHDFile(unsigned long id) { return pl::classes::IsInSCHDFile(id); }
int CplOVRLib::IsAreaConfigClass(unsigned long id) { return pl::classes::IsAreaConfigClass(id); }
int CplOVRLib::IsAreaConfigItemSetClass(unsigned long id) { return pl::classes::IsAreaConfigItemSetClass(id); }
int CplOVRLib::IsAreaConfigSetEntryClass(unsigned long id) { return pl::classes::IsAreaConfigSetEntryClass(id); }
int CplOVRLib::IsProcessControlClass(unsigned long id) { return pl::classes::IsProcessControlClass(id); }
int CplOVRLib::IsPowerDistClass(unsigned long id) { return pl::classes::IsPowerDistClass(id); }
int CplOVRLib::IsPanelBoardClass(unsigned long id) { return pl::classes::IsPanelBoardClass(id); }
int CplOVRLib::IsScheduleClass(unsigned long id) { return pl::classes::IsScheduleClass(id); }
int CplOVRLib::IsScheduleItemClass(unsigned long id) { return pl::classes::IsScheduleItemClass(id); }
int CplOVRLib::IsScheduleItemSetClass(unsigned long id) { return pl::classes::IsScheduleItemSetClass(id); }
// The general units test and the input and output tests below are separate calls; nothing here
// derives one answer from the others.
int CplOVRLib::IsUnitsType(unsigned long id) { return pl::classes::IsUnitsType(id); }
int CplOVRLib::IsInputUnitsType(unsigned long id) { return pl::classes::IsInputUnitsType(id); }
int CplOVRLib::IsOutputUnitsType(unsigned long id) { return pl::classes::IsOutputUnitsType(id); }
int CplOVRLib::IsDesignCriteriaClass(unsigned long id) { return pl::classes::IsDesignCriteriaClass(id); }
int CplOVRLib::IsSetGroupInfoClass(unsigned long id) { return pl::classes::IsSetGroupInfoClass(id); }
int CplOVRLib::IsTextFileClass(unsigned long id) { return pl::classes::IsTextFileClass(id); }
int CplOVRLib::IsTextFileEditableClass(unsigned long id) { return pl::classes::IsTextFileEditableClass(id); }
int CplOVRLib::IsTextFileSetClass(unsigned long id) { return pl::classes::IsTextFileSetClass(id); }
int CplOVRLib::IsTextFileItemClass(unsigned long id) { return pl::classes::IsTextFileItemClass(id); }
// This answer is not put together from the narrower area, component, vessel, tower, exchanger,
// pump and compressor tests below. Keeping the general and narrower answers consistent is
// therefore a matter for pl::classes.
int CplOVRLib::IsMultipleComponentUIClass(unsigned long id) { return pl::classes::IsMultipleComponentUIClass(id); }
int CplOVRLib::IsMultipleComponentUIAreaClass(unsigned long id) {
  return pl::classes::IsMultipleComponentUIAreaClass(id);
}
int CplOVRLib::IsMultipleComponentUICompClass(unsigned long id) {
  return pl::classes::IsMultipleComponentUICompClass(id);
}
int CplOVRLib::IsMultipleComponentUIVesselClass(unsigned long id) {
  return pl::classes::IsMultipleComponentUIVesselClass(id);
}
int CplOVRLib::IsMultipleComponentUITowerClass(unsigned long id) {
  return pl::classes::IsMultipleComponentUITowerClass(id);
}
int CplOVRLib::IsMultipleComponentUIHeatExchClass(unsigned long id) {
  return pl::classes::IsMultipleComponentUIHeatExchClass(id);
}
int CplOVRLib::IsMultipleComponentUIPumpClass(unsigned long id) {
  return pl::classes::IsMultipleComponentUIPumpClass(id);
}
int CplOVRLib::IsMultipleComponentUICompressClass(unsigned long id) {
  return pl::classes::IsMultipleComponentUICompressClass(id);
}
