#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/util/string_lib.h"
#include "project/decks/cpl_card_file.h"
#include "project/libraries/ucl_test_support.h"

namespace pl::libraries::testing {
namespace {

using UclObjectTest = UclItemTest;

std::string Padded(std::string card) {
  card.resize(80, ' ');
  return card;
}

TEST_F(UclObjectTest, TheCardFileDeckCarriesTheReferenceAndOrderNumbers) {
  const std::string q60 = "Q    PAVING" + std::string(49, ' ');
  struct Case {
    const char* what;
    std::string deck;
    int ref;
    const char* order;  // nullptr: none stored
    std::string expected;
  };
  std::string order12 = Padded(q60);
  order12.replace(69, 2, "12");
  std::string order_long = Padded(q60);
  order_long.replace(69, 5, "12345");
  const Case cases[] = {
      {"reference 7", q60 + "\nLIB x", 7, nullptr, "Q7" + Padded(q60).substr(2) + "\nLIB x"},
      {"reference 1234", q60 + "\nLIB x", 1234, nullptr, "Q123" + Padded(q60).substr(4) + "\nLIB x"},
      {"order 12", q60 + "\nLIB x", 7, "12", "Q7" + order12.substr(2) + "\nLIB x"},
      {"order 1234567", q60 + "\nLIB x", 7, "1234567", "Q7" + order_long.substr(2) + "\nLIB x"},
      {"remarks first", "R ONE\nR TWO\n" + q60 + "\nLIB x", 7, nullptr,
       "R ONE\nR TWO\nQ7" + Padded(q60).substr(2) + "\nLIB x"},
      {"no newline after the card", q60, 7, nullptr, "Q7" + Padded(q60).substr(2) + "\n"},
      {"a long card is kept", "QABCDEF" + std::string(90, 'z'), 42, nullptr, "Q42  EF" + std::string(90, 'z') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDeck(c.deck);
    ASSERT_EQ(item_->SetValue("__pl__ORDER_NUMBER", c.order != nullptr ? c.order : "", 0), 1);
    char* laid_out = item_->gFC(c.ref, PL_SPECS_CST);
    ASSERT_NE(laid_out, nullptr);
    EXPECT_EQ(std::string(laid_out), c.expected);
    CplStringLib::Free(laid_out);
  }
}

TEST_F(UclObjectTest, AnIncompleteItemIsWrittenOnlyWhenForced) {
  const std::filesystem::path path = dir_ / "deck.txt";
  const auto written = [&](int force, CStrList* names) {
    CplCardFile file(path.c_str());
    file.Create();
    const int result = item_->wC(file, PL_SPECS_CST, 5, names, nullptr, force);
    file.Close();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return std::make_pair(result, text.str());
  };
  SetDeck("Q    ?\nLIB");
  EXPECT_EQ(written(0, nullptr), std::make_pair(0, std::string()));
  ASSERT_EQ(item_->SetValue("__pl__REFERENCE_NUMBER", "12.7", 0), 1);
  CStrList names;
  const auto forced = written(1, &names);
  EXPECT_EQ(forced.first, 1);
  EXPECT_EQ(forced.second.substr(0, 6), "Q12  ?") << "the stored reference number's integer part";
  ASSERT_EQ(names.GetLength(), 1U);
  std::uint64_t number = 0;
  EXPECT_STREQ(names.GetTextAt(0, &number), item_->ObjectName());
  EXPECT_EQ(number, 12U);

  SetDeck("Q    DONE\nLIB");
  ASSERT_EQ(item_->SetValue("__pl__REFERENCE_NUMBER", "", 0), 1);
  EXPECT_EQ(written(0, nullptr).second.substr(0, 9), "Q5   DONE") << "the default reference number";
}

}  // namespace
}  // namespace pl::libraries::testing
