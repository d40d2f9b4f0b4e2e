// K cards: those a "LIB" card generates, and old K2 and K3 cards brought to
// the current layout; the "G PIPE " follow-up card.
#include <string>
#include <string_view>

#include "project/decks/convert/card_rewrites.h"
#include "project/decks/convert/deck_cards.h"

namespace pl::decks {

// Nothing is written here: the fields are rearranged in run.k1 and wait there for
// WritePendingKCards, so of two LIB cards in a row only the second gives K cards.
void ApplyLibCard(RewriteRun& run, std::string_view card) {
  if (!Begins(card, "LIB")) return;
  struct Field {
    int first;
    int last;
    int to;
  };
  static constexpr Field kFields[] = {{12, 15, 8},  {57, 80, 12}, {51, 56, 40}, {38, 45, 48},
                                      {16, 22, 56}, {31, 36, 68}, {46, 50, 76}};
  Blank(run.k1, 3, 80);
  for (const Field& field : kFields) Put(run.k1, field.to, Cols(card, field.first, field.last));
  PutChar(run.k1, 3, '*');
  run.k_pending = true;
}

// The card after the LIB decides: if it is a K card, the deck brings its own and the generated
// ones are dropped; before any other card all three are written.
void WritePendingKCards(RewriteRun& run, std::string_view card) {
  if (!run.k_pending || Begins(card, "LIB")) return;
  run.k_pending = false;
  if (IsKCard(card)) return;
  WriteCard(run, run.k1);
  WriteCard(run, RewriteRun::KCard("K2"));
  WriteCard(run, RewriteRun::KCard("K3"));
}

void FlushPendingKCards(RewriteRun& run) { WritePendingKCards(run, ""); }

void ApplyExistingKCards(RewriteRun& run, std::string& card) {
  if (Begins(card, "K1") || Begins(card, "K2")) run.k2_saved = false;
  if (Begins(card, "K2") && Col(card, 3) == ' ') {
    // The copy keeps the old columns, because the edits below overwrite some, such as 71 and 20 to
    // 22, that are still to be read.
    std::string saved = card;
    Put(card, 73, Cols(saved, 62, 69));
    PutChar(card, 71, Col(saved, 20));
    PutChar(card, 72, ' ');
    Put(card, 20, Cols(saved, 21, 22));
    PutChar(card, 22, ' ');
    Blank(card, 61, 70);
    PutChar(card, 3, '*');
    Put(saved, 8, Cols(saved, 71, 80));
    Blank(saved, 18, 80);
    run.saved_k2 = std::move(saved);
    run.k2_saved = true;
  } else if (Begins(card, "K3") && Col(card, 3) == ' ') {
    // The old K2's columns 71 to 80 now open this card at column 8, and its own columns 8 to 70
    // move ten to the right, to 18 to 80. Without a saved K2 only the asterisk is added.
    if (run.k2_saved) {
      Put(run.saved_k2, 18, Cols(card, 8, 70));
      run.k2_saved = false;
      Put(card, 8, Cols(run.saved_k2, 8, 80));
    }
    PutChar(card, 3, '*');
  }
}

void ApplyPipeClassDesignation(RewriteRun& run, std::string& card) {
  if (!Begins(card, "G PIPE1")) return;
  run.g_pipe_written = false;
  if (ColsAre(card, 40, "DIN ") || ColsAre(card, 40, " DIN")) {
    Put(card, 170, "DIN EN");
    Blank(card, 40, 43);
  }
}

// The flag is cleared whether or not a card is generated, so a "G PIPE " card gets at most one
// follow-up.
void WritePipeFollowUp(RewriteRun& run, std::string_view card) {
  if (!run.g_pipe_written) return;
  run.g_pipe_written = false;
  if (!Begins(card, "G PIPE1")) WriteCard(run, GeneratedCard("G PIPE1"));
}

// The blank in the seventh column keeps a G PIPE1 card from setting the flag and asking for
// another.
void NoteWrittenCard(RewriteRun& run, std::string_view card) {
  if (Begins(card, "G PIPE ")) run.g_pipe_written = true;
}

}  // namespace pl::decks
