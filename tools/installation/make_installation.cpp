// make_installation: builds the default installation from its readable
// source (data/ beside this file) into the build tree.
//
//   make_installation SOURCE_DIR OUTPUT_DIR [--copy FILE RELATIVE_PATH]...
//
// In the source tree, "NAME.aee.txt" becomes the object file "NAME.aee"
// (format in object_source.h), written through the object-file store; a
// directory "NAME.aee.parts" becomes the one object file "NAME.aee" made of
// every "*.aee.txt" inside it, in name order (an object may be given in one
// part only); a file ".dir" only makes its directory exist; a directory holding ".same-as" gets
// the content of the directory that file names (a path relative to it); the
// settings file "settings.txt" is checked by the settings store's reader; a
// file "NAME.empty-results" becomes the empty cost-results file "NAME"
// (platform/services/cpl_result.h); every other file is copied as it is.
// --copy adds a file kept elsewhere in the source tree. The output is built beside OUTPUT_DIR and then put in its
// place, so a failed run leaves no half-made installation.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/tree.h"
#include "platform/objstore/object_file.h"
#include "platform/services/cpl_result.h"
#include "platform/settings/settings_tree.h"
#include "platform/status.h"
#include "tools/installation/object_source.h"

namespace {

namespace stdfs = std::filesystem;
using pl::Status;

constexpr std::string_view kObjectSourceSuffix = ".aee.txt";
constexpr std::string_view kObjectPartsSuffix = ".aee.parts";
constexpr std::string_view kDirectoryMarker = ".dir";
constexpr std::string_view kSameAsMarker = ".same-as";
constexpr std::string_view kSettingsFile = "settings.txt";
constexpr std::string_view kEmptyResultsSuffix = ".empty-results";
constexpr int kMaxSameAsDepth = 8;

Status FromObjectStore(const Status& failure) { return Status::IoError(failure.message()); }

Status BuildObjectFile(const std::vector<stdfs::path>& sources, const stdfs::path& target) {
  std::vector<pl::installation_tool::SourceObject> objects;
  for (const stdfs::path& source : sources) {
    auto text = pl::fs::ReadFile(source.string());
    if (!text.ok()) return text.status();
    auto part = pl::installation_tool::ParseObjectSource(*text, source.string());
    if (!part.ok()) return part.status();
    for (auto& object : *part) {
      for (const auto& earlier : objects) {
        if (earlier.name == object.name) {
          return Status::InvalidArgument(source.string() + ": object \"" + object.name + "\" given in another part too");
        }
      }
      objects.push_back(std::move(object));
    }
  }

  if (auto made = pl::objstore::ObjectFile::CreateEmpty(target); !made.ok()) return FromObjectStore(made);
  auto opened = pl::objstore::ObjectFile::Open(target);
  if (!opened.ok()) return FromObjectStore(opened.status());
  pl::objstore::ObjectFile& file = **opened;
  for (const auto& object : objects) {
    if (auto made = file.CreateObject(object.name, object.parents); !made.ok()) return FromObjectStore(made);
    for (const auto& slot : object.slots) {
      if (auto put = file.PutSlot(object.name, slot.name, slot.value); !put.ok()) return FromObjectStore(put);
      for (const auto& facet : slot.facets) {
        if (auto put = file.PutFacet(object.name, slot.name, facet); !put.ok()) return FromObjectStore(put);
      }
    }
  }
  if (auto closed = file.Close(); !closed.ok()) return FromObjectStore(closed);
  return Status::Ok();
}

Status CheckSettings(const stdfs::path& source) {
  auto text = pl::fs::ReadFile(source.string());
  if (!text.ok()) return text.status();
  auto tree = pl::settings::SettingsTree::Parse(*text, source.string());
  return tree.ok() ? Status::Ok() : tree.status();
}

Status BuildDirectory(const stdfs::path& source, const stdfs::path& target, int depth);

Status BuildObjectFileFromParts(const stdfs::path& source, const stdfs::path& target) {
  auto entries = pl::fs::ListDirectory(source.string());
  if (!entries.ok()) return entries.status();
  std::vector<std::string> names;
  for (const std::string& entry : *entries) {
    if (!entry.ends_with(kObjectSourceSuffix)) {
      return Status::InvalidArgument(source.string() + ": \"" + entry + "\" is not an object source part");
    }
    names.push_back(entry);
  }
  std::sort(names.begin(), names.end());
  std::vector<stdfs::path> parts;
  for (const std::string& name : names) parts.push_back(source / name);
  return BuildObjectFile(parts, target);
}

Status BuildEntry(const stdfs::path& source, const stdfs::path& target, int depth) {
  const std::string name = source.filename().string();
  if (pl::fs::IsDirectory(source.string())) {
    if (name.ends_with(kObjectPartsSuffix)) {
      const std::string object_file = name.substr(0, name.size() - kObjectPartsSuffix.size() + 4);
      return BuildObjectFileFromParts(source, target.parent_path() / object_file);
    }
    return BuildDirectory(source, target, depth);
  }
  if (name == kDirectoryMarker) return Status::Ok();
  if (name.ends_with(kObjectSourceSuffix)) {
    const std::string object_file = name.substr(0, name.size() - kObjectSourceSuffix.size() + 4);
    return BuildObjectFile({source}, target.parent_path() / object_file);
  }
  if (name.ends_with(kEmptyResultsSuffix)) {
    const std::string results_file = name.substr(0, name.size() - kEmptyResultsSuffix.size());
    return pl::services::CreateEmptyResultsFile((target.parent_path() / results_file).string());
  }
  if (name == kSettingsFile) {
    if (Status checked = CheckSettings(source); !checked.ok()) return checked;
  }
  return pl::fs::CopyFile(source.string(), target.string());
}

Status BuildDirectory(const stdfs::path& source, const stdfs::path& target, int depth) {
  if (Status made = pl::fs::MakeDirectories(target.string()); !made.ok()) return made;
  auto entries = pl::fs::ListDirectory(source.string());
  if (!entries.ok()) return entries.status();
  for (const std::string& entry : *entries) {
    if (entry != kSameAsMarker) continue;
    if (entries->size() != 1) {
      return Status::InvalidArgument(source.string() + ": a directory with \".same-as\" holds nothing else");
    }
    if (depth >= kMaxSameAsDepth) return Status::InvalidArgument(source.string() + ": \".same-as\" goes round");
    auto named = pl::fs::ReadFile((source / entry).string());
    if (!named.ok()) return named.status();
    std::string relative = *named;
    while (!relative.empty() && (relative.back() == '\n' || relative.back() == '\r' || relative.back() == ' ')) {
      relative.pop_back();
    }
    return BuildDirectory((source / relative).lexically_normal(), target, depth + 1);
  }
  for (const std::string& entry : *entries) {
    if (Status built = BuildEntry(source / entry, target / entry, depth); !built.ok()) return built;
  }
  return Status::Ok();
}

int Fail(const Status& status) {
  std::fprintf(stderr, "make_installation: %s\n", status.message().c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (argc - 3) % 3 != 0) {
    std::fprintf(stderr, "usage: make_installation SOURCE_DIR OUTPUT_DIR [--copy FILE RELATIVE_PATH]...\n");
    return 2;
  }
  const stdfs::path source = argv[1];
  const stdfs::path output = stdfs::absolute(argv[2]).lexically_normal();
  const stdfs::path building = output.string() + ".new";
  const stdfs::path parent = output.parent_path();

  if (pl::fs::Exists(building.string())) {
    if (Status removed = pl::fs::DeleteTree(building.string(), parent.string()); !removed.ok()) return Fail(removed);
  }
  if (Status built = BuildDirectory(source, building, 0); !built.ok()) return Fail(built);
  for (int i = 3; i < argc; i += 3) {
    if (std::string_view(argv[i]) != "--copy") return Fail(Status::InvalidArgument("unknown option " + std::string(argv[i])));
    const stdfs::path target = (building / argv[i + 2]).lexically_normal();
    if (Status made = pl::fs::MakeDirectories(target.parent_path().string()); !made.ok()) return Fail(made);
    if (Status copied = pl::fs::CopyFile(argv[i + 1], target.string()); !copied.ok()) return Fail(copied);
  }

  if (pl::fs::Exists(output.string())) {
    if (Status removed = pl::fs::DeleteTree(output.string(), parent.string()); !removed.ok()) return Fail(removed);
  }
  std::error_code error;
  stdfs::rename(building, output, error);
  if (error) return Fail(Status::IoError("cannot put " + building.string() + " in place: " + error.message()));
  return 0;
}
