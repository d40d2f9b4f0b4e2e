// Inside the project layer: the object, relation and connection files of a
// class, its stream and line names and prefixes, and the class identifier of
// an object, in the forms the facade's members of the same names give. The
// members hand over to these.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

namespace pl::classes {

unsigned long GetClassId(const char* file, char* object);
// The object file of a stream, project or process class; 0 for any other
// class (the facade's member then looks among the installation bulks).
int GetClassFile(unsigned long id, CplString& file);
int GetProcessRF(char* file);
int GetProcessCF(char* file);
int GetProjectRF(char* file);
int GetProjectCF(char* file);
int GetClassIdCF(unsigned long id, char* file);
int GetClassIdRF(unsigned long id, char* file);
int GetStreamsListObject(unsigned long id, char* object);
int GetStreamTypeFromClass(unsigned long id, char* type);
unsigned long GetStreamClassFromType(const char* type);
int GetStreamPrefix(unsigned long id, char* prefix);
int GetLinePrefix(unsigned long id, char* prefix);
int GetLineSegmentPrefix(unsigned long id, char* prefix);
int GetLineBaseF(unsigned long id, char* file);
int GetLineSegmentBaseF(unsigned long id, char* file);

}  // namespace pl::classes
