/*
 * Drives the rename dialog through its recorder and checks result, buffer and records, then does
 * the same for the currency conversion dialog.
 */
#include "platform/ui/rename_import_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/conversion_dialog.h"
#include "platform/ui/currency_conversion_dialog.h"

namespace pl::ui {
namespace {

TEST(RenameImportDialogTest, AnswersTheHostsNamesInTurnThenCancels) {
  // Three names serve four requests, so the last finds the queue empty and cancels. The
  // 300-character name goes past the 127 that fit.
  ScopedRenameRecorder recorder({"FIRST", "SECOND", std::string(300, 'N')});
  char name[kRenameImportNameSize] = "#1#P-101";
  const char* expected[] = {"FIRST", "SECOND"};
  for (const char* answer : expected) {
    EXPECT_EQ(plapig_rename_imp_comp_dlg("P-101", "Area 1", "P1", name, "Area 2", "P2", GetActiveWindow()), 1);
    EXPECT_STREQ(name, answer);
  }
  EXPECT_EQ(plapig_rename_imp_comp_dlg("P-101", "Area 1", "P1", name, "Area 2", "P2", nullptr), 1);
  EXPECT_EQ(std::string(name), std::string(kRenameImportNameSize - 1, 'N')) << "a long answer is cut to the room";
  EXPECT_EQ(plapig_rename_imp_comp_dlg("P-101", "Area 1", "P1", name, "Area 2", "P2", nullptr), 0);
  EXPECT_EQ(std::string(name), std::string(kRenameImportNameSize - 1, 'N')) << "cancelling keeps the name";
  ASSERT_EQ(recorder.records().size(), 4u);
  // The buffer has been overwritten since, but the record keeps the name as it stood at the first
  // request.
  EXPECT_EQ(recorder.records()[0].proposed, "#1#P-101");
  EXPECT_EQ(recorder.records()[0].target_project, "P2");
  EXPECT_FALSE(recorder.records()[3].confirmed);
}

TEST(RenameImportDialogTest, CurrencyDialogIsAConversionDialogOfItsOwn) {
  ScopedConversionRecorder recorder(0.5);
  // Differs from the recorder's 0.5, so a factor left unwritten would show.
  double factor = -1;
  EXPECT_EQ(plapig_Specify_Currency_Conversion("EUR", "USD", factor), 1);
  EXPECT_EQ(factor, 0.5);
  ASSERT_EQ(recorder.records().size(), 1u);
  EXPECT_EQ(recorder.records()[0].dialog, "Currency");
  EXPECT_EQ(recorder.records()[0].symbol, "EUR");
  EXPECT_EQ(recorder.records()[0].basis, "USD");
}

}  // namespace
}  // namespace pl::ui
