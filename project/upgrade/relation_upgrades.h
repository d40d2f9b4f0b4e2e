// Bringing the relation files of a scenario up to the current layout: every
// row of a relation object ("##@@!!" in its name) gets the class identifier
// of the object it points to, read afresh. Connection files have nothing to
// upgrade.
// The facade's members of the same names hand their arguments to these.
#pragma once

class CplODB;

namespace pl::upgrade {

int UpgradeRelationFile(const char* project, const char* scenario, const char* file);
int UpgradeConnectionFile(const char* project, const char* scenario, const char* file);
int UpgradeAllRelationFiles(const char* project, const char* scenario);
int UpgradeAllConnectionsFiles(const char* project, const char* scenario);
int UpgradeRelationObject(CplODB& file, const char* object);

}  // namespace pl::upgrade
