// Values at fixed positions of a scenario's project cards, taken into its
// standard-basis configuration, and the start years of an imported standard
// basis brought into two-digit form.
#include "project/config/project_card_values.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/lists/text_compare.h"
#include "platform/objstore/loader.h"
#include "platform/settings/registry.h"
#include "platform/util/app_files.h"
#include "platform/util/file_functions.h"
#include "platform/util/str_helpers.h"
#include "platform/util/string_lib.h"
#include "platform/util/whole_number.h"
#include "project/config/project_config.h"
#include "project/config/project_configuration.h"
#include "project/core/buffers.h"
#include "project/core/current_project.h"
#include "project/core/object_file_slots.h"
#include "project/core/text_tests.h"
#include "project/decks/card_pieces.h"
#include "project/decks/project_cards.h"
#include "project/objecttree/cpl_project.h"

namespace {

constexpr const char* kStartYearSlot = "Estimated Start Year of Basic Engineering";
// SearchCardValue takes no size, so each buffer handed to it must hold this many characters.
constexpr std::size_t kCardValueSize = 256;

using pl::core::IsEmptyText;

// Lets a unique_ptr release text that came from the string library, on early returns too.
struct FreeText {
  void operator()(char* text) const { CplStringLib::Free(text); }
};

// A slot that cannot be read gives the same empty text as an empty slot.
std::string CardValueTextOf(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0) return {};
  value.GetValue(text);
  return text.str();
}

// A start year as read from the cards: two digits become a year of this or
// the last century ("99" 1999, "05" 2005, "0" 2000); blanks become empty.
std::string FourDigitYear(const std::string& found) {
  std::string digits = found;
  // The blanks are removed inside the string's own buffer, which leaves its size unchanged; the
  // resize then cuts it at the new terminator. The original text is kept apart because the zero
  // case below needs it.
  str_del_blanks(digits.data());
  digits.resize(std::strlen(digits.c_str()));
  if (digits.empty()) return {};
  long year = pl::facade::LeadingNumber(digits);
  if (year < 100) {
    // The century turns at 50: "50" becomes 1950 and "49" becomes 2049. A year of 100 or more
    // skips this block and stays as read.
    if (year >= 50) {
      year += 1900;
    } else if (year == 0) {
      // Zero is a year only when the field itself begins with the digit: "0 " gives 2000, while "
      // 0" stays 0 and ends as empty text.
      year = !found.empty() && found[0] == '0' ? 2000 : 0;
    } else {
      year += 2000;
    }
  }
  return year > 0 ? std::to_string(year) : std::string();
}

// The value of a converted year written back: a number by its whole part
// (one no integer holds by its text).
std::string YearText(const CplSlot& value) {
  if (value.IsNumber()) {
    if (const auto whole = pl::util::WholePart<long>(value.Number())) return std::to_string(*whole);
  }
  CplString text;
  value.GetValue(text);
  return text.str();
}

}  // namespace

// Rewrites the year in place and answers 1 when two characters remain. The buffer must hold at
// least three characters, because a one-character year grows by one. "1998" becomes "98"; "2005"
// first becomes "5" and then "05".
int pl::config::ConvertYearTo2DigitFormat(char* year) {
  if (year == nullptr) return 0;
  double number = 0;
  if (std::strlen(year) > 2 && convert_todouble(year, &number) == 0) {
    // A year no integer holds is left as it is, which is no two-digit year.
    if (const auto whole = pl::util::WholePart<long>(number)) {
      // The size is that of the present text, so this step cannot write past it.
      std::snprintf(year, std::strlen(year) + 1, "%ld", *whole % 100);
    }
  }
  // Measured again, because the step above may have shortened the text to one digit.
  const std::size_t length = std::strlen(year);
  if (length == 1) {
    year[1] = year[0];
    year[0] = '0';
    year[2] = '\0';
    return 1;
  }
  return length == 2 ? 1 : 0;
}

