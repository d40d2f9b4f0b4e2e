// CplProjectObject: construction, model codes, files, and the hooks that
// record an item in its parent's list and give it its identity numbers.
#include "project/objecttree/model_key.h"
#include "project/objecttree/project_object.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/objstore/loader.h"
#include "platform/services/cpl_result.h"
#include "platform/ui/text_output.h"
#include "project/core/area_display_names.h"
#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/core/model_names.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/counters.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/name_generators.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;
using pl::objecttree::JoinDir;
using pl::objecttree::PutFileName;

using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;
using pl::classes::kComponentClass;
using pl::classes::kUclItemClass;
using pl::classes::kEmlItemClass;
using pl::objecttree::kModelKeyLength;
// Also the size handed to CopyText by GetCategoryCode and GetItemTypeCode, so the caller's buffer
// there must hold 512 bytes.
constexpr std::size_t kNameSize = 512;
constexpr const char* kAreaItems = "List of area items";
// The creation and deletion hooks answer 1: the item's Create and Delete do
// not look at their answers.
constexpr std::string_view kHookAnswersOne = "a hook's answer is 1 whatever it wrote";
// Installation-bulk model codes keep their "+" and "-".
constexpr std::string_view kBulkCodes[] = {"BC ", "BE ", "BI ", "BIN ", "BP ", "BPT ", "BST "};

bool IsAreaClass(unsigned long id) { return id == kAreaClass || id == kPipelineAreaClass; }

// A component's object name: the model key of `model` followed by `name`.
std::string ComposedName(const char* name, unsigned long class_id, const char* model) {
  // A null name counts as empty, so a component can be named by its model key alone.
  const std::string plain = name != nullptr ? name : "";
  if (pl::classes::IsProjectComponentClass(class_id) == 0 || IsEmpty(model)) return plain;
  char key[kNameSize] = {};
  // A model that gives no key falls back to the plain name instead of failing.
  if (pl::names::GetPELORINModel(model, key) == 0 || key[0] == '\0') return plain;
  return key + plain;
}

// The answer of the look-up is not checked: the buffer starts zeroed, so a look-up that writes
// nothing gives an empty string.
std::string DisplayNameOf(const char* internal) {
  char display[kNameSize] = {};
  pl::names::GetAreaDisplayName(internal, display);
  return display;
}

}  // namespace

CplProjectObject::CplProjectObject(const char* name, unsigned long class_id, CplProject& project, int create)
    : CplItemObject(name, class_id, &project, create) {
  Init();
  // The internal name has to be set before Validate, which would otherwise look at the item under
  // the display name the caller passed.
  if (IsArea() && !IsEmpty(name)) NameArea(project, create);
  SetProjectName(project.ProjectName());
  SetScenarioName(project.ScenarioName());
  if (project.IsValid() != 0) Validate(create);
  // In a constructor this virtual call runs CplProjectObject's own OnInstantiate, even when a
  // derived class overrides it. It comes after Validate because only a valid item gets its model
  // code.
  if (IsValid() != 0) OnInstantiate();
  if (pl::classes::IsProjectComponentClass(ClassId()) != 0) LoadParentInfo();
}

// Unlike the project constructor, this one has no NameArea step, so the name is used as given, and
// no LoadParentInfo, since the parent itself goes to the base class.
CplProjectObject::CplProjectObject(const char* name, unsigned long class_id, CplProjectObject& parent, int create)
    : CplItemObject(name, class_id, &parent, create) {
  Init();
  SetProjectName(parent.ProjectName());
  SetScenarioName(parent.ScenarioName());
  if (parent.IsValid() != 0) Validate(create);
  if (IsValid() != 0) OnInstantiate();
}

// The composed name is a temporary that lives until the delegated constructor returns, so its
// c_str() stays valid throughout that call.
CplProjectObject::CplProjectObject(const char* name, unsigned long class_id, const char* model,
                                   CplProjectObject& parent, int create)
    : CplProjectObject(ComposedName(name, class_id, model).c_str(), class_id, parent, create) {}

CplProjectObject::~CplProjectObject() = default;

void CplProjectObject::Init() {
  m_model.reset();
  m_unitOp.Clear();
}

void CplProjectObject::SetModel(const char* model) {
  if (model == nullptr) {
    m_model.reset();
  } else {
    m_model = model;
  }
}

bool CplProjectObject::IsArea() const { return IsAreaClass(ClassId()); }

