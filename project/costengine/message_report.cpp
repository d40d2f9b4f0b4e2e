/*
 * Turns an engine run's message file into a report text and an index of messages by object.
 * BuildReport checks the echo, opens the index, clears what the run replaces and then hands the
 * parsed records to WriteGroups, which calls write_message_group for each header record. Fatal and
 * other groups collect in two strings, joined only at the end, while the index is written group by
 * group. The index must be open before a slot is read or written, and old lists must be read
 * before they are cleared, because they alone tell which messages to delete.
 */
#include "project/costengine/message_report.h"

#include <string_view>

#include "platform/base/project_path.h"
#include "platform/objstore/loader.h"
#include "project/api/pl_api.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/number_text.h"
#include "project/costengine/work_files.h"

namespace pl::costengine {

namespace {

constexpr const char* kCrossFile = "ZPROJID";
constexpr const char* kIndexFile = "Errors";
constexpr const char* kMessagesObject = "Errors";
constexpr const char* kProjectObject = "Project Errors";
constexpr const char* kListSlot = "CpErrors";
constexpr const char* kNextSlot = "CpNextIndex";
constexpr const char* kEchoMark = "RUDAR";
constexpr const char* kProjectHeading = "\n\nProject Level Messages\n";
constexpr const char* kAreaNotFound = "Not Found Due to Invalid Area ID in the .MSG File";
constexpr const char* kComponentNotFound = "Not Found Due to Invalid Component ID in the .MSG File";
constexpr std::size_t kShownDescriptionFrom = 14;

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string TrimmedOfBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Where `key` first stands in `keys`; -1 when it is not there.
long KeyPosition(const CStrList& keys, KeyPositions& positions, const std::string& key) {
  // The map holds for one list in one state. Another list or a changed stamp makes it stale, and
  // positions from it would point at the wrong entries.
  if (positions.list != &keys || positions.stamp != keys.Stamp()) {
    positions.list = &keys;
    positions.stamp = keys.Stamp();
    positions.positions.clear();
    for (unsigned long i = 0; i < keys.GetLength(); ++i) {
      // emplace leaves a key that is already there alone, so the first of two equal keys wins. A
      // null entry is skipped but still counted, which keeps positions equal to list indexes.
      if (const char* text = keys.GetTextAt(i)) positions.positions.emplace(text, i);
    }
  }
  const auto found = positions.positions.find(key);
  return found == positions.positions.end() ? -1 : static_cast<long>(found->second);
}

// The entry of `values` at the place of `key` among `keys`.
std::string Lookup(const CStrList* keys, const CStrList* values, KeyPositions& positions, const std::string& key,
                   bool& found) {
  const long at = keys != nullptr && values != nullptr ? KeyPosition(*keys, positions, key) : -1;
  const char* value = at >= 0 ? values->GetTextAt(static_cast<unsigned long>(at)) : nullptr;
  // An entry that is there but empty counts as found, so a caller that needs a name has to test
  // for an empty result as well.
  found = value != nullptr;
  return found ? value : "";
}

// The names of a "CpErrors" list.
std::vector<std::string> ListedNames(const std::string& index, const char* object) {
  const std::string text = core::ReadTextOr(index, object, kListSlot, "");
  std::vector<std::string> names;
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    // Empty lines give no name. On the last line `end` is npos and substr takes all that remains,
    // so "Warn 1\nInfo 2" gives two names with or without a newline at its end.
    if (end != 0) names.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return names;
}

// Removes the message texts only. The list that names them stays as it is, and the caller has to
// empty or delete it afterwards, or it would name messages that are gone.
void DeleteListedMessages(const std::string& index, const char* object) {
  for (const std::string& name : ListedNames(index, object)) {
    IgnoreFailure(core::DeleteSlot(index, kMessagesObject, name), "a listed message may be gone already");
  }
}

std::string MessageName(const std::string& level, int number) {
  // The level is compared exactly, and one that is none of the three named here, even an empty
  // one, becomes "Info". WARN with number 6 gives "Warn 6".
  const char* prefix = level == "FATAL" ? "Fatal" : level == "ERROR" ? "Error" : level == "WARN" ? "Warn" : "Info";
  return std::string(prefix) + " " + std::to_string(number);
}

struct LevelCounts {
  int fatal = 0;
  int other = 0;  // ERROR, WARN and INFO
};

// The first message number: "CpNextIndex" when it reads 1 or more, else 1.
int FirstMessageNumber(const std::string& index) {
  // Makes the object that holds the messages when the index has none, so this has to run before
  // the groups are written.
  if (!core::ObjectExists(index, kMessagesObject)) {
    IgnoreFailure(core::CreateObject(index, kMessagesObject), "a missing object fails the writes that follow");
    return 1;
  }
  const long next = LeadingInteger(core::ReadTextOr(index, kMessagesObject, kNextSlot, "0"));
  // The largest int is refused too, since counting up after the first group would overflow it. A
  // stored "12" gives 12.
  return next >= 1 && next < 0x7fffffff ? static_cast<int>(next) : 1;
}

// Empties the project's list (or makes it) and removes its messages.
void ResetProjectList(const std::string& index) {
  // The old list is read for its names before the write below empties it; the other way round its
  // messages would stay in the index with nothing naming them.
  if (core::ObjectExists(index, kProjectObject)) {
    DeleteListedMessages(index, kProjectObject);
  } else {
    IgnoreFailure(core::CreateObject(index, kProjectObject), "a missing object leaves the project list out");
  }
  IgnoreFailure(core::PutText(index, kProjectObject, kListSlot, ""), "a missing list leaves it empty");
}

// In an item run: the messages of the items the echo names leave the index.
void DropEvaluatedItems(const std::string& index, const std::vector<std::string>& echo, const CStrList& keys,
                        const CStrList& names) {
  // One map serves the whole echo, so the keys are gone through once and not again for each item.
  KeyPositions positions;
  for (std::size_t i = 1; i < echo.size(); ++i) {
    const std::string mark = Columns(echo[i], 19, 19);
    if (mark != "Q" && mark != "q") continue;
    std::string reference;
    // The keys were stored without blanks, so the reference loses its own before the lookup: "
    // 7" becomes "7".
    for (const char c : Columns(echo[i], 184, 188)) {
      if (c != ' ' && c != '\t') reference += c;
    }
    bool found = false;
    const std::string object = Lookup(&keys, &names, positions, reference, found);
    if (object.empty() || !core::ObjectExists(index, object)) continue;
    DeleteListedMessages(index, object.c_str());
    // The slot goes last because the call before it reads the names from it.
    IgnoreFailure(core::DeleteSlot(index, object, kListSlot), "an item without a list has nothing to drop");
  }
}

// Walks the records group by group; the message number goes up for every
// group, written or dropped.
void WriteGroups(const std::vector<MessageRecord>& records, int first_number, ReportTargets& targets) {
  int number = first_number;
  int project_groups = 0;
  int area_groups = 0;
  int component_groups = 0;
  std::string previous;
  bool any_header = false;
  std::size_t at = 0;
  while (at < records.size()) {
    const MessageRecord& header = records[at];
    const GroupKind kind = header.Kind();
    // A continuation met here has no header before it. It is passed over and takes no message
    // number, as is a record with an unknown marker.
    if (kind == GroupKind::kContinuation || kind == GroupKind::kNone) {
      ++at;
      continue;
    }
    // Stays empty for a project group, so an area or component that follows one is given its
    // header again, even when it is the same as the one before the project group.
    std::string current;
    if (kind == GroupKind::kProject) ++project_groups;
    if (kind == GroupKind::kArea) {
      ++area_groups;
      current = header.area;
    }
    if (kind == GroupKind::kComponent) {
      ++component_groups;
      current = header.component;
    }
    std::size_t continuations = 0;
    while (at + 1 + continuations < records.size() &&
           records[at + 1 + continuations].Kind() == GroupKind::kContinuation) {
      ++continuations;
    }
    MessageGroup group;
    group.level = header.level;
    group.kind = kind;
    group.user_tag = header.user_tag;
    // Without any_header, a first group whose reference is blank would equal the empty `previous`
    // and go without its header.
    group.same_as_previous = any_header && current == previous;
    group.header = at;
    group.continuations = continuations;
    group.project_groups = project_groups;
    group.area_groups = area_groups;
    group.component_groups = component_groups;
    group.message_number = number;
    write_message_group(group, records, targets);
    ++number;
    previous = current;
    any_header = true;
    // Steps over the header and the continuations just counted: a header at 3 with one
    // continuation leads on to 5.
    at += 1 + continuations;
  }
  // `number` is by now one past the last one used: six groups counted from 1 store 7.
  IgnoreFailure(core::PutNumber(targets.index, kMessagesObject, kNextSlot, number),
                "the next item run then numbers from 1");
}

struct ReportFiles {
  const char* report;
  const char* echo;
  const char* messages;
  const char* fatal;
};

int BuildReport(const ReportFiles& files) {
  // The error index lives in the current scenario's cache directory; without
  // a current project and scenario there is none to touch.
  const char* project = CplProjectPath::GetProject();
  const char* scenario = CplProjectPath::GetScenario();
  if (project == nullptr || *project == '\0' || scenario == nullptr || *scenario == '\0') return 0;

  RemoveRegularFile(files.report);
  RemoveRegularFile(files.fatal);
  const auto echo = ReadLines(files.echo);
  const auto message_lines = ReadLines(files.messages);
  if (!echo.ok() || !message_lines.ok()) return -1;
  // Both files are made empty at this point so that a path that cannot be written ends the run
  // before the index is changed.
  if (!WriteWhole(files.report, "").ok() || !WriteWhole(files.fatal, "").ok()) return -1;

  char directory[512] = {};
  if (plGetProjectDir(project, scenario, directory, 0) == 0) return 0;
  const std::string index = std::string(directory) + "/" + kIndexFile;
  CStrList keys;
  CStrList names;
  CStrList displays;
  read_reference_cross_file(kCrossFile, &keys, &names, &displays);

  // This check comes before the index is deleted, so a file that is no engine echo costs no stored
  // messages.
  if (echo->empty() || !EqualNoCase(TrimmedOfBlanks(Columns((*echo)[0], 19, 23)), kEchoMark)) return -1;
  const std::string mode = Columns((*echo)[0], 25, 28);
  // Only ITEM keeps the old index. Every other mode, PROJ and SCAN among them, is handled as a
  // full run.
  const bool item_run = EqualNoCase(mode, "ITEM");

  if (!item_run) IgnoreFailure(core::DeleteObjectFile(index), "a missing index is made below");
  // After a full run's deletion the open is expected to fail and the file is created; an item run
  // normally opens the index it already has.
  if (!core::IsFileOpen(index)) {
    if (!core::OpenFileForWriting(index).ok() && !core::CreateObjectFile(index).ok()) return 0;
  }
  ResetProjectList(index);
  const int first_number = FirstMessageNumber(index);
  if (item_run) DropEvaluatedItems(index, *echo, keys, names);

  std::vector<MessageRecord> records;
  LevelCounts counts;
  for (const std::string& line : *message_lines) {
    if (line.empty()) continue;
    records.push_back(ParseMessageRecord(line));
    const MessageRecord& record = records.back();
    // A continuation belongs to the message before it and is not counted. The two counts alone
    // decide the result and which files are left at the end.
    if (record.marker == '+') continue;
    if (record.level == "FATAL") ++counts.fatal;
    if (record.level == "ERROR" || record.level == "WARN" || record.level == "INFO") ++counts.other;
  }

  std::string report;
  std::string fatal;
  // The targets point at locals of this function and must not be kept beyond it.
  ReportTargets targets{&report, &fatal, index, &keys, &names, &displays, {}};
  WriteGroups(records, first_number, targets);
  // The index is saved before the report is written, so a report that cannot be written does not
  // cost the index its messages.
  IgnoreFailure(core::SaveAndCloseFile(index), "what was written stays in the index");

  if (counts.fatal == 0) {
    RemoveRegularFile(files.fatal);
    if (counts.other == 0) {
      RemoveRegularFile(files.report);
      return 0;
    }
    return WriteWhole(files.report, report).ok() ? 2 : -1;
  }
  // The fatal groups first, then the others, under the report's name.
  if (!WriteWhole(files.report, fatal + report).ok()) {
    // The joined report could not be written, so the fatal text is put in the fatal file instead.
    // The result stays 1, since there were fatal messages.
    IgnoreFailure(WriteWhole(files.fatal, fatal), "the fatal groups are then lost");
    return 1;
  }
  RemoveRegularFile(files.fatal);
  return 1;
}

std::string HeaderBlock(const MessageGroup& group, const MessageRecord& header, bool found, const std::string& key,
                        const std::string& display) {
  if (group.kind == GroupKind::kArea) {
    // The area key is "AR" and the identifier; the two characters after the first four are shown,
    // so "AR0101" gives "01". A key of four characters or fewer gives an empty reference.
    const std::string reference = found && key.size() > 4 ? key.substr(4, 2) : std::string();
    return "\n\nArea Name: " + (found ? display : std::string(kAreaNotFound)) + "\n*Area Ref #: " + reference + "\n";
  }
  std::string description = kComponentNotFound;
  // Only a text longer than 14 characters loses its first 14: "DCPCENTRIFUGALFeedpump" is shown as
  // "Feedpump", while "Feedpump" alone would be shown whole.
  if (found) description = display.size() > kShownDescriptionFrom ? display.substr(kShownDescriptionFrom) : display;
  return "\n\nComponent Item Description: " + description + "\nUser Tag Number: " + group.user_tag +
         "\n*Component Ref #: " + (found ? header.component : std::string()) + "\n";
}

}  // namespace

}  // namespace pl::costengine

