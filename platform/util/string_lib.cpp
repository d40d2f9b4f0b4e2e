/*
 * Copies texts with array new and releases them with the matching array delete.
 */
#include "platform/util/string_lib.h"

#include <cstring>
#include <new>

char* CplStringLib::Duplicate(const char* text) {
  if (!text) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  // Exhausted memory gives null here, not an exception.
  char* copy = new (std::nothrow) char[size];
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

void CplStringLib::Free(char* text) { delete[] text; }
