// The facade's members whose work is done in project/bulks/: each hands its
// arguments over as they are.
#include "project/bulks/bulk_status.h"
#include "project/bulks/install_bulk_files.h"
#include "project/core/install_bulk_classes.h"
#include "project/facade/cpl_ovr_lib.h"

// The number of arguments picks the overload: two for an item at hand, three for an item given by
// name with a directory.
int CplOVRLib::GetBulkEditStatus(unsigned long bulk_class, CplProjectObject* item) {
  return pl::bulks::GetBulkEditStatus(bulk_class, item);
}

int CplOVRLib::GetBulkEditStatus(unsigned long bulk_class, const char* item, const char* dir) {
  return pl::bulks::GetBulkEditStatus(bulk_class, item, dir);
}

// `dir` comes by value, so whatever happens to it further on, the caller's own string stays as it
// was.
int CplOVRLib::OpenBulkFiles(CplString dir) { return pl::bulks::OpenBulkFiles(dir); }

int CplOVRLib::CloseBulkFiles(CplString dir) { return pl::bulks::CloseBulkFiles(dir); }

int CplOVRLib::IsProjectNBInitialized(const char* project, const char* scenario) {
  return pl::bulks::IsProjectNBInitialized(project, scenario);
}

// Same signature as IsProjectNBInitialized, which makes the two easy to mix up: the compiler
// accepts either in place of the other.
int CplOVRLib::ProjectNBInitialize(const char* project, const char* scenario) {
  return pl::bulks::ProjectNBInitialize(project, scenario);
}

// The class comes last here, but first in GetBulkEditStatus.
int CplOVRLib::CreateNBFile(const char* project, const char* scenario, unsigned long bulk_class) {
  return pl::bulks::CreateNBFile(project, scenario, bulk_class);
}

int CplOVRLib::DeleteCompNBCards(unsigned long user_instance, const char* project, const char* scenario,
                                 const char* component) {
  return pl::bulks::DeleteCompNBCards(user_instance, project, scenario, component);
}

// This and the class tests below share one signature, so a call forwarded to the wrong neighbour
// would compile and show only in its answers. When adding one, check that both names on the line
// agree.
int CplOVRLib::IsSingleInstallBulkClass(unsigned long id) { return pl::bulks::IsSingleInstallBulkClass(id); }

int CplOVRLib::IsMultipleInstallBulkClass(unsigned long id) { return pl::bulks::IsMultipleInstallBulkClass(id); }

int CplOVRLib::IsInstallBulkClass(unsigned long id) { return pl::bulks::IsInstallBulkClass(id); }

int CplOVRLib::IsInstallBulkSetClass(unsigned long id) { return pl::bulks::IsInstallBulkSetClass(id); }

int CplOVRLib::IsSingleInstallBulkFlatFileClass(unsigned long id) {
  return pl::bulks::IsSingleInstallBulkFlatFileClass(id);
}

int CplOVRLib::IsMultipleInstallBulkFlatFileClass(unsigned long id) {
  return pl::bulks::IsMultipleInstallBulkFlatFileClass(id);
}

int CplOVRLib::IsInstallBulkFlatFileClass(unsigned long id) { return pl::bulks::IsInstallBulkFlatFileClass(id); }

int CplOVRLib::IsInstallBulkSetFlatFileClass(unsigned long id) { return pl::bulks::IsInstallBulkSetFlatFileClass(id); }

int CplOVRLib::IsIndexFlatFileClass(unsigned long id) { return pl::bulks::IsIndexFlatFileClass(id); }

int CplOVRLib::IsIndexSetFlatFileClass(unsigned long id) { return pl::bulks::IsIndexSetFlatFileClass(id); }

// CplOVRLib::GetClassFile calls the same pl::bulks function directly and reads 0 as no file for
// the class, so that meaning of the result must hold.
int CplOVRLib::GetInstallBulkFile(unsigned long id, CplString& file) { return pl::bulks::GetInstallBulkFile(id, file); }

int CplOVRLib::GetInstallBulkSlot(unsigned long id, CplString& slot) { return pl::bulks::GetInstallBulkSlot(id, slot); }

int CplOVRLib::GetInstallBulkCardSlot(unsigned long id, CplString& slot) {
  return pl::bulks::GetInstallBulkCardSlot(id, slot);
}

// `type` is neither cleared nor preset here; what it holds after the call is up to the function in
// pl::bulks.
int CplOVRLib::GetInstallBulkType(unsigned long id, int& type) { return pl::bulks::GetInstallBulkType(id, type); }

// The reference binds only to an unsigned long variable; an int will not do, unlike in
// GetInstallBulkType and GetInstallBulkMaxEntries.
int CplOVRLib::GetInstallBulkEntryClass(unsigned long id, unsigned long& entry) {
  return pl::bulks::GetInstallBulkEntryClass(id, entry);
}

int CplOVRLib::GetInstallBulkSetEntryClass(unsigned long id, unsigned long& multiple) {
  return pl::bulks::GetInstallBulkSetEntryClass(id, multiple);
}

int CplOVRLib::GetInstallBulkMaxEntries(unsigned long id, int& count) {
  return pl::bulks::GetInstallBulkMaxEntries(id, count);
}
