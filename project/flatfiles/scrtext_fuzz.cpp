// libFuzzer target: the codec's reading side on any bytes. The bytes, repeated
// to length, stand for a key block and for data records, decoded both
// directly and through a scrambled file on disk; a corrupt permutation must
// be refused and no record may decode past its 320 characters.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/fs/temp.h"
#include "project/decks/scrtext.h"
#include "project/decks/scrtext_record.h"

namespace {

using namespace pl::flatfiles;

// The bytes repeated to `length`.
std::string Repeated(const std::uint8_t* data, std::size_t size, std::size_t length) {
  std::string text(length, ' ');
  for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(data[i % size]);
  return text;
}

KeyBlock BlockOf(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = Repeated(data, size, kKeyBlockSize);
  KeyBlock block;
  std::memcpy(block.data(), bytes.data(), block.size());
  return block;
}

// A permutation made from the bytes, for keys the block does not carry.
Permutation MixedPermutation(const std::uint8_t* data, std::size_t size) {
  Permutation permutation{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (std::size_t i = kGroupLength - 1; i > 0; --i) std::swap(permutation[i], permutation[data[i % size] % (i + 1)]);
  return permutation;
}

void DecodeDirectly(const std::uint8_t* data, std::size_t size) {
  const KeyBlock block = BlockOf(data, size);
  const auto permutation = ReadPermutation(block).value_or(MixedPermutation(data, size));
  const std::string records = Repeated(data, size, (size / kRecordLength + 1) * kRecordLength);
  for (std::size_t number = 0; number * kRecordLength < records.size(); ++number) {
    Record record;
    std::memcpy(record.data(), records.data() + number * kRecordLength, record.size());
    const KeyRow key = MakeKeyRow(block, number);
    const std::string line = DecodeRecord(record, key, permutation);
    if (line.size() > kRecordLength) std::abort();
    // What decodes to printable text encodes back to the same record's line.
    if (DecodeRecord(EncodeRecord(line, key, permutation), key, permutation) != line) std::abort();
  }
}

void DecodeThroughAFile(const std::uint8_t* data, std::size_t size) {
  // One file of unique name for the whole run, removed at exit.
  static const std::string path = [] {
    auto made = pl::fs::MakeTempFile("scrtext_fuzz");
    if (!made.ok()) std::abort();
    static std::string name = made->string();
    std::atexit([] { std::remove(name.c_str()); });
    return name;
  }();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  const std::string filler(kKeyBlockOffset, ' ');
  const KeyBlock block = BlockOf(data, size);
  std::fwrite(filler.data(), 1, filler.size(), file);
  std::fwrite(block.data(), 1, block.size(), file);
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  if (scrtext_open_read(path.c_str()) == 0) {
    char record[kScrTextRecordSize];
    char line[kScrTextRecordSize];
    while (scrtext_read_record(record) == 0) {
      if (std::strlen(scrtext_decode_record(record, line)) > kRecordLength) std::abort();
    }
  }
  scrtext_close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  DecodeDirectly(data, size);
  DecodeThroughAFile(data, size);
  return 0;
}
