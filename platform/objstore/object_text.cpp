/*
 * Converts between object text and vectors of named objects with typed slots, and looks up one
 * slot in a file for callers outside the namespace. Parser takes the text line by line and holds
 * back the lines of the current slot until the next slot line or the end of the text, because a
 * value's kind depends on how many lines it has. The writer goes the other way: it splits each
 * value into lines and marks those that the parser would otherwise take for slots. Reader and
 * writer share the separators, reserved names and line mark, so a change to one side needs the
 * matching change on the other.
 */
#include "platform/objstore/object_text.h"

#include <cstddef>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/fs/regular_file.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/text_form.h"

namespace pl::objstore {

namespace {

constexpr std::string_view kSeparator = " :";
// Lines appended to the engine's summary may also read "Name: value".
constexpr std::string_view kShortSeparator = ": ";
constexpr std::string_view kObjectName = "Object";
// An end line goes through SplitSlotLine like any slot line and is recognised afterwards by this
// exact name, case included.
constexpr std::string_view kEndName = "End Object";
constexpr char kLineMark = '\\';
// The engine's files are a few megabytes at most; a file far beyond that is
// no cost file, and reading it whole would only exhaust memory.
constexpr std::size_t kLargestTextFile = std::size_t{256} << 20;

// Both views point into the parsed text, so whatever must outlast the parse is copied into
// strings.
struct SlotLine {
  std::string_view name;
  std::string_view value;
};

// Slightly broader than SplitSlotLine: ": x" counts here although it has no name. The extra mark
// does no harm, since Continue takes it off again.
bool HoldsSeparator(std::string_view line) {
  return line.find(kSeparator) != std::string_view::npos || line.find(kShortSeparator) != std::string_view::npos;
}

// The name and value of a "Name : value" line, or of a "Name: value" line
// (a name before ": ") that holds no " :"; none for a continuation line.
std::optional<SlotLine> SplitSlotLine(std::string_view line) {
  // Tested before any search, so "\Reason : kept" stays a continuation line despite its " :".
  if (!line.empty() && line.front() == kLineMark) return std::nullopt;
  if (const auto at = line.find(kSeparator); at != std::string_view::npos) {
    std::string_view value = line.substr(at + kSeparator.size());
    // Only one blank goes, so a value that itself starts with a blank survives the " : " of the
    // writer.
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    return SlotLine{line.substr(0, at), value};
  }
  if (const auto at = line.find(kShortSeparator); at != std::string_view::npos && at > 0) {
    return SlotLine{line.substr(0, at), line.substr(at + kShortSeparator.size())};
  }
  return std::nullopt;
}

// Needs at least one line, which Take provides when it opens a slot. The strings may be moved out,
// so the caller must not use them afterwards. For example "7.5," and "kW" become 7.5 with units
// kW, while "1200" and "800" stay a list for want of the comma.
SlotValue ValueOfLines(std::vector<std::string>& lines) {
  double number = 0;
  if (lines.size() == 1 && ParseNumber(lines[0], number)) return SlotValue::Number(number);
  if (lines.size() == 1) return SlotValue::Text(std::move(lines[0]));
  const std::string& first = lines[0];
  // An empty second line keeps the pair a list. LinesOf relies on this too: it writes a number
  // without units as one line with no comma.
  if (lines.size() == 2 && !first.empty() && first.back() == ',' && !lines[1].empty() &&
      ParseNumber(std::string_view(first).substr(0, first.size() - 1), number)) {
    return SlotValue::Number(number, std::move(lines[1]));
  }
  return SlotValue::List(std::move(lines));
}

// Serves one text only, since Run moves the objects out at the end. While a slot is pending,
// slot_name_ is set and lines_ holds its value so far; positions_ always refers to the last
// object.
class Parser {
 public:
  explicit Parser(ObjectEnds ends) : ends_(ends) {}

