// The line of the pipe specification file made from a "G PIPEC" card.
#include <string>
#include <string_view>

#include "project/decks/convert/card_rewrites.h"
#include "project/decks/convert/deck_cards.h"
#include "project/decks/convert/number_fields.h"

namespace pl::decks {
namespace {

constexpr int kLineColumns = 160;
constexpr int kSeparators[] = {1,   10,  23,  29,  34,  39,  45,  47,  51,  54,  59,  65,  67,
                               71,  74,  80,  82,  86,  89,  95,  100, 102, 104, 106, 110, 112,
                               115, 118, 122, 125, 128, 132, 136, 140, 144, 150, 156, 160};

struct Copy {
  int first;  // card columns
  int last;
  int to;  // line column
};
// Each copy fits between two separators: card columns 8 to 15, for instance, fill line columns 2
// to 9 between the bars at 1 and 10. A changed entry must keep to that, since the bars are drawn
// first and would be overwritten.
constexpr Copy kCopies[] = {
    {8, 15, 2},    {16, 20, 40},  {16, 20, 60},  {16, 20, 75},  {21, 21, 46},  {21, 21, 66},  {21, 21, 81},
    {22, 26, 24},  {27, 30, 30},  {31, 33, 48},  {31, 33, 68},  {31, 33, 83},  {34, 36, 107}, {37, 37, 111},
    {38, 41, 96},  {42, 45, 35},  {46, 47, 52},  {48, 51, 55},  {52, 53, 72},  {54, 55, 87},  {56, 56, 101},
    {56, 56, 103}, {56, 56, 105}, {57, 59, 129}, {60, 62, 133}, {63, 65, 137}, {70, 71, 113}, {72, 73, 116},
    {74, 76, 119}, {77, 78, 123}, {79, 80, 126},
};

// The pressure class p of the card as the line's rating column: the offset
// from 100 scaled by 0.12 (in single precision), plus 0.05, truncated.
long long Rating(float p) {
  if (p == 100.0F) return static_cast<long long>(static_cast<double>(p) + 0.05);
  // For example, 150 gives 100 + 6 + 0.05, so 106, and 40 gives 100 - 7.2 + 0.05, so 92. The 0.05
  // keeps a result just short of a whole number from being cut to the one below.
  const float offset = static_cast<float>(static_cast<double>(p > 100.0F ? p - 100.0F : 100.0F - p) * 0.12);
  const double n = p > 100.0F ? 100.0 + offset + 0.05 : 100.0 - offset + 0.05;
  return static_cast<long long>(n);
}

}  // namespace

// Mode 1 builds the line anew from the card. Any other mode ignores the card and keeps the line's
// text, padding it to 160 columns if shorter and redrawing the bars.
int convertCustSpec(int mode, std::string_view card, std::string& line) {
  if (mode == 1) {
    line.assign(kLineColumns, ' ');
  } else if (line.size() < static_cast<std::size_t>(kLineColumns)) {
    line.resize(kLineColumns, ' ');
  }
  for (const int column : kSeparators) PutChar(line, column, '|');
  if (mode == 1) {
    for (const Copy& copy : kCopies) Put(line, copy.to, Cols(card, copy.first, copy.last));
    int error = 0;
    const float p = chrflp(card, 63, 65, error);
    // A blank field reads 0 without an error, so the test on p leaves its rating blank. Three card
    // columns hold at most 999, which gives 207, so the rating fits columns 141 to 143.
    if (error == 0 && p > 0.0F) Put(line, 141, std::to_string(Rating(p)));
  }
  // Column 160 is left out because it holds the closing bar.
  for (int column = 1; column <= kLineColumns - 1; ++column) {
    const char c = Col(line, column);
    if (c == '\0' || c == '\n') PutChar(line, column, ' ');
  }
  return 0;
}

}  // namespace pl::decks
