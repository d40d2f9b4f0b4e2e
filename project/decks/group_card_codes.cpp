/*
 * Gathers, from the card code table, the card forms that each template's classes write, and
 * answers from that map the code a numbered card begins with. The map is built on the first call
 * and kept for the life of the process. The other two functions keep no state: one compares a card
 * with the scheduler's header and the codes of schedule classes in the same table, the other picks
 * column spans by the card's first three characters.
 */
#include "project/decks/group_card_codes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/decks/card_codes.h"
#include "project/templates/template_names.h"

namespace pl::decks {
namespace {

// The template a pipeline area's cards are read by; its class is a
// project object's, named apart from the configuration tables.
constexpr const char* kPipelineAreaTemplate = "Pipeline Area";

// The scheduler deck's header card begins so.
constexpr std::string_view kScheduleHeader = "PSPAN";

// The card forms by the name of the template that reads their cards.
using FormsByTemplate = std::map<std::string, std::vector<CardForm>, std::less<>>;

FormsByTemplate CollectForms() {
  FormsByTemplate forms;
  for (const CardCodeRow& row : CardCodeTable()) {
    CardForm form = row.form;
    if (row.writer == DeckWriter::kCivilSteel) {
      // A civil steel row takes this form in place of its own, and is chosen before the test for a
      // blank code, so that test never drops it.
      form = CardForm{kCivilCardCode, kSteelCardCode, 0, 0, 0, 0, 0};
    } else if ((row.writer != DeckWriter::kGeneric && row.writer != DeckWriter::kDefaultTexts) ||
               form.code.find_first_not_of(' ') == std::string_view::npos) {
      continue;
    }
    for (unsigned long class_id = row.firstClass; class_id <= row.lastClass; ++class_id) {
      for (std::string name :
           {pl::templates::ConfigTemplateName(class_id), pl::templates::AreaConfigTemplateName(class_id),
            std::string(class_id == pl::classes::kPipelineAreaClass ? kPipelineAreaTemplate : "")}) {
        // An empty name means no template to file the form under; classes sharing a name add their
        // forms to one list.
        if (!name.empty()) forms[std::move(name)].push_back(form);
      }
    }
  }
  return forms;
}

}  // namespace

std::optional<std::string> GroupCardCode(std::string_view template_name, int card_number) {
  static const FormsByTemplate forms = CollectForms();
  const auto found = forms.find(template_name);
  // Cards count from 1 here and from 0 in CodeOfCard; without this test, card 0 would become a
  // huge index once cast.
  if (found == forms.end() || card_number < 1) return std::nullopt;
  std::string longest;
  for (const CardForm& form : found->second) {
    std::string code = CodeOfCard(form, static_cast<std::size_t>(card_number - 1));
    // For "T 1  " the last nonblank is at 2, so erasing starts at 3; an all-blank code gives npos,
    // which plus one is 0, and is emptied.
    code.erase(code.find_last_not_of(' ') + 1);
    if (code.size() > longest.size()) longest = std::move(code);
  }
  return longest;
}

bool IsScheduleDeckCard(std::string_view card) {
  if (card.starts_with(kScheduleHeader)) return true;
  for (const CardCodeRow& row : CardCodeTable()) {
    const std::string_view code = row.form.code;
    if (pl::classes::IsScheduleClass(row.firstClass) == 0 || code.empty() || !card.starts_with(code)) continue;
    // The code must end here: "T1 X" matches "T1", while "T10" does not. The size is compared
    // first because a card equal to its code has no next character.
    if (card.size() == code.size() || card[code.size()] == ' ') return true;
  }
  return false;
}

std::vector<ColumnSpan> GroupWriterColumns(std::string_view line) {
  if (line.starts_with("U01")) return {{43, 66}, {70, 71}, {79, 80}};
  if (line.starts_with("GP1")) return {{70, 71}, {79, 80}};
  if (line.starts_with("PC1")) return {{8, 13}};
  return {};
}

}  // namespace pl::decks
