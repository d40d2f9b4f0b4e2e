/*
 * Builds a unit table from a text of dimension, unit and wire lines, and holds the text and number
 * parsing that other unit code shares. Parse feeds lines to a reader, which splits them at "|",
 * checks the fields and enters them into the table it is filling; the first bad line ends the
 * parse with its source and line number. A unit refers to a dimension by name, so the dimension
 * line has to come earlier. Factors are kept as fractions of whole numbers where possible, to put
 * off rounding until a value is converted.
 */
#include "platform/units/unit_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>

#include "platform/fs/files.h"

namespace pl::units {
namespace {

// Carriage return counts as blank, so lines ending in "\r\n", which are cut at "\n", lose the "\r"
// when trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Integers below 2^53 are exact in a double; so are powers of ten up to 1e22.
constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;
constexpr int kMaxExactPowerOfTen = 22;

std::optional<double> ParseDouble(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // The first-character test keeps out "inf" and "nan", which std::from_chars accepts. Below, the
  // number must also fill the whole text, so "5 M" gives nothing.
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '-' || text.front() == '.')) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Divides both parts by their greatest common divisor when both are exact
// integers, so that products of scales stay exact as long as they can.
Scale Reduced(Scale s) {
  // A value must be a whole number from 1 to below 2^53 to become an integer without loss;
  // 1000/3600 then reduces to 5/18. Other scales pass through unreduced.
  const auto exact = [](double v) { return v >= 1 && v < double(kExactIntegerLimit) && v == std::floor(v); };
  if (exact(s.num) && exact(s.den)) {
    const auto g = std::gcd(std::uint64_t(s.num), std::uint64_t(s.den));
    s.num /= double(g);
    s.den /= double(g);
  }
  return s;
}

// A positive decimal as an exact fraction where its digits allow, else as the
// nearest double.
std::optional<Scale> ParseDecimalScale(std::string_view text) {
  text = TrimBlanks(text);
  // Fallback for decimals with too many digits or too large a power: it parses the whole of `text`
  // again, which is why the scan below moves through a separate view.
  const auto rounded = [&]() -> std::optional<Scale> {
    const auto value = ParseDouble(text);
    if (!value || *value <= 0) return std::nullopt;
    return Scale{*value, 1};
  };
  std::string_view rest = text;
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
  std::uint64_t mantissa = 0;
  int significant = 0;
  int exponent = 0;
  bool any_digit = false;
  bool in_fraction = false;
  for (; !rest.empty(); rest.remove_prefix(1)) {
    const char c = rest.front();
    if (c == '.' && !in_fraction) {
      in_fraction = true;
      continue;
    }
    if (!IsDigit(c)) break;
    any_digit = true;
    // Places after the point are counted before leading zeros are skipped. "0.0254" gives mantissa
    // 254 and exponent -4, so 254/10000, reduced to 127/5000.
    if (in_fraction) --exponent;
    if (mantissa == 0 && c == '0') continue;
    // Fifteen digits stay below 2^53, about 9.007e15, so the mantissa is exact as a double; a
    // sixteenth could go past it.
    if (++significant > 15) return rounded();
    mantissa = mantissa * 10 + std::uint64_t(c - '0');
  }
  // Refuses a lone "." and also "-5", because the scan stops at the minus sign before any digit.
  if (!any_digit) return std::nullopt;
  if (!rest.empty()) {
    if (rest.front() != 'e' && rest.front() != 'E') return std::nullopt;
    int power = 0;
    std::string_view digits = rest.substr(1);
    // std::from_chars reads a minus sign but not a plus, so "1e+3" needs its plus removed.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), power);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    exponent += power;
  }
  // A zero factor is refused, since conversions divide by scales as well as multiply.
  if (mantissa == 0) return std::nullopt;
  if (std::abs(exponent) > kMaxExactPowerOfTen) return rounded();
  const double power_of_ten = std::pow(10.0, std::abs(exponent));
  // A negative power goes into the denominator instead of being multiplied out, since a fraction
  // such as 0.1 has no exact double.
  Scale scale = exponent >= 0 ? Scale{double(mantissa) * power_of_ten, 1} : Scale{double(mantissa), power_of_ten};
  return Reduced(scale);
}

std::optional<Dimension> ParseDimension(std::string_view text) {
  std::map<std::string, int> powers;
  text = TrimBlanks(text);
  // Having no dimension must be written as "1"; an empty text, or powers that cancel out as in "M
  // M-1", are refused at the end.
  if (text == "1") return Dimension{};
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    std::string_view token = text.substr(0, end);
    text = TrimBlanks(text.substr(end));
    std::size_t symbol_end = 0;
    while (symbol_end < token.size() && (IsAsciiLetter(token[symbol_end]) || token[symbol_end] == '_')) ++symbol_end;
    if (symbol_end == 0) return std::nullopt;
    int power = 1;
    // What follows the letters must be a whole exponent up to the token's end: "M-3" is M to the
    // power -3, and a bare "M" keeps power 1.
    if (symbol_end < token.size()) {
      const std::string_view digits = token.substr(symbol_end);
      const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), power);
      if (error != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
    }
    // A symbol given twice adds up, so "M M" equals "M2"; the map also sorts the symbols, which
    // lets dimensions be compared directly.
    powers[UnitKey(token.substr(0, symbol_end))] += power;
  }
  Dimension dimension;
  for (const auto& [symbol, power] : powers) {
    if (power != 0) dimension.emplace_back(symbol, power);
  }
  if (dimension.empty()) return std::nullopt;
  return dimension;
}

