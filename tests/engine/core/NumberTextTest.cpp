// The number-text reader every data file, setting, option and script goes through: one table of
// texts with what each type reads from them.
#include "engine/core/NumberText.h"

#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Feeds texts to ParseInteger, ParseFloat and ParseDouble and compares the optionals they return,
// where an empty optional means the text was refused. The table covers the accepted forms for int
// and float together, and the second test covers the limits of other types. The short name keeps
// the table's columns narrow.
constexpr std::nullopt_t no = std::nullopt;

struct Case {
  const char* text;
  std::optional<int> asInt;
  std::optional<float> asFloat;
};

TEST(NumberTextTest, ReadsWholeNumberTextsOnly) {
  // Blanks around the number and one leading sign are accepted, and leading zeros do not mean
  // octal. A fraction or exponent is refused as an integer even when the value is whole: 1E3 reads
  // as 1000 only as a float.
  const Case cases[] = {
      {"12", 12, 12.f},
      {"-3", -3, -3.f},
      {"+3", 3, 3.f},
      {"0", 0, 0.f},
      {"007", 7, 7.f},
      {" 26 ", 26, 26.f},
      {"\t9\r\n", 9, 9.f},
      {"1.5", no, 1.5f},
      {".5", no, 0.5f},
      {"-2.25", no, -2.25f},
      {"+0.5", no, 0.5f},
      {"2e-3", no, 0.002f},
      {"1E3", no, 1000.f},
      // refused by both
      {"", no, no},
      {"   ", no, no},
      {"+", no, no},
      {"-", no, no},
      {"+-3", no, no},
      {"-+3", no, no},
      {"--3", no, no},
      {"++3", no, no},
      {"12px", no, no},
      {"1 2", no, no},
      {"0x10", no, no},
      {"one", no, no},
      {"inf", no, no},
      {"-infinity", no, no},
      {"nan", no, no},
      {"2147483648", no, 2147483648.f},  // beyond int
      {"-2147483649", no, -2147483649.f},
      {"2147483647", 2147483647, 2147483647.f},
      {"-2147483648", -2147483648, -2147483648.f},
      {"1e39", no, no},  // beyond float
      {"-1e39", no, no},
      {"1e999", no, no},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseInteger(c.text), c.asInt);
    EXPECT_EQ(ParseFloat(c.text), c.asFloat);
  }
}

TEST(NumberTextTest, IntegerTypesRefuseWhatTheyCannotHold) {
  EXPECT_EQ(ParseInteger<uint64_t>("18446744073709551615"), UINT64_MAX);
  // One above the largest value must be refused, not wrapped round to 0.
  EXPECT_EQ(ParseInteger<uint64_t>("18446744073709551616"), std::nullopt);
  EXPECT_EQ(ParseInteger<uint64_t>("-1"), std::nullopt);
  EXPECT_EQ(ParseInteger<int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(ParseInteger<uint8_t>("256"), std::nullopt);
  // The same text is refused as a float in the table above, but a double can hold it.
  EXPECT_EQ(ParseDouble("1e39"), 1e39);
  EXPECT_EQ(ParseDouble("1e400"), std::nullopt);
}

}  // namespace
}  // namespace engine
