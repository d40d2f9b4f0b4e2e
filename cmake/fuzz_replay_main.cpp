// Runs a fuzz target's entry without libFuzzer, for builds that have no
// fuzzer: each file of the folders named (a seed corpus), the empty input,
// and then a fixed number of inputs made by seeded mutations of the seeds and
// of inputs made before, so every run feeds the same inputs and a failure
// comes back on the next run.
//
//   <target> -runs=N -max_len=N [FOLDER_OR_FILE ...]
//
// A target stops the run by aborting, as the sanitizers do on what they find.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// An empty input comes at a valid address, as libFuzzer gives it: harnesses
// hand it on to functions that take no null pointer even for no bytes.
void Feed(const Bytes& input) {
  static const std::uint8_t kNoBytes = 0;
  LLVMFuzzerTestOneInput(input.empty() ? &kNoBytes : input.data(), input.size());
}

// xorshift64*: small, fast and the same on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed | 1) {}
  std::uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
  }
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t state_;
};

// Bytes that readers of text and of binary records treat specially.
constexpr std::uint8_t kInteresting[] = {0, 1, 0x7f, 0x80, 0xff, '\n', '\r', ' ', '"', ',', '=', '-',
                                         '.', '0', '9', 'E', ';', '<', '>', '/', '\\', '\t', 'A'};

std::uint8_t AnyByte(Random& random) {
  if (random.Below(2) == 0) return kInteresting[random.Below(std::size(kInteresting))];
  return static_cast<std::uint8_t>(random.Next());
}

void Mutate(Bytes& input, const std::vector<Bytes>& others, std::size_t max_len, Random& random) {
  const std::size_t steps = 1 + random.Below(4);
  for (std::size_t step = 0; step < steps; ++step) {
    switch (random.Below(6)) {
      case 0:  // change a byte
        if (!input.empty()) input[random.Below(input.size())] = AnyByte(random);
        break;
      case 1:  // insert a few bytes
        for (std::size_t n = 1 + random.Below(8), at = random.Below(input.size() + 1); n > 0; --n) {
          input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), AnyByte(random));
        }
        break;
      case 2:  // remove a stretch
        if (!input.empty()) {
          const std::size_t at = random.Below(input.size());
          const std::size_t n = 1 + random.Below(std::min<std::size_t>(input.size() - at, 64));
          input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                      input.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        break;
      case 3:  // cut the end off
        input.resize(random.Below(input.size() + 1));
        break;
      case 4:  // repeat a stretch
        if (!input.empty()) {
          const std::size_t at = random.Below(input.size());
          const std::size_t n = 1 + random.Below(std::min<std::size_t>(input.size() - at, 256));
          const Bytes stretch(input.begin() + static_cast<std::ptrdiff_t>(at),
                              input.begin() + static_cast<std::ptrdiff_t>(at + n));
          input.insert(input.begin() + static_cast<std::ptrdiff_t>(random.Below(input.size() + 1)),
                       stretch.begin(), stretch.end());
        }
        break;
      default:  // splice in the start of another input
        if (!others.empty()) {
          const Bytes& other = others[random.Below(others.size())];
          const std::size_t n = random.Below(other.size() + 1);
          input.insert(input.begin() + static_cast<std::ptrdiff_t>(random.Below(input.size() + 1)),
                       other.begin(), other.begin() + static_cast<std::ptrdiff_t>(n));
        }
        break;
    }
  }
  if (input.size() > max_len) input.resize(max_len);
}

bool ReadFile(const std::filesystem::path& path, Bytes& bytes) {
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool ParseCount(std::string_view arg, std::string_view flag, std::size_t& value) {
  if (arg.substr(0, flag.size()) != flag) return false;
  value = std::strtoull(std::string(arg.substr(flag.size())).c_str(), nullptr, 10);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t runs = 1000;
  std::size_t max_len = 4096;
  std::vector<Bytes> seeds;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (ParseCount(arg, "-runs=", runs) || ParseCount(arg, "-max_len=", max_len)) continue;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
    } else {
      files.emplace_back(arg);
    }
    for (const auto& file : files) {
      Bytes bytes;
      if (!ReadFile(file, bytes)) {
        std::fprintf(stderr, "cannot read the seed %s\n", file.c_str());
        return 2;
      }
      Feed(bytes);
      seeds.push_back(std::move(bytes));
    }
  }
  Bytes input;
  Feed(input);
  // Made inputs join the pool the next ones start from (a few at a time), so
  // inputs grow past what a handful of mutations of one seed reaches.
  constexpr std::size_t kPoolSize = 64;
  std::vector<Bytes> pool = seeds;
  if (pool.empty()) pool.emplace_back();
  Random random(0x5EEDF00DULL);
  for (std::size_t run = 0; run < runs; ++run) {
    input = pool[random.Below(pool.size())];
    Mutate(input, pool, max_len, random);
    Feed(input);
    if (pool.size() < seeds.size() + kPoolSize) {
      pool.push_back(std::move(input));
    } else {
      pool[seeds.size() + random.Below(kPoolSize)] = std::move(input);
    }
  }
  std::fprintf(stderr, "%zu seeds and %zu made inputs ran\n", seeds.size(), runs);
  return 0;
}
