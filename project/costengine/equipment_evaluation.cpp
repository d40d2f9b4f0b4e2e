// Evaluation of chosen items with the cost engine, and the collection of the
// engine's errors per component from the error index "Errors" (see
// message_report.h) into the components and the open data share.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/slot.h"
#include "platform/objstore/loader.h"
#include "platform/util/joined_texts.h"
#include "platform/util/string_lib.h"
#include "project/core/buffers.h"
#include "project/core/class_ids.h"
#include "project/core/current_project.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/scenario_dirs.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/task_support.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/data_share_access.h"
#include "project/objecttree/project_object.h"
#include "records/econ/VcpProjectEquipment.h"
#include "records/process/VcpTopRecord.h"

namespace {

namespace ds = pl::objecttree::datashare;

using pl::classes::kComponentClass;

constexpr const char* kErrorIndex = "Errors";
constexpr const char* kIndexMessagesObject = "Errors";
constexpr const char* kErrorListSlot = "CpErrors";
constexpr const char* kItemCostSlots[] = {"SUMMARY COSTS", "DIRECT COSTS", "EQUIPMENT COSTS", "TOTAL WEIGHT", "WEIGHTS"};

struct FreeText {
  void operator()(char* text) const { CplStringLib::Free(text); }
};
using OwnedText = std::unique_ptr<char, FreeText>;

bool HasText(const OwnedText& text) { return text && *text != '\0'; }

// Appends a deck to the card text, on a line of its own.
void AppendDeck(std::string& cards, std::string_view deck) {
  if (!cards.empty() && cards.back() != '\n') cards += '\n';
  cards += deck;
}

using pl::costengine::SlotText;

// The object of a component in the error index. The index names components
// as the reference cross file is read, with every blank removed ("DCP
// CENTRIF   P-1" is "DCPCENTRIFP-1"); an object under the full name, should
// one exist, comes first.
std::string IndexObject(const std::string& index, const char* component) {
  if (pl::core::ObjectExists(index, component)) return component;
  std::string squeezed;
  for (const char* c = component; *c != '\0'; ++c) {
    if (*c != ' ' && *c != '\t') squeezed += *c;
  }
  return squeezed;
}

// The message keys that "CpErrors" of `component` names: every entry of a
// list, else its one text.
std::vector<std::string> MessageKeys(const std::string& index, const char* component) {
  std::vector<std::string> keys;
  const std::string text = pl::core::ReadTextOr(index, IndexObject(index, component), kErrorListSlot, "");
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    if (end != 0) keys.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return keys;
}

bool IsErrorMessage(const std::string& message) {
  return message.find("ERROR") != std::string::npos || message.find("FATAL") != std::string::npos;
}


// The messages into the component's economic item record; false when the
// data share holds no record of it.
bool WriteRecordMessages(CplProjectObject& component, const std::string& messages) {
  const std::string guid = SlotText(component, ds::kEquipmentGuidSlot);
  if (guid.empty()) return false;
  bool written = false;
  ds::Guarded([&] {
    VcpProjectEquipment record(ds::Top(), guid.c_str());
    if (record.Record() == nullptr) return;
    record.EvaluationErrors() = messages.c_str();
    written = true;
  });
  return written;
}

// The number of messages found over all components, in the top record's
// error count (its sixteenth member).
void WriteErrorCount(int count) {
  ds::Guarded([&] {
    std::optional<VcpTopRecord> top = ds::TopRecord(ds::Top());
    if (!top || top->Record() == nullptr) return;
    top->VcpTopRecord_16 = count;
  });
}

}  // namespace

int CplAppTasks::EvaluateEquipments(const char* project, const char* scenario, CStrList& items, unsigned long class_id,
                                    const char* work_name) {
  CplProject accessor(0, project, scenario, 0, nullptr, nullptr, 0);
  std::string cards;
  for (unsigned long i = 0; i < items.GetLength(); ++i) {
    CplProjectObject item(items.GetTextAt(i), class_id, accessor, 0);
    if (item.IsValid() == 0) continue;
    CplProjectObject* parent = nullptr;
    item.GetParentAreaObject(&parent);
    const std::unique_ptr<CplProjectObject> area(parent);
    item.InitDataInDataShare();
    const OwnedText area_cards(area ? pl::decks::GetObjectCards(area->FnWithPath().c_str(), area->ObjectName())
                                    : nullptr);
    if (item.IsStatusOK(false) != 0 && HasText(area_cards)) {
      if (cards.find(area_cards.get()) == std::string::npos) AppendDeck(cards, area_cards.get());
      const std::string file = item.FnWithPath();
      if (const OwnedText own(pl::decks::GetObjectCards(file.c_str(), item.ObjectName())); HasText(own)) {
        AppendDeck(cards, own.get());
      }
      if (const OwnedText bulks(pl::decks::GetObjectNBCards(file.c_str(), item.ObjectName())); HasText(bulks)) {
        AppendDeck(cards, bulks.get());
      }
    }
    for (const char* slot : kItemCostSlots) item.DeleteAttribute(slot);
  }
  int first = 0;
  int second = 0;
  int third = 0;
  accessor.EvaluateItems(cards.c_str(), work_name, PL_SPECS_SCAN, &first, &second, &third);
  _pl_ld_34(kErrorIndex);  // the run may have left the index open
  return 1;
}

int CplAppTasks::GetErrorsSizingCosting(CStrList& components, const char* mode) {
  if (mode != nullptr && std::string_view(mode) == "SCAN") return 1;
  char project[pl::facade::kShortTextBufferSize] = {};
  char scenario[pl::facade::kShortTextBufferSize] = {};
  pl::facade::GetCurrentProjectScenario(project, scenario);
  char directory[pl::facade::kPathBufferSize] = {};
  pl::facade::GetProjectDir(project, directory, 0, scenario, 0);
  const std::string index = std::string(directory) + "/" + kErrorIndex;
  const pl::facade::ObjectFileUse use(index, pl::facade::ObjectFileUse::Mode::kRead);
  CplProject accessor(0, project, scenario, 0, nullptr, nullptr, 0);
  if (components.GetLength() == 0) accessor.GetEquipment(components, nullptr, 1);

  // The project file stays open for the whole walk rather than being opened
  // and closed for each component's slot.
  const pl::facade::ObjectFileUse project_file(accessor.FnWithPath(), pl::facade::ObjectFileUse::Mode::kWrite);
  const bool data_share = ds::Top() != nullptr;
  int count = 0;
  for (unsigned long i = 0; i < components.GetLength(); ++i) {
    const char* name = components.GetTextAt(i);
    CStrList collected;
    std::vector<std::string> messages;
    if (use.ok()) {
      for (const std::string& key : MessageKeys(index, name)) {
        std::string message = pl::core::ReadTextOr(index, kIndexMessagesObject, key, "");
        if (!IsErrorMessage(message)) continue;
        collected.Append(message.c_str());
        messages.push_back(std::move(message));
        ++count;
      }
    }
    CplProjectObject component(name, kComponentClass, accessor, 0);
    if (component.IsValid() == 0) continue;
    CplSlot list;
    list.SetValue(collected);
    component.SetValue(ds::kEvaluationErrorsSlot, list, 0);
    if (!data_share || !WriteRecordMessages(component, pl::util::JoinTexts(messages, "\n"))) continue;
    component.SetDatashareEvalflag(messages.empty() ? 1 : 0);
  }
  if (data_share) WriteErrorCount(count);
  return 1;
}
