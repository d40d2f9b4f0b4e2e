// The cost write-back after a run: the engine's cost and weight texts into
// the components and, with a data share open, into their equipment-item
// records and the top record. The engine's files are taken whole or not at
// all: a file missing, cut short, malformed, naming a reference number out
// of range or holding a cost or weight that is no finite number writes
// nothing and clears nothing, so every component keeps the costs it had.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/project_path.h"
#include "platform/fs/path_text.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/storage_failures.h"
#include "platform/objstore/text_form.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "platform/ui/message_box.h"
#include "platform/util/number_field.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/cost_write_back.h"
#include "project/costengine/task_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/data_share_access.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_file_check.h"
#include "project/objecttree/project_object.h"

namespace {

namespace ds = pl::objecttree::datashare;

constexpr const char* kCostObjectFile = "eqp_cost";
constexpr const char* kEquipmentCostText = "eqp_cost.tmp";
constexpr const char* kWeightText = "eqp_wt.tmp";
constexpr const char* kCosts = "Equipment Costs";
constexpr const char* kWeights = "Equipment Weights";
constexpr const char* kUnitsSlot = "UNITS";
constexpr const char* kCostSlotsCleared[] = {"SUMMARY COSTS", "DIRECT COSTS", "EQUIPMENT COSTS", "TOTAL WEIGHT",
                                             "EQUIPMENT WEIGHT"};

// The first run of decimal digits in the name; 0 without one, none when it
// is beyond any reference number.
std::optional<unsigned int> ReferenceIn(std::string_view name) {
  const auto first = name.find_first_of("0123456789");
  if (first == std::string_view::npos) return 0u;
  const std::string_view digits = name.substr(first, name.find_first_not_of("0123456789", first) - first);
  const auto reference = pl::util::ReadWholeNumberField(digits, 0, std::numeric_limits<unsigned int>::max());
  if (!reference.ok()) return std::nullopt;
  return static_cast<unsigned int>(*reference);
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string LastLine(const std::string& text) {
  const auto last = text.rfind('\n');
  return last == std::string::npos ? text : text.substr(last + 1);
}

struct ItemValues {
  double equipment_cost = 0;
  double direct_cost = 0;
  double equipment_weight = 0;
  double total_weight = 0;
};

// The number of one line of an item's cost or weight text, `line` counted
// from 1: a blank line is none written, 0; a line that holds anything but
// one finite number is refused, never read as 0 or as its leading digits.
pl::Result<double> LineNumber(const char* file, const std::string& item, int line, std::string_view text) {
  if (text.find_first_not_of(" \t") == std::string_view::npos) return 0.0;
  pl::Result<double> number = pl::util::ReadNumberField(text);
  if (!number.ok()) {
    return pl::Status::InvalidArgument(std::string(file) + ": \"" + item + "\", line " + std::to_string(line) + ": " +
                                       number.status().message());
  }
  return number;
}

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

// The numbers an item's texts give its record: its first and last cost and
// weight lines.
pl::Result<ItemValues> ValuesOf(const std::string& item, const std::string& costs, const std::string& weights) {
  const bool cost_lines = costs.find('\n') != std::string::npos;
  const bool weight_lines = weights.find('\n') != std::string::npos;
  const pl::Result<double> direct = LineNumber(kEquipmentCostText, item, LineCount(costs), LastLine(costs));
  if (!direct.ok()) return direct.status();
  const pl::Result<double> equipment =
      cost_lines ? LineNumber(kEquipmentCostText, item, 1, FirstLine(costs)) : pl::Result<double>(0.0);
  if (!equipment.ok()) return equipment.status();
  const pl::Result<double> total =
      weight_lines ? LineNumber(kWeightText, item, LineCount(weights), LastLine(weights)) : pl::Result<double>(0.0);
  if (!total.ok()) return total.status();
  const pl::Result<double> equipment_weight = LineNumber(kWeightText, item, 1, FirstLine(weights));
  if (!equipment_weight.ok()) return equipment_weight.status();
  return ItemValues{*equipment, *direct, *equipment_weight, *total};
}

// Writes the component's slots.
void WriteComponentSlots(CplProjectObject& component, const std::string& costs, const std::string& weights,
                         const std::string& currency, const std::string& weight_unit) {
  component.SetValue("SUMMARY COSTS", costs.c_str(), 0);
  component.SetValue("WEIGHTS", weights.c_str(), 0);
  const bool cost_lines = costs.find('\n') != std::string::npos;
  const bool weight_lines = weights.find('\n') != std::string::npos;
  const std::string total = weight_lines ? LastLine(weights) : std::string();
  if (weight_lines) component.SetValue("EQUIPMENT WEIGHT", (FirstLine(weights) + "\n" + weight_unit).c_str(), 0);
  component.SetValue("DIRECT COSTS", (LastLine(costs) + "\n" + currency).c_str(), 0);
  component.SetValue("TOTAL WEIGHT", total.empty() ? "" : (total + "\n" + weight_unit).c_str(), 0);
  component.SetValue("EQUIPMENT COSTS", cost_lines ? (FirstLine(costs) + "\n" + currency).c_str() : "", 0);
}

using pl::costengine::SlotText;

// Writes the component's equipment-item record; true when it was written.
bool WriteItemRecord(CplProjectObject& component, const ItemValues& values) {
  if (ds::Top() == nullptr) return false;
  const std::string guid = SlotText(component, ds::kEquipmentGuidSlot);
  if (guid.empty()) return false;
  bool written = false;
  ds::Guarded([&] {
    const std::unique_ptr<VcpProjectEquipment> record = ds::OpenThroughRegistry(component.Model(), guid);
    if (!record || record->Record() == nullptr) return;
    record->EquipmentCost() = values.equipment_cost;
    record->DirectCost() = values.direct_cost;
    record->EquipmentWeight() = values.equipment_weight;
    record->TotalWeight() = values.total_weight;
    written = true;
  });
  return written;
}

// The data share's totals: the direct costs written, the currency and the
// weight unit (members 9, 17, 18 and 19 of the top record).
void WriteTotals(double direct_cost_sum, const std::string& currency, const std::string& weight_unit) {
  ds::Guarded([&] {
    std::optional<VcpTopRecord> top = ds::TopRecord(ds::Top());
    if (!top || top->Record() == nullptr) return;
    top->VcpTopRecord_9 = direct_cost_sum;
    top->VcpTopRecord_17 = currency.c_str();
    top->VcpTopRecord_18 = weight_unit.c_str();
    top->VcpTopRecord_19 = (currency + "/HR").c_str();
  });
}

std::string ReadOr(const char* file, const char* object, const char* slot) {
  return pl::core::ReadTextOr(file, object, slot, "");
}

std::string CurrencySymbol(const std::string& directory) {
  const std::string basis = pl::fs::Join(directory, "STD");
  if (!pl::core::OpenFileForReading(basis).ok()) return {};
  std::string symbol = ReadOr(basis.c_str(), "Standard Basis Input File", "Currency Symbol");
  pl::IgnoreFailure(pl::core::CloseFile(basis), "read only");
  return symbol;
}

struct CostedItem {
  std::string name;
  unsigned int reference = 0;
  std::string costs;
  std::string weights;
  ItemValues values;
};

// A slot's value as its text is read (up to a null character).
std::string TextOf(const pl::objstore::SlotValue& value) {
  std::string text = pl::objstore::TextForm(value);
  if (const std::size_t end = text.find('\0'); end != std::string::npos) text.resize(end);
  return text;
}

// The items of the engine's cost object with their reference numbers and
// their cost and weight texts (empty where the object lacks the item), both
// objects read whole once.
pl::Result<std::vector<CostedItem>> CostedItems() {
  auto file = pl::objstore::OpenFiles::Instance().Find(kCostObjectFile);
  if (!file.ok()) return file.status();
  auto costs = (*file)->Slots(kCosts);
  if (!costs.ok()) return pl::Status::InvalidArgument(std::string(kEquipmentCostText) + " holds no object \"" + kCosts + "\"");
  std::unordered_map<std::string, std::string> weights;
  if (auto weight_slots = (*file)->Slots(kWeights); weight_slots.ok()) {
    for (pl::objstore::NamedSlot& slot : *weight_slots) weights.emplace(std::move(slot.name), TextOf(slot.value));
  }
  std::vector<CostedItem> items;
  items.reserve(costs->size());
  for (pl::objstore::NamedSlot& slot : *costs) {
    const std::optional<unsigned int> reference = ReferenceIn(slot.name);
    if (!reference) {
      return pl::Status::InvalidArgument(std::string(kEquipmentCostText) + ": the reference number of \"" +
                                         slot.name + "\" is out of range");
    }
    const auto weight = weights.find(slot.name);
    std::string cost_text = TextOf(slot.value);
    std::string weight_text = weight != weights.end() ? weight->second : std::string();
    const pl::Result<ItemValues> values = ValuesOf(slot.name, cost_text, weight_text);
    if (!values.ok()) return values.status();
    items.push_back({std::move(slot.name), *reference, std::move(cost_text), std::move(weight_text), *values});
  }
  return items;
}

void ClearUncosted(CplProject& project, const std::set<long>& costed) {
  TList<CplObjectInfoNode>* list = CplProject::GetObjList();
  for (unsigned long i = 0; list != nullptr && i < list->GetLength(); ++i) {
    if (costed.count(static_cast<long>(i)) != 0) continue;
    const std::unique_ptr<CplProjectObject> object(list->ItemAt(i)->Instantiate(project, 0));
    if (!object || object->IsValid() == 0) continue;
    for (const char* slot : kCostSlotsCleared) object->DeleteAttribute(slot);
  }
}

}  // namespace

namespace {
pl::Status WriteBack(CplProject& project, const char* mode, const std::string& directory);

pl::Status ShownFailure(pl::Status failure) {
  const std::string text = "The costs were not written back: " + failure.message();
  MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK);
  return failure;
}
}  // namespace

