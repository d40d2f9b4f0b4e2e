/*
 * The first list built while the pointer is null claims it, and destroying any other list leaves
 * it alone.
 */
#include "project/flatfiles/card_parser_array_list.h"

namespace {
CplCardParserArrayList* g_current = nullptr;
}  // namespace

CplCardParserArrayList::CplCardParserArrayList() {
  if (g_current == nullptr) g_current = this;
}

CplCardParserArrayList::~CplCardParserArrayList() {
  if (g_current == this) g_current = nullptr;
}

CplCardParserArrayList* CplCardParserArrayList::Current() { return g_current; }
