// Loading and checking of the packaged content, shared by the content tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace contenttest {

std::filesystem::path AssetDir();
std::filesystem::path ResourceDir();

// Whole file as bytes; empty when the file cannot be read.
std::string ReadFile(const std::filesystem::path& path);
nlohmann::json LoadJson(const std::filesystem::path& path);

// Pieces between separators, empty ones kept ("a,,b" gives three).
std::vector<std::string> Split(const std::string& text, char sep);

// A decimal integer text without sign, spaces or leading zeros.
bool ParseDecimal(const std::string& text, int& out);

bool IsUpperWord(const std::string& text);

struct PlacedWord {
  int row = 0;
  int column = 0;
  std::string word;
  char direction = 'H';
};

// One level record as it sits in a resource, with where it was found.
struct LevelEntry {
  int resource = 0;  // 1..80
  nlohmann::json record;
};

constexpr int kResourceCount = 80;
constexpr int kMaxRows = 11;
constexpr int kMaxColumns = 10;
constexpr int kMinWheel = 3;
constexpr int kMaxWheel = 7;

// Every level of section_1 .. section_80, in resource, section, set and level order.
const std::vector<LevelEntry>& AllLevels();

// Problems with one level record (format, board, wheel, bonus words); empty when it is sound.
std::vector<std::string> CheckLevel(const nlohmann::json& level);

// Problems with a board: letters agree where words cross, the grid reads back exactly these
// words (no side-by-side letters forming other strings), all words connected, inside the board.
std::vector<std::string> CheckCrossword(const std::vector<PlacedWord>& words, int rows, int columns);

}  // namespace contenttest