// Gives at least one field, even for an empty line, so a caller may read fields[0]; adjacent bars
// give an empty field.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t bar = line.find('|');
    fields.push_back(TrimBlanks(line.substr(0, bar)));
    if (bar == std::string_view::npos) return fields;
    line.remove_prefix(bar + 1);
  }
}

// Reads a units file line by line; `Fail` makes the message of a bad line.
class TableReader {
 public:
  explicit TableReader(std::string_view source) : source_(source) {}

  Status ReadLine(std::string_view line) {
    // Counted before blank and comment lines are skipped, so that messages match the lines of the
    // source.
    ++line_number_;
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '#') return Status::Ok();
    const auto fields = SplitFields(line);
    const std::string kind = UnitKey(fields[0]);
    if (kind == "DIMENSION") return ReadDimension(fields);
    if (kind == "UNIT") return ReadUnit(fields);
    if (kind == "WIRE") return ReadWire(fields);
    return Fail("expected a line of kind \"dimension\", \"unit\" or \"wire\"");
  }

  UnitTable Take() { return std::move(table_); }

 private:
  Status ReadDimension(const std::vector<std::string_view>& fields) {
    if (fields.size() != 3 || fields[1].empty()) return Fail("a dimension line is: dimension | NAME | POWERS");
    const auto dimension = ParseDimension(fields[2]);
    if (!dimension) return Fail("cannot read the powers \"" + std::string(fields[2]) + "\"");
    // emplace leaves an existing entry as it was and reports false, which is how a repeated name
    // is noticed; the key makes "Mass" and "MASS" one name.
    if (!dimensions_.emplace(UnitKey(fields[1]), *dimension).second) {
      return Fail("dimension \"" + std::string(fields[1]) + "\" is defined twice");
    }
    return Status::Ok();
  }

  Status ReadUnit(const std::vector<std::string_view>& fields) {
    if (fields.size() < 4 || fields.size() > 5) return Fail("a unit line is: unit | NAME | DIMENSION | FACTOR | OFFSET");
    const std::string_view name = fields[1];
    if (name.empty() || name.size() > kMaxUnitNameLength) return Fail("a unit name has 1 to 127 characters");
    const auto dimension = dimensions_.find(UnitKey(fields[2]));
    if (dimension == dimensions_.end()) return Fail("unknown dimension \"" + std::string(fields[2]) + "\"");
    const auto scale = ParseScale(fields[3]);
    if (!scale) return Fail("the factor \"" + std::string(fields[3]) + "\" is not a positive number");
    double offset = 0;
    // A missing fifth field and an empty one both leave the offset at 0.
    if (fields.size() == 5 && !fields[4].empty()) {
      const auto value = ParseDouble(fields[4]);
      if (!value) return Fail("the offset \"" + std::string(fields[4]) + "\" is not a number");
      offset = *value;
    }
    // Define would silently replace the earlier unit, so the name is looked up first.
    if (table_.Find(name) != nullptr) return Fail("unit \"" + std::string(name) + "\" is defined twice");
    table_.Define(name, UnitDef{dimension->second, *scale, offset});
    return Status::Ok();
  }

  Status ReadWire(const std::vector<std::string_view>& fields) {
    if (fields.size() != 3 || fields[1].empty() || fields[2].empty()) return Fail("a wire line is: wire | AWG SIZE | MM2 SIZE");
    table_.AddWireSize(WireSize{std::string(fields[1]), std::string(fields[2])});
    return Status::Ok();
  }

  Status Fail(const std::string& why) const {
    return Status::InvalidArgument(source_ + ":" + std::to_string(line_number_) + ": " + why);
  }

  std::string source_;
  int line_number_ = 0;
  std::map<std::string, Dimension> dimensions_;
  UnitTable table_;
};

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string UnitKey(std::string_view name) {
  std::string key(TrimBlanks(name));
  for (char& c : key) {
    // ASCII letters are changed by hand, so the key does not depend on the locale and other bytes
    // stay as they are.
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return key;
}

std::optional<Scale> ParseScale(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return ParseDecimalScale(text);
  const auto num = ParseDecimalScale(text.substr(0, slash));
  const auto den = ParseDecimalScale(text.substr(slash + 1));
  if (!num || !den) return std::nullopt;
  // Dividing fractions cross-multiplies: "1/0.0254" is 1/1 over 127/5000, giving 5000/127. A
  // second "/" ends up in the denominator text, which ParseDecimalScale refuses.
  return Reduced(Scale{num->num * den->den, num->den * den->num});
}

Result<UnitTable> UnitTable::Parse(std::string_view text, std::string_view source) {
  TableReader reader(source);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (Status status = reader.ReadLine(text.substr(0, end)); !status.ok()) return status;
    // The last line may lack its "\n"; end + 1 would then pass the end of the text, and
    // remove_prefix must not be given more than the size.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return reader.Take();
}

Result<UnitTable> UnitTable::Load(std::string_view path) {
  auto text = fs::ReadFile(path);
  if (!text.ok()) return text.status();
  return Parse(*text, path);
}

const UnitDef* UnitTable::Find(std::string_view name) const {
  const auto found = units_.find(UnitKey(name));
  // The pointer leads to the table's own entry, so a later Define of that name changes what it
  // shows.
  return found == units_.end() ? nullptr : &found->second;
}

// Replaces an entry with the same key, which ApplyProjectUnits relies on when a project redefines
// a unit of the installation.
void UnitTable::Define(std::string_view name, UnitDef unit) { units_.insert_or_assign(UnitKey(name), std::move(unit)); }

}  // namespace pl::units
