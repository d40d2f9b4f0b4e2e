/*
 * Keeps the settings of a process-wide home directory in one text file. Reads go through
 * LoadCurrent, which hands out the last parsed tree while path and stamp still match. Writes go
 * through Change, which takes the lock file, loads the tree, edits a copy and replaces the file.
 * The home and the parsed tree are shared between threads, each behind its own mutex, and neither
 * mutex is held during file access. A home must be set before a setting can be read or changed.
 */
#include "platform/settings/settings.h"

#include <charconv>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/fs/atomic_file.h"
#include "platform/fs/file_lock.h"
#include "platform/fs/file_stamp.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"

namespace pl::settings {
namespace {

constexpr std::string_view kFileName = "settings.txt";
constexpr std::string_view kLockName = "settings.lock";

std::mutex& HomeMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& HomeText() {
  static std::string home;
  return home;
}

// Returns a copy, so a call keeps working on one home even if another thread calls SetHome
// meanwhile.
Result<std::string> CurrentHome() {
  std::lock_guard<std::mutex> guard(HomeMutex());
  if (HomeText().empty()) return Status::InvalidArgument("no settings home is set");
  return HomeText();
}

std::string FilePath(const std::string& home) { return fs::Join(home, kFileName); }

// The settings file as last parsed in this process, with the stamp it had
// then. Every call goes through Load, so reading the file again only when
// its stamp changed spares a read and a parse per call; a writer in another
// process replaces the file, which always changes the stamp. Readers share
// the parsed tree rather than copy it.
using SharedTree = std::shared_ptr<const SettingsTree>;

struct ParsedFile {
  // Part of the match in Load, so that after a change of home the tree of the former home is not
  // handed out.
  std::string path;
  fs::FileStamp stamp;
  SharedTree tree;
};

std::mutex& ParsedMutex() {
  static std::mutex mutex;
  return mutex;
}

// Hold ParsedMutex while using the returned reference.
std::optional<ParsedFile>& Parsed() {
  static std::optional<ParsedFile> parsed;
  return parsed;
}

Result<SharedTree> Load(const std::string& home) {
  const std::string path = FilePath(home);
  // The stamp is taken before the read. Taken after it, a change in between would pair old
  // contents with the new stamp and stay hidden.
  const std::optional<fs::FileStamp> stamp = fs::StampOf(path);
  if (!stamp) {
    // No file means an empty store: reads find nothing and the first change starts from an empty
    // tree. A file that is there but cannot be examined is an error instead, or Change would
    // replace it with a nearly empty one.
    if (!fs::Exists(path)) return SharedTree(std::make_shared<const SettingsTree>());
    return Status::IoError("cannot examine the settings file '" + path + "'");
  }
  {
    std::lock_guard<std::mutex> guard(ParsedMutex());
    const std::optional<ParsedFile>& parsed = Parsed();
    if (parsed && parsed->path == path && parsed->stamp == *stamp) return parsed->tree;
  }
  // Read and parsed outside the mutex, so two threads may both do this work at once; each gets a
  // complete tree of its own.
  Result<std::string> text = fs::ReadFile(path);
  if (!text.ok()) return text.status();
  Result<SettingsTree> parsed = SettingsTree::Parse(*text, path);
  if (!parsed.ok()) return parsed.status();
  SharedTree tree = std::make_shared<const SettingsTree>(std::move(*parsed));
  // A file changed between the stamp and the read, or so recently that a
  // change might not show in its stamp, is parsed again next time.
  if (fs::IsSettled(*stamp) && fs::StampOf(path) == stamp) {
    std::lock_guard<std::mutex> guard(ParsedMutex());
    Parsed() = ParsedFile{path, *stamp, tree};
  }
  return tree;
}

Result<SharedTree> LoadCurrent() {
  Result<std::string> home = CurrentHome();
  if (!home.ok()) return home.status();
  return Load(*home);
}

// Reads the file, applies `change` and writes the file back, all under the
// lock. `change` answers false when it changed nothing; then nothing is written.
Status Change(const std::function<bool(SettingsTree&)>& change, const Status& when_unchanged) {
  Result<std::string> home = CurrentHome();
  if (!home.ok()) return home.status();
  // The directory has to exist before the lock file can be created in it.
  if (Status made = fs::MakeDirectories(*home); !made.ok()) return made;
  // Held around every read-change-write, so writers in other processes wait.
  auto lock = fs::ExclusiveFileLock::Take(fs::Join(*home, kLockName));
  if (!lock.ok()) return lock.status();
  // Loaded after the lock is taken, so the change is applied on top of what the previous writer
  // left. A file that fails to parse ends the call here, before anything is written.
  Result<SharedTree> loaded = Load(*home);
  if (!loaded.ok()) return loaded.status();
  // Edits a deep copy, because readers and the parsed record may share the loaded tree. If the
  // write fails, they still hold the settings as they are on disk.
  SettingsTree tree = **loaded;
  if (!change(tree)) return when_unchanged;
  // The parsed record is not updated here; the next Load notices the new stamp and parses the file
  // again.
  return fs::AtomicWriteFile(FilePath(*home), tree.Format());
}

Status CheckNames(std::string_view key, std::string_view name) {
  if (Status checked = CheckKey(key); !checked.ok()) return checked;
  return CheckValueName(name);
}

Status Missing(Root root, std::string_view key, std::string_view name) {
  std::string what = "no setting '";
  what.append(name);
  what += "' under '";
  what.append(RootName(root));
  what += '\\';
  what.append(key);
  what += "'";
  return Status::NotFound(std::move(what));
}

}  // namespace

Status SetHome(std::string_view home) {
  if (home.empty()) return Status::InvalidArgument("the settings home may not be empty");
  if (fs::HasDrivePrefix(home)) {
    return Status::InvalidArgument("the settings home '" + std::string(home) + "' names a drive");
  }
  std::lock_guard<std::mutex> guard(HomeMutex());
  HomeText() = fs::NormalizeSeparators(home);
  return Status::Ok();
}

void ClearHome() {
  std::lock_guard<std::mutex> guard(HomeMutex());
  HomeText().clear();
}

std::string Home() {
  std::lock_guard<std::mutex> guard(HomeMutex());
  return HomeText();
}

std::vector<std::string> SettingsFiles() {
  const std::string home = Home();
  if (home.empty()) return {};
  return {FilePath(home), fs::Join(home, kLockName)};
}

Result<std::string> GetText(Root root, std::string_view key, std::string_view name) {
  Result<SharedTree> tree = LoadCurrent();
  if (!tree.ok()) return tree.status();
  // `value` points into the tree, so `tree` must stay in scope while it is used: another thread
  // may replace the parsed record at any moment.
  const Value* value = (*tree)->Find(root, key, name);
  if (value == nullptr) return Missing(root, key, name);
  return value->type == ValueType::kText ? value->text : std::to_string(value->number);
}

Result<std::uint32_t> GetNumber(Root root, std::string_view key, std::string_view name) {
  Result<SharedTree> tree = LoadCurrent();
  if (!tree.ok()) return tree.status();
  const Value* value = (*tree)->Find(root, key, name);
  if (value == nullptr) return Missing(root, key, name);
  if (value->type == ValueType::kNumber) return value->number;
  std::uint32_t number = 0;
  const std::string& text = value->text;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be one decimal number in range: "3600000" passes, while "12x" stops early,
  // "-1" does not match an unsigned type and "4294967296" overflows.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return Status::InvalidArgument("the setting '" + value->name + "' is not a number");
  }
  return number;
}

