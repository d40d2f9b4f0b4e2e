/*
 * Scrambles plain text files into fixed-length records and turns them back, with the open file,
 * key block, permutation and record number held in one process-wide state. Creating or opening a
 * file fills that state; after that every record encoded or decoded takes the next key row, so the
 * calls must follow the order of the records. The whole-file conversions open, loop over lines or
 * records and close again, which also drops the key block. The arithmetic on a single record is
 * left to EncodeRecord and DecodeRecord.
 */
#include "project/decks/scrtext.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>
#include <random>
#include <string>

#include "platform/fs/file_stamp.h"
#include "platform/fs/files.h"
#include "platform/fs/resolve.h"
#include "platform/ui/message_box.h"
#include "platform/util/text_lines.h"
#include "project/decks/scrtext_state.h"

namespace pl::flatfiles {

// Built on the first call and kept until the process ends; the line list functions work on this
// same object.
ScrTextState& State() {
  static ScrTextState state;
  return state;
}

namespace {

FilePtr OpenStream(const char* path, const char* mode) {
  if (path == nullptr || *path == '\0') return nullptr;
  auto stream = pl::fs::OpenRegularStream(path, mode);
  return stream.ok() ? std::move(*stream) : nullptr;
}

}  // namespace

FilePtr OpenForReading(const char* path) { return OpenStream(path, "rb"); }

FilePtr CreateForWriting(const char* path) { return OpenStream(path, "wb"); }

// Answers -1 so that a caller can return the result directly as its own failure.
int ReportOutOfMemory() {
  MessageBoxA(nullptr, "Out of Memory!!!\n\nPlease terminate program and restart your computer.", "ERROR",
              MB_ICONWARNING);
  return -1;
}

namespace {

// Filler, stamp and key block are random characters of codes 32 to 127; they
// only need to differ from file to file.
std::mt19937& Random() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

char RandomCharacter() { return static_cast<char>(Random()() % 96 + 32); }

template <typename Bytes>
void FillRandom(Bytes& bytes) {
  std::generate(bytes.begin(), bytes.end(), RandomCharacter);
}

// Values drawn mod 10 are taken when new; after fifty draws the missing ones
// follow in ascending order.
Permutation MakePermutation() {
  Permutation permutation{};
  std::array<bool, kGroupLength> taken{};
  std::size_t filled = 0;
  for (int draw = 0; draw < 50 && filled < kGroupLength; ++draw) {
    const int value = static_cast<int>(Random()() % kGroupLength);
    if (taken[value]) continue;
    taken[value] = true;
    permutation[filled++] = value;
  }
  // No bound on value is needed: while fewer than ten places are filled, some value from 0 to 9 is
  // still missing. Each value is visited once, so taken need not be updated.
  for (int value = 0; filled < kGroupLength; ++value) {
    if (!taken[value]) permutation[filled++] = value;
  }
  return permutation;
}

// The creation time as ten characters: "%ld", with an "A" after nine digits.
Record MakeStampRecord(long now) {
  Record stamp;
  // The whole record is filled first, so the bytes between the digits stay random.
  FillRandom(stamp);
  std::string digits = std::to_string(now);
  if (digits.size() == 9) digits += 'A';
  for (std::size_t i = 0; i < 10 && i < digits.size(); ++i) {
    // The characters stand at bytes 1, 4, 7 and so on up to 28. A digit "1" (code 49) is stored as
    // code 66, and the closing "A" (65) as code 82.
    stamp[3 * i + 1] = static_cast<char>(digits[i] + kStampAddend);
  }
  return stamp;
}

bool WriteBytes(std::FILE* file, const char* bytes, std::size_t length) {
  return std::fwrite(bytes, 1, length, file) == length;
}

// A file cut inside a record would lose its last line unseen: the records
// after the key block must fill the file to its end.
bool HoldsWholeRecords(std::FILE* file) {
  struct stat info {};
  // The length is tested before the subtraction below, which is unsigned and would wrap for a file
  // shorter than the data offset.
  if (::fstat(fileno(file), &info) != 0 || info.st_size < static_cast<off_t>(kDataOffset)) return false;
  // A file of 40,960 bytes has 640 after the key block, two records, and passes; one of 40,700 has
  // 380, which leaves 60 over, and is refused. Exactly 40,320 bytes is a valid file without
  // records.
  return (static_cast<std::size_t>(info.st_size) - kDataOffset) % kRecordLength == 0;
}

void ResetRecords() { State().next_record = 0; }

bool HasKeyBlock() { return State().key_block != nullptr; }

// The only place where the record number advances. The key block must be held, since it is
// dereferenced unchecked; callers test HasKeyBlock or have just created the file.
KeyRow NextKeyRow() { return MakeKeyRow(*State().key_block, State().next_record++); }

// Whether `path` names the file open as `file`, under this or another name:
// creating it for writing would empty the file being read.
bool NamesOpenFile(std::FILE* file, const char* path) {
  const auto resolved = pl::fs::ResolveExisting(path);
  if (!resolved.ok()) return false;
  const auto named = pl::fs::StampOf(resolved->string());
  const auto open = pl::fs::StampOfOpenFile(fileno(file));
  // Device and inode together identify the file itself, so a hard link under a different name is
  // recognised too.
  return named && open && named->device == open->device && named->inode == open->inode;
}

int WriteEncodedLine(std::string_view line) {
  const Record record = EncodeRecord(line, NextKeyRow(), State().permutation);
  return WriteBytes(State().file.get(), record.data(), record.size()) ? 0 : -1;
}

// The records of one plain line: pieces of up to 329 characters, one empty
// record for an empty line.
int WriteEncodedPieces(std::string_view line) {
  constexpr std::size_t kPieceLength = 329;
  int result = 0;
  // The test stands at the end so that an empty line still passes through once and gets its
  // record.
  do {
    result = WriteEncodedLine(line.substr(0, kPieceLength));
    // The last piece may be shorter than the piece length, and remove_prefix must not go past the
    // end of the view.
    line.remove_prefix(std::min(line.size(), kPieceLength));
  } while (result == 0 && !line.empty());
  return result;
}

}  // namespace
}  // namespace pl::flatfiles