// Finds the first card that begins with the prefix, whatever its case, and copies columns first to
// last, counted from 1 and both included. From "B ABCDEFGH", columns 3 to 5 give "ABC". Unusable
// arguments leave the value untouched; when no card matches, the value is emptied. Both answer 0.
int pl::config::SearchCardValue(const char* cards, const char* prefix, int first, int last, char* value) {
  if (IsEmptyText(cards) || IsEmptyText(prefix) || first <= 0 || last < first || value == nullptr) return 0;
  const std::string_view wanted(prefix);
  for (std::string_view card : pl::facade::SplitCards(cards)) {
    if (card.empty() || card.size() < wanted.size() ||
        pl::lists::CompareNoCase(card.substr(0, wanted.size()), wanted) != 0) {
      continue;
    }
    std::string_view found = "";
    // A card that ends inside the range gives what it has, and one that ends before it gives an
    // empty value. Either still counts as found, and later cards with the same prefix are not
    // tried.
    if (card.size() >= static_cast<std::size_t>(last)) {
      found = card.substr(first - 1, last - first + 1);
    } else if (card.size() >= static_cast<std::size_t>(first)) {
      found = card.substr(first - 1);
    }
    return pl::facade::CopyOut(found, value, kCardValueSize) ? 1 : 0;
  }
  value[0] = '\0';
  return 0;
}

// Each position is a text of three lines: prefix, first column, last column, such as "B\n3\n5".
// One value is appended for each position, found or not, so values keep the indexes of the
// positions.
int pl::config::GetProjectCardValues(const char* cards, CStrList& /*names*/, CStrList& positions, CStrList& values) {
  if (IsEmptyText(cards)) return 0;
  for (const std::string& position : positions.Texts()) {
    const std::vector<std::string_view> lines = pl::facade::SplitCards(position);
    std::string prefix;
    int first = 0;
    int last = 0;
    // Any other number of lines leaves the prefix empty. The search then refuses it and the zeroed
    // buffer below is appended as an empty value.
    if (lines.size() == 3) {
      prefix = std::string(lines[0]);
      first = static_cast<int>(pl::facade::LeadingNumber(lines[1]));
      last = static_cast<int>(pl::facade::LeadingNumber(lines[2]));
    }
    char value[kCardValueSize] = {};
    pl::config::SearchCardValue(cards, prefix.c_str(), first, last, value);
    values.Append(value);
  }
  return 1;
}

// Joins two objects of the standard reference file: the first lists the slots to import, the
// second holds their card positions. A name and its position are appended together, so the two
// lists share their indexes. Slots without a position are left out of both.
int pl::config::GetImportedProjectSpecsCardPositions(unsigned long user_instance, CStrList& names,
                                                    CStrList& positions) {
  char reference[CplAppFiles::kPathSize] = {};
  if (CplAppFiles::GetStdRefFile(reference, sizeof reference) == 0) return 0;
  CplODB file(user_instance, reference, 0);
  if (file.Open(1) == 0) return 0;
  if (file.ObjectExists("Standard Basis Import Slots") == 0 || file.ObjectExists("Standard Basis Output File") == 0) {
    file.Close(0);
    return 0;
  }
  CStrList slot_names;
  CStrList keys;
  file.LoadAllSlots("Standard Basis Import Slots", slot_names, keys);
  for (unsigned long i = 0; i < slot_names.GetLength(); ++i) {
    const std::string name = slot_names.GetTextAt(i);
    if (name.empty()) continue;
    const char* key = keys.GetTextAt(i);
    // The slot's value, when it has one, is the key in the output object; otherwise the slot's own
    // name is the key.
    const std::string lookup = !IsEmptyText(key) ? key : name;
    // The string serves as a fixed buffer for the read and is cut to the real length afterwards.
    std::string position(kSlotTextBufferSize, '\0');
    if (file.GetValue("Standard Basis Output File", lookup.c_str(), position.data(), position.size()) == 0) continue;
    position.resize(std::strlen(position.c_str()));
    if (position.empty()) continue;
    names.Append(name.c_str());
    positions.Append(position.c_str());
  }
  file.Close(0);
  return 1;
}

