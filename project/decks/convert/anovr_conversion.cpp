// A specs deck of an older build brought up to the current card layouts.
// Most steps apply only below the build that changed a layout; the build is
// read from the deck's own "T 1" card (0 before it, so a deck without one
// gets every step).
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/regular_file.h"
#include "project/decks/convert/card_rewrites.h"
#include "project/decks/convert/conversion_files.h"
#include "project/decks/convert/deck_cards.h"
#include "project/decks/convert/deck_converters.h"
#include "project/decks/convert/number_fields.h"

namespace pl::decks {
namespace {

// The longest storage-tank volume text the card takes.
constexpr std::size_t kVolumeTextLimit = 9;

// Takes the cards one by one in deck order. Several steps leave a flag or a text that a later card
// picks up, so cards must not be skipped or reordered. Use it as Convert, then Refusal, and Finish
// only when there is no refusal.
class DeckUpgrade {
 public:
  DeckUpgrade(std::string& units, std::string_view input, std::string_view side_directory)
      : units_(units),
        run_(units == "METRIC"),
        deck_directory_(pl::fs::ParentPath(input)),
        side_directory_(side_directory),
        code_of_accounts_(side_directory, "COA.DAT"),
        indexing_(side_directory, "INDEXING.DAT"),
        pipe_specs_(side_directory, "PIPESPEC.DAT") {}

  void Convert(ConversionFiles& files) {
    std::vector<std::string>& cards = files.cards;
    run_.deck.reserve(cards.size() * (kConvertedCardColumns + 1) + 1024);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      run_.line = files.lines[i];
      // The next card is passed as it was read, before its own steps, and is empty behind the last
      // card.
      Card(cards[i], i + 1 < cards.size() ? std::string_view(cards[i + 1]) : std::string_view());
    }
    // K cards still waiting after the last card have no later card to bring them out.
    FlushPendingKCards(run_);
  }

  // Why the deck cannot be converted; none when it can.
  const std::optional<std::string>& Refusal() const { return run_.refusal; }

  // Hands over the side files together with the deck, so a refused deck, which does not get here,
  // hands over neither.
  void Finish(ConversionFiles& files) {
    FinishConversion(files, run_.deck, {&code_of_accounts_, &indexing_, &pipe_specs_});
  }

 private:
  // A deck of build 3014 skips the steps below 3014 but still gets those below 3404. The answer
  // can change within a deck, once the "T 1" card has been read.
  bool Below(long long build) const { return run_.build < build; }

  void Card(std::string& card, std::string_view next) {
    width_ = kConvertedCardColumns;
    // Goes first because it sets the build and the units that the steps below test, for this same
    // card too.
    HeaderCards(card);
    if (Below(3404)) PowerDistribution(card);
    if (Below(3014)) PipeHeader(card);
    if (Below(4006) && TrayCard(card)) {
      // The tray card is written at once and skips the remaining steps; the new detail card takes
      // its place and goes through them.
      WriteCard(run_, card);
      card = TrayDetailCard();
    }
    if (Below(2307) && Col(card, 1) == 'Q') RecapColumns(card);
    // From the first "U01" card on, "X2" to "X4" cards stay in the deck instead of going to
    // "INDEXING.DAT".
    if (Begins(card, "U01")) area_reached_ = true;
    if (Below(2300)) InsulationSchedules(card);
    if (Below(2500) && Col(card, 1) == 'C') ContractorColumns(card, next);
    if (Begins(card, "W1") && Col(card, 10) == ' ') PutChar(card, 10, '1');

    ApplyFactorCard(run_, card);
    ApplyBulkDetailSuffix(run_, card);
    ApplyDescriptionSigns(card);
    if (!ApplyBulkCodeRewrite(run_, card)) EquipmentCodes(card);
    // Tested after EquipmentCodes, which sets the flag on the "DVT" card; the volume stands on a
    // later "4VT" card.
    if (storage_ && Begins(card, "4VT")) StorageVolume(card);
    ApplyNB6CodeRewrite(card);
    ApplyNB1Demolition(card);
    if (Below(4061) && Begins(card, "NB7")) NB7Fields(card);
    ApplySiding(card);
    ApplyBuilding(card);
    ApplyMccVoltage(card);
    ApplyOilBreakerVoltage(run_, card);
    ApplyGalleryAndBeltLengths(run_, card);
    ApplyConcreteQuantities(run_, card);
    ApplyPipeClassDesignation(run_, card);
    WritePipeFollowUp(run_, card);
    ApplyLibCard(run_, card);

    // Must run before the card in hand is written, so that waiting K cards come ahead of it in the
    // deck.
    WritePendingKCards(run_, card);
    if (IsKCard(card)) {
      ApplyExistingKCards(run_, card);
      // Columns 8 to 11 go to 81 to 84, but the test looks at 8 to 10 only.
      if (Begins(card, "K1") && !ColsBlank(card, 8, 10)) MoveCols(card, 8, 11, 81);
      WriteCard(run_, Written(card));
      return;
    }
    if (Begins(card, "G CI") && (Col(card, 36) == 'E' || Col(card, 36) == 'I')) Blank(card, 36, 39);
    if (Begins(card, "G ST") && (Col(card, 11) == 'A' || Col(card, 11) == 'T')) Blank(card, 11, 13);
    // The pipe class becomes a line of "PIPESPEC.DAT"; the card itself is not written to the deck.
    if (Begins(card, "G PIPEC")) {
      if (pipe_specs_.Open()) {
        std::string line;
        convertCustSpec(1, card, line);
        pipe_specs_.Append(line + '\n');
      }
      return;
    }
    PassedCard(card);
  }

