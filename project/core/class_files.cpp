// The files, stream names and line names that follow from a class
// identifier, and the class identifier stored with an object.
#include "project/core/class_files.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "project/core/buffers.h"
#include "project/core/class_ids.h"
#include "project/core/class_sets.h"
#include "project/core/class_tests.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"

namespace {

using pl::facade::ClassEntry;
using pl::facade::CopyOut;
using pl::facade::kShortTextBufferSize;
using pl::facade::Lookup;

using pl::classes::kClassIdSlot;
// A base name that gets a suffix: "proc" becomes "procAZ" and "procCN", and kStreamFile becomes
// "ovrprojCN". The two project names below are complete and take no suffix.
constexpr const char* kProcessFile = "proc";
constexpr const char* kStreamFile = "ovrproj";
constexpr const char* kProjectRF = "PROJNAZ";
constexpr const char* kProjectCF = "PROJNCN";

// The size handed to CopyOut is fixed, so every buffer given to the members that end here must
// hold kShortTextBufferSize characters, however short the text is.
int Put(std::string_view text, char* out) { return CopyOut(text, out, kShortTextBufferSize) ? 1 : 0; }

// Writes the looked-up text, or answers 0 without writing.
int PutFound(std::span<const ClassEntry<const char*>> table, unsigned long id, char* out) {
  if (out == nullptr) return 0;
  const auto found = Lookup(table, id);
  return found ? Put(*found, out) : 0;
}

constexpr ClassEntry<const char*> kStreamsListObject[] = {
    {3005, "sim_list"}, {3105, "util_list"}, {3205, "premap_list"}, {3305, "stream_list"}};
constexpr ClassEntry<const char*> kStreamType[] = {
    {3005, "PROCESS"}, {3105, "OVR ADDED UTILITY"}, {3205, "OVR ADDED PREMAP"}, {3305, "USER ADDED PROCESS"}};
// The classes 3105 and 3305 have no row, so GetStreamPrefix answers 0 for them and leaves the
// buffer as it was.
constexpr ClassEntry<const char*> kStreamPrefix[] = {{3005, "__SIMDAT_STREAM__"}, {3205, "__PREMAP_STREAM__"}};
constexpr ClassEntry<const char*> kLinePrefix[] = {{3605, "__PIPE_LINE__"},
                                                   {3705, "__INSTRUMENT_LINE__"},
                                                   {3805, "__DUCT_LINE__"},
                                                   {3905, "__ELECTRICAL_LINE__"},
                                                   {4005, "__STRUCTURAL_LINE__"}};
constexpr ClassEntry<const char*> kLineSegmentPrefix[] = {{5005, "__PIPE_LINE_SEGMENT__"},
                                                          {5105, "__INSTRUMENT_LINE_SEGMENT__"},
                                                          {5205, "__DUCT_LINE_SEGMENT__"},
                                                          {5305, "__ELECTRICAL_LINE_SEGMENT__"},
                                                          {5405, "__STRUCTURAL_LINE_SEGMENT__"}};
// A line class and its segment class share a base name: 3605 here and 5005 in the next table both
// give "pipe".
constexpr ClassEntry<const char*> kLineBaseF[] = {
    {3605, "pipe"}, {3705, "inst"}, {3805, "duct"}, {3905, "elec"}, {4005, "strc"}};
constexpr ClassEntry<const char*> kLineSegmentBaseF[] = {
    {5005, "pipe"}, {5105, "inst"}, {5205, "duct"}, {5305, "elec"}, {5405, "strc"}};

// A whole decimal number, blanks around it allowed; 0 for anything else.
unsigned long ParseClassId(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  // strtoul would itself accept a sign and turn "-1" into a huge number, so the text must start
  // with a digit.
  if (*text < '0' || *text > '9') return 0;
  // strtoul sets errno on overflow but does not clear it on success, so an older error would
  // otherwise spoil a good number.
  errno = 0;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  while (*end == ' ' || *end == '\t') ++end;
  // unsigned long may have 64 bits, where 4294967296 converts without an error; the explicit limit
  // refuses it there too. Text left after the number, as in "3005x", also gives 0.
  if (errno != 0 || *end != '\0' || value > 4294967295UL) return 0;
  return value;
}

}  // namespace