  Result<std::vector<TextFormObject>> Run(std::string_view text) {
    std::size_t number = 0;
    while (true) {
      ++number;
      const auto end = text.find('\n');
      std::string_view line = text.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (Status taken = Take(line); !taken.ok()) {
        return Status::InvalidArgument("line " + std::to_string(number) + ": " + taken.message());
      }
      // Tested after Take, so the text behind the last line feed is handled as a line too, even
      // when it is empty.
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
    // No further slot line comes to finish the last slot, so without this call its value would be
    // lost.
    FinishSlot();
    if (open_ && ends_ == ObjectEnds::kRequired) {
      // A file cut short: the line named is its last.
      return Status::InvalidArgument("line " + std::to_string(number) + ": the object '" + objects_.back().name +
                                     "' has no end line");
    }
    return std::move(objects_);
  }

 private:
  Status Take(std::string_view line) {
    const std::optional<SlotLine> slot = SplitSlotLine(line);
    if (!slot) return Continue(line);
    // Must run before StartObject, which appends a new object and clears positions_; the pending
    // slot would otherwise land in the wrong object.
    FinishSlot();
    if (slot->name == kObjectName) return StartObject(slot->value);
    if (slot->name == kEndName) return EndObject(slot->value);
    if (slot->name.empty()) return Status::InvalidArgument("a slot without a name");
    // Tests for an object, not for an open one, so lines after an end line still join the last
    // object and can replace its slots.
    if (objects_.empty()) return Status::InvalidArgument("a slot before the first object");
    slot_name_ = std::string(slot->name);
    lines_.assign(1, std::string(slot->value));
    return Status::Ok();
  }

  // Object and end lines leave no slot pending, so an unsplit line directly after one is refused,
  // even an empty one.
  Status Continue(std::string_view line) {
    if (!slot_name_) {
      // The empty text has one empty line: an empty file holds nothing.
      if (line.empty() && objects_.empty()) return Status::Ok();
      return Status::InvalidArgument("a value line without a slot");
    }
    // Takes off one backslash only, so a value line that began with its own gets that one back.
    if (!line.empty() && line.front() == kLineMark) line.remove_prefix(1);
    lines_.emplace_back(line);
    return Status::Ok();
  }

  Status StartObject(std::string_view name) {
    if (open_ && ends_ == ObjectEnds::kRequired) return Status::InvalidArgument("the object '" + objects_.back().name + "' has no end line");
    if (name.empty()) return Status::InvalidArgument("an object without a name");
    objects_.push_back(TextFormObject{std::string(name), {}});
    // The stored indexes belong to the previous object's slots. Kept, they would send a repeated
    // name to a wrong or nonexistent place in the new object.
    positions_.clear();
    open_ = true;
    return Status::Ok();
  }

  Status EndObject(std::string_view name) {
    // The test of open_ comes first because objects_ may be empty here; it also refuses a second
    // end line for the same object.
    if (!open_ || objects_.back().name != name) {
      return Status::InvalidArgument("an end line of '" + std::string(name) + "', which is not the open object");
    }
    open_ = false;
    return Status::Ok();
  }

  // Does nothing when no slot is pending, so Take can call it at every slot line. A pending slot
  // implies an object, as Take checks that before setting slot_name_.
  void FinishSlot() {
    if (!slot_name_) return;
    std::vector<NamedSlot>& slots = objects_.back().slots;
    SlotValue value = ValueOfLines(lines_);
    // A slot named again keeps its place and takes the later value.
    const auto [at, added] = positions_.try_emplace(*slot_name_, slots.size());
    if (added) {
      // The map made its own copy of the name, so moving it here leaves the key intact. The push
      // must follow the insertion, which recorded the old size as this slot's index.
      slots.push_back(NamedSlot{std::move(*slot_name_), std::move(value)});
    } else {
      slots[at->second].value = std::move(value);
    }
    slot_name_.reset();
    lines_.clear();
  }

  const ObjectEnds ends_;
  std::vector<TextFormObject> objects_;
  // The positions of the open object's slots by name: the engine's cost
  // objects hold a slot for every costed item.
  std::unordered_map<std::string, std::size_t> positions_;
  // False before the first object and after an end line; true implies that objects_ is not empty.
  bool open_ = false;
  std::optional<std::string> slot_name_;
  std::vector<std::string> lines_;
};

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A name may hold ": ", because the reader looks for " :" first: "a: b : v" splits into "a: b" and
// "v". The empty test must precede front().
Status CheckName(std::string_view name, std::string_view what) {
  if (name.empty() || HoldsLineBreak(name) || name.find(kSeparator) != std::string_view::npos ||
      name.front() == kLineMark) {
    return Status::InvalidArgument("the " + std::string(what) + " name '" + std::string(name) +
                                   "' cannot be written in the text form");
  }
  return Status::Ok();
}

// The reverse of ValueOfLines, giving at least one line for every kind, as the slot line needs
// one. Not every kind survives: a list of one entry reads back as a number or a text.
std::vector<std::string> LinesOf(const SlotValue& value) {
  switch (value.kind) {
    case SlotKind::kNumber:
      if (value.units.empty()) return {FormatNumber(value.number)};
      return {FormatNumber(value.number) + ",", value.units};
    case SlotKind::kList:
      return value.list.empty() ? std::vector<std::string>{std::string()} : value.list;
    case SlotKind::kText:
      break;
  }
  std::vector<std::string> lines;
  std::string_view text = value.text;
  while (true) {
    const auto end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

Status AppendSlot(const NamedSlot& slot, std::string& out) {
  if (Status name = CheckName(slot.name, "slot"); !name.ok()) return name;
  // Such a slot line would be read back as the start or end of an object.
  if (slot.name == kObjectName || slot.name == kEndName) {
    return Status::InvalidArgument("a slot cannot be named '" + slot.name + "' in the text form");
  }
  const std::vector<std::string> lines = LinesOf(slot.value);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // A text was already split at its line feeds, so only a carriage return can fail it here; list
    // entries and units can fail on either.
    if (line.find_first_of("\r\n") != std::string::npos) {
      return Status::InvalidArgument("the value of '" + slot.name +
                                     "' holds a carriage return or an entry with a line break");
    }
    // The first line needs no mark, since the reader splits at the " :" after the name and leaves
    // later ones in the value.
    if (i == 0) {
      out += "\n" + slot.name + " : " + line;
      continue;
    }
    // "x : y" is written as "\x : y", and a line with its own leading backslash gets a second, or
    // the reader would strip the real one.
    const bool marked = HoldsSeparator(line) || (!line.empty() && line.front() == kLineMark);
    out += '\n';
    if (marked) out += kLineMark;
    out += line;
  }
  return Status::Ok();
}

}  // namespace

Result<std::vector<TextFormObject>> ParseObjectText(std::string_view text, ObjectEnds ends) {
  return Parser(ends).Run(text);
}

Result<std::string> FormatObjectText(const std::vector<TextFormObject>& objects) {
  std::string out;
  for (const TextFormObject& object : objects) {
    if (Status name = CheckName(object.name, "object"); !name.ok()) return name;
    // Line feeds go between lines only, because one at the end would read as a further empty line.
    if (!out.empty()) out += '\n';
    out += "Object : " + object.name;
    for (const NamedSlot& slot : object.slots) {
      if (Status written = AppendSlot(slot, out); !written.ok()) return written;
    }
    out += "\nEnd Object : " + object.name;
  }
  return out;
}

Result<std::vector<TextFormObject>> ReadObjectTextFile(std::string_view path, ObjectEnds ends) {
  // Asks for one byte above the limit so that the size test can tell a file of exactly 268435456
  // bytes, which passes, from a larger one.
  Result<std::string> text = fs::ReadRegularFile(path, kLargestTextFile + 1);
  if (!text.ok()) return text.status();
  if (text->size() > kLargestTextFile) {
    return Status::InvalidArgument("the text file '" + std::string(path) +
                                   "' is too large for a text-form object file");
  }
  Result<std::vector<TextFormObject>> objects = ParseObjectText(*text, ends);
  if (!objects.ok()) {
    return Status::InvalidArgument("the text file '" + std::string(path) + "' is not a whole text-form object file (" +
                                   objects.status().message() + ")");
  }
  return objects;
}

}  // namespace pl::objstore

// Reads and parses the whole file on each call. The buffer is emptied before the other arguments
// are tested, so a missing argument also leaves an empty string.
int ascob_get_slot_value(const char* path, const char* object, const char* slot, char* buffer) {
  if (buffer == nullptr) return 0;
  buffer[0] = '\0';
  if (path == nullptr || object == nullptr || slot == nullptr) return 0;
  try {
    const auto objects = pl::objstore::ReadObjectTextFile(path);
    if (!objects.ok()) return 0;
    const pl::objstore::SlotValue* value = nullptr;
    // The search runs on after a match, so among objects of the same name the last one holding the
    // slot decides.
    for (const pl::objstore::TextFormObject& candidate : *objects) {
      if (candidate.name != object) continue;
      for (const pl::objstore::NamedSlot& named : candidate.slots) {
        if (named.name == slot) value = &named.value;
      }
    }
    if (value == nullptr) return 0;
    // A longer value is handed over cut, as far as the caller's buffer goes.
    pl::objstore::CopyText(pl::objstore::TextForm(*value), buffer, kTextFormSlotBufferSize);
    return 1;
  } catch (const std::bad_alloc&) {
    // Running out of memory is answered like a missing slot instead of being thrown at the caller.
    return 0;
  }
}