// Turns the name the object was built with into the internal name. If none can be derived, the
// object keeps the name it has.
void CplProjectObject::NameArea(CplProject& project, int create) {
  char internal[kNameSize] = {};
  const std::string file = project.FnWithPath();
  if (pl::names::GetAreaInternalName(ObjectName(), internal, file.c_str()) == 0) return;
  SetObjectName(internal);
  // Without the create flag the name must go on pointing to the existing area, so the step that
  // makes it unique is for new areas only.
  if (create == 0) return;
  char unique[kNameSize] = {};
  std::memcpy(unique, internal, sizeof unique);
  // The generator works in place on a copy; when it answers 0 the internal name set above stays.
  if (pl::objecttree::NamesGenerateNewAreaName(unique, &project, 0) != 0) SetObjectName(unique);
}

// Takes the model code from the front of the name: a 20-character name gives its first 14
// characters, a shorter name gives all of it. Classes other than the component's keep whatever
// SetModel or Init left.
void CplProjectObject::OnInstantiate() {
  if (ClassId() != kComponentClass) return;
  m_model = std::string(ObjectName()).substr(0, kModelKeyLength);
}

// The answer points into m_model, so it holds only until the next call that changes the model. For
// the two library classes every call assigns the text anew. Null when the item is of neither class
// and no model is held.
char* CplProjectObject::Model() const {
  if (ClassId() == kEmlItemClass) {
    // One letter and 13 blanks, which fills the full 14-character key; the "LIB" text below is
    // padded with 11 blanks to the same length.
    m_model = "Y" + std::string(kModelKeyLength - 1, ' ');
  } else if (ClassId() == kUclItemClass) {
    m_model = "LIB" + std::string(kModelKeyLength - 3, ' ');
  } else if (m_model) {
    const std::string_view model(*m_model);
    // The codes are compared with their trailing blank, so "BI " does not match a model starting
    // with "BIN ". A model under four characters never counts as bulk.
    const bool bulk = model.size() >= 4 && std::any_of(std::begin(kBulkCodes), std::end(kBulkCodes),
                                                       [&](std::string_view code) { return model.starts_with(code); });
    // Rewrites the held model itself, one character for one: "AB+C-D" becomes "AB C D". The length
    // stays the same, so the split after the fourth character in GetCategoryCode and
    // GetItemTypeCode is not shifted.
    if (!bulk) std::replace_if(m_model->begin(), m_model->end(), [](char c) { return c == '+' || c == '-'; }, ' ');
  }
  return m_model ? m_model->data() : nullptr;
}

// The category is the first four characters of the model, blanks included: "DVT CYLINDER  " gives
// "DVT ". Going through Model() means "+" and "-" are already blanked where that applies.
int CplProjectObject::GetCategoryCode(char* code) {
  const char* model = ClassId() == kComponentClass ? Model() : nullptr;
  if (model == nullptr || code == nullptr) return 0;
  return pl::objstore::CopyText(std::string_view(model).substr(0, 4), code, kNameSize) ? 1 : 0;
}

// The rest of the model after the category: "DVT CYLINDER  " gives "CYLINDER  ". The length test
// keeps model + 4 inside the text; with exactly four characters it points at the terminator.
int CplProjectObject::GetItemTypeCode(char* code) {
  const char* model = ClassId() == kComponentClass ? Model() : nullptr;
  if (model == nullptr || code == nullptr || std::strlen(model) < 4) return 0;
  return pl::objstore::CopyText(model + 4, code, kNameSize) ? 1 : 0;
}

int CplProjectObject::GetCF(char* file) {
  char name[pl::objecttree::kFileNameSize] = {};
  if (file == nullptr || IsEmpty(Fn()) || pl::classes::GetProjectCF(name) == 0) return 0;
  return PutFileName(JoinDir(Path(), name), file) ? 1 : 0;
}

int CplProjectObject::GetRF(char* file) {
  char name[pl::objecttree::kFileNameSize] = {};
  if (file == nullptr || IsEmpty(Fn()) || pl::classes::GetProjectRF(name) == 0) return 0;
  return PutFileName(JoinDir(Path(), name), file) ? 1 : 0;
}

int CplProjectObject::GetMF(char* file) {
  if (file == nullptr || IsEmpty(Fn())) return 0;
  return PutFileName(JoinDir(Path(), "projmap"), file) ? 1 : 0;
}

int CplProjectObject::GetLF(char* file) {
  if (file == nullptr) return 0;
  // Emptied before the other tests, so a caller that ignores a 0 finds an empty name here, whereas
  // GetCF, GetRF and GetMF return early without touching the buffer.
  file[0] = '\0';
  if (IsEmpty(Fn()) || ClassId() != kAreaClass) return 0;
  // The suffix goes straight onto the full file name, with no dot: "a.prj" gives "a.prjLK".
  // Pipeline areas have no such file.
  return PutFileName(FnWithPath() + "LK", file) ? 1 : 0;
}

