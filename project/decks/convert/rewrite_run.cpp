// The run of a conversion: its generated K cards, the converted deck, and the
// card classes the steps test.
#include <string>
#include <string_view>

#include "project/decks/convert/card_rewrites.h"
#include "project/decks/convert/deck_cards.h"

namespace pl::decks {

std::string RewriteRun::KCard(std::string_view code) { return GeneratedCard(std::string(code) + "*"); }

void WriteCard(RewriteRun& run, std::string_view card) {
  run.deck.append(card);
  run.deck.push_back('\n');
}

bool IsDescriptionCard(std::string_view card) {
  const char first = Col(card, 1);
  return first == 'D' || first == 'E' || (first == 'B' && Col(card, 2) != 'L');
}

bool IsKCard(std::string_view card) { return Begins(card, "K1") || Begins(card, "K2") || Begins(card, "K3"); }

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
  ApplyOilBreakerVoltage(card);
  ApplyGalleryAndBeltLengths(run, card);
  ApplyConcreteQuantities(run, card);
  ApplyPipeClassDesignation(run, card);
  WritePipeFollowUp(run, card);
  ApplyLibCard(run, card);
}

}  // namespace pl::decks
