/*
 * Converts a component deck card by card: each card runs through a fixed chain of rewrites, and
 * the result collects in the run's deck. The run also carries state from one card to later ones.
 * The deck is handed to FinishConversion only after the last card, and only if no rewrite has
 * refused it.
 */
#include "project/decks/component_card_refresh.h"
#include "project/decks/convert/card_rewrites.h"
#include "project/decks/convert/conversion_files.h"
#include "project/decks/convert/deck_cards.h"
#include "project/decks/convert/number_fields.h"

namespace pl::decks {
namespace {

void ConvertComponentCard(RewriteRun& run, std::string card) {
  // Factor cards skip the whole chain, including the WriteCard at its end.
  if (Begins(card, "M2")) {
    ApplyFactorCard(run, card);
    return;
  }
  ApplyBulkDetailSuffix(run, card);
  if (IsDescriptionCard(card)) ApplyDescriptionSigns(card);
  ApplyBulkCodeRewrite(run, card);
  ApplyNB6CodeRewrite(card);
  ApplyNB1Demolition(card);
  ApplyMccVoltage(card);
  ApplyOilBreakerVoltage(run, card);
  ApplyGalleryAndBeltLengths(run, card);
  ApplyConcreteQuantities(run, card);
  ApplyLibCard(run, card);
  WritePendingKCards(run, card);
  if (IsKCard(card)) ApplyExistingKCards(run, card);
  ApplyNB3Columns(run, card);
  ApplyPipeBulkDetail(run, card);
  // Columns 81 to 86 of this card set the run's build number, so cards before it are converted
  // without it.
  if (Begins(card, "T 1")) {
    int error = 0;
    run.build = chrint(card, 81, 86, error);
  }
  WriteCard(run, card);
}

}  // namespace
}  // namespace pl::decks

int convertCOMP(int format_digit, std::string_view input, std::string_view output, std::string_view units) {
  using namespace pl::decks;
  if (units != "I-P" && units != "METRIC") return 0;
  std::optional<ConversionFiles> files = OpenConversion(input, output, BeginsWithCardCode);
  if (!files) return 0;
  RewriteRun run(units == "METRIC");
  run.digit9 = format_digit == 9;
  for (std::size_t i = 0; i < files->cards.size(); ++i) {
    run.line = files->lines[i];
    ConvertComponentCard(run, files->cards[i]);
  }
  FlushPendingKCards(run);
  if (run.refusal) {
    RefuseDeck(input, *run.refusal);
    return 0;
  }
  FinishConversion(*files, run.deck, {});
  return 0;
}
