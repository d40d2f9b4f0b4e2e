// The runs of the cost engine, the older-generation engine and its sizing
// scan, and the scheduler. Every program gets its arguments as a vector,
// field by field: a path holding a blank or a product name holding a quote
// stays one argument, and no shell sees them.
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/lists/text_compare.h"
#include "platform/process/app_utils.h"
#include "platform/settings/registry.h"
#include "platform/ui/progress.h"
#include "platform/util/app_files.h"
#include "platform/util/file_functions.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/cost_write_back.h"
#include "project/costengine/error_files.h"
#include "project/costengine/task_support.h"
#include "project/costengine/work_files.h"
#include "project/decks/specs_file.h"

namespace {

constexpr const char* kEngine = "PLCOST.EXE";
constexpr const char* kOlderScan = "plcost.exe";
constexpr const char* kScheduler = "ZYRSPAN.EXE";
constexpr const char* kEvaluationCopy = "EVALSPEC.TMP";
constexpr const char* kNetworkFile = "NETWRK";
constexpr const char* kKeepsNetworkFile = "Tradix";
constexpr const char* kOlderDeckPrefix = "SPI2";
constexpr const char* kOlderDeckExtension = ".TMP";
constexpr int kSettingSize = 256;
// The older-generation scan's application number when the product is unknown.
constexpr int kDefaultScanApplication = 18;

using pl::costengine::Given;

bool SameNoCase(const std::string& a, const char* b) { return pl::lists::CompareNoCase(a, b) == 0; }

// The program's path in the program directory; empty when that is not configured.
std::string ProgramPath(const char* name) {
  char dir[CplAppFiles::kPathSize];
  if (CplAppFiles::GetOVRDir(dir, sizeof dir) == 0) return {};
  return pl::fs::Join(dir, name);
}

using pl::costengine::ProductName;

void Store(int* target, int value) {
  if (target != nullptr) *target = value;
}

// The card-file handle of one evaluation, released on every path.
class SpecsFile {
 public:
  explicit SpecsFile(const char* path) { specs_file_open(&handle_, path); }
  SpecsFile(const SpecsFile&) = delete;
  SpecsFile& operator=(const SpecsFile&) = delete;
  ~SpecsFile() { specs_file_close(&handle_); }
  SpecsFileHandle get() const { return handle_; }

 private:
  SpecsFileHandle handle_ = nullptr;
};

// The header flag: 0 ("N" in column 34) when "ColorMode" is "On" in any case.
int ColourFlag() {
  char mode[kSettingSize] = {};
  const bool on = PlRegGetInstallSetting("ColorMode", mode, sizeof mode) != 0 && SameNoCase(mode, "On");
  return on ? 0 : 1;
}

// Runs the older-generation engine on a plain copy of the card file, made
// in `directory`.
int RunOlderEngineOn(SpecsFile& card_file, const std::string& directory, const char* work_name) {
  char temporary[kTempNameBufferSize] = {};
  if (dir_get_temp_file_prefix_ext(directory.c_str(), kOlderDeckPrefix, kOlderDeckExtension, temporary) == 0) return 0;
  const std::string plain = pl::fs::Join(directory, pl::fs::FileName(temporary));
  int result = 0;
  if (specs_file_decode_to(card_file.get(), plain.c_str()) != 0) {
    result = CplAppTasks::RunPl2000CostEngine(plain.c_str(), pl::costengine::InDirectory(directory, work_name).c_str());
  }
  pl::costengine::RemoveRegularFile(plain);
  return result;
}

// The directory of the card file, which every caller writes into the
// scenario's directory: the engine runs there and leaves its files there,
// whatever directory is current. A card file named without a directory is
// one of the current directory.
std::string RunDirectory(const char* card_file) {
  const auto current = pl::fs::CurrentDirectory();
  return pl::costengine::InDirectory(current.ok() ? current->string() : std::string(),
                                     pl::fs::ParentPath(card_file));
}

// The card file as the engine, started in `RunDirectory`, finds it.
std::string CardFileForEngine(const char* card_file) {
  const std::string normal = pl::fs::NormalizeSeparators(card_file);
  return !normal.empty() && normal.front() == '/' ? std::string(card_file) : pl::fs::FileName(card_file);
}

}  // namespace

