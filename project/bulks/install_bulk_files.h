// The installation-bulk files of a scenario: setting them up, creating one,
// and removing a component's bulks. Files are named by full paths in the
// scenario directory.
// The facade's members of the same names hand their arguments to these.
#pragma once

namespace pl::bulks {

int IsProjectNBInitialized(const char* project, const char* scenario);
int ProjectNBInitialize(const char* project, const char* scenario);
int CreateNBFile(const char* project, const char* scenario, unsigned long bulk_class);
int DeleteCompNBCards(unsigned long user_instance, const char* project, const char* scenario, const char* component);

}  // namespace pl::bulks