// Runs the import in order: positions from the reference file, the scenario's cards, the values at
// those positions, then the save. It stops with 0 at the first step that yields nothing, before
// anything is saved.
int pl::config::LoadProjectSpecsData(unsigned long user_instance, const char* project, const char* scenario) {
  CStrList names;
  CStrList positions;
  if (pl::config::GetImportedProjectSpecsCardPositions(user_instance, names, positions) == 0) return 0;
  const std::unique_ptr<char, FreeText> cards(pl::decks::GetProjectCards(project, scenario));
  if (!cards) return 0;
  CStrList values;
  if (pl::config::GetProjectCardValues(cards.get(), names, positions, values) == 0) return 0;
  // Names and values run in step, so the index of the name also finds the year's value. An absent
  // name gives a negative index and the conversion is skipped.
  const long year = names.GetIndex(kStartYearSlot);
  if (year >= 0) {
    const char* found = values.GetTextAt(static_cast<unsigned long>(year));
    if (!IsEmptyText(found)) values.SetAt(static_cast<unsigned long>(year), FourDigitYear(found).c_str());
  }
  return pl::config::SaveProjectCardValues(user_instance, project, scenario, names, values);
}

// Puts the values into the configuration object of class 2205, names and values paired by index,
// then stamps it with the product name and the local time on two lines. The answer is that of the
// stamp.
int pl::config::SaveProjectCardValues(unsigned long user_instance, const char* project, const char* scenario,
                                     CStrList& names, CStrList& values) {
  CplProject accessor(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  if (!accessor.IsValid()) return 0;
  const auto standard_basis_config = pl::facade::ProjectConfiguration(accessor, 2205);
  CplProjectConfig& standard_basis = *standard_basis_config;
  if (!standard_basis.IsValid()) return 0;
  standard_basis.UnLoadAllSlots(names, values, 0);
  char product[256] = {};
  PlRegGetProductName(product, sizeof product);
  char now[kLocalTimeBufferSize] = {};
  timefunc_get_local_time(now);
  return standard_basis.SetValue("Imported Project Specs", (std::string(product) + "\n" + now).c_str(), 0);
}

int pl::config::StdFileUpdateAfterImport(char* file, unsigned long user_instance) {
  CplODB standard_basis_file(user_instance, file);
  if (file == nullptr || !standard_basis_file.IsValid()) return 0;
  char project[pl::facade::kNameBufferSize] = {};
  char scenario[pl::facade::kNameBufferSize] = {};
  pl::facade::GetCurrentProjectScenario(project, scenario);
  // Remembers whether this call opened the file, so that a file already open elsewhere is not
  // saved and closed at the end.
  const bool opened = !pl::core::IsFileOpen(file) && pl::core::OpenFileForWriting(file).ok();

  CplProjectConfig project_config(user_instance, 2265, file, nullptr, !IsEmptyText(project) ? project : nullptr,
                                  !IsEmptyText(scenario) ? scenario : nullptr, 1, nullptr);
  if (project_config.IsValid()) {
    std::string year = CardValueTextOf(project_config, "PsEngineeringStartYear");
    // The added characters give the conversion room to grow a one-digit year and to write its
    // terminator.
    year.resize(year.size() + 3, '\0');
    pl::config::ConvertYearTo2DigitFormat(year.data());
    project_config.SetValue("PsEngineeringStartYear", year.c_str(), 0);
    project_config.Commit();
  }
  // Only the start year of "Standard Basis Input File" decides the answer; the engineering start
  // year above does not affect it.
  int result = 0;
  CplGenericObject input(user_instance, file, "Standard Basis Input File");
  CplSlot start_year;
  if (input.IsValid() && input.GetValueWithInheritance(kStartYearSlot, start_year, nullptr) != 0) {
    // A year stored as a number comes back as text: 2007 is read as "2007" and stored as "07".
    std::string year = YearText(start_year);
    year.resize(year.size() + 3, '\0');
    pl::config::ConvertYearTo2DigitFormat(year.data());
    input.SetValue(kStartYearSlot, year.c_str(), 0);
    result = 1;
  }
  if (opened) {
    pl::IgnoreFailure(pl::core::SaveAndCloseFile(file), "the answer says whether the start year was converted");
  }
  return result;
}
