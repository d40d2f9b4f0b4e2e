// The card rewrites the deck converters share, each a step over the state of
// one conversion run. A converter builds one RewriteRun per deck, feeds
// every card (normalised, deck_cards.h) through the steps it applies, in its
// own order, and writes what passes into run.deck. Steps that act on a
// header card and then on later cards keep their state in the run, so a run
// may pick any subset of them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace pl::decks {

// Conversion factors are numbered 1 to 48; code 1 scales tray widths, 2
// gallery and belt lengths, 5 concrete quantities.
inline constexpr int kFactorCount = 48;

struct RewriteRun {
  enum class Length { kNone, kGallery, kBelt };

  explicit RewriteRun(bool metric_units) : metric(metric_units) { factors.fill(1.0F); }

  bool metric;
  // Build number of the deck (0 until its "T 1" card says otherwise) and the
  // flag of a "9" format digit, which keeps concrete quantities as they are.
  long long build = 0;
  bool digit9 = false;
  std::array<float, kFactorCount + 1> factors{};  // [0] unused

  int bulk_kind = 0;  // 1..8 while the detail cards of a bulk follow
  Length length = Length::kNone;
  bool concrete = false;
  bool pipe_bulk = false;
  bool g_pipe_written = false;
  bool k_pending = false;
  std::string k1 = KCard("K1");
  bool k2_saved = false;
  std::string saved_k2;

  std::string deck;  // the converted deck, cards with their line feeds

  // The input line of the card in hand, which the converter sets, and why
  // the deck cannot be converted (the first reason, with its line): a
  // refused run writes nothing.
  std::size_t line = 0;
  std::optional<std::string> refusal;

  static std::string KCard(std::string_view code);
};

// Refuses the run at its card in hand, unless an earlier card did.
void RefuseRun(RewriteRun& run, std::string_view why);

// Writes `value` with one decimal ("%.1f") over columns first to last of
// the card, which are blanked first; `widest` is the longest text the field
// takes (0: its columns). A value that the text would show as zero (0.04
// as "0.0"), or whose text is longer than that, refuses the run naming the
// card, the field and its text, and leaves the card as it was.
void PutOneDecimal(RewriteRun& run, std::string& card, int first, int last, double value, std::string_view field,
                   std::size_t widest = 0);

// Appends the card and a line feed to the converted deck.
void WriteCard(RewriteRun& run, std::string_view card);

// Card classes the steps and converters test.
bool IsDescriptionCard(std::string_view card);  // "D", "E", or "B" not "BL"
bool IsKCard(std::string_view card);            // "K1", "K2" or "K3"

// --- Steps, each changing the card (or the run) when its rule applies ---

// "M2": up to four factor groups (columns 3, 22, 41, 60).
void ApplyFactorCard(RewriteRun& run, std::string_view card);
// Detail cards of a bulk ("1" to "8" in column 1) take its three-letter
// suffix in columns 2 to 4; any other card ends the bulk first.
void ApplyBulkDetailSuffix(RewriteRun& run, std::string& card);
// "-" and "+" of descriptions become blanks.
void ApplyDescriptionSigns(std::string& card);
// "BP  " to "BPIP" and kin, setting the bulk kind; false when the card is no
// bulk of the table (converters test their own codes next).
bool ApplyBulkCodeRewrite(RewriteRun& run, std::string& card);
// The NB6 code in columns 13 to 15 rewritten to its current digit.
void ApplyNB6CodeRewrite(std::string& card);
// "NB1" demolition: "D" in column 76 gains "DEML".
void ApplyNB1Demolition(std::string& card);
void ApplySiding(std::string& card);
void ApplyBuilding(std::string& card);
void ApplyMccVoltage(std::string& card);
void ApplyOilBreakerVoltage(RewriteRun& run, std::string& card);
void ApplyGalleryAndBeltLengths(RewriteRun& run, std::string& card);
// Concrete quantities of "1C " and "1CIV" cards; no state is set under the
// digit-9 flag.
void ApplyConcreteQuantities(RewriteRun& run, std::string& card);
// "G PIPE1": clears the "G PIPE " state; "DIN" moves to columns 170 to 175.
void ApplyPipeClassDesignation(RewriteRun& run, std::string& card);
// Writes the "G PIPE1" card a "G PIPE " card calls for, before this card.
void WritePipeFollowUp(RewriteRun& run, std::string_view card);
// A "LIB" card builds the K1 card of its K cards and makes them pending.
void ApplyLibCard(RewriteRun& run, std::string_view card);
// Before a card: pending K cards are written, or dropped before a K card;
// nothing before a "LIB" card.
void WritePendingKCards(RewriteRun& run, std::string_view card);
// Pending K cards at the end of the deck.
void FlushPendingKCards(RewriteRun& run);
// The shared rules in the order the converters apply them to a card that is
// no header card, from the "M2" factors to the K cards of a "LIB" card.
void ApplySharedRules(RewriteRun& run, std::string& card);
// Old K2 and K3 cards rewritten to the current layout.
void ApplyExistingKCards(RewriteRun& run, std::string& card);
// Below build 2018: "NB31"/"NB33" columns 61 to 62 move to 91 to 92.
void ApplyNB3Columns(const RewriteRun& run, std::string& card);
// Pipe bulks ("BP"/"BC" with "PIPE    "): below build 2018 their "1P"/"1C"
// detail card moves columns 39 to 40 to 81 to 82.
void ApplyPipeBulkDetail(RewriteRun& run, std::string& card);
// After a card is written: a "G PIPE " card calls for its follow-up.
void NoteWrittenCard(RewriteRun& run, std::string_view card);

// --- Exported single-card functions ---

// The pipe specification line (160 columns) of a "G PIPEC" card in mode 1;
// in any other mode only the separators are set into `line`. Returns 0.
PL_EXPORT int convertCustSpec(int mode, std::string_view card, std::string& line);

// The normalised card (kConvertedCardColumns and a line feed) with the NB6 code
// rewrite, or an empty output when the card is no "NB6" card. Stored decks
// may hold the card in lower case: the code and letters are compared
// without regard to case. Returns 0.
PL_EXPORT int convertNB6(std::string_view card, std::string& output);

// The normalised card with the NB1 demolition code, or an empty output when
// the card is no "NB1" card. Returns 0.
PL_EXPORT int convertNB1(std::string_view card, std::string& output);

}  // namespace pl::decks
