// The walk over the project-level card groups of a standard-basis file.
#include <cstdio>
#include <string>

#include "platform/base/odb.h"
#include "platform/ui/progress.h"
#include "project/core/object_file_slots.h"
#include "project/objecttree/cpl_project.h"

namespace {

// The standard-basis objects that processing the groups makes anew.
constexpr const char* kGroupedObjects[] = {
    "Equipment Specs", "Pipe Specs", "Civil Specs", "Steel Specs", "Instrument Specs", "Electrical Specs",
    "Inslulation Specs", "Paint Specs", "Special Specs", "Piping Material Specs", "Piping Custom Specs",
    "Escalation Specs", "Standard Basis Input Units Specifications", "Standard Basis Output Units Specifications",
    "Standard Basis Units Definitions", "Standard Basis Units Substituted", "Man Hour Index Info",
    "Material Index Info", "Location Index Info", "Contract Description Info", "Contract Scope Engineering Info",
    "Contract Scope Erection Info", "Contract Scope Procurement Info", "Contract Scope Exceptions Info",
    "Wage General Info", "Wage Mixture Info", "Wage Rate Info", "Wage Name Info", "Engineering Phase Info",
    "Engineering Disipline Info", "Piping Material Info", "Equipment Rental Info", "Schedule Adjustments",
    "Schedule Equipment Classes", "Schedule Equipment Items", "Schedule Bar Items Info", "Power Line Info",
    "Power Main Info", "Power Unit Info", "Process Operation Centers Info", "Process PLC Centers Info",
    "Process Centers Info", "Process Special Centers Info", "Indirects", "Drawing Count Info", "Drawing Type Info",
    "Project Remarks", "Panel Board"};

constexpr const char* kCardSummary = "Card Summary";

bool Usable(CplODB* file) { return file != nullptr && file->IsValid(); }

// Keeps the file open for writing while in scope when it was closed.
class OpenForWriting {
 public:
  // A failed open leaves opened_ false, just as a file found open does, so the destructor closes
  // only what this constructor opened. The failure itself is not passed on to the method holding
  // the guard.
  explicit OpenForWriting(CplODB& file) : file_(file), opened_(file.IsOpen() == 0 && file.Open(1) != 0) {}
  ~OpenForWriting() {
    if (opened_) file_.Close(1);
  }
  OpenForWriting(const OpenForWriting&) = delete;
  OpenForWriting& operator=(const OpenForWriting&) = delete;

 private:
  CplODB& file_;
  bool opened_;
};

}  // namespace

// Deletes the listed objects that the file holds. An absent object is passed over and does not
// count as a failure. A deletion that fails turns the answer to 0, but the loop still goes on to
// the remaining names.
int CplProject::CleanGroupedCards(CplODB* file) {
  if (!Usable(file)) return 0;
  OpenForWriting open(*file);
  int result = 1;
  for (const char* object : kGroupedObjects) {
    if (file->ObjectExists(object) != 0 && !pl::core::DeleteObject(file->DB(), object).ok()) result = 0;
  }
  return result;
}

// Takes the groups from the slots of the card summary, shows a status line for each and then
// removes the summary. The answer is 0 only for an unusable file; a summary that cannot be deleted
// still gives 1.
int CplProject::ProcessGroupedCards(CplODB* file, const char* /*directory*/, PL_SPECS_TYPE /*type*/,
                                    const char* /*project*/, const char* /*scenario*/) {
  if (!Usable(file)) return 0;
  OpenForWriting open(*file);
  CStrList groups;
  CStrList counts;
  file->LoadAllSlots(kCardSummary, groups, counts);
  const unsigned long total = groups.GetLength();
  for (unsigned long i = 0; i < total; ++i) {
    char text[512];
    std::snprintf(text, sizeof text, "Processing Group %lu - %s", i, groups.GetTextAt(i));
    // The first argument runs from 3 up to at most 10, since i stays below total. Multiplying
    // before the whole-number division keeps the steps: four groups give 3, 5, 7 and 9. With no
    // groups the loop body is not entered, so total is never a zero divisor.
    status_write(static_cast<int>(3 + 8 * i / total), 4, text);
  }
  if (file->ObjectExists(kCardSummary) != 0) {
    pl::IgnoreFailure(pl::core::DeleteObject(file->DB(), kCardSummary), "the next grouping writes the summary anew");
  }
  return 1;
}
