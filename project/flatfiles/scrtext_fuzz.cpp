// libFuzzer target: the codec's reading side on any bytes. The first 8,000
// bytes stand for a key block and the rest for data records, decoded both
// directly and through a scrambled file on disk; a corrupt permutation must
// be refused and no record may decode past its 320 characters.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fs/temp.h"
#include "project/flatfiles/scrtext.h"
#include "project/flatfiles/scrtext_record.h"

namespace {

using namespace pl::flatfiles;

void DecodeDirectly(const std::uint8_t* data, std::size_t size) {
  if (size < kKeyBlockSize) return;
  KeyBlock block;
  std::memcpy(block.data(), data, block.size());
  const auto permutation = ReadPermutation(block);
  if (!permutation) return;
  std::size_t number = 0;
  for (std::size_t at = kKeyBlockSize; at + kRecordLength <= size; at += kRecordLength, ++number) {
    Record record;
    std::memcpy(record.data(), data + at, record.size());
    const KeyRow key = MakeKeyRow(block, number);
    const std::string line = DecodeRecord(record, key, *permutation);
    if (line.size() > kRecordLength) std::abort();
    // What decodes to printable text encodes back to the same record's line.
    if (DecodeRecord(EncodeRecord(line, key, *permutation), key, *permutation) != line) std::abort();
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
  std::fwrite(filler.data(), 1, filler.size(), file);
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
  DecodeDirectly(data, size);
  DecodeThroughAFile(data, size);
  return 0;
}