  // Step 19: the cards that stay in the deck, or go to a side file.
  void PassedCard(std::string& card) {
    // Only for decks without a known build, unlike the steps that compare with a build number.
    if (run_.build == 0 && Begins(card, "PS 2")) SpreadPlotFields(card);
    if (Below(1850) && Begins(card, "NB7") && Col(card, 12) == ' ') PutChar(card, 12, 'X');
    ApplyNB3Columns(run_, card);
    ApplyPipeBulkDetail(run_, card);
    AreaLighting(card);
    if (IsMovedContractCard(card)) MoveCols(card, 8, 11, 81);
    if (Begins(card, "NB2") && !ColsBlank(card, 5, 6)) MoveCols(card, 5, 8, 81);
    if (Below(3553) && Begins(card, "NB4")) {
      int error = 0;
      // Moves the field to columns 82 to 84 only when it reads as a number above zero; a zero or
      // other text stays where it is.
      if (chrint(card, 70, 72, error) > 0 && error == 0) MoveCols(card, 70, 72, 82);
    }
    YCardColumns(card);
    SiteWork(card);
    // Must come before the next test: the call sets code_of_accounts_named_, so a card whose file
    // could not be taken falls through and stays in the deck.
    if (Begins(card, "A1 ") && ColsAre(card, 10, "00") && NamedCodeOfAccounts(card)) return;
    // Open is asked last, so "COA.DAT" is opened only for a card that goes there; if it cannot be
    // opened, the card stays in the deck.
    if ((Begins(card, "A1 ") || Begins(card, "A2 ")) && !code_of_accounts_named_ && code_of_accounts_.Open()) {
      code_of_accounts_.Append(card + '\n');
      return;
    }
    if ((Begins(card, "X2 ") || Begins(card, "X3 ") || Begins(card, "X4 ")) && !area_reached_ && indexing_.Open()) {
      indexing_.Append(card + '\n');
      return;
    }
    WriteCard(run_, Written(card));
    // One old unit card stands for three. PowerDistribution has put '1' in column 85 of the first,
    // and here two more follow with '2' and '3'. The 2 + 7 + 4 characters and the 71 blanks fill
    // columns 1 to 84, which puts the digit in 85.
    if (Below(3404) && Begins(card, "PD") && ColsAre(card, 10, "UNIT")) {
      for (const char which : {'2', '3'}) {
        std::string unit_card = "PD" + Cols(card, 3, 9) + "UNIT" + std::string(71, ' ') + which;
        WriteCard(run_, unit_card);
      }
    }
    NoteWrittenCard(run_, card);
  }

  // Steps 1 to 3.
  void HeaderCards(std::string& card) {
    // Text other than "I-P" in the units field counts as metric. This replaces the units the
    // caller gave, for the cards that follow.
    if (Begins(card, "T 2")) {
      units_ = ColsAre(card, 75, "I-P") ? "I-P" : "METRIC";
      run_.metric = units_ == "METRIC";
    }
    if (Begins(card, "T 1")) {
      // Has to be read before the next line writes "129" over columns 70 to 72, which would make
      // each deck look like digit 9.
      if (Col(card, 72) == '9') run_.digit9 = true;
      Put(card, 70, "129");
      int error = 0;
      run_.build = chrint(card, 81, 86, error);
    }
    if (Begins(card, "T 2")) voltage_class_ = ColsAre(card, 7, "US") || ColsAre(card, 7, "ME") ? 1 : 2;
  }

