/*
 * Reads object files whole into memory and shares one read-only copy of each through a cache keyed
 * by canonical path. LoadTemplateFile resolves the name and compares the file's stamp with the
 * cached one; on a difference ReadFile reads the objects, and ReadObject fills and indexes their
 * slots. The cache, the known names and the read counter are plain statics without a lock, so
 * calls must stay on one thread. A reload replaces the cached pointer, while holders of the older
 * copy keep it alive.
 */
#include "platform/base/template_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/base/file_use.h"
#include "platform/fs/file_stamp.h"
#include "platform/fs/path_text.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/text_form.h"

namespace pl::base {
namespace {

constexpr std::string_view kClassIdSlot = "__CLASS_ID__";

struct CachedFile {
  fs::FileStamp stamp;
  std::shared_ptr<const TemplateFile> file;
};

// The files read in this process, by canonical path. The system runs on
// the host's one thread.
std::map<std::string, CachedFile>& Cache() {
  static std::map<std::string, CachedFile> cache;
  return cache;
}

// The canonical path each absolute name led to, sparing the case-blind
// resolution of the name when its file is still there.
std::unordered_map<std::string, std::string>& KeysByName() {
  static std::unordered_map<std::string, std::string> keys;
  return keys;
}

std::uint64_t& Reads() {
  static std::uint64_t reads = 0;
  return reads;
}

// Reads the slots of one object with their facets; the first failure gives up the whole entry.
Result<TemplateEntry> ReadObject(objstore::ObjectFile& file, const std::string& object) {
  auto slots = file.Slots(object);
  if (!slots.ok()) return slots.status();
  TemplateEntry entry;
  for (objstore::NamedSlot& slot : *slots) {
    if (slot.name == kClassIdSlot) continue;
    TemplateSlot read{slot.name, std::move(slot.value), {}, {}};
    auto facets = file.Facets(object, slot.name);
    if (!facets.ok()) return facets.status();
    for (const objstore::Facet& facet : *facets) {
      read.attributes.push_back({facet.name, facet.type, objstore::TextForm(facet.value)});
    }
    entry.slots.push_back(std::move(read));
  }
  // Done once the slots are all in place. The indexes hold positions, not pointers, so they stay
  // right when the entry is moved into the file's map.
  entry.Index();
  return entry;
}

Result<std::shared_ptr<const TemplateFile>> ReadFile(const std::string& name) {
  FileUse use(name, FileUse::Mode::kRead);
  if (!use.ok()) return use.status();
  auto names = use.file()->ObjectNames();
  if (!names.ok()) return names.status();
  auto read = std::make_shared<TemplateFile>();
  for (const std::string& object : *names) {
    auto entry = ReadObject(*use.file(), object);
    if (!entry.ok()) return entry.status();
    read->objects.emplace(object, std::move(*entry));
    // When two names differ only in case, emplace keeps the first for the folded lookup; both are
    // still found by their exact names.
    read->by_folded_name.emplace(fs::FoldCase(object), object);
  }
  // A file that fails to close is not handed out and not counted as read.
  if (Status closed = use.Finish(); !closed.ok()) return closed;
  ++Reads();
  return std::shared_ptr<const TemplateFile>(std::move(read));
}

}  // namespace

void TemplateSlot::Index() {
  by_name.Build(attributes.size(), [this](std::size_t i) -> std::string_view { return attributes[i].name; });
}

const TemplateAttribute* TemplateSlot::Attribute(std::string_view name) const {
  const std::size_t found =
      by_name.Find(name, [this](std::size_t i) -> std::string_view { return attributes[i].name; });
  return found != TemplateNameIndex::kNone ? &attributes[found] : nullptr;
}

void TemplateEntry::Index() {
  for (TemplateSlot& slot : slots) slot.Index();
  by_name.Build(slots.size(), [this](std::size_t i) -> std::string_view { return slots[i].name; });
}

const TemplateSlot* TemplateEntry::Slot(std::string_view name) const {
  const std::size_t found = by_name.Find(name, [this](std::size_t i) -> std::string_view { return slots[i].name; });
  return found != TemplateNameIndex::kNone ? &slots[found] : nullptr;
}

// An exact match wins over one that differs in case. The pointer leads into this TemplateFile and
// lives only as long as it does.
const TemplateEntry* TemplateFile::Object(std::string_view name) const {
  if (const auto found = objects.find(name); found != objects.end()) return &found->second;
  const auto folded = by_folded_name.find(fs::FoldCase(name));
  if (folded == by_folded_name.end()) return nullptr;
  // Both maps are filled together in ReadFile, so this find succeeds.
  return &objects.find(folded->second)->second;
}

Result<std::shared_ptr<const TemplateFile>> LoadTemplateFile(std::string_view name) {
  std::string normal = fs::NormalizeSeparators(name);
  const bool absolute = !normal.empty() && normal.front() == '/';
  // The short way is for absolute names, since a relative one can mean another file once the
  // current directory changes. If the file is gone, StampOf has no value, the comparison fails and
  // the name is resolved anew below.
  if (const auto known = KeysByName().find(normal); absolute && known != KeysByName().end()) {
    const auto cached = Cache().find(known->second);
    if (cached != Cache().end() && fs::StampOf(known->second) == cached->second.stamp) return cached->second.file;
  }
  auto path = objstore::OpenFiles::LocateExisting(name);
  if (!path.ok()) return path.status();
  std::error_code error;
  const std::string key = std::filesystem::canonical(*path, error).string();
  if (error) return objstore::Failure(objstore::LoadError::kNoFile, "cannot find " + path->string());
  // Taken before the read: if the file changes meanwhile, the cache holds the older stamp and the
  // next load reads again.
  const std::optional<fs::FileStamp> stamp = fs::StampOf(key);
  if (!stamp) return objstore::Failure(objstore::LoadError::kNoFile, "cannot examine " + key);
  if (absolute) KeysByName()[std::move(normal)] = key;
  // Reached when another spelling of the name leads to a file already read; they share one copy.
  if (const auto cached = Cache().find(key); cached != Cache().end() && cached->second.stamp == *stamp) {
    return cached->second.file;
  }
  // The store names a file without its extension.
  std::string store_name = key;
  store_name.resize(store_name.size() - std::min(store_name.size(), objstore::kObjectFileExtension.size()));
  auto read = ReadFile(store_name);
  if (!read.ok()) return read.status();
  // Stored only after a successful read, so a failure is tried again at the next call.
  Cache()[key] = CachedFile{*stamp, *read};
  return read;
}

void ForgetTemplateFile(std::string_view name) {
  auto path = objstore::OpenFiles::LocateExisting(name);
  if (!path.ok()) return;
  std::error_code error;
  const std::string key = std::filesystem::canonical(*path, error).string();
  // The name's entry in KeysByName may stay: without a cached file behind it, LoadTemplateFile
  // takes the long way and reads again.
  if (!error) Cache().erase(key);
}

std::uint64_t CountedTemplateFileReads() { return Reads(); }

}  // namespace pl::base
