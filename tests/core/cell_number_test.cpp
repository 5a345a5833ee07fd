#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/resource.h"

namespace {

// The number cells of every table (commands, menus, keys, dialogs, palette) take decimal digits
// only: the dialog fields' wider grammar ("$6A", blanks, a plus sign) is no table's.
TEST(CellNumber, TakesDecimalDigitsWithAnOptionalMinusAndNothingElse) {
  struct Case {
    std::string_view cell;
    std::optional<int> number;
  };
  const Case cases[] = {
      {"0", 0},
      {"101", 101},
      {"-2", -2},
      {"2147483647", 2147483647},
      {"", std::nullopt},
      {"$6A", std::nullopt},
      {"0x6A", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"5a", std::nullopt},
      {"-", std::nullopt},
      {"2147483648", std::nullopt},
      {"1.5", std::nullopt},
  };

  for (const Case& c : cases) EXPECT_EQ(CellNumber(c.cell), c.number) << "\"" << c.cell << "\"";
}

}  // namespace