  void PowerDistribution(std::string& card) {
    if (!Begins(card, "PD")) return;
    const bool main = ColsAre(card, 10, "MAIN");
    const bool unit = ColsAre(card, 10, "UNIT");
    if (!main && !unit) return;
    if (unit) PutChar(card, 85, '1');
    if (Col(card, 19) == ' ') PutChar(card, 19, 'M');
    if (Col(card, 20) == ' ') Put(card, 20, "RAD");
    // Needs the voltage class from "T 2", so a unit card ahead of it gets no default. In a "US"
    // deck a '0' in column 7 gives "13.8" and another character "4.16"; in decks of class 2 the
    // pair is "11.0" and "3.3".
    if (unit && Col(card, 14) == ' ' && voltage_class_ != 0) {
      const bool high = Col(card, 7) == '0';
      Put(card, 14, voltage_class_ == 1 ? (high ? "13.8" : "4.16") : (high ? "11.0" : "3.3"));
    }
  }

  // A pipe bulk header arms the flag, and the next "2PIP" or "2CIV" card uses it up, even if its
  // column 47 is blank. Cards in between leave the flag alone.
  void PipeHeader(std::string& card) {
    if ((Begins(card, "BPIP") || Begins(card, "BCIV")) && ColsAre(card, 21, "PIPE      ")) pipe_header_ = true;
    if (pipe_header_ && (Begins(card, "2PIP") || Begins(card, "2CIV"))) {
      if (Col(card, 47) != ' ') MoveCols(card, 47, 49, 81);
      pipe_header_ = false;
    }
  }

  // A tray bulk; true when it calls for a detail card in its place.
  bool TrayCard(std::string& card) {
    if (!(Begins(card, "BELC") || Begins(card, "BINS")) || !ColsAre(card, 26, "TRAY")) return false;
    if (Begins(card, "BINS")) tray_bins_ = true;
    if (run_.metric) {
      int error = 0;
      // The limit of 900 holds before the metric factor. With a factor of 0.5, a width of 500
      // counts as 1000 and is written back as 450.0.
      const float width = chrflp(card, 38, 44, error) / run_.factors[1];
      if (width > 900.0F) PutOneDecimal(run_, card, 38, 44, 900.0F * run_.factors[1], "tray width");
    }
    // Read before column 51 changes, because the answer below depends on the old letter: 'C'
    // becomes 'T' and 'B' stays, and both call for a detail card.
    const char cover = Col(card, 51);
    if (cover == 'C') PutChar(card, 51, 'T');
    return cover == 'C' || cover == 'B';
  }

  // The detail card of a tray bulk, 79 columns wide.
  std::string TrayDetailCard() {
    std::string card = NormaliseCard(tray_bins_ ? "1INS" : "1ELC");
    PutChar(card, 79, 'S');
    tray_bins_ = false;
    // Makes Written cut the card behind the 'S' in column 79; Card sets the full width again for
    // the next card.
    width_ = 79;
    return card;
  }

  // The card as written: a generated card at its own width, unless a later
  // step put something past it.
  std::string_view Written(std::string_view card) const {
    // A tray detail card comes out 79 columns long, but if a later step put text in column 81 the
    // whole card is kept so that the text is not lost.
    const std::size_t width = static_cast<std::size_t>(width_);
    return card.find_first_not_of(' ', width) == std::string_view::npos ? card.substr(0, width) : card;
  }

  // Columns 2 to 5 move out to 166 to 169, and the field in 71 to 74 shifts one column left to 70
  // to 73. The cleared columns 170 and 74 keep old characters from sticking to the moved fields.
  void RecapColumns(std::string& card) {
    Put(card, 166, Cols(card, 2, 5));
    Blank(card, 2, 5);
    PutChar(card, 170, ' ');
    Put(card, 70, Cols(card, 71, 74));
    PutChar(card, 74, ' ');
  }

  void InsulationSchedules(std::string& card) {
    int column = 0;
    if (Begins(card, "G INSUL")) column = 27;
    if (Begins(card, "U08INSUL")) column = 18;
    if (column == 0) return;
    const char letter = Col(card, column);
    PutChar(card, column, ' ');
    // With "INSSPC.DAT" in the side directory the letter picks a named schedule; without it the
    // letter itself serves as the hot schedule. Both names last beyond this card: 'H' on "G INSUL"
    // and then 'C' on "U08INSUL" leave "HeavySched" and "ColdSched" on the second card.
    if (SideFileExists("INSSPC.DAT")) {
      switch (letter) {
        case 'C': cold_schedule_ = "ColdSched"; break;
        case 'H': hot_schedule_ = "HeavySched"; break;
        case 'L': hot_schedule_ = "LightSched"; break;
        case 'M': hot_schedule_ = "MedSched"; break;
        case ' ':
          hot_schedule_ = "MedSched";
          cold_schedule_ = "ColdSched";
          break;
        default: break;
      }
    } else if (letter != ' ') {
      hot_schedule_ = std::string(1, letter);
    }
    if (!hot_schedule_.empty()) Put(card, 39, hot_schedule_);
    if (!cold_schedule_.empty()) Put(card, 50, cold_schedule_);
  }