int CplAppTasks::RunCostEngine(const char* card_file, const char* work_name, const char* mode, int* first, int* second,
                               int* third) {
  if (!Given(card_file) || !Given(work_name) || !Given(mode)) return 0;
  const std::string directory = RunDirectory(card_file);
  const std::string base = pl::fs::Join(directory, pl::costengine::BaseNameOf(work_name));
  const std::string counts_file = base + ".err";
  pl::costengine::RemoveRegularFile(counts_file);
  pl::costengine::RemoveRegularFile(base + ".MSG");

  const std::string product = ProductName();
  int application = -1;
  CplAppFiles::GetAppNumber(product.c_str(), &application);
  const std::string program = ProgramPath(kEngine);
  if (program.empty()) return 0;
  const int status_flag = status_get_flag() != 0 ? 1 : -1;

  const std::vector<std::string> arguments = {CardFileForEngine(card_file), work_name, mode,
                                              std::to_string(application), "0", product,
                                              std::to_string(status_flag), "0"};
  const int ran = pl::process::LaunchArgumentsWaitIn(directory, program, arguments);

  if (!SameNoCase(product, kKeepsNetworkFile)) {
    pl::costengine::RemoveRegularFile(pl::fs::Join(directory, kNetworkFile));
  }

  int result = 0;
  if (ran != 0) {
    int counts[3] = {0, 0, 0};
    result = GenerateErrorNumbers(counts_file.c_str(), &counts[0], &counts[1], &counts[2]);
    if (counts[0] > 0) result = 0;
    if (SameNoCase(mode, "ITEM") && counts[1] > 0) result = 0;
    Store(first, counts[0]);
    Store(second, counts[1]);
    Store(third, counts[2]);
    pl::costengine::GenerateErrorMessageFileIn(directory, work_name);
  }
  if (!SameNoCase(mode, "SCAN") && !pl::costengine::WriteCostsBack(mode, directory).ok()) result = 0;
  return result;
}

int CplAppTasks::ScanProject(const char* card_file, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                             int* third) {
  if (!Given(card_file) || !Given(work_name) || (type != 1 && type != 4)) return 0;
  return RunCostEngine(card_file, work_name, "SCAN", first, second, third);
}

int CplAppTasks::EvaluateItem(const char* card_file, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                              int* third) {
  if (!Given(card_file) || !Given(work_name) || type != 4) return 0;
  return RunCostEngine(card_file, work_name, "ITEM", first, second, third);
}

int CplAppTasks::EvaluateProject(const char* card_file, const char* work_name, PL_SPECS_TYPE type, int* first,
                                 int* second, int* third) {
  if (!Given(card_file) || !Given(work_name) || (type != 1 && type != 4)) return 0;
  SpecsFile specs(card_file);
  specs_file_set_colour_flag(specs.get(), ColourFlag());
  const std::string directory = RunDirectory(card_file);
  pl::IgnoreFailure(pl::fs::CopyFile(card_file, pl::fs::Join(directory, kEvaluationCopy)),
                    "the copy is for the engine's own use");
  int result = RunCostEngine(card_file, work_name, "PROJ", first, second, third);
  if (result != 0 && type == 1) result = RunOlderEngineOn(specs, directory, work_name);
  return result;
}

int CplAppTasks::RunPl2000CostEngine(const char* plain_deck, const char* work_path) {
  const std::string program = ProgramPath(kEngine);
  if (program.empty() || !Given(plain_deck) || !Given(work_path)) return 0;
  return pl::process::LaunchArgumentsWait(program, {plain_deck, work_path});
}

int CplAppTasks::ScanPIDSize(const char* card_file, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                             int* third) {
  if (type != 6) return 0;
  return RunPl2kScan(card_file, work_name, first, second, third);
}

int CplAppTasks::RunPl2kScan(const char* card_file, const char* work_name, int* /*first*/, int* /*second*/,
                             int* /*third*/) {
  if (!Given(card_file) || !Given(work_name)) return 0;
  int application = kDefaultScanApplication;
  char product[kSettingSize] = {};
  if (PlRegGetProductName(product, sizeof product) != 0) CplAppFiles::GetAppNumber(product, &application);
  const std::string program = ProgramPath(kOlderScan);
  if (program.empty()) return 0;
  return pl::process::LaunchArgumentsWait(program, {card_file, work_name, "PL2S", std::to_string(application)});
}

int CplAppTasks::ScheduleProject(const char* input, const char* raw_output, const char* third_path,
                                 PL_SPECS_TYPE type) {
  if (!Given(input) || !Given(raw_output) || !Given(third_path) || type != 7) return 0;
  return RunSpanEngine(input, raw_output, third_path);
}

int CplAppTasks::RunSpanEngine(const char* input, const char* raw_output, const char* third_path) {
  if (!Given(input) || !Given(third_path)) return 0;
  const std::string program = ProgramPath(kScheduler);
  if (program.empty()) return 0;
  return pl::process::LaunchArgumentsWait(program, {input, raw_output != nullptr ? raw_output : "", third_path});
}
