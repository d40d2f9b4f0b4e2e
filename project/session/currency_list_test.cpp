/*
 * Tests the currency list members of a project against files on disk. A test puts down or removes
 * CURRENCY.DAT, sets the project's own currency in the standard basis where it matters, then calls
 * the members on one CplProject. Entries() reads the file as plain text and not through those
 * members, so an answer of 1 with an unchanged file shows up. Calls within a test build on what
 * the earlier ones left in the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/test_files.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/session_test_support.h"
#include "project/templates/cpl_template_list.h"

namespace pl::session {
namespace {

constexpr const char* kHeader = "#VERSION_NUM4299\n";

// A list line: base currency in columns 5-7, currency 9-11, rate 13-24.
std::string Line(const char* base, const char* currency, const char* rate) {
  // Line("USD", "EUR", ".92") gives 12 characters up to the blank after EUR, then 9 blanks and
  // .92, 24 in all. The rate must fit in 12 characters, since the padding is 12 less its length.
  std::string line = "CUR " + std::string(base) + " " + currency + " ";
  const std::string rate_text = rate;
  line += std::string(12 - rate_text.size(), ' ') + rate_text;
  return line + "\n";
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class CurrencyListTest : public testing::SessionTest {
 protected:
  void SetUp() override {
    testing::SessionTest::SetUp();
    // The list's entries are read through their template.
    templates_ = std::make_unique<CplTemplateList>();
    scenario_ = cache_ / "P1" / "BaseCase";
    project_ = std::make_unique<CplProject>(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
  }
  void TearDown() override {
    project_.reset();
    templates_.reset();
    testing::SessionTest::TearDown();
  }

  void PutList(const std::string& lines) { pl::fs::testing::PutFile(scenario_ / "CURRENCY.DAT", kHeader + lines); }

  // The project's currency in the standard basis.
  void SetBasis(const char* base, const char* symbol, const char* rate) {
    CplGenericObject basis(0, (scenario_ / "STD").c_str(), "Standard Basis Input File");
    ASSERT_EQ(basis.IsValid(), 1);
    ASSERT_EQ(basis.SetValue("Base Currency", base, 0), 1);
    ASSERT_EQ(basis.SetValue("Currency Symbol", symbol, 0), 1);
    if (rate != nullptr) {
      ASSERT_EQ(basis.SetValue("Currency Conversion Rate", rate, 0), 1);
    } else {
      // Without the attribute, ProjectCurrency keeps its own rate of 1.0.
      basis.DeleteAttribute("Currency Conversion Rate");
    }
  }

  // The entries of the file on disk, as "BASE CUR RATE".
  std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    std::istringstream lines(pl::fs::testing::GetFile(scenario_ / "CURRENCY.DAT"));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("CUR ", 0) != 0) continue;
      // A line may end before column 24; the padding keeps substr from throwing when it starts
      // past the end. Columns 5, 9 and 13 are offsets 4, 8 and 12.
      line.resize(std::max<std::size_t>(line.size(), 24), ' ');
      entries.push_back(line.substr(4, 3) + " " + line.substr(8, 3) + " " + Trimmed(line.substr(12, 12)));
    }
    return entries;
  }

  std::unique_ptr<CplTemplateList> templates_;
  std::filesystem::path scenario_;
  std::unique_ptr<CplProject> project_;
};

using Strings = std::vector<std::string>;

TEST_F(CurrencyListTest, AnEmptyListTakesItsFirstEntry) {
  PutList("");
  EXPECT_EQ(project_->FindItemFromCurrencyDat("USD", "EUR"), -1);
  // -1 asks for the last entry; with a count of 0 that becomes position 0, which is below 1 and
  // refused.
  EXPECT_EQ(project_->RemoveItemFromCurrencyDat(-1), 0) << "no last entry";
  EXPECT_EQ(project_->AppendItemToCurrencyDat("USD", "EUR", "European Union", "Euro", ".92"), 1);
  EXPECT_EQ(Entries(), (Strings{"USD EUR .92"}));
  EXPECT_EQ(project_->FindItemFromCurrencyDat("usd", "eur"), 1) << "symbols match without regard to case";
  EXPECT_EQ(project_->RemoveItemFromCurrencyDat(-1), 1);
  EXPECT_EQ(Entries(), Strings{});
}

TEST_F(CurrencyListTest, RemovingTakesOnlyAPositionOfTheList) {
  PutList(Line("USD", "EUR", ".92") + Line("USD", "GBP", ".79") + Line("USD", "JPY", "147.5"));
  // The cases run in order on one file. 0, 4 and -2 lie outside 1 to 3 and change nothing; 2 takes
  // GBP, and -1 then means position 2 of the remaining two, JPY.
  const struct {
    int position;
    int result;
    Strings left;
  } cases[] = {
      {0, 0, {"USD EUR .92", "USD GBP .79", "USD JPY 147.5"}},
      {4, 0, {"USD EUR .92", "USD GBP .79", "USD JPY 147.5"}},
      {-2, 0, {"USD EUR .92", "USD GBP .79", "USD JPY 147.5"}},
      {2, 1, {"USD EUR .92", "USD JPY 147.5"}},
      {-1, 1, {"USD EUR .92"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(project_->RemoveItemFromCurrencyDat(c.position), c.result) << c.position;
    EXPECT_EQ(Entries(), c.left) << c.position;
  }
  EXPECT_EQ(project_->FindItemFromCurrencyDat("USD", "JPY"), -1);
}

TEST_F(CurrencyListTest, TheProjectsCurrencyIsHeldOnceAsTheLastEntry) {
  SetBasis("USD", "EUR", nullptr);
  PutList(Line("USD", "EUR", ".92") + Line("USD", "GBP", ".79") + Line("usd", "eur", ".9") +
          Line("USD", "JPY", "147.5"));
  EXPECT_EQ(project_->FindProjectCurrencyFromCurrencyDat(), 1);
  // Round one removes entry 1; "usd eur" has then moved up to position 2 and goes in round two,
  // and round three finds nothing. The new entry follows the two that are left, hence position 3
  // below.
  EXPECT_EQ(project_->AppendProjCurrencyToCurrencyDat(), 1);
  EXPECT_EQ(Entries(), (Strings{"USD GBP .79", "USD JPY 147.5", "USD EUR 1"}))
      << "no rate in the basis: 1.0, a number in the file";
  EXPECT_EQ(project_->FindProjectCurrencyFromCurrencyDat(), 3);

  SetBasis("USD", "JPY", "150");
  // Removal goes by the currency now in the basis, so USD EUR stays from the earlier call while
  // JPY at 147.5 gives way to 150 at the end.
  EXPECT_EQ(project_->AppendProjCurrencyToCurrencyDat(), 1);
  EXPECT_EQ(Entries(), (Strings{"USD GBP .79", "USD EUR 1", "USD JPY 150"}));
  EXPECT_EQ(project_->RemoveProjectCurrencyFromCurrencyDat(), 1);
  EXPECT_EQ(Entries(), (Strings{"USD GBP .79", "USD EUR 1"}));
  EXPECT_EQ(project_->FindProjectCurrencyFromCurrencyDat(), -1);
}

// Files grow no further than a few bytes while `body` runs.
template <typename Body>
int WithFilesCapped(Body body) {
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit capped = before;
  // The header line of PutList is 17 bytes by itself, so 16 is too little even for a list without
  // entries.
  capped.rlim_cur = 16;
  // A write past the limit raises SIGXFSZ, which ends the process by default; with the signal
  // ignored the write fails with an error instead. The hard limit stays as it was, so the soft one
  // can be raised again afterwards.
  const auto old_handler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &capped);
  const int result = body();
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, old_handler);
  return result;
}

// A list that cannot be written keeps the entry that was to go, so each
// round finds it again: the rounds end after one per entry.
TEST_F(CurrencyListTest, AListThatCannotBeWrittenEndsTheRemoval) {
  SetBasis("USD", "EUR", "1");
  PutList(Line("USD", "EUR", ".92") + Line("USD", "EUR", ".9"));
  const Strings before = Entries();
  // The answer is 1 although both entries stay: it tells that the project's currency was read, not
  // that anything was removed.
  EXPECT_EQ(WithFilesCapped([&] { return project_->RemoveProjectCurrencyFromCurrencyDat(); }), 1);
  EXPECT_EQ(Entries(), before);
  EXPECT_EQ(project_->RemoveProjectCurrencyFromCurrencyDat(), 1);
  EXPECT_EQ(Entries(), Strings{});
}

TEST_F(CurrencyListTest, WithoutAListNothingIsFound) {
  std::filesystem::remove(scenario_ / "CURRENCY.DAT");
  EXPECT_EQ(project_->FindItemFromCurrencyDat("USD", "EUR"), -1);
  EXPECT_EQ(project_->FindProjectCurrencyFromCurrencyDat(), -1);
}

}  // namespace
}  // namespace pl::session
