// The handlers of the rental, drawing, schedule, title, remark and
// panel-board card groups.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/ui/text_output.h"
#include "project/config/card_group_handlers.h"
#include "project/config/config_object.h"
#include "project/config/group_procedure.h"
#include "project/config/group_tables.h"

namespace {

using pl::config::groups::Basis;
using pl::config::groups::FamilySet;
using pl::config::groups::GroupRun;
using pl::config::groups::SetCommits;

// The panel boards are the only group in these handlers with a commit flag, and so the only one
// with a family to commit separately.
constexpr FamilySet kPanelBoardFamily[] = {{2387}};

// The class of the one object that gathers the remarks of all cards.
constexpr unsigned long kProjectRemarks = 2251;
// A remark card is 80 columns; a remark is read as at most 159 characters.
constexpr std::size_t kRemarkBufferSize = 160;

// Gives the slot name for a number counted from 1, as "Project Remarks Item 3" for 3. The report
// and the reading loop both use it, so they agree on which slots are read.
std::string RemarkSlotName(unsigned long number) { return "Project Remarks Item " + std::to_string(number); }

// The remarks are read by the names "Project Remarks Item 1" to "... Item n"
// for the n listed slots: a listed remark outside them (after a gap in the
// numbering) is not read, and is named in the text output.
void ReportUnreadRemarks(const char* group, const CStrList& listed) {
  // This is how many slots are listed, not the highest number among them. With Items 1, 2 and 4
  // listed it is 3: Items 1 to 3 are looked for, Item 3 is not there, and Item 4 is reported as
  // unread.
  const unsigned long count = listed.GetLength();
  for (const std::string& slot : listed.Texts()) {
    bool read = false;
    // The names must match exactly, so a slot that differs in case or is numbered "01" counts as
    // unread as well.
    for (unsigned long i = 1; i <= count && !read; ++i) read = slot == RemarkSlotName(i);
    // A slot with a blank name is passed over silently, though it still counts towards the number
    // of listed slots.
    if (read || pl::config::groups::IsBlank(slot.c_str())) continue;
    pl::ui::WriteText("Remark " + slot + " of " + group + " is not read: remarks are read as Item 1 to Item " +
                      std::to_string(count) + ".\n");
  }
}

}  // namespace

// Runs the shared procedure with the rental rows. There is no commit flag to pass, so GroupRun's
// own default applies, and the sets are committed under kEveryOpenedSet, unlike the panel boards
// below.
int pl::config::CardGroupHandlers::ProcessERGroup(const char* group, CplODB* file, const char* directory,
                                                  PL_SPECS_TYPE type, const char* project, const char* scenario) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type,
                                               pl::config::groups::RentalRows(), SetCommits::kEveryOpenedSet));
}

// As for the rentals, with the drawing rows; the rows are all that sets these handlers apart.
int pl::config::CardGroupHandlers::ProcessDWGGroup(const char* group, CplODB* file, const char* directory,
                                                   PL_SPECS_TYPE type, const char* project, const char* scenario) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type,
                                               pl::config::groups::DrawingRows(), SetCommits::kEveryOpenedSet));
}

int pl::config::CardGroupHandlers::ProcessPSGroup(const char* group, CplODB* file, const char* directory,
                                                  PL_SPECS_TYPE type, const char* project, const char* scenario) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type,
                                               pl::config::groups::ScheduleRows(), SetCommits::kEveryOpenedSet));
}

// The titles also go through RunGroup, while the remarks below need their own steps because many
// cards become one value.
int pl::config::CardGroupHandlers::ProcessTGroup(const char* group, CplODB* file, const char* directory,
                                                 PL_SPECS_TYPE type, const char* project, const char* scenario) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type,
                                               pl::config::groups::TitleRows(), SetCommits::kEveryOpenedSet));
}

// Gathers the "Remarks" text of each numbered card into one list and stores it as the single value
// "Remarks" of the project remarks object. The group is then removed from the file. Answers 1 once
// that removal has been asked for, and 0 when the input is unusable, the slots cannot be listed or
// the file does not open again.
int pl::config::CardGroupHandlers::ProcessRGroup(const char* group, CplODB* file, const char* directory,
                                                 PL_SPECS_TYPE /*type*/, const char* project, const char* scenario) {
  if (pl::config::groups::IsBlank(group) || file == nullptr || file->IsValid() == 0) return 0;
  const Basis basis{file, directory, project, scenario};
  CStrList listed;
  if (file->GetSlots(group, listed, 0) == 0) return 0;
  // Comes before the reading, because the group and its slots are deleted at the end and the text
  // output is then what still names the unread ones.
  ReportUnreadRemarks(group, listed);
  file->Close(0);

  CStrList remarks;
  // Numbers run from 1 to the count of listed slots, the same range the report uses; change both
  // together.
  for (unsigned long i = 1; i <= listed.GetLength(); ++i) {
    CplGenericSlot remark(basis.UserInstance(), file->DB(), group, RemarkSlotName(i).c_str(), 0);
    char text[kRemarkBufferSize] = "";
    // A card that is missing or gives no value adds nothing, so the later remarks move up: if Item
    // 2 of three fails, the list holds Items 1 and 3 as its first and second texts.
    if (remark.IsValid() != 0 && remark.GetValue("Remarks", text, sizeof text) != 0) remarks.Append(text);
  }
  const std::string target_file = basis.TargetFile();
  // Tried with the flag 0 first and with 1 only when the object is not valid, as for the contract
  // descriptions.
  auto object = std::make_unique<CplProjectConfig>(basis.UserInstance(), kProjectRemarks, target_file.c_str(), nullptr,
                                                   project, scenario, 0, directory);
  if (object->IsValid() == 0) {
    object = std::make_unique<CplProjectConfig>(basis.UserInstance(), kProjectRemarks, target_file.c_str(), nullptr,
                                                project, scenario, 1, directory);
  }
  if (object->IsValid() != 0) object->SetValue("Remarks", remarks, 0);
  object->Commit();
  // Ends the object before the file is opened again for the deletion.
  object.reset();

  // On failure the group stays in the file although the remarks have already been handed to their
  // object.
  if (file->Open(0) == 0) return 0;
  CStrList deleted;
  deleted.Append(group);
  // DeleteObjects takes a list of names, hence the list of one.
  file->DeleteObjects(deleted);
  return 1;
}

// Unlike the other handlers here it passes a commit flag and kUntilFirstSuccess, so its sets can
// be left for DoPBSetCommit.
int pl::config::CardGroupHandlers::ProcessPBGroup(const char* group, CplODB* file, const char* directory,
                                                  PL_SPECS_TYPE type, const char* project, const char* scenario,
                                                  int commit) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type,
                                               pl::config::groups::PanelBoardRows(), SetCommits::kUntilFirstSuccess,
                                               commit));
}

// Commits the panel-board family for the given file, directory, project and scenario, whichever
// groups were processed before.
int pl::config::CardGroupHandlers::DoPBSetCommit(CplODB* file, const char* directory, const char* project,
                                                 const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kPanelBoardFamily);
}