void CplAppTasks::UpdateProjCostsFromEqpObj(const char* mode) {
  pl::IgnoreFailure(pl::costengine::WriteCostsBack(mode), "the failure was shown, and nothing was written");
}

namespace pl::costengine {

Status WriteCostsBack(const char* mode, const std::string& directory) {
  const char* project_name = CplProjectPath::GetProject();
  const char* scenario_name = CplProjectPath::GetScenario();
  CplProject project(1, project_name != nullptr ? project_name : "", scenario_name != nullptr ? scenario_name : "", 0,
                     nullptr, nullptr, 0);
  if (project_name == nullptr || *project_name == '\0' || project.IsValid() == 0) return Status::Ok();
  // Costs are written to the components the relation file finds: without
  // it, or without the project file, none would be written and none refused.
  if (Status readable = pl::objecttree::CheckProjectFilesReadable(project); !readable.ok()) {
    return ShownFailure(std::move(readable));
  }

  // The project file stays open for the whole write-back, so that its
  // writes are committed once at the end rather than slot by slot.
  const std::string project_file = project.FnWithPath();
  const bool was_open = pl::core::IsFileOpen(project_file);
  if (!was_open) pl::IgnoreFailure(pl::core::OpenFileForWriting(project_file), "each write then opens it itself");
  Status written = Status::Ok();
  const std::uint64_t storage_failures = pl::objstore::StorageFailureCount();
  {
    // Every component is found through the relation file: it stays open for
    // reading too, rather than being opened again for each one.
    const auto relation_file = pl::objecttree::NamedFile([&](char* out) { return project.GetRF(out); });
    std::optional<pl::facade::ObjectFileUse> relations;
    if (relation_file) relations.emplace(*relation_file, pl::facade::ObjectFileUse::Mode::kRead);
    written = WriteBack(project, mode, directory);
  }
  if (!was_open) {
    if (Status closed = pl::core::CloseFile(project_file); written.ok() && !closed.ok()) written = closed;
  }
  // A close keeps the writes uncommitted: the costs are stored only once
  // committed, and a run whose commit failed has stored none of them.
  if (written.ok()) written = pl::core::CommitOpenFiles();
  // Components behind a damaged relation file are not found: the costs
  // written are then not the project's.
  if (written.ok() && pl::objstore::StorageFailureCount() != storage_failures) {
    written = Status::IoError(pl::objstore::LastStorageFailure());
  }
  return written.ok() ? written : ShownFailure(std::move(written));
}

}  // namespace pl::costengine

