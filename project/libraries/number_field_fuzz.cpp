// libFuzzer target: the library field routines and the curve arithmetic on
// any bytes. The bytes, read as doubles, are formatted into fields and slots
// and fitted along every curve type; read as a line, they are cut into fields
// by columns the bytes choose. No routine may write past the width or buffer
// it is given, and no fit may answer a value that is not finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "project/libraries/cost_curve.h"
#include "project/libraries/library_fields.h"

namespace {

using namespace pl::libraries;

constexpr char kGuard = '\x5a';
constexpr int kRoom = 64;

// A buffer of `size` characters followed by guard bytes that must stay.
class Guarded {
 public:
  explicit Guarded(int size) : size_(size), bytes_(static_cast<std::size_t>(size) + kRoom, kGuard) {
    std::memset(bytes_.data(), ' ', static_cast<std::size_t>(size));
  }
  char* data() { return bytes_.data(); }
  void Check() const {
    for (std::size_t i = static_cast<std::size_t>(size_); i < bytes_.size(); ++i) {
      if (bytes_[i] != kGuard) std::abort();
    }
  }

 private:
  int size_;
  std::vector<char> bytes_;
};

void FormatAndFit(double value, int width) {
  Guarded field(width);
  FormatNumberData(value, field.data(), 2, width);
  field.Check();
  Guarded slot(width + 4);
  FitDoubleDataIntoTheSlot(value, slot.data(), width + 4, 1, width);
  slot.Check();
  double rounded = value;
  RoundCalcValue(rounded);
}

void Fit(const std::vector<double>& numbers, std::size_t at) {
  double points[6];
  for (int i = 0; i < 6; ++i) points[i] = numbers[(at + static_cast<std::size_t>(i)) % numbers.size()];
  for (int type = EML_LINEAR; type <= EML_DISCRETE + 1; ++type) {
    const double value =
        CurveFit(static_cast<EMLCurveTypes>(type), points[0], points[1], points[2], points[3], points[4]);
    if (!std::isfinite(value)) std::abort();
  }
  int lower = 0;
  int upper = 0;
  const int count = static_cast<int>(numbers.size() < 9 ? numbers.size() : 9);
  if (FindBounds(points[5], numbers.data(), count, lower, upper) == 1 &&
      (lower < 0 || upper != lower + 1 || upper >= count)) {
    std::abort();
  }
}

void ReadFields(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  for (std::size_t i = 0; i + 2 < size && i < 48; i += 3) {
    const int first = static_cast<std::int8_t>(data[i]);
    const int last = static_cast<std::int8_t>(data[i + 1]);
    const int buffer_size = data[i + 2] % 48;
    Guarded field(buffer_size);
    GetDataField(field.data(), line.c_str(), buffer_size, first, last);
    field.Check();
    match_vs_blanks_and_eos(line.c_str(), last);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<double> numbers;
  for (std::size_t i = 0; i + sizeof(double) <= size; i += sizeof(double)) {
    double value = 0.0;
    std::memcpy(&value, data + i, sizeof value);
    numbers.push_back(value);
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    FormatAndFit(numbers[i], static_cast<int>(data[i % size] % 24));
    Fit(numbers, i);
  }
  ReadFields(data, size);
  return 0;
}