// An area is entered in two places of the project file, the item list and the display names.
// Another item becomes an empty-valued slot, named after it, in its parent area's object. With a
// parent of another class, or none, nothing is written and the answer is still 1.
int CplProjectObject::AddToParent() {
  const std::string file = FnWithPath();
  ObjectFileUse session(file, ObjectFileUse::Mode::kWrite);
  if (IsArea()) {
    pl::IgnoreFailure(pl::core::AddListEntry(file, kAreaItems, ObjectName()), kHookAnswersOne);
    pl::IgnoreFailure(pl::core::PutAreaDisplayName(file, ObjectName(), DisplayNameOf(ObjectName())),
                      kHookAnswersOne);
  } else if (const CplObjectInfoNode* parent = ParentInfo();
             parent != nullptr && IsAreaClass(parent->ClassId()) && parent->ObjectName() != nullptr) {
    pl::IgnoreFailure(pl::core::PutText(file, parent->ObjectName(), ObjectName(), ""), kHookAnswersOne);
  }
  return 1;
}

// Undoes AddToParent entry by entry, with the same class tests; a record added in one has to be
// removed in the other.
int CplProjectObject::DeleteFromParent() {
  const std::string file = FnWithPath();
  ObjectFileUse session(file, ObjectFileUse::Mode::kWrite);
  if (IsArea()) {
    pl::IgnoreFailure(pl::core::RemoveListEntry(file, kAreaItems, ObjectName()), kHookAnswersOne);
    pl::IgnoreFailure(pl::core::RemoveAreaDisplayName(file, ObjectName()), kHookAnswersOne);
  } else if (const CplObjectInfoNode* parent = ParentInfo();
             parent != nullptr && IsAreaClass(parent->ClassId()) && parent->ObjectName() != nullptr) {
    pl::IgnoreFailure(pl::core::DeleteSlot(file, parent->ObjectName(), ObjectName()), kHookAnswersOne);
  }
  return 1;
}

// Writes the identity numbers as decimal text into the item's own object. Areas get a display name
// and a reference number, components three numbers, and items of other classes nothing.
int CplProjectObject::AddToObject() {
  const std::string file = FnWithPath();
  ObjectFileUse session(file, ObjectFileUse::Mode::kWrite);
  const auto put_number = [&](const char* slot, int number) {
    pl::IgnoreFailure(pl::core::PutText(file, ObjectName(), slot, std::to_string(number)), kHookAnswersOne);
  };
  const unsigned long user = UserInstance();
  if (IsArea()) {
    pl::IgnoreFailure(pl::core::PutText(file, ObjectName(), "Display Name", DisplayNameOf(ObjectName())),
                      kHookAnswersOne);
    put_number("__pl__REFERENCE_NUMBER", pl::objecttree::GetNextAreaInternalNumber(user, ProjectName(), ScenarioName(), 1));
  } else if (pl::classes::IsProjectComponentClass(ClassId()) != 0) {
    // The three numbers are taken in one call and then stored, each in its own slot.
    const pl::objecttree::ComponentNumbers numbers =
        pl::objecttree::TakeNewComponentNumbers(user, ProjectName(), ScenarioName());
    put_number("__pl__REFERENCE_NUMBER", numbers.reference);
    put_number("__pl__ORDER_NUMBER", numbers.order);
    put_number("__pl__INTERNAL_NUMBER", numbers.internal);
  }
  return 1;
}

// Answers 1 when the item can still be numbered, which includes classes that take no numbers. When
// a counter is used up, the text naming it is shown to the user and the answer is 0.
int CplProjectObject::NumbersLeft() {
  const bool area = IsArea();
  if (!area && pl::classes::IsProjectComponentClass(ClassId()) == 0) return 1;
  using pl::objecttree::NumberedItem;
  // Class 165 is checked against the pipeline-area counter and class 155 against the area counter;
  // whatever else passed the test above is a component.
  const NumberedItem kind = !area                             ? NumberedItem::kComponent
                            : ClassId() == kPipelineAreaClass ? NumberedItem::kPipelineArea
                                                              : NumberedItem::kArea;
  const auto used_up = pl::objecttree::UsedUpCounter(UserInstance(), ProjectName(), ScenarioName(), kind);
  if (!used_up) return 1;
  pl::ui::WriteText(*used_up + "\n");
  return 0;
}

int CplProjectObject::PostDelete() {
  pl::objecttree::DeleteCompNBCards(UserInstance(), ProjectName(), ScenarioName(), ObjectName());
  return 1;
}

// Nothing comes back when the slot is missing or its value cannot be read as text; a slot that
// stores an empty text gives an empty string, so callers can tell the two apart.
std::optional<std::string> CplProjectObject::ReadText(const char* slot) {
  CplSlot value;
  CplString text;
  if (GetValue(slot, value) == 0 || value.GetValue(text) == 0) return std::nullopt;
  return text.str();
}