Result<std::vector<Value>> ListValues(Root root, std::string_view key) {
  Result<SharedTree> tree = LoadCurrent();
  if (!tree.ok()) return tree.status();
  const std::vector<Value>* values = (*tree)->Values(root, key);
  if (values == nullptr) return Status::NotFound("no settings key '" + std::string(key) + "'");
  return *values;
}

Status SetText(Root root, std::string_view key, std::string_view name, std::string_view text) {
  // Checked before Change runs, so a refused name creates neither the home directory nor the lock
  // file.
  if (Status checked = CheckNames(key, name); !checked.ok()) return checked;
  if (Status checked = CheckValueText(text); !checked.ok()) return checked;
  return Change(
      [&](SettingsTree& tree) {
        tree.Set(root, key, Value::Text(std::string(name), std::string(text)));
        return true;
      },
      Status::Ok());
}

Status SetNumber(Root root, std::string_view key, std::string_view name, std::uint32_t number) {
  if (Status checked = CheckNames(key, name); !checked.ok()) return checked;
  return Change(
      [&](SettingsTree& tree) {
        tree.Set(root, key, Value::Number(std::string(name), number));
        return true;
      },
      Status::Ok());
}

Status DeleteValue(Root root, std::string_view key, std::string_view name) {
  // The NotFound status is built beforehand and handed back if the tree reports that nothing was
  // deleted; the file is then left unwritten.
  return Change([&](SettingsTree& tree) { return tree.DeleteValue(root, key, name); }, Missing(root, key, name));
}

Status DeleteKey(Root root, std::string_view key) {
  return Change([&](SettingsTree& tree) { return tree.DeleteKey(root, key); },
                Status::NotFound("no settings key '" + std::string(key) + "'"));
}

}  // namespace pl::settings
