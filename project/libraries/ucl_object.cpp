#include "project/libraries/ucl_object.h"

#include <cstring>

CplUCLObject::CplUCLObject(const char* name, CplProjectObject& area, int validate)
    : CplLibraryObject(name, 9001, area, validate) {}

int CplUCLObject::GetCategoryCode(char* code) {
  if (code == nullptr) return 0;
  std::memcpy(code, "LIB ", sizeof "LIB ");
  return 1;
}