namespace {

pl::Status WriteBack(CplProject& project, const char* mode, const std::string& directory) {
  if (pl::Status loaded = pl::objstore::LoadObjectText(kCostObjectFile, pl::fs::Join(directory, kEquipmentCostText).c_str());
      !loaded.ok()) {
    return loaded;
  }
  if (pl::Status added = pl::objstore::AddObjectText(kCostObjectFile, pl::fs::Join(directory, kWeightText).c_str());
      !added.ok()) {
    return added;
  }
  if (pl::Status opened = pl::core::OpenFileForReading(kCostObjectFile); !opened.ok()) return opened;
  auto items = CostedItems();
  if (!items.ok()) {
    pl::IgnoreFailure(pl::core::CloseFile(kCostObjectFile), "the file is read only here");
    return items.status();
  }
  project.InitObjectList();
  const std::string currency = CurrencySymbol(directory);
  const std::string weight_unit = ReadOr(kCostObjectFile, kWeights, kUnitsSlot);

  std::set<long> costed;
  double direct_cost_sum = 0;
  // Positions in the object list by object name, as the list finds its
  // entries, looked up once rather than by a walk for each component.
  std::map<std::string, long> positions;
  TList<CplObjectInfoNode>* list = CplProject::GetObjList();
  for (unsigned long i = 0; list != nullptr && i < list->GetLength(); ++i) {
    const char* object = list->ItemAt(i)->ObjectName();
    if (object != nullptr) positions.emplace(object, static_cast<long>(i));
  }
  for (const CostedItem& item : *items) {
    const std::unique_ptr<CplProjectObject> component(project.FindObjectByRefID(item.reference));
    if (!component) continue;
    if (const auto found = positions.find(component->ObjectName()); found != positions.end()) {
      costed.insert(found->second);
    }
    if (component->IsValid() == 0) continue;
    WriteComponentSlots(*component, item.costs, item.weights, currency, weight_unit);
    if (WriteItemRecord(*component, item.values)) direct_cost_sum += item.values.direct_cost;
  }
  if (ds::Top() != nullptr) WriteTotals(direct_cost_sum, currency, weight_unit);
  pl::IgnoreFailure(pl::core::CloseFile(kCostObjectFile), "the file is read only here");

  if (mode != nullptr && std::string_view(mode) == "PROJ") ClearUncosted(project, costed);
  return pl::Status::Ok();
}

}  // namespace
