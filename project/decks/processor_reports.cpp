/*
 * Words the messages of the card processors; the progress and count lines go through
 * PrintReaderText, the null argument report through m_printf.
 */
#include "project/decks/processor_reports.h"

#include <string>

#include "platform/ui/message_box.h"
#include "project/decks/match_field.h"

namespace pl::decks {

void ReportProgressStart() { PrintReaderText("Progress Status: "); }

void ReportNullArguments(std::string_view function) {
  const std::string text = "Null passed in as one of the required parameters!.\nIn " + std::string(function) + ".\n";
  // Passed as an argument, so a percent sign in the name is not read as a format.
  m_printf("%s", text.c_str());
}

void ReportUnknownCards(int count) {
  if (count <= 0) return;
  PrintReaderText("\n\n-------------------------------\n");
  PrintReaderText("Number of Unknown Entries = " + std::to_string(count) + ".\n");
  PrintReaderText("-------------------------------\n");
}

}  // namespace pl::decks
