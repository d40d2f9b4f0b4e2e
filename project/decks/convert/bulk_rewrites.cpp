// Factors, bulk codes and the quantity rewrites of bulk and electrical cards.
#include <array>
#include <string>
#include <string_view>

#include "project/decks/convert/card_rewrites.h"
#include "project/decks/convert/deck_cards.h"
#include "project/decks/convert/number_fields.h"

namespace pl::decks {
namespace {

// Indexed by `run.bulk_kind`, so the order must match the kinds in ApplyBulkCodeRewrite: 5 gives
// "ELC", 6 "ELS". Entry 0 stands for no bulk in progress.
constexpr std::array<const char*, 9> kBulkSuffix = {"", "PIP", "CIV", "STL", "INS", "ELC", "ELS", "INL", "PNT"};

// Electrical bulks that stand on site rather than in a unit, in either
// spelling (signs have become blanks before the test).
constexpr std::array<std::string_view, 26> kSiteDescriptions = {
    "BUS-DUCT  ", "BUS DUCT  ", "DISCNCT-SW", "DISCNCT SW", "BREAKER   ", "MCC       ", "OIL-C-BRKR",
    "OIL C BRKR", "POLE-LINE ", "POLE LINE ", "SUBSTN-STL", "SUBSTN STL", "TIE-BRKR  ", "TIE BRKR  ",
    "TRANSFORM ", "SWITCH-BRD", "SWITCH BRD", "AC-DC-TRAN", "AC DC TRAN", "PKG-TRANSF", "PKG TRANSF",
    "UPS       ", "EM-PWR-SET", "EM PWR SET", "PF-CORRECT", "PF CORRECT"};

bool IsSiteDescription(std::string_view card) {
  // The whole ten-column field is compared, so an entry of the table must be padded to ten
  // characters to match.
  const std::string description = Cols(card, 21, 30);
  for (const std::string_view site : kSiteDescriptions) {
    if (description == site) return true;
  }
  return false;
}

bool IsOilBreaker(std::string_view card) { return ColsAre(card, 21, "OIL-C-BRKR") || ColsAre(card, 21, "OIL C BRKR"); }

}  // namespace

void ApplyFactorCard(RewriteRun& run, std::string_view card) {
  if (!Begins(card, "M2")) return;
  for (const int group : {3, 22, 41, 60}) {
    // For the group at 3 this looks at columns 4 and 5, while the code is read from 3 and 4 and
    // the value from 15 to 20. A code with its one digit in column 3 is therefore skipped.
    if (ColsBlank(card, group + 1, group + 2)) continue;
    int code_error = 0;
    int value_error = 0;
    const long long code = chrint(card, group, group + 1, code_error);
    const float value = chrflp(card, group + 12, group + 17, value_error);
    // A group that fails a test leaves its factor as it was, 1.0 at first. Values must be above
    // zero because the length and concrete steps divide by them.
    if (code_error == 0 && value_error == 0 && code >= 1 && code <= kFactorCount && value > 0.0F) {
      run.factors[static_cast<std::size_t>(code)] = value;
    }
  }
}

// Must see a card before ApplyBulkCodeRewrite does: a bulk header starts with "B", so run
// afterwards this step would reset the kind just set.
void ApplyBulkDetailSuffix(RewriteRun& run, std::string& card) {
  if (run.bulk_kind == 0) return;
  const char first = Col(card, 1);
  if (first >= '1' && first <= '8') {
    Put(card, 2, kBulkSuffix[static_cast<std::size_t>(run.bulk_kind)]);
  } else {
    run.bulk_kind = 0;
  }
}

void ApplyDescriptionSigns(std::string& card) {
  const auto blank_signs = [&card](int first, int last) {
    for (int column = first; column <= last; ++column) {
      if (Col(card, column) == '-' || Col(card, column) == '+') PutChar(card, column, ' ');
    }
  };
  if (IsDescriptionCard(card)) blank_signs(21, 30);
  if (Begins(card, "SD")) blank_signs(33, 42);
}

bool ApplyBulkCodeRewrite(RewriteRun& run, std::string& card) {
  if (!IsDescriptionCard(card)) return false;
  struct Rewrite {
    std::string_view from;
    std::string_view to;
    int kind;
  };
  // The codes carry their trailing blanks, so "BI  " cannot match a "BIN " card and a card already
  // reading "BELC" is left alone, without starting a bulk. Kind 6 has no row, since it comes from
  // kind 5 below.
  static constexpr Rewrite kRewrites[] = {{"BP  ", "BPIP", 1}, {"BC  ", "BCIV", 2}, {"BST ", "BSTL", 3},
                                          {"BI  ", "BINS", 4}, {"BE  ", "BELC", 5}, {"BIN ", "BINL", 7},
                                          {"BPT ", "BPNT", 8}};
  for (const Rewrite& rewrite : kRewrites) {
    if (!Begins(card, rewrite.from)) continue;
    const bool site = rewrite.kind == 5 && IsSiteDescription(card);
    Put(card, 1, site ? "BELS" : rewrite.to);
    run.bulk_kind = site ? 6 : rewrite.kind;
    return true;
  }
  return false;
}

void ApplySiding(std::string& card) {
  if (Begins(card, "BST") && ColsAre(card, 21, "SIDING    ") && (Col(card, 51) == 'C' || Col(card, 51) == 'I')) {
    // The field is copied to columns 8 to 12 before its old place is blanked.
    Put(card, 8, Cols(card, 51, 55));
    Blank(card, 51, 55);
  }
}

void ApplyBuilding(std::string& card) {
  if (Begins(card, "BLDG") && Col(card, 10) == 'S') {
    PutChar(card, 10, ' ');
    PutChar(card, 11, 'S');
  }
}

void ApplyMccVoltage(std::string& card) {
  if (!Begins(card, "BE") || !ColsAre(card, 21, "MCC       ") || Col(card, 31) == 'L' || Col(card, 31) == 'M') return;
  int error = 0;
  const float volts = chrflp(card, 31, 37, error);
  // The field is cleared first, or the tail of the number would remain: "4160" would turn into
  // "MV60". 480 becomes "LV" and 4160 "MV"; exactly 700 counts as low.
  Blank(card, 31, 37);
  PutChar(card, 31, volts > 700.0F ? 'M' : 'L');
  PutChar(card, 32, 'V');
}

void ApplyOilBreakerVoltage(RewriteRun& run, std::string& card) {
  if (!Begins(card, "BE") || !IsOilBreaker(card)) return;
  int error = 0;
  const float kilovolts = chrflp(card, 45, 50, error);
  // 4.16 becomes "4160.0", which fills the six columns. A converted value is no longer below 6, so
  // a second pass leaves it alone.
  if (kilovolts > 0.0F && kilovolts < 6.0F) {
    PutOneDecimal(run, card, 45, 50, kilovolts * 1000.0F, "breaker voltage");
  }
}

// A header card starts a wait for one detail card, "2ST" or "6CO". The header survives its own
// pass because its columns 2 to 3 already read "ST" or "CO", as do other cards of the family. A
// gallery detail punched as a bare "2" matches once ApplyBulkDetailSuffix has made it "2STL".
void ApplyGalleryAndBeltLengths(RewriteRun& run, std::string& card) {
  if (Begins(card, "BST") && ColsAre(card, 21, "GALLERY   ")) run.length = RewriteRun::Length::kGallery;
  if (Begins(card, "DCO") &&
      (ColsAre(card, 21, "CLOSED-BLT") || ColsAre(card, 21, "OPEN BELT ") || ColsAre(card, 21, "CLOSED BLT"))) {
    run.length = RewriteRun::Length::kBelt;
  }
  if (run.length == RewriteRun::Length::kNone) return;
  const bool gallery = run.length == RewriteRun::Length::kGallery;
  const std::string_view detail = gallery ? "2ST" : "6CO";
  const std::string_view family = gallery ? "ST" : "CO";
  if (Begins(card, detail)) {
    run.length = RewriteRun::Length::kNone;
    int error = 0;
    const float length = chrflp(card, 41, 50, error);
    if (length > 10.0F) {
      // 120 inches with factor 1.0 give 120 / 12 / 1 = 10.0, and 5000 in a metric run gives 5.0.
      PutOneDecimal(run, card, 41, 50, length / (run.metric ? 1000.0F : 12.0F) / run.factors[2],
                    gallery ? "gallery length" : "belt length");
    }
  } else if (!ColsAre(card, 2, family)) {
    run.length = RewriteRun::Length::kNone;
  }
}

// Relies on ApplyBulkCodeRewrite having run: "BCIV" passes the "CIV" test below, whereas a header
// still reading "BC  " would end the wait it has just begun.
void ApplyConcreteQuantities(RewriteRun& run, std::string& card) {
  if (Begins(card, "BC") && ColsAre(card, 21, "CONCRETE  ") && !run.digit9) run.concrete = true;
  if (!run.concrete) return;
  // A "1CIV" card with columns 51 to 53 blank keeps the wait going for a later card; a "1C " card
  // like that ends it.
  if ((Begins(card, "1C ") || Begins(card, "1CIV")) && !ColsBlank(card, 51, 53)) {
    int error = 0;
    const float quantity = chrflp(card, 51, 60, error);
    PutOneDecimal(run, card, 51, 60, quantity / (run.metric ? 1.0F : 9.0F) / run.factors[5], "concrete quantity");
    run.concrete = false;
  } else if (!ColsAre(card, 2, "CIV")) {
    run.concrete = false;
  }
}

void ApplyNB3Columns(const RewriteRun& run, std::string& card) {
  if (run.build >= 2018 || !(Begins(card, "NB31") || Begins(card, "NB33"))) return;
  // Blank columns are not moved, so they cannot overwrite what 91 to 92 hold.
  if (!ColsBlank(card, 61, 62)) MoveCols(card, 61, 62, 91);
}

// Detail cards "2" to "5" keep the bulk open until its "1" card comes. From build 2018 the state
// runs the same way, but nothing moves.
void ApplyPipeBulkDetail(RewriteRun& run, std::string& card) {
  if (run.pipe_bulk) {
    const char first = Col(card, 1);
    if (first == '1' && (Col(card, 2) == 'P' || Col(card, 2) == 'C')) {
      run.pipe_bulk = false;
      if (run.build < 2018 && !ColsBlank(card, 39, 40)) MoveCols(card, 39, 40, 81);
    } else if (first < '1' || first > '5') {
      run.pipe_bulk = false;
    }
  }
  // Set after the block above, which would otherwise take the header's own "B" as the end of the
  // bulk.
  if ((Begins(card, "BP") || Begins(card, "BC")) && ColsAre(card, 21, "PIPE    ")) run.pipe_bulk = true;
}

}  // namespace pl::decks