using namespace pl::flatfiles;

// Writes 100 filler records, the stamp and the key block, 32,000 + 320 + 8,000 bytes, so that the
// first data record lands at byte 40,320. The file enters the shared state only after all of this
// is written; on failure no file is left open there, though the held key block may already have
// changed.
int scrtext_create(const char* path) {
  ResetRecords();
  scrtext_close_file();
  ScrTextState& state = State();
  try {
    // Allocated before the file is opened, because opening for writing empties an existing file
    // and running out of memory should not cost its contents.
    if (!state.key_block) state.key_block = std::make_unique<KeyBlock>();
  } catch (const std::bad_alloc&) {
    return ReportOutOfMemory();
  }
  FilePtr file = CreateForWriting(path);
  if (!file) return -1;
  bool written = true;
  for (std::size_t i = 0; i < kFillerRecords && written; ++i) {
    Record filler;
    FillRandom(filler);
    written = WriteBytes(file.get(), filler.data(), filler.size());
  }
  const Record stamp = MakeStampRecord(static_cast<long>(std::time(nullptr)));
  written = written && WriteBytes(file.get(), stamp.data(), stamp.size());
  FillRandom(*state.key_block);
  state.permutation = MakePermutation();
  // Must follow the random fill, which would overwrite the stored entries, and come before the
  // block is written, or readers would find no permutation in the file.
  StorePermutation(state.permutation, *state.key_block);
  state.fixed_rows = kFixedKeyRows;
  written = written && WriteBytes(file.get(), state.key_block->data(), state.key_block->size());
  if (!written) return -1;
  state.file = std::move(file);
  return 0;
}

// The key block is read into a local copy and checked first, so a refused file leaves the held key
// block and permutation unchanged. The file open before is closed in either case.
int scrtext_open_read(const char* path) {
  ResetRecords();
  scrtext_close_file();
  ScrTextState& state = State();
  FilePtr file = OpenForReading(path);
  if (!file || !HoldsWholeRecords(file.get())) return -1;
  KeyBlock block;
  if (std::fseek(file.get(), static_cast<long>(kKeyBlockOffset), SEEK_SET) != 0 ||
      std::fread(block.data(), 1, block.size(), file.get()) != block.size()) {
    return -1;
  }
  const auto permutation = ReadPermutation(block);
  if (!permutation) return -1;
  try {
    if (!state.key_block) state.key_block = std::make_unique<KeyBlock>();
  } catch (const std::bad_alloc&) {
    return ReportOutOfMemory();
  }
  *state.key_block = block;
  state.permutation = *permutation;
  state.fixed_rows = kFixedKeyRows;
  // The key block ends where the data begins, so the stream already stands on record 0 and needs
  // no further seek.
  state.file = std::move(file);
  return 0;
}

// With the key block gone, encoding fails and decoding gives empty lines until a file is created
// or opened again.
int scrtext_close() {
  scrtext_close_file();
  State().key_block.reset();
  return 0;
}

int scrtext_close_file() {
  State().file.reset();
  ResetRecords();
  return 0;
}

// Reading does not advance the record number; decoding does. Each record read must therefore be
// decoded once, before the next, or the following ones meet the wrong key row.
int scrtext_read_record(char* record) {
  std::FILE* file = State().file.get();
  if (record == nullptr || file == nullptr) return -1;
  if (std::fread(record, 1, kRecordLength, file) != kRecordLength) return -1;
  record[kRecordLength] = '\0';
  return 0;
}

