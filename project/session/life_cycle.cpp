// The module's life cycle: initialisation, login and termination, with the
// process-wide template list and card-layout list they create and delete.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/objstore/loader.h"
#include "platform/settings/registry.h"
#include "project/api/pl_api.h"
#include "project/core/object_file_slots.h"
#include "project/core/text_tests.h"
#include "project/core/units_startup.h"
#include "project/decks/card_parser_array_list.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/base_library.h"
#include "project/templates/cpl_template_list.h"

namespace {

constexpr std::size_t kProductNameSize = 256;
constexpr unsigned long kModuleUser = 0;

// Alive from a successful initialisation to termination.
std::unique_ptr<CplTemplateList> g_template_list;
std::unique_ptr<CplCardParserArrayList> g_card_layout_list;

// No exported operation sets it.
constexpr int kSizingCosting = 0;

using pl::core::IsEmptyText;

// The last steps of every initialisation: the two lists, when it succeeded
// and they are missing.
int FinishInitialization(int result) {
  if (result == 1) {
    if (!g_template_list) g_template_list = std::make_unique<CplTemplateList>();
    if (!g_card_layout_list) g_card_layout_list = std::make_unique<CplCardParserArrayList>();
  }
  return result;
}

// Registers the product, starts the object-file loader and the units.
int InitWithRegistry(const char* product) {
  if (IsEmptyText(product)) return 0;
  PlRegInitializeProduct(product, 0);
  pl::IgnoreFailure(pl::core::StartLoader(), "the loader has nothing to start");
  return FinishInitialization(init_units_library(kModuleUser) != 0 ? 1 : 0);
}

// The termination steps both termination functions share, up to the
// template list; `full` adds the pipe-specification cache.
void Terminate(bool full) {
  term_units_library();
  l_obj_commit(1);
  plBaseTerminate();
  CplProject::ReleaseMemObjList();
  g_template_list.reset();
  if (full) CplFlatFile::ClearPipeSpecCache();
  g_card_layout_list.reset();
}

}  // namespace

int plInitialize(const char* product) {
  if (IsEmptyText(product)) return 0;
  char name[kProductNameSize] = {};
  std::memcpy(name, product, std::min(std::strlen(product), kProductNameSize - 1));
  if (plBaseInitialize(name) == 0) return 0;
  const int result = init_units_library(kModuleUser) != 0 ? 1 : 0;
  if (result == 0) plBaseTerminate();
  return FinishInitialization(result);
}

int plInit(const char* product) { return InitWithRegistry(product); }

int plInNo(const char* product) { return InitWithRegistry(product); }

int plLogin(const char* user, const char* reserved) { return plBaseLogin(user, reserved); }

int plTerminate() {
  Terminate(true);
  return 1;
}

int plTrNo() {
  Terminate(false);
  return 1;
}

void plClearTemplateVar() {
  if (g_template_list) g_template_list->RemoveTemplateVar();
}

int plInit_Sizing(void* /*unused*/) { return 0; }

int GetSizingCosting() { return kSizingCosting; }
