#include "tools/costengine/engine_files.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/objstore/object_text.h"
#include "tools/costengine/cross_file.h"
#include "tools/costengine/deck_cards.h"
#include "tools/costengine/results_files.h"

namespace pl::costengine {

namespace {

namespace stdfs = std::filesystem;

constexpr const char* kEcho = "INPUTF.U000";
constexpr const char* kCostFile = "eqp_cost.tmp";
constexpr const char* kWeightFile = "eqp_wt.tmp";
constexpr const char* kProjectSummary = "ZYR_PRJ.TMP";
constexpr const char* kElectricity = "ZYR_ELEC.TMP";
constexpr const char* kNetwork = "NETWRK";
// A component's object name begins with its model key of this many characters.
constexpr std::size_t kModelKeyLength = 14;
// Columns of the echo's first line and of its item lines (counted from 1).
constexpr std::size_t kEchoMarkColumn = 19;
constexpr std::size_t kEchoModeColumn = 25;
constexpr std::size_t kEchoReferenceColumn = 184;
constexpr std::size_t kEchoReferenceWidth = 5;
// Columns of a message record (counted from 1).
constexpr std::size_t kMessageMarkerColumn = 2;
constexpr std::size_t kMessageLevelColumn = 3;
constexpr std::size_t kMessageAreaColumn = 9;
constexpr std::size_t kMessageCodeColumn = 15;
constexpr std::size_t kMessageReferenceColumn = 19;
constexpr std::size_t kMessageTagColumn = 26;
constexpr std::size_t kMessageTagWidth = 12;
constexpr std::size_t kMessageTextColumn = 39;

bool WriteText(const stdfs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

std::string ReadText(const stdfs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The components of the reference cross file: reference number to name.
std::map<long, std::string> Components() {
  std::map<long, std::string> components;
  for (const std::vector<std::string>& fields : CrossFileLines()) {
    if (fields.size() < 5 || fields[0].empty() || fields[0][0] == '0') continue;
    const long reference = std::strtol(fields[0].c_str(), nullptr, 10);
    if (reference > 0) components.emplace(reference, fields[4]);
  }
  return components;
}

// The object name of a component without its model key and the blanks after it.
std::string ItemNameOf(const std::string& object) {
  if (object.size() <= kModelKeyLength) return object;
  const std::size_t first = object.find_first_not_of(' ', kModelKeyLength);
  return first == std::string::npos ? std::string() : object.substr(first);
}

// The names a component's cards may end with, by reference number: its
// display name, and its object name without the model key that begins it
// (the name its model card ends with, which a description set as its
// display name leaves out).
std::map<long, std::vector<std::string>> CardNames() {
  std::map<long, std::vector<std::string>> names;
  for (const std::vector<std::string>& fields : CrossFileLines()) {
    if (fields.size() < 5 || fields[0].empty() || fields[0][0] == '0') continue;
    const long reference = std::strtol(fields[0].c_str(), nullptr, 10);
    if (reference <= 0) continue;
    names[reference] = {fields[4], ItemNameOf(fields[3])};
  }
  return names;
}

// The reference numbers of the components in the reference cross file.
std::vector<long> ComponentReferences() {
  std::vector<long> references;
  for (const auto& component : Components()) references.push_back(component.first);
  return references;
}

std::string Placed(std::string line, std::size_t column, std::string_view text) {
  if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
  line.replace(column - 1, text.size(), text);
  return line;
}

std::string EchoText(const EngineRun& run) {
  std::string echo = Placed(Placed("", kEchoMarkColumn, "RUDAR"), kEchoModeColumn, run.mode) + "\n";
  if (run.mode != "ITEM") return echo;
  for (const long reference : ComponentReferences()) {
    std::string number = std::to_string(reference);
    if (number.size() < kEchoReferenceWidth) number.insert(0, kEchoReferenceWidth - number.size(), ' ');
    echo += Placed(Placed("", kEchoMarkColumn, "Q"), kEchoReferenceColumn, number) + "\n";
  }
  return echo;
}

// `bad_number`, when given, stands in place of each direct cost.
objstore::TextFormObject DerivedCosts(const std::string& card_file, const std::optional<std::string>& bad_number) {
  const std::map<long, std::string> components = Components();
  const std::map<long, long> card_sums = CardSums(DeckLines(card_file), CardNames());
  objstore::TextFormObject costs{"Equipment Costs", {}};
  for (const auto& [n, name] : components) {
    const auto sum = card_sums.find(n);
    const long direct = 1500 * n + (sum != card_sums.end() ? sum->second : 0);
    const std::string direct_text = bad_number ? *bad_number : std::to_string(direct);
    costs.slots.push_back(
        {"Item " + std::to_string(n),
         objstore::SlotValue::List({std::to_string(1000 * n), std::to_string(200 * n), direct_text})});
  }
  return costs;
}

// `bad_number`, when given, stands in place of each total weight.
objstore::TextFormObject DerivedWeights(const std::vector<long>& references,
                                        const std::optional<std::string>& bad_number) {
  objstore::TextFormObject weights{"Equipment Weights", {}};
  for (const long n : references) {
    const std::string total = bad_number ? *bad_number : std::to_string(25 * n);
    weights.slots.push_back({"Item " + std::to_string(n), objstore::SlotValue::List({std::to_string(10 * n), total})});
  }
  weights.slots.push_back({"UNITS", objstore::SlotValue::Text("KG")});
  return weights;
}

std::string FormattedOrEmpty(const objstore::TextFormObject& object) {
  auto text = objstore::FormatObjectText({object});
  return text.ok() ? *text : std::string();
}

// Bytes no reader can take for a cost file, the same in every run.
std::string RandomBytes() {
  std::string bytes(4096, '\0');
  std::uint32_t state = 20261216;
  for (char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

std::optional<std::string> BadNumberOf(const EngineRun& run, std::string_view file) {
  if (run.bad_number_file != file) return std::nullopt;
  return run.bad_number;
}

std::string CostText(const EngineRun& run) {
  if (run.damaged_costs) return RandomBytes();
  if (!run.fixture_dir.empty()) return ReadText(run.fixture_dir / kCostFile);
  return FormattedOrEmpty(DerivedCosts(run.card_file, BadNumberOf(run, "costs")));
}

std::string WeightText(const EngineRun& run) {
  if (!run.fixture_dir.empty()) return ReadText(run.fixture_dir / kWeightFile);
  return FormattedOrEmpty(DerivedWeights(ComponentReferences(), BadNumberOf(run, "weights")));
}

// One record of the message file, its fields in their columns.
std::string MessageRecord(char marker, std::string_view level, std::string_view area, std::string_view code,
                          std::string_view reference, std::string_view tag, std::string_view text) {
  std::string line = Placed(Placed(Placed(" ", kMessageMarkerColumn, std::string(1, marker)), kMessageLevelColumn,
                                   level),
                            kMessageAreaColumn, area);
  line = Placed(Placed(Placed(line, kMessageCodeColumn, code), kMessageReferenceColumn, reference), kMessageTagColumn,
                tag.substr(0, kMessageTagWidth));
  return Placed(line, kMessageTextColumn, text) + "\n";
}

// The messages of a derived run: the project's first, then a warning for
// each area and a group of two records for each component, so that every
// kind of record reaches the report and the error index.
std::string DerivedMessages() {
  std::string messages = MessageRecord('|', "INFO", "", "100", "", "", "PROJECT EVALUATED BY THE STAND-IN ENGINE");
  std::string components;
  for (const std::vector<std::string>& fields : CrossFileLines()) {
    if (fields.size() < 5 || fields[0].empty()) continue;
    if (fields[0][0] == '0') {
      const std::string area = fields[2].rfind("AR", 0) == 0 ? fields[2].substr(2) : fields[2];
      messages += MessageRecord('|', "WARN", area, "110", "", "", "AREA COSTED WITH THE PROJECT'S INDICES");
    } else {
      components += MessageRecord('>', "INFO", "", "120", fields[0], fields[4], "COSTED FROM ITS REFERENCE NUMBER");
      components += MessageRecord('+', "", "", "", "", "", "BY THE STAND-IN ENGINE");
    }
  }
  return messages + components;
}

constexpr const char* kDerivedSummary =
    "Object : PROJECT CAPITAL SUMMARY\n"
    "System Cost Base Date : 1Q 2026\n"
    "EPC Start Date : 01-Jan-2026\n"
    "EPC Finish Date : 01-Jan-2027\n"
    "End Object : PROJECT CAPITAL SUMMARY";
constexpr const char* kFatalGroup =
    " |FATAL          000          CARD FILE REJECTED BY THE STAND-IN ENGINE (FAIL MODE)\n";

// A fixture file copied to `target`, when the fixture has it.
bool CopyFixtureFile(const EngineRun& run, const char* name, const stdfs::path& target) {
  const stdfs::path source = run.fixture_dir / name;
  if (!stdfs::is_regular_file(source)) return true;
  return WriteText(target, ReadText(source));
}

bool WriteCountsAndMessages(const EngineRun& run) {
  const std::string counts = run.base + ".err";
  const std::string messages = run.base + ".MSG";
  const bool scan = run.mode == "SCAN";
  if (run.failing) {
    std::string text = run.fixture_dir.empty() ? std::string() : ReadText(run.fixture_dir / "run.MSG");
    return WriteText(counts, "1\n0\n0\n") && WriteText(messages, kFatalGroup + text);
  }
  if (run.bad_counts) return WriteText(counts, "99999999999\n0\n0\n") && WriteText(messages, "");
  if (const auto bad = BadNumberOf(run, "counts")) return WriteText(counts, *bad + "\n0\n0\n") && WriteText(messages, "");
  if (run.fixture_dir.empty()) return WriteText(counts, "0\n0\n0\n") && WriteText(messages, DerivedMessages());
  return CopyFixtureFile(run, scan ? "scan.err" : "run.err", counts) &&
         CopyFixtureFile(run, scan ? "scan.MSG" : "run.MSG", messages);
}

bool WriteProjectSummaries(const EngineRun& run) {
  if (!run.fixture_dir.empty()) {
    return CopyFixtureFile(run, kProjectSummary, kProjectSummary) && CopyFixtureFile(run, kElectricity, kElectricity);
  }
  return WriteText(kProjectSummary, kDerivedSummary) && WriteText(kElectricity, "Project Total: 0\n");
}

}  // namespace

std::string BaseName(const std::string& work_name) {
  std::string name = work_name.substr(work_name.find_last_of("/\\") + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

bool WriteRunFiles(const EngineRun& run) {
  bool written = WriteText(kEcho, EchoText(run)) && WriteCountsAndMessages(run);
  if (written && !run.failing && run.mode != "SCAN") {
    written = WriteText(kCostFile, CostText(run)) && WriteText(kWeightFile, WeightText(run));
  }
  if (written && !run.failing && run.mode == "PROJ") written = WriteProjectSummaries(run);
  if (written && !run.failing && (run.mode == "PROJ" || run.mode == "ITEM")) written = WriteResultFiles();
  return written && WriteText(kNetwork, "stand-in network file\n");
}

void WriteHalfCostFile(const EngineRun& run) {
  const std::string text = CostText(run);
  std::ofstream out(kCostFile, std::ios::binary | std::ios::trunc);
  out << std::string_view(text).substr(0, text.size() / 2);
  out.flush();
}

}  // namespace pl::costengine