int write_error_message_report(const char* report_path, const char* echo_path, const char* message_path,
                               const char* fatal_path) {
  if (report_path == nullptr || echo_path == nullptr || message_path == nullptr || fatal_path == nullptr) return -1;
  // Running out of memory becomes -1 for the caller. Files and index may by then be partly
  // written.
  try {
    return pl::costengine::BuildReport({report_path, echo_path, message_path, fatal_path});
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

int write_message_group(const pl::costengine::MessageGroup& group,
                        const std::vector<pl::costengine::MessageRecord>& records,
                        pl::costengine::ReportTargets& targets) {
  using namespace pl::costengine;
  using pl::IgnoreFailure;
  if (group.header >= records.size() || targets.report == nullptr || targets.fatal == nullptr) return 0;
  const bool project = group.kind == GroupKind::kProject;
  // Project messages are taken only ahead of the first area or component group. A later one is
  // dropped whole, from the report and from the index, though WriteGroups still uses up its
  // number.
  if (project && group.area_groups + group.component_groups > 0) return 0;
  if (project && group.project_groups == 1) *targets.report += kProjectHeading;

  const MessageRecord& header = records[group.header];
  std::string key;
  std::string object = kProjectObject;
  std::string display;
  bool found = true;
  if (!project) {
    // Area lines of the cross file are keyed with the prefix, so area "0101" is looked up as
    // "AR0101"; a component is looked up by its bare reference.
    key = group.kind == GroupKind::kArea ? "AR" + header.area : header.component;
    bool named = false;
    object = Lookup(targets.keys, targets.names, targets.key_positions, key, named);
    // `found` follows the display text and picks the wording of the header. Whether there is an
    // object to list the message under is told by `object` being empty or not.
    display = Lookup(targets.keys, targets.displays, targets.key_positions, key, found);
  }

  std::string& out = header.level == "FATAL" ? *targets.fatal : *targets.report;
  if (!project && !group.same_as_previous) out += HeaderBlock(group, header, found, key, display);
  out += "    " + header.message_line;
  // The same message is built twice: the report's lines are indented, while the index keeps the
  // bare text with a newline before each continuation.
  std::string message = header.message_line;
  for (std::size_t i = 1; i <= group.continuations && group.header + i < records.size(); ++i) {
    const std::string& text = records[group.header + i].text;
    out += "\n      " + text;
    message += "\n" + text;
  }
  out += "\n";

  const std::string name = MessageName(header.level, group.message_number);
  // Stored before the test for a known item, so a message with an unknown reference can still be
  // read by its number although no list names it.
  IgnoreFailure(pl::core::PutText(targets.index, kMessagesObject, name, message), "the message is then not kept");
  if (!found || object.empty()) return 0;

  // The project's object was made by ResetProjectList; that of an area or component is made with
  // its first message.
  if (!project && !pl::core::ObjectExists(targets.index, object)) {
    IgnoreFailure(pl::core::CreateObject(targets.index, object), "the list write below then fails");
    IgnoreFailure(pl::core::PutText(targets.index, object, kListSlot, ""), "the list write below then fails");
  }
  std::string list = pl::core::ReadTextOr(targets.index, object, kListSlot, "");
  // A full list turns the name away, but the message stored above stays. With the seven characters
  // of "Info 13", a list of 6036 still takes it (6143) and one of 6037 does not (6144).
  if (list.size() + name.size() + kErrorListRoom >= kErrorListField) return 0;
  if (!list.empty()) list += "\n";
  list += name;
  return pl::core::PutText(targets.index, object, kListSlot, list).ok() ? 1 : 0;
}
