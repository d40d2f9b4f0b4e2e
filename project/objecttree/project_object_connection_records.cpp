// CplProjectObject: a component's stream connections as slot records, so
// they survive a rewrite of its slots (sizing, deck edits) and can be made
// again on the ports of the same function.
//
// A record "_in_<k>_" or "_ex_<k>_" (k the position of the port among the
// component's connected ports of that direction) holds three lines: the
// stream's name, its stream type and the port's function. "__STREAMS__IN"
// and "__STREAMS__EX" list the records of their direction, one a line.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "project/core/class_files.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream.h"

namespace {

// Each list slot holds record names, not stream names, so reading connections takes two steps: the
// list first, then the slot each entry names.
constexpr const char* kInletList = "__STREAMS__IN";
constexpr const char* kOutletList = "__STREAMS__EX";
// Connections made again from records carry this number.
constexpr unsigned long kRecordConnection = 100000000;
// The longest name is "_in_" or "_ex_", at most 20 digits of a 64-bit number and "_", 25
// characters, so snprintf never cuts one short.
constexpr std::size_t kRecordNameSize = 256;
constexpr std::size_t kTextSize = 512;

const char* ListSlot(PL_DIRECTION_TYPE direction) { return direction == PL_DIRECTION_IN ? kInletList : kOutletList; }

// Splits at line feeds and keeps empty pieces, so the result has at least one entry: "" gives one
// empty line and "a\n" gives "a" and "". Callers therefore have to skip empty entries.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further line feed, find gives npos and min turns it into the text's size. The rest
    // becomes the last line, and start moves to size + 1, which ends the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

// No value means that GetValue found no slot, while a slot with an empty text gives one empty
// line. A list slot gives its texts as they are, and other slots are read as text and split, so
// both forms of a record read alike.
std::optional<std::vector<std::string>> CplProjectObject::SlotLines(const char* slot) {
  CplSlot value;
  if (GetValue(slot, value) == 0) return std::nullopt;
  if (value.IsList() != 0) return value.List().Texts();
  CplString text;
  value.GetValue(text);
  return Lines(text.str());
}

// Appends one name and one value for each record, then the direction's list, so the two lists stay
// parallel. On a return of 0 nothing has been appended.
int CplProjectObject::GetConnectedPortsInfo(CplProject& project, PL_DIRECTION_TYPE direction, CStrList& names,
                                            CStrList& values) {
  if (IsValid() == 0 || (direction != PL_DIRECTION_IN && direction != PL_DIRECTION_OUT)) return 0;
  CStrList targets;
  TList<unsigned long> classes;
  CStrList ports;
  if (getConnectedTargetPorts(project, direction, targets, classes, ports) == 0) return 0;
  const char* prefix = direction == PL_DIRECTION_IN ? "in" : "ex";
  std::string list;
  // k also counts the ports that are skipped, so record numbers may have gaps: with no stream at
  // the second of three ports, the records are "_in_0_" and "_in_2_". Readers must follow the list
  // slot and not count upwards.
  for (unsigned long k = 0; k < targets.GetLength(); ++k) {
    const char* target = targets.GetTextAt(k);
    const char* port = ports.GetTextAt(k);
    char type[kTextSize] = {};
    char function[kTextSize] = {};
    if (target == nullptr || *target == '\0' || port == nullptr || *port == '\0') continue;
    if (pl::classes::GetStreamTypeFromClass(*classes.ItemAt(k), type) == 0) continue;
    if (GetPortFunction(port, function) == 0) continue;
    char record[kRecordNameSize] = {};
    std::snprintf(record, sizeof record, "_%s_%lu_", prefix, k);
    // ProcessNewConnections reads these lines by position (0 name, 1 type, 2 function), so their
    // order must change in both places together.
    const std::string value = std::string(target) + "\n" + type + "\n" + function;
    names.Append(record, 0);
    values.Append(value.c_str(), 0);
    if (!list.empty()) list += '\n';
    list += record;
  }
  names.Append(ListSlot(direction), 0);
  values.Append(list.c_str(), 0);
  return 1;
}

// Inlets come before outlets in both lists. The result is that of the outlets alone.
int CplProjectObject::GetConnectedPortsAllInfo(CplProject& project, CStrList& names, CStrList& values) {
  if (IsValid() == 0) return 0;
  GetConnectedPortsInfo(project, PL_DIRECTION_IN, names, values);
  return GetConnectedPortsInfo(project, PL_DIRECTION_OUT, names, values);
}

// Gives the stored record slots of both directions, then the two list slots, which are named even
// if the object has neither.
int CplProjectObject::GetConnectInfoSlots(CStrList& names) {
  for (const char* list : {kInletList, kOutletList}) {
    for (const std::string& record : SlotLines(list).value_or(std::vector<std::string>())) {
      if (!record.empty()) names.Append(record.c_str(), 0);
    }
  }
  names.Append(kInletList, 0);
  names.Append(kOutletList, 0);
  return 1;
}

// Reads what the slots hold, where GetConnectedPortsInfo works from the live connections. A slot
// that cannot be read gives an empty value instead of being left out, so that names and values
// stay parallel.
int CplProjectObject::GetConnectInfo(CStrList& names, CStrList& values) {
  CStrList slots;
  GetConnectInfoSlots(slots);
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* slot = slots.GetTextAt(i);
    const auto text = ReadText(slot);
    names.Append(slot, 0);
    values.Append(text ? text->c_str() : "", 0);
  }
  return 1;
}

// A direction without a list slot is passed over. The result is that of the last direction that
// had one, or 0 if neither had.
int CplProjectObject::ProcessAllConnections() {
  if (IsValid() == 0) return 0;
  int result = 0;
  for (const PL_DIRECTION_TYPE direction : {PL_DIRECTION_IN, PL_DIRECTION_OUT}) {
    const auto lines = SlotLines(ListSlot(direction));
    if (!lines) continue;
    CStrList records;
    for (const std::string& record : *lines) records.Append(record.c_str(), 0);
    result = ProcessNewConnections(records, direction);
  }
  return result;
}

// A record that is incomplete, of an unknown stream type or without a free port is skipped and the
// rest go on. A connector of the component that does not open ends the run with 0, and connections
// made before it stay.
int CplProjectObject::ProcessNewConnections(CStrList records, PL_DIRECTION_TYPE direction) {
  CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return 0;
  for (unsigned long i = 0; i < records.GetLength(); ++i) {
    const char* record = records.GetTextAt(i);
    if (record == nullptr || *record == '\0') continue;
    const auto entries = SlotLines(record);
    if (!entries || entries->size() < 3) continue;
    const std::string& stream_name = (*entries)[0];
    const unsigned long stream_class = pl::classes::GetStreamClassFromType((*entries)[1].c_str());
    char port[kTextSize] = {};
    // The port is chosen by function and direction, since a record holds no port name.
    if (stream_class == 0 || SelectFreePort((*entries)[2].c_str(), port, direction) == 0) continue;
    const std::unique_ptr<CplConnector> own(GetConnector(port, 1));
    if (!own || own->IsValid() == 0) return 0;
    CplStream stream(stream_name.c_str(), stream_class, project, 0);
    if (stream.IsValid() == 0) continue;
    // The stream is joined by its opposite end: a component's inlet takes the stream's "Outlet",
    // and its outlet the stream's "Inlet".
    const std::unique_ptr<CplConnector> far(stream.GetConnector(direction == PL_DIRECTION_IN ? "Outlet" : "Inlet", 1));
    if (far && far->IsValid() != 0) own->Connect(&project, *far, kRecordConnection);
  }
  return 1;
}
