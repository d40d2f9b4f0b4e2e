/*
 * Answers a rename request through host callbacks: the policy may supply a name, the sink sees the
 * outcome, and only then is a confirmed name copied into the caller's buffer. Policy and sink are
 * process-wide and share one mutex. The dialog copies both under it and calls them after releasing
 * it, so a callback may replace them or raise another request.
 */
#include "platform/ui/rename_import_dialog.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace pl::ui {
namespace {

std::mutex& RenameHandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

void PrintRenameToStderr(const RenameRecord& record) {
  std::fprintf(stderr, "[rename imported component] %s of area %s (project %s) into area %s (project %s): %s \"%s\"\n",
               record.source_name.c_str(), record.source_area.c_str(), record.source_project.c_str(),
               record.target_area.c_str(), record.target_project.c_str(),
               record.confirmed ? "renamed to" : "cancelled, keeps", record.name.c_str());
}

RenameSink& CurrentRenameSink() {
  static RenameSink sink = PrintRenameToStderr;
  return sink;
}

RenamePolicy& CurrentRenamePolicy() {
  static RenamePolicy policy;
  return policy;
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

RenamePolicy SetRenamePolicy(RenamePolicy policy) {
  std::lock_guard<std::mutex> guard(RenameHandlerMutex());
  return std::exchange(CurrentRenamePolicy(), std::move(policy));
}

RenameSink SetRenameSink(RenameSink sink) {
  std::lock_guard<std::mutex> guard(RenameHandlerMutex());
  return std::exchange(CurrentRenameSink(), sink ? std::move(sink) : RenameSink(PrintRenameToStderr));
}

}  // namespace pl::ui

int plapig_rename_imp_comp_dlg(const char* source_name, const char* source_area, const char* source_project,
                               char* name, const char* target_area, const char* target_project, HWND) {
  pl::ui::RenameSink sink;
  pl::ui::RenamePolicy policy;
  {
    std::lock_guard<std::mutex> guard(pl::ui::RenameHandlerMutex());
    sink = pl::ui::CurrentRenameSink();
    policy = pl::ui::CurrentRenamePolicy();
  }
  const std::string proposed = pl::ui::Text(name);
  // Starts out as cancelled with the proposed name, so the sink gets a complete record even when
  // no policy answers.
  pl::ui::RenameRecord record{pl::ui::Text(source_name), pl::ui::Text(source_area), pl::ui::Text(source_project),
                              proposed, pl::ui::Text(target_area), pl::ui::Text(target_project), false, proposed};
  // Without a buffer there is nowhere to put a name, so the policy is not asked.
  if (policy && name != nullptr) {
    if (std::optional<std::string> answer = policy(record)) {
      record.confirmed = true;
      // Keeps at most 127 characters, so the memcpy below writes at most 128 bytes.
      record.name = answer->substr(0, kRenameImportNameSize - 1);
    }
  }
  if (sink) sink(record);
  if (!record.confirmed) return 0;
  std::memcpy(name, record.name.c_str(), record.name.size() + 1);
  return 1;
}
