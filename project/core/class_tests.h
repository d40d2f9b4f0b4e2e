// Inside the project layer: the class tests, 1 when a class identifier is in
// the set the name gives and 0 otherwise. The facade's members of the same
// names hand over to these.
#pragma once

namespace pl::classes {

// A class may pass several tests, so code that picks one branch must ask the narrower question
// first; a stream class also passes IsProjectClassId.
int IsStreamClass(unsigned long id);
int IsProjectClassId(unsigned long id);
int IsProjectComponentClass(unsigned long id);
int IsProcessClassId(unsigned long id);
// Neither this nor IsProcessClassId implies the other: 905 passes both, 505 only this one and 205
// only that one.
int IsOVRProcessClassId(unsigned long id);
int IsLibraryClass(unsigned long id);
int IsLibraryItemClass(unsigned long id);
int IsLineClass(unsigned long id);
int IsLineSegmentClass(unsigned long id);
int IsProjectConfigClass(unsigned long id);
int IsProjectStreamConfigClass(unsigned long id);
int IsProjectConfigItemClass(unsigned long id);
int IsProjectConfigItemSetClass(unsigned long id);
// Tells of an entry inside an item set, where IsProjectConfigItemSetClass tells of the set itself.
int IsProjectConfigSetEntryClass(unsigned long id);
int IsInSTDFile(unsigned long id);
int IsInSCHDFile(unsigned long id);
int IsAreaConfigClass(unsigned long id);
int IsAreaConfigItemSetClass(unsigned long id);
int IsAreaConfigSetEntryClass(unsigned long id);
int IsProcessControlClass(unsigned long id);
int IsPowerDistClass(unsigned long id);
int IsPanelBoardClass(unsigned long id);
int IsScheduleClass(unsigned long id);
int IsScheduleItemClass(unsigned long id);
int IsScheduleItemSetClass(unsigned long id);
// Answers 1 exactly when one of the next two tests does.
int IsUnitsType(unsigned long id);
int IsInputUnitsType(unsigned long id);
int IsOutputUnitsType(unsigned long id);
int IsDesignCriteriaClass(unsigned long id);
int IsSetGroupInfoClass(unsigned long id);
int IsTextFileClass(unsigned long id);
int IsTextFileEditableClass(unsigned long id);
int IsTextFileSetClass(unsigned long id);
int IsTextFileItemClass(unsigned long id);
// A class that passes has a title in config_classes.cpp, which uses this test as its bounds check.
int IsMultipleComponentUIClass(unsigned long id);
int IsMultipleComponentUIAreaClass(unsigned long id);
// Passing this does not mean that one of the five family tests below passes: 25042 fails them all.
int IsMultipleComponentUICompClass(unsigned long id);
int IsMultipleComponentUIVesselClass(unsigned long id);
int IsMultipleComponentUITowerClass(unsigned long id);
int IsMultipleComponentUIHeatExchClass(unsigned long id);
int IsMultipleComponentUIPumpClass(unsigned long id);
int IsMultipleComponentUICompressClass(unsigned long id);

}  // namespace pl::classes
