// The run of a conversion: its generated K cards, the converted deck, and the
// card classes the steps test.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/util/float_text.h"
#include "project/decks/convert/card_rewrites.h"
#include "project/decks/convert/deck_cards.h"

namespace pl::decks {

std::string RewriteRun::KCard(std::string_view code) { return GeneratedCard(std::string(code) + "*"); }

void WriteCard(RewriteRun& run, std::string_view card) {
  run.deck.append(card);
  run.deck.push_back('\n');
}

void RefuseRun(RewriteRun& run, std::string_view why) {
  // The first refusal is kept and later ones are ignored. run.line must already be that of the
  // card at hand, as it goes into the message.
  if (!run.refusal) run.refusal = "line " + std::to_string(run.line) + ": " + std::string(why);
}

// Either the whole text goes in, or the card stays as it was and the run is refused, so a number
// is never cut short. A widest of 0 means the field's own width; a larger one lets the text run
// past last, though only first to last are blanked beforehand.
void PutOneDecimal(RewriteRun& run, std::string& card, int first, int last, double value, std::string_view field,
                   std::size_t widest) {
  const std::string text = OneDecimal(value);
  if (widest == 0) widest = static_cast<std::size_t>(last - first + 1);
  const bool zero = FixedFormShowsAsZero(value, 1);
  if (!zero && text.size() <= widest) {
    Blank(card, first, last);
    Put(card, first, text);
    return;
  }
  const auto trimmed = [](std::string columns) {
    // On blank columns both searches give npos: npos + 1 wraps to 0 and erases everything, and
    // std::min turns the other into a start that substr accepts.
    columns.erase(columns.find_last_not_of(' ') + 1);
    return columns.substr(std::min(columns.find_first_not_of(' '), columns.size()));
  };
  const std::string what = "the " + std::string(field) + " \"" + trimmed(Cols(card, first, last)) + "\" in columns " +
                           std::to_string(first) + " to " + std::to_string(last) + " of the \"" +
                           trimmed(Cols(card, 1, 4)) + "\" card would be written as " + text;
  RefuseRun(run, zero ? what + ", a value other than zero as zero"
                      : what + ", " + std::to_string(text.size()) + " characters where the field takes " +
                            std::to_string(widest));
}

bool IsDescriptionCard(std::string_view card) {
  const char first = Col(card, 1);
  return first == 'D' || first == 'E' || (first == 'B' && Col(card, 2) != 'L');
}

bool IsKCard(std::string_view card) { return Begins(card, "K1") || Begins(card, "K2") || Begins(card, "K3"); }

// Each step sees the card as the steps before it left it, so the place of a new step matters.
// WritePipeFollowUp appends to run.deck during this call, so the caller must write the card
// afterwards for the follow-up to stand ahead of it.
void ApplySharedRules(RewriteRun& run, std::string& card) {
  ApplyFactorCard(run, card);
  ApplyBulkDetailSuffix(run, card);
  ApplyDescriptionSigns(card);
  ApplyBulkCodeRewrite(run, card);
  ApplyNB6CodeRewrite(card);
  ApplyNB1Demolition(card);
  ApplySiding(card);
  ApplyBuilding(card);
  ApplyMccVoltage(card);
  ApplyOilBreakerVoltage(run, card);
  ApplyGalleryAndBeltLengths(run, card);
  ApplyConcreteQuantities(run, card);
  ApplyPipeClassDesignation(run, card);
  WritePipeFollowUp(run, card);
  ApplyLibCard(run, card);
}

}  // namespace pl::decks
