/*
 * Answers questions about a text deck by asking its source for the current index on every call,
 * then cutting the wanted part from the index's cards. No index is kept between calls, so the
 * source alone decides when the file is read again. A null index means the deck could not be had,
 * and each method turns that into its own null, 0 or -1.
 */
#include "project/decks/cpl_text_specs_file.h"

#include <string>
#include <utility>

#include "platform/fs/atomic_file.h"
#include "platform/util/string_lib.h"
#include "project/decks/text_deck_reader.h"
#include "project/decks/text_deck_source.h"

using pl::flatfiles::TextDeckIndex;

namespace {

// The copy belongs to the caller, so it stays valid when the index is replaced.
char* Copy(const std::string& text) { return CplStringLib::Duplicate(text.c_str()); }

}  // namespace

CplTextSpecsFile::CplTextSpecsFile(const char* file, Reading reading) : m_reading(reading) { SetFileName(file); }

CplTextSpecsFile::~CplTextSpecsFile() = default;

void CplTextSpecsFile::Init() {
  m_file.reset();
  m_source.reset();
}

// Init runs first, so a null name leaves neither name nor source and the two are never out of
// step.
void CplTextSpecsFile::SetFileName(const char* file) {
  Init();
  if (file == nullptr) return;
  m_file = file;
  m_source = std::make_unique<pl::flatfiles::TextDeckSource>(*m_file, m_reading == Reading::kOnce);
}

int CplTextSpecsFile::IsStillWithinArea(const char* line) {
  return line != nullptr && pl::flatfiles::IsCardWithinArea(line) ? 1 : 0;
}

char* CplTextSpecsFile::GetAllCards() {
  TextDeckIndex* deck = m_source ? m_source->Current() : nullptr;
  return deck != nullptr ? Copy(deck->text()) : nullptr;
}

char* CplTextSpecsFile::GetProjectCards() {
  TextDeckIndex* deck = m_source ? m_source->Current() : nullptr;
  return deck != nullptr ? Copy(pl::flatfiles::ProjectPart(deck->cards())) : nullptr;
}

char* CplTextSpecsFile::GetUOMCards() {
  TextDeckIndex* deck = m_source ? m_source->Current() : nullptr;
  return deck != nullptr ? Copy(pl::flatfiles::UnitCards(deck->cards())) : nullptr;
}

int CplTextSpecsFile::ExtractProjectCards(const char* path) {
  if (path == nullptr || *path == '\0') return 0;
  TextDeckIndex* deck = m_source ? m_source->Current() : nullptr;
  if (deck == nullptr) return 0;
  return pl::fs::AtomicWriteFile(path, pl::flatfiles::ProjectPart(deck->cards())).ok() ? 1 : 0;
}

char* CplTextSpecsFile::GetAreaCards(int area) {
  if (area < 1) return nullptr;
  TextDeckIndex* deck = m_source ? m_source->Current() : nullptr;
  return deck != nullptr ? Copy(pl::flatfiles::AreaPart(deck->cards(), area)) : nullptr;
}

char* CplTextSpecsFile::GetCompCards(int area, int component) {
  if (area < 1 || component < 1) return nullptr;
  TextDeckIndex* deck = m_source ? m_source->Current() : nullptr;
  if (deck == nullptr) return nullptr;
  // The starts are positions in component_cards(), which is cut at another length than cards();
  // they must not be used with the latter.
  const std::vector<std::size_t>& starts = deck->ComponentStarts(area);
  // Components count from 1: with three starts, component 3 reads starts[2] and component 4 is
  // null.
  if (static_cast<std::size_t>(component) > starts.size()) return nullptr;
  return Copy(pl::flatfiles::ComponentPart(deck->component_cards(), starts[component - 1]));
}

int CplTextSpecsFile::GetNumAreas() {
  TextDeckIndex* deck = m_source ? m_source->Current() : nullptr;
  return deck != nullptr ? deck->AreaCount() : -1;
}

int CplTextSpecsFile::GetNumComps(int area) {
  if (!m_source) return -1;
  TextDeckIndex* deck = m_source->Current();
  if (deck == nullptr) return 0;
  // The area count is checked first, so -1 tells a missing area from one with no components.
  if (area < 1 || deck->AreaCount() < area) return -1;
  return deck->ComponentCount(area);
}
