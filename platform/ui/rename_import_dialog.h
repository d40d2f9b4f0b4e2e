// The dialog in which a user renames a component imported from another
// project when its name is taken, without windows: every request is turned
// into a RenameRecord, answered by the policy the host sets and handed, with
// its answer, to the sink the host sets (by default printed to standard
// error). Without a policy, or when the policy gives nothing, the dialog is
// cancelled and the proposed name stays.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/export.h"
#include "platform/ui/window.h"

// Room of the proposed name the dialog edits in place: 127 characters and
// the terminator. A longer answer is cut to fit.
inline constexpr std::size_t kRenameImportNameSize = 128;

// The source component's user name, its area's display name and project,
// the proposed user name (edited in place), the target area's display name
// and project, and the owner window. Non-zero when the user confirmed a name.
PL_EXPORT int plapig_rename_imp_comp_dlg(const char* source_name, const char* source_area, const char* source_project,
                                         char* name, const char* target_area, const char* target_project,
                                         HWND owner);

namespace pl::ui {

struct RenameRecord {
  std::string source_name;
  std::string source_area;
  std::string source_project;
  std::string proposed;  // the name as the caller proposed it
  std::string target_area;
  std::string target_project;
  bool confirmed = false;
  std::string name;  // the name given back; set before the sink sees the record
};

using RenamePolicy = std::function<std::optional<std::string>(const RenameRecord&)>;
using RenameSink = std::function<void(const RenameRecord&)>;

// Each returns the one it replaces; a null sink restores the default.
PL_EXPORT RenamePolicy SetRenamePolicy(RenamePolicy policy);
PL_EXPORT RenameSink SetRenameSink(RenameSink sink);

// For tests of any layer: records every request while it lives and answers
// the given names one by one, then cancels. Puts the previous sink and
// policy back.
class ScopedRenameRecorder {
 public:
  explicit ScopedRenameRecorder(std::vector<std::string> names = {})
      : names_(names.begin(), names.end()),
        previous_sink_(SetRenameSink([this](const RenameRecord& record) { records_.push_back(record); })),
        previous_policy_(SetRenamePolicy([this](const RenameRecord&) -> std::optional<std::string> {
          if (names_.empty()) return std::nullopt;
          std::string next = std::move(names_.front());
          names_.pop_front();
          return next;
        })) {}
  ~ScopedRenameRecorder() {
    SetRenameSink(previous_sink_);
    SetRenamePolicy(previous_policy_);
  }
  ScopedRenameRecorder(const ScopedRenameRecorder&) = delete;
  ScopedRenameRecorder& operator=(const ScopedRenameRecorder&) = delete;

  const std::vector<RenameRecord>& records() const { return records_; }

 private:
  std::deque<std::string> names_;
  std::vector<RenameRecord> records_;
  RenameSink previous_sink_;
  RenamePolicy previous_policy_;
};

}  // namespace pl::ui
