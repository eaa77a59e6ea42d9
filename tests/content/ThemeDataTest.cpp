// The theme table "gamedataenglish" and the background picture of every theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/content/ContentSupport.h"

using namespace contenttest;
using nlohmann::json;

namespace {

// Three bytes of UTF-8 between two spaces, 5 bytes in all. Offsets from find() are byte offsets,
// so a skip past the separator must use this byte length.
const char* const kSeparator = " \xE2\x97\x8F ";  // " ● "

struct Theme {
  // Points into the table the fixture holds, so it must not be used after TearDownTestSuite
  // deletes that table.
  const json* record;
  std::string country;
  int position;  // in its series, from 0
};

class ThemeTable : public ::testing::Test {
 protected:
  // Parsed once for the whole suite. The tests share this one object, so they must leave it
  // unchanged.
  static void SetUpTestSuite() { table_ = new json(LoadJson(ResourceDir() / "gamedataenglish.json")); }
  static void TearDownTestSuite() {
    delete table_;
    table_ = nullptr;
  }

  // Flattens the table in file order. The position starts again in each series: series of 2 and 3
  // themes give 0, 1, 0, 1, 2.
  static std::vector<Theme> Themes() {
    std::vector<Theme> out;
    for (const auto& series : (*table_)["S"]) {
      int position = 0;
      for (const auto& theme : series["T"]) out.push_back({&theme, series["t"], position++});
    }
    return out;
  }

  // Static because the suite's set-up runs before any fixture object exists, and each test gets a
  // fixture object of its own.
  static json* table_;
};

json* ThemeTable::table_ = nullptr;

TEST_F(ThemeTable, HasTheRecordShapeWithStringValues) {
  const json& table = *table_;
  ASSERT_TRUE(table.is_object());
  // contains() has to come first: operator[] on a const json must not be given a key that is
  // absent.
  ASSERT_TRUE(table.contains("S") && table["S"].is_array());
  ASSERT_FALSE(table["S"].empty());
  if (table.contains("D")) {
    EXPECT_TRUE(table["D"].is_array());
  }
  for (const auto& series : table["S"]) {
    ASSERT_TRUE(series.is_object());
    for (const char* key : {"s", "t", "c"}) {
      EXPECT_TRUE(series.contains(key) && series[key].is_string()) << "series key " << key;
    }
    ASSERT_TRUE(series.contains("T") && series["T"].is_array());
    EXPECT_FALSE(series["T"].empty());
    int number = 0;
    // A string is not enough here, it must also parse as a decimal number. The default keeps this
    // line usable when the key is missing, which the loop above reports without stopping the test.
    EXPECT_TRUE(ParseDecimal(series.value("s", ""), number)) << "series number";
    for (const auto& theme : series["T"]) {
      for (const char* key : {"t", "s", "n", "f", "q", "w", "c"}) {
        ASSERT_TRUE(theme.contains(key) && theme[key].is_string()) << "theme key " << key;
        EXPECT_FALSE(theme[key].get<std::string>().empty()) << "theme key " << key;
      }
    }
  }
}

// Numbering runs on from one series to the next: series of 2 and 3 themes hold 1, 2 and then 3, 4,
// 5. After one skipped number the themes behind it fail too, so look at the first failure.
TEST_F(ThemeTable, ThemesAreNumberedFromOneAcrossTheWholeTable) {
  int expected = 1;
  for (const auto& t : Themes()) {
    int number = 0;
    ASSERT_TRUE(ParseDecimal((*t.record)["t"], number));
    EXPECT_EQ(number, expected++);
  }
}

TEST_F(ThemeTable, PlaceLinesHaveTwoPartsAroundTheSeparator) {
  for (const auto& t : Themes()) {
    const std::string q = (*t.record)["q"];
    const auto at = q.find(kSeparator);
    ASSERT_NE(at, std::string::npos) << q;
    EXPECT_GT(at, 0u) << q;
    // With "A ● B" the separator is found at 1, and 1 + 5 = 6 is where "B" starts.
    const std::string place = q.substr(at + std::string(kSeparator).size());
    EXPECT_FALSE(place.empty()) << q;
    EXPECT_EQ(place.find(kSeparator), std::string::npos) << "one separator only: " << q;
  }
}

TEST_F(ThemeTable, LevelCountsGrowFromAboutTenToFortyAndCoverEveryLevel) {
  std::vector<int> counts;
  for (const auto& t : Themes()) {
    int c = 0;
    ASSERT_TRUE(ParseDecimal((*t.record)["c"], c));
    EXPECT_GT(c, 0);
    counts.push_back(c);
  }
  ASSERT_FALSE(counts.empty());
  // Equal neighbours pass, so a count may repeat from one theme to the next but may not drop.
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
  EXPECT_GE(counts.front(), 8);
  EXPECT_LE(counts.front(), 12);
  EXPECT_GE(counts.back(), 35);
  EXPECT_LE(counts.back(), 45);
  long total = 0;
  for (int c : counts) total += c;
  // The sum may exceed the number of levels; it fails when some levels would be left over.
  EXPECT_GE(total, static_cast<long>(AllLevels().size())) << "every level id falls in a theme";
}

TEST_F(ThemeTable, EveryThemeHasItsPortraitBackgroundUnderTheDerivedName) {
  uintmax_t totalBytes = 0;
  for (const auto& t : Themes()) {
    std::string country = t.country;
    // The character is taken as unsigned char because tolower is undefined for negative values
    // other than EOF.
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    // "bgimages/" + country + "_0" + (position + 1): egypt_03, italy_010.
    const std::string name = country + "_0" + std::to_string(t.position + 1);
    // The "_0" in the name is fixed text and not padding to a width, so the tenth picture ends in
    // _010 and not _10.
    const auto path = ResourceDir() / "bgimages" / (name + ".png");
    SCOPED_TRACE(path.string());
    const std::string bytes = ReadFile(path);
    // The checks below read up to byte 23: signature (8), chunk length (4), chunk type (4), width
    // (4) and height (4).
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    // PNG stores numbers with the high byte first: 1080 is 00 00 04 38. Without the unsigned char
    // cast a byte of 0x80 or more would be sign-extended and spoil the higher bits.
    auto be32 = [&](size_t at) {
      return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
             (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
             (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
             static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    EXPECT_EQ(be32(16), 1080u);
    EXPECT_EQ(be32(20), 1920u);
    EXPECT_LT(bytes.size(), 400u * 1024) << "keep each picture small";
    totalBytes += bytes.size();
  }
  // A limit of its own: 77 pictures of nearly 400 KiB would pass the check above one by one and
  // still exceed 30 MiB together.
  EXPECT_LT(totalBytes, 30u * 1024 * 1024);
}

}  // namespace
