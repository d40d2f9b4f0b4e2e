// The fields of cards that hold no value their field keeps: a numeric field
// with text, trailing letters, hexadecimal, infinities and NaN, a value out
// of range, and in a field of whole numbers (slot types 1, 3, 5 and 7) also
// a fraction or an exponent, which the card writer would write back as other
// digits; and a value that begins in the column before its field or runs
// on past the last column of its field into columns no field reads, of
// which the field holds only a part. The card readers pass over a number
// they cannot read as they always have (a text that is no number is not
// stored, a fraction is stored as read) and store nothing of a value that
// stands outside its field; they note each here as well. A reader of
// a file from outside watches the cards it reads and refuses the file with
// the field noted, so that no value of the file is dropped or changed in
// silence. The flat-file readers note there as well a value that stands
// where the file's writer would not put it back (flat_card_placement.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pl::decks {

// A field noted: the card it stands on and what is wrong with it
// ("GpUsrCurrencyConversionRate \"1e999\" is a number out of range").
struct RefusedNumberField {
  std::string card;
  std::string what;
};

// While a watch lives, the card readers of its thread note in it the first
// such field they meet; nested watches take the fields of their own time.
class NumberFieldWatch {
 public:
  NumberFieldWatch();
  ~NumberFieldWatch();
  NumberFieldWatch(const NumberFieldWatch&) = delete;
  NumberFieldWatch& operator=(const NumberFieldWatch&) = delete;

  // The first field noted since the watch began or was last taken.
  std::optional<RefusedNumberField> Take();

 private:
  friend void NoteNumberField(std::string_view card, std::string_view slot, std::string_view text, int slot_type);
  // NoteNumberField for a field at columns `first` to `last` (from 1) of
  // `card`: the note names the columns its value stands at ("EsDesignAllowance
  // \"X10.0\" at columns 12-16 is no number").
  void NoteNumberField(std::string_view card, std::string_view slot, std::string_view text, int slot_type,
                       std::size_t first, std::size_t last);
  friend void NoteNumberField(std::string_view card, std::string_view slot, std::string_view text, int slot_type,
                              std::size_t first, std::size_t last);
  friend void NoteOutsideField(std::string_view card, std::string_view slot, std::size_t from, std::size_t to,
                               bool runs_in);
  friend void NoteCardFault(std::string_view card, std::string what);
  friend bool IsNotingFields();
  NumberFieldWatch* outer_;
  std::optional<RefusedNumberField> first_;
};

// A column (from 1) of a card as read, and the card: the card that `line`
// is a piece of, and where its `column` stands there; `line` and `column`
// themselves when it is no piece of this thread's CardPiece.
struct CardPlace {
  std::string_view card;
  std::size_t column;
};
CardPlace PlaceOnCard(std::string_view line, std::size_t column);

// While a CardPiece lives, the card readers of its thread read `piece`, a
// part of the card `card` read as a card of its own (an entry set behind
// the card's first columns, a unit entry behind three blanks, an index card
// without its leading blanks): what they note of the piece names the card,
// and a column of the piece from `first` on stands `shift` columns further
// on the card. Pieces nest, a piece of a piece. Both texts must outlive it.
class CardPiece {
 public:
  CardPiece(std::string_view card, std::string_view piece, std::size_t first, std::size_t shift);
  ~CardPiece();
  CardPiece(const CardPiece&) = delete;
  CardPiece& operator=(const CardPiece&) = delete;

 private:
  friend CardPlace PlaceOnCard(std::string_view line, std::size_t column);
  CardPiece* outer_;
  std::string_view card_;
  std::string_view piece_;
  std::size_t first_;
  std::size_t shift_;
};

// Where in `text`, the file the noted field's card was read from, the field
// stands and what is wrong with it: "line 8: <what>", or "the card \"...\":
// <what>" when no line of the text is the card.
std::string WhereIn(std::string_view text, const RefusedNumberField& field);

// Why `text`, cut from a field of `slot_type`, holds no number that field
// keeps ("\"1e999\" is a number out of range"); none for a number it keeps,
// for a field that holds no value (blank, or "?", the mark of a required
// input left empty) and for a field of text.
std::optional<std::string> NumberFieldFault(std::string_view text, int slot_type);

// What the card readers call with each field they cut from `card` for
// `slot`: notes it in the thread's watch when NumberFieldFault finds it
// wrong; nothing without a watch.
void NoteNumberField(std::string_view card, std::string_view slot, std::string_view text, int slot_type);
// NoteNumberField for a field at columns `first` to `last` (from 1) of
// `card`: the note names the columns its value stands at ("EsDesignAllowance
// \"X10.0\" at columns 12-16 is no number").
void NoteNumberField(std::string_view card, std::string_view slot, std::string_view text, int slot_type,
                     std::size_t first, std::size_t last);

// What the card readers call with the field of `slot` of `card` when its
// value stands at columns `from` to `to`, partly outside it where no field
// reads (ValueOutsideField): `runs_in` when it begins before the field.
// Notes "<slot> \"1500\" at columns 38-41 begins before its field" or
// "<slot> \"150000\" at columns 41-46 runs past its field" in the thread's
// watch; nothing without a watch.
void NoteOutsideField(std::string_view card, std::string_view slot, std::size_t from, std::size_t to, bool runs_in);

// Whether a watch of this thread takes notes: a reader need not look for
// what no one would see.
bool IsNotingFields();

// What a card reader calls with any other fault `what` of `card` it finds
// (flat_card_placement.h): notes it in the thread's watch; nothing without
// a watch.
void NoteCardFault(std::string_view card, std::string what);

}  // namespace pl::decks