namespace pl::classes {

// Reads the identifier as a number first and as text second, so both ways of storing it are
// understood. The answer is 0 for an empty argument, a file that cannot be used, or a slot that
// holds no identifier.
unsigned long GetClassId(const char* file, char* object) {
  if (file == nullptr || *file == '\0' || object == nullptr || *object == '\0') return 0;
  pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kRead);
  if (!use.ok()) return 0;
  // Class identifiers are unsigned 32-bit numbers.
  if (const pl::Result<double> number = pl::core::ReadNumber(file, object, kClassIdSlot);
      number.ok() && *number >= 1 && *number <= 4294967295.0) {
    // The range is tested before this cast because converting a double outside the target's range
    // is undefined. A fraction is dropped.
    return static_cast<unsigned long>(*number);
  }
  // Reached when the numeric read fails and also when it gives a number out of range.
  const pl::Result<std::string> text = pl::core::ReadText(file, object, kClassIdSlot);
  return text.ok() ? ParseClassId(text->c_str()) : 0;
}

// The order of the tests matters because the sets overlap. 3005 is a stream class and also a
// project class, so the stream test must come first to give "ovrproj"; 905 is in both process
// sets, so the OVR test must come before the plain one. For any other class the file is left
// unchanged.
int GetClassFile(unsigned long id, CplString& file) {
  if (IsStreamClass(id)) {
    file = kStreamFile;
  } else if (IsProjectClassId(id)) {
    file = "proj";
  } else if (IsOVRProcessClassId(id)) {
    file = "ovrproc";
  } else if (IsProcessClassId(id)) {
    file = kProcessFile;
  } else {
    return 0;
  }
  return 1;
}

int GetProcessRF(char* file) { return file ? Put(std::string(kProcessFile) + "AZ", file) : 0; }
int GetProcessCF(char* file) { return file ? Put(std::string(kProcessFile) + "CN", file) : 0; }
int GetProjectRF(char* file) { return file ? Put(kProjectRF, file) : 0; }
int GetProjectCF(char* file) { return file ? Put(kProjectCF, file) : 0; }

// Streams are tested first here as well, so 3005 gives "ovrprojCN" and not the project's
// "PROJNCN".
int GetClassIdCF(unsigned long id, char* file) {
  if (file == nullptr) return 0;
  if (IsStreamClass(id)) return Put(std::string(kStreamFile) + "CN", file);
  if (IsProcessClassId(id)) return GetProcessCF(file);
  if (IsProjectClassId(id)) return GetProjectCF(file);
  return 0;
}

// Streams have no branch of their own here. They belong to the project set, so 3005 gives
// "PROJNAZ".
int GetClassIdRF(unsigned long id, char* file) {
  if (file == nullptr) return 0;
  if (IsProcessClassId(id)) return GetProcessRF(file);
  if (IsProjectClassId(id)) return GetProjectRF(file);
  return 0;
}

// An unknown class writes an empty text, and the result tells whether the copy worked, not whether
// the class was found. Callers must look at the text itself.
int GetStreamsListObject(unsigned long id, char* object) {
  if (object == nullptr) return 0;
  const auto found = Lookup<const char*>(kStreamsListObject, id);
  return Put(found ? *found : "", object);
}

int GetStreamTypeFromClass(unsigned long id, char* type) {
  if (type == nullptr) return 0;
  const auto found = Lookup<const char*>(kStreamType, id);
  if (!found) {
    // Unlike the prefix members, this one clears the buffer for an unknown class, so no earlier
    // type is left in it.
    type[0] = '\0';
    return 0;
  }
  return Put(*found, type);
}

// Matches whole texts, case included. The two "USER ADDED" spellings for 3105 and 3205 are
// accepted here but do not come back: GetStreamTypeFromClass(3105) gives "OVR ADDED UTILITY".
unsigned long GetStreamClassFromType(const char* type) {
  if (type == nullptr) return 0;
  const std::string_view text(type);
  if (text == "PROCESS") return 3005;
  if (text == "USER ADDED PROCESS") return 3305;
  if (text == "OVR ADDED UTILITY" || text == "USER ADDED UTILITY") return 3105;
  if (text == "OVR ADDED PREMAP" || text == "USER ADDED PREMAP") return 3205;
  return 0;
}

// These five share PutFound, so a null buffer or a class without a row answers 0 and nothing is
// written.
int GetStreamPrefix(unsigned long id, char* prefix) { return PutFound(kStreamPrefix, id, prefix); }
int GetLinePrefix(unsigned long id, char* prefix) { return PutFound(kLinePrefix, id, prefix); }
int GetLineSegmentPrefix(unsigned long id, char* prefix) { return PutFound(kLineSegmentPrefix, id, prefix); }
int GetLineBaseF(unsigned long id, char* file) { return PutFound(kLineBaseF, id, file); }
int GetLineSegmentBaseF(unsigned long id, char* file) { return PutFound(kLineSegmentBaseF, id, file); }

}  // namespace pl::classes