int scrtext_write_text(const char* text) {
  std::FILE* file = State().file.get();
  if (text == nullptr || file == nullptr) return -1;
  // An encoded record can pass through here whole: its bytes are codes 32 to 127 or 128 and above,
  // so strlen meets no zero before the terminator.
  return WriteBytes(file, text, std::strlen(text)) ? 0 : -1;
}

int scrtext_encode_record(const char* line, char* record, int size) {
  // All refusals come before NextKeyRow, so a failed call uses up no key row.
  if (line == nullptr || record == nullptr || size < static_cast<int>(kScrTextRecordSize) || !HasKeyBlock()) {
    return -1;
  }
  const Record encoded = EncodeRecord(line, NextKeyRow(), State().permutation);
  std::memcpy(record, encoded.data(), encoded.size());
  record[kRecordLength] = '\0';
  return 0;
}

int scrtext_encode_record_unsized(const char* line, char* record) {
  return scrtext_encode_record(line, record, static_cast<int>(kScrTextRecordSize)) == 0
             ? static_cast<int>(kRecordLength)
             : -1;
}

char* scrtext_decode_record(const char* record, char* line) {
  if (line == nullptr) return line;
  // Cleared before the record is copied, so the two buffers must not overlap. Exactly 320 bytes of
  // the record are read and no terminator is needed.
  line[0] = '\0';
  if (record == nullptr || !HasKeyBlock()) return line;
  Record encoded;
  std::memcpy(encoded.data(), record, encoded.size());
  const std::string decoded = DecodeRecord(encoded, NextKeyRow(), State().permutation);
  std::memcpy(line, decoded.data(), decoded.size());
  line[decoded.size()] = '\0';
  return line;
}

int scrtext_encode_file(const char* plain_path, const char* scrambled_path) {
  FilePtr plain = OpenForReading(plain_path);
  // Checked before scrtext_create, which would empty the source if both paths named one file.
  if (!plain || NamesOpenFile(plain.get(), scrambled_path)) return -1;
  if (scrtext_create(scrambled_path) != 0) return -1;
  int result = 0;
  std::string line;
  while (result == 0 && pl::util::ReadTextLine(plain.get(), line)) result = WriteEncodedPieces(line);
  // ReadTextLine ends the loop for a read error as well as for the end of the file; only the
  // stream's error flag tells them apart.
  if (std::ferror(plain.get()) != 0) result = -1;
  scrtext_close();
  return result;
}

int scrtext_decode_file(const char* scrambled_path, const char* plain_path) {
  if (scrtext_open_read(scrambled_path) != 0) return -1;
  if (NamesOpenFile(State().file.get(), plain_path)) {
    scrtext_close();
    return -1;
  }
  FilePtr plain = CreateForWriting(plain_path);
  if (!plain) {
    scrtext_close();
    return -1;
  }
  int result = 0;
  char record[kScrTextRecordSize];
  char line[kScrTextRecordSize];
  while (result == 0 && scrtext_read_record(record) == 0) {
    scrtext_decode_record(record, line);
    const std::size_t length = std::strlen(line);
    if (!WriteBytes(plain.get(), line, length) || !WriteBytes(plain.get(), "\n", 1)) result = -1;
  }
  // Buffered output may fail only when it is flushed, so the result of closing counts. release()
  // hands the stream over, so that FilePtr does not close it a second time.
  if (std::fclose(plain.release()) != 0) result = -1;
  scrtext_close();
  return result;
}

// Puts the stream back where it stood and leaves the record number alone, so it can be called
// between two record reads.
long scrtext_read_stamp() {
  std::FILE* file = State().file.get();
  if (file == nullptr) return -1;
  const long position = std::ftell(file);
  Record stamp;
  const bool read = position >= 0 && std::fseek(file, static_cast<long>(kStampOffset), SEEK_SET) == 0 &&
                    std::fread(stamp.data(), 1, stamp.size(), file) == stamp.size();
  if (position >= 0) std::fseek(file, position, SEEK_SET);
  if (!read) return -1;
  long time = 0;
  std::size_t digits = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    const int c = static_cast<unsigned char>(stamp[3 * i + 1]) - kStampAddend;
    // An "A" is accepted only in the tenth place, where it ends a time of nine digits; elsewhere
    // it makes the stamp unreadable.
    if (c == 'A' && i == 9 && digits == 9) break;
    if (c < '0' || c > '9') return -1;
    time = time * 10 + (c - '0');
    ++digits;
  }
  return time;
}

// The state keeps ownership: the pointer holds until scrtext_close, and creating or opening
// another file before that overwrites the same bytes. They are not zero-terminated.
const char* scrtext_key_block() {
  const auto& block = State().key_block;
  return block ? block->data() : nullptr;
}

int scrtext_exists(const char* path) {
  return path != nullptr && *path != '\0' && pl::fs::Exists(path) ? 1 : 0;
}