  void ContractorColumns(std::string& card, std::string_view next) {
    // Saves columns 45 to 49 at 100 to 104 before the next line writes over column 45.
    MoveCols(card, 45, 49, 100);
    PutChar(card, 45, Begins(next, "NB") && Col(next, 94) == 'Y' ? '?' : '1');
  }

  // Storage tanks and vibrating screens, in the chain of the bulk codes.
  void EquipmentCodes(std::string& card) {
    if (Begins(card, "DVT")) {
      // Assigned for each "DVT" card, so a tank of another kind also clears a flag left by an
      // earlier one.
      storage_ = ColsAre(card, 21, "STORAGE") && Below(2600);
      return;
    }
    if (!Begins(card, "EVS")) return;
    struct Screen {
      std::string_view old_text;
      char decks;
      std::string_view shape;
    };
    // The texts are padded to ten characters so that the new shape covers the old one in columns
    // 21 to 30. "TWO DECK" becomes "RECTANGLE" with '2' in column 81.
    static constexpr Screen kScreens[] = {
        {"ONE DECK  ", '1', "RECTANGLE "}, {"TWO DECK  ", '2', "RECTANGLE "}, {"THREE DECK", '3', "RECTANGLE "},
        {"SIFTER 1  ", '1', "CIRCULAR  "}, {"SIFTER 2  ", '2', "CIRCULAR  "}, {"SIFTER 3  ", '3', "CIRCULAR  "},
    };
    for (const Screen& screen : kScreens) {
      if (!ColsAre(card, 21, screen.old_text)) continue;
      PutChar(card, 81, screen.decks);
      Put(card, 21, screen.shape);
      return;
    }
  }

  // A volume in barrels becomes one in gallons. A volume whose text would
  // show it as zero, or be too long for the field, refuses the deck rather
  // than be lost or cut short.
  void StorageVolume(std::string& card) {
    // One "DVT" card converts one "4VT" card; later ones are left alone until the next storage
    // tank.
    storage_ = false;
    if (ColsAre(card, 71, "BARRELS")) {
      int error = 0;
      const float barrels = chrflp(card, 11, 20, error);
      // With 42 gallons to the barrel, 1000 barrels become "42000.0". A million would need the ten
      // characters of "42000000.0", one more than the limit, and refuses the deck.
      PutOneDecimal(run_, card, 11, 20, barrels * 42.0F, "storage volume", kVolumeTextLimit);
    }
    Blank(card, 71, 80);
  }

  void NB7Fields(std::string& card) {
    constexpr std::pair<int, int> kFields[] = {{36, 282}, {55, 286}, {74, 290}};
    for (const auto& [from, to] : kFields) {
      // Three columns move at a time, 36 to 38 to 282 to 284 for the first. A field that already
      // has text at its new place is not overwritten.
      if (Col(card, from) != ' ' && Col(card, to) == ' ') MoveCols(card, from, from + 2, to);
    }
  }

  static void SpreadPlotFields(std::string& card) {
    // Copied out first, because the new places overlap the old. The 25 fields of two characters
    // then stand three columns apart: the first at 7, the second at 10 and the last at 79.
    const std::string fields = Cols(card, 7, 56);
    Blank(card, 7, 83);
    for (int k = 0; k < 25; ++k) Put(card, 7 + 3 * k, fields.substr(static_cast<std::size_t>(2 * k), 2));
  }

  void AreaLighting(std::string& card) {
    if (area_lighting_) {
      const char first = Col(card, 1);
      if (first == '1') {
        area_lighting_ = false;
        if (ColsAre(card, 71, "BURIED")) Put(card, 71, "BELOW ");
      } else if (first < '1' || first > '4') {
        area_lighting_ = false;
      }
    }
    // Set after the test above, since the 'B' of this header would otherwise clear the flag at
    // once. Cards beginning '2' to '4' keep it waiting for the '1' card.
    if (Begins(card, "BE") && ColsAre(card, 21, "AREA LIGHT")) area_lighting_ = true;
  }

