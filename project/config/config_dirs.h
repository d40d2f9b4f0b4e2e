// The installation directories of configuration classes and the directories
// of their reference files.
// The facade's members of the same names hand their arguments to these.
#pragma once

namespace pl::config {

int GetConfigBaseDir(unsigned long id, char* dir, unsigned long length);
int GetConfigLibDir(unsigned long id, int metric, const char* subfolder, char* dir);

}  // namespace pl::config
