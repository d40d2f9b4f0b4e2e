/*
 * Copies an installation into a home, checking the source, its settings and the home before the
 * first write. LayOut has the source tree vetted, then the settings file parsed and each directory
 * value tested, and then requires the home to be new or empty. Only after that are the source's
 * entries copied one by one, and a copy that fails has the earlier ones removed with it.
 */
#include "platform/installation/layout.h"

#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/tree.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings_tree.h"

namespace pl::installation {
namespace {

constexpr std::string_view kSettingsFileName = "settings.txt";

// A directory key's value must name a place inside the home.
Status CheckDirectory(const settings::Value& value) {
  // Unified separators let the scan below split on '/' alone.
  const std::string text = fs::NormalizeSeparators(value.text);
  const auto refuse = [&](std::string_view why) {
    return Status::InvalidArgument("installation directory " + value.name + " = \"" + value.text + "\" " +
                                   std::string(why));
  };
  if (value.type != settings::ValueType::kText || text.empty()) return refuse("is not a directory");
  if (fs::IsSeparator(text.front()) || fs::HasDrivePrefix(text)) return refuse("must be relative to the home");
  // Walks the segments between slashes; `<=` keeps the scan within bounds while still reaching the
  // last one. For "a/.." the segments are "a" (0 to 1) and ".." (2 to 4), and the second is
  // refused. A name such as "..x" passes, since only a whole segment counts.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('/', start), text.size());
    if (text.substr(start, end - start) == "..") return refuse("leads out of the home");
    start = end + 1;
  }
  return Status::Ok();
}

Status CheckSettings(std::string_view source) {
  const std::string path = fs::Join(source, kSettingsFileName);
  auto text = fs::ReadFile(path);
  if (!text.ok()) return Status::InvalidArgument(std::string(source) + " holds no installation: " + text.status().message());
  auto tree = settings::SettingsTree::Parse(*text, path);
  if (!tree.ok()) return tree.status();
  const std::vector<settings::Value>* directories =
      tree->Values(settings::Root::kLocalMachine, settings::kDirectoriesKey);
  if (directories == nullptr) return Status::InvalidArgument(path + " names no installation directories");
  for (const settings::Value& value : *directories) {
    if (Status checked = CheckDirectory(value); !checked.ok()) return checked;
  }
  return Status::Ok();
}

}  // namespace

Status LayOut(std::string_view source, std::string_view home) {
  if (home.empty()) return Status::InvalidArgument("no home named for the installation");
  // Comes before any read of the source, so a refused tree is not even searched for settings.
  if (Status checked = fs::CheckTreeSource(source, home); !checked.ok()) return checked;
  if (Status checked = CheckSettings(source); !checked.ok()) return checked;
  auto entries = fs::ListDirectory(source);
  if (!entries.ok()) return entries.status();

  if (fs::Exists(home)) {
    auto present = fs::ListDirectory(home);
    if (!present.ok()) return present.status();
    if (!present->empty()) {
      return Status::InvalidArgument("home " + std::string(home) + " is not empty; an installation goes into a new or empty directory");
    }
  } else if (Status made = fs::MakeDirectories(home); !made.ok()) {
    return made;
  }

  std::vector<std::string> copied;
  for (const std::string& entry : *entries) {
    const std::string target = fs::Join(home, entry);
    // Recorded before the copy runs, so the cleanup also covers what a half-done copy left at this
    // target; the existence test there allows for a copy that made nothing.
    copied.push_back(target);
    if (Status done = fs::CopyTree(fs::Join(source, entry), target, home); !done.ok()) {
      for (const std::string& made : copied) {
        if (fs::Exists(made)) IgnoreFailure(fs::DeleteTree(made, home), "cleanup; the copy's failure is reported");
      }
      return Status::IoError("cannot lay the installation out under " + std::string(home) + ": " + done.message());
    }
  }
  return Status::Ok();
}

}  // namespace pl::installation