  // The listed beginnings keep columns 8 to 11 where they are; other 'C' cards with text in column
  // 8 or 9 have them moved to 81.
  static bool IsMovedContractCard(std::string_view card) {
    if (Col(card, 1) != 'C' || ColsBlank(card, 8, 9)) return false;
    for (const std::string_view kept : {"CD1", "CD2", "CD3", "CSX", "CS ENG", "CS PUR", "CS INS"}) {
      if (Begins(card, kept)) return false;
    }
    return true;
  }

  void YCardColumns(std::string& card) {
    if (Col(card, 1) == 'Y') {
      y_card_ = true;
    } else if (y_card_ && Col(card, 1) == '1') {
      // Only the first '1' card after a 'Y' card is changed; other cards in between do not end the
      // wait.
      y_card_ = false;
      if (!ColsBlank(card, 8, 9)) MoveCols(card, 8, 11, 81);
    }
  }

  static void SiteWork(std::string& card) {
    if (!Begins(card, "SD")) return;
    const std::string kind = Cols(card, 33, 42);
    for (const std::string_view site : {"DEMOL     ", "DRAINAGE  ", "EARTHWORK ", "FENCING   ", "LANDSCAPE ",
                                        "PAVING    ", "PILING    ", "RAILROADS "}) {
      if (kind != site) continue;
      if (!ColsBlank(card, 70, 71)) MoveCols(card, 70, 73, 81);
      if (!ColsBlank(card, 76, 77)) MoveCols(card, 76, 79, 90);
      return;
    }
  }

  // An "A1 " card naming the deck's code-of-accounts file; true when the
  // card is dealt with (the file taken as "COA.DAT"). The name is a plain
  // file name in the deck's own directory: anything else is no file.
  bool NamedCodeOfAccounts(std::string_view card) {
    // Set whatever the outcome, so once a deck has named a file, its later "A1" and "A2" cards are
    // no longer collected in "COA.DAT".
    code_of_accounts_named_ = true;
    std::string name = Cols(card, 18, 29);
    // The name ends at its first blank; the min covers a name that fills all twelve columns and
    // has none.
    name.erase(std::min(name.find(' '), name.size()));
    // The name is already that of the side file, so nothing is copied and the card is just
    // dropped.
    if (pl::fs::EqualsIgnoreCase(name, "COA.DAT")) return true;
    if (!pl::fs::IsValidName(name)) return false;
    auto content = pl::fs::ReadRegularFile(pl::fs::Join(deck_directory_, name));
    // The named file is read before the side file is opened, so a failed read leaves "COA.DAT" as
    // it was.
    if (!content.ok() || !code_of_accounts_.Open()) return false;
    code_of_accounts_.Replace(std::move(content).value());
    return true;
  }

  bool SideFileExists(std::string_view name) const {
    return pl::fs::Exists(pl::fs::Join(side_directory_, name));
  }

  // Refers to the caller's string, which must outlive this object and takes the units found on "T
  // 2".
  std::string& units_;
  RewriteRun run_;
  std::string deck_directory_;
  std::string side_directory_;
  SideFile code_of_accounts_;
  SideFile indexing_;
  SideFile pipe_specs_;

  int width_ = kConvertedCardColumns;  // of the card in hand
  int voltage_class_ = 0;  // 1 for "US" and "ME" decks, 2 for others; 0 before "T 2"
  bool pipe_header_ = false;
  bool tray_bins_ = false;
  bool storage_ = false;
  bool area_lighting_ = false;
  bool y_card_ = false;
  bool area_reached_ = false;
  bool code_of_accounts_named_ = false;
  std::string hot_schedule_;
  std::string cold_schedule_;
};

}  // namespace

// Returns 0 on each path, so the result does not tell a converted deck from a refused one. The
// caller's units change only when the conversion went through.
int convertANOVR(std::string_view input, std::string_view output, std::string& units,
                 std::string_view side_directory) {
  if (units != "I-P" && units != "METRIC") return 0;
  auto files = OpenConversion(input, output, BeginsWithCardCode);
  if (!files) return 0;
  // A copy for the upgrade to change, so that a refusal halfway through the deck leaves the
  // caller's units alone.
  std::string deck_units = units;
  DeckUpgrade upgrade(deck_units, input, side_directory);
  upgrade.Convert(*files);
  // Checked before Finish, so the converted text of a refused deck is not handed on.
  if (upgrade.Refusal()) {
    RefuseDeck(input, *upgrade.Refusal());
    return 0;
  }
  upgrade.Finish(*files);
  units = deck_units;
  return 0;
}

}  // namespace pl::decks
