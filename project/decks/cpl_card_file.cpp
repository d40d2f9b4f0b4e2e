/*
 * Writes cards by putting the missing line feed in front of the next card, not behind the last
 * one. The last line therefore stays open until more is written.
 */
#include "project/decks/cpl_card_file.h"

#include <cstring>

#include "platform/fs/regular_file.h"

CplCardFile::CplCardFile(const char* path) : m_path(path != nullptr ? path : "") {}

CplCardFile::~CplCardFile() = default;

void CplCardFile::Open(const char* mode) {
  // The old stream closes before the new open, so a failed open leaves none.
  m_file.reset();
  if (auto stream = pl::fs::OpenRegularStream(m_path, mode); stream.ok()) m_file.reset(stream->release());
}

void CplCardFile::Create() {
  Open("w");
  m_atLineStart = true;
}

void CplCardFile::OpenForAppend() {
  Open("a");
  m_atLineStart = false;
}

void CplCardFile::Close() { m_file.reset(); }

void CplCardFile::WriteLine(const char* text) {
  if (text == nullptr) return;
  if (!m_atLineStart && text[0] != '\n') Write("\n");
  Write(text);
}

void CplCardFile::Write(const char* text) {
  if (text == nullptr || *text == '\0') return;
  const std::size_t length = std::strlen(text);
  if (m_file) std::fwrite(text, 1, length, m_file.get());
  m_atLineStart = text[length - 1] == '\n';
}
