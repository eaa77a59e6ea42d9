/*
 * Reads the packaged JSON and checks that each level can be built as a crossword and spelled from
 * its wheel. AllLevels flattens the nested resource documents into one list that is cached for the
 * whole run. CheckLevel splits a record's text fields, validates them one by one, and hands the
 * placed words to CheckCrossword only once nothing is wrong so far. Both checkers return problem
 * texts rather than asserting, so a caller can count them, print them or search them for one
 * expected fault.
 */
#include "tests/content/ContentSupport.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace contenttest {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path AssetDir() { return fs::path(WW_ASSET_DIR); }
fs::path ResourceDir() { return AssetDir() / "Resources"; }

// Binary mode keeps the bytes as stored, which the WAV parsing depends on. An unreadable file and
// an empty one give the same empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

json LoadJson(const fs::path& path) {
  const std::string text = ReadFile(path);
  if (text.empty()) return json();
  // With exceptions off, malformed text yields a discarded value for which is_object() is false,
  // so callers need only test the type.
  return json::parse(text, nullptr, /*allow_exceptions=*/false);
}

// n separators always give n + 1 pieces, so an empty text gives one empty piece and "GO," gives
// "GO" and an empty piece. Callers for whom empty text means no items must test for that first.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const auto at = text.find(sep, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool ParseDecimal(const std::string& text, int& out) {
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
  // overflow. out is written only on success and keeps the caller's value otherwise.
  if (text.empty() || text.size() > 9) return false;
  if (text.size() > 1 && text[0] == '0') return false;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  out = value;
  return true;
}

bool IsUpperWord(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
}

const std::vector<LevelEntry>& AllLevels() {
  // Built on the first call and never changed afterwards, so references and pointers into the
  // records stay valid for the rest of the run.
  static const std::vector<LevelEntry> levels = [] {
    std::vector<LevelEntry> all;
    for (int n = 1; n <= kResourceCount; ++n) {
      const json doc = LoadJson(ResourceDir() / ("section_" + std::to_string(n) + ".json"));
      // Parts of the wrong shape are skipped without a report here, so a caller that needs them
      // all must check the shape or the count itself.
      if (!doc.is_object() || !doc.contains("Sections") || !doc["Sections"].is_array()) continue;
      for (const auto& section : doc["Sections"]) {
        if (!section.is_object() || !section.contains("Sets") || !section["Sets"].is_array()) continue;
        for (const auto& set : section["Sets"]) {
          if (!set.is_object() || !set.contains("Levels") || !set["Levels"].is_array()) continue;
          for (const auto& level : set["Levels"]) all.push_back({n, level});
        }
      }
    }
    return all;
  }();
  return levels;
}

namespace {

using Cell = std::pair<int, int>;

// Characters outside A-Z are ignored, which keeps the index within the 26 slots even for a wheel
// or word that has already failed its letter check.
std::array<int, 26> LetterCounts(const std::string& word) {
  std::array<int, 26> counts{};
  for (char ch : word) {
    if (ch >= 'A' && ch <= 'Z') ++counts[ch - 'A'];
  }
  return counts;
}

// Each wheel letter may be used once per word: GOOD needs two Os, so a DOG wheel with one O cannot
// spell it.
bool Spellable(const std::string& word, const std::array<int, 26>& wheel) {
  const auto need = LetterCounts(word);
  for (int i = 0; i < 26; ++i) {
    if (need[i] > wheel[i]) return false;
  }
  return true;
}

// Cells are (row, column) pairs. DOG placed at row 0, column 1 with direction V covers (0,1),
// (1,1) and (2,1); any direction other than V runs along the row.
Cell CellOf(const PlacedWord& w, int i) {
  return w.direction == 'V' ? Cell{w.row + i, w.column} : Cell{w.row, w.column + i};
}

}  // namespace

std::vector<std::string> CheckCrossword(const std::vector<PlacedWord>& words, int rows, int columns) {
  std::vector<std::string> problems;
  if (words.empty()) return {"board has no words"};
  std::map<Cell, char> grid;
  std::map<Cell, std::vector<size_t>> owners;
  for (size_t k = 0; k < words.size(); ++k) {
    const PlacedWord& w = words[k];
    const int len = static_cast<int>(w.word.size());
    // The far end is tested along the word's own direction: DOG across from column 0 on a board
    // two columns wide gives 0 + 3 > 2, so it leaves the board.
    const bool inside = w.row >= 0 && w.column >= 0 &&
                        (w.direction == 'V' ? w.row + len <= rows && w.column < columns
                                            : w.column + len <= columns && w.row < rows);
    if (!inside) problems.push_back("word " + w.word + " leaves the board");
    for (int i = 0; i < len; ++i) {
      const Cell cell = CellOf(w, i);
      // emplace keeps a letter that is already there, so the comparison is against the first word
      // placed. With DOG across from (0,0) and TOG down from (0,1), the shared cell holds O while
      // TOG brings T.
      auto [it, fresh] = grid.emplace(cell, w.word[i]);
      if (!fresh && it->second != w.word[i]) {
        problems.push_back("word " + w.word + " crosses another word on a different letter");
      }
      owners[cell].push_back(k);
    }
  }
  // Conflicting letters leave a grid that shows only one of the words, so reading it back would
  // only add misleading follow-on problems.
  if (!problems.empty()) return problems;

  // Read every maximal run of two or more letters back off the grid.
  using Run = std::tuple<int, int, std::string, char>;
  std::set<Run> onGrid;
  for (const auto& [cell, ch] : grid) {
    (void)ch;
    for (char dir : {'H', 'V'}) {
      const Cell prev = dir == 'H' ? Cell{cell.first, cell.second - 1} : Cell{cell.first - 1, cell.second};
      // A run is read only from its head, where the cell before it is empty, so each one is
      // collected once and at full length.
      if (grid.count(prev)) continue;
      std::string text;
      Cell at = cell;
      // The count test comes before grid[at] because indexing an absent cell would insert it and
      // alter the board being read.
      while (grid.count(at)) {
        text += grid[at];
        at = dir == 'H' ? Cell{at.first, at.second + 1} : Cell{at.first + 1, at.second};
      }
      // A single letter is no run: each cell of a lone vertical word is also a one-letter stretch
      // across.
      if (text.size() >= 2) onGrid.emplace(cell.first, cell.second, text, dir);
    }
  }
  std::set<Run> placed;
  for (const auto& w : words) placed.emplace(w.row, w.column, w.word, w.direction);
  for (const auto& run : onGrid) {
    if (!placed.count(run)) {
      problems.push_back("letters side by side read " + std::get<2>(run) + ", which is not a board word");
    }
  }
  // A word that is part of a longer run is not on the grid by itself. CAT at column 0 followed by
  // ACTS at column 3 reads CATACTS, so the loop above reports that string and this one reports
  // both words.
  for (const auto& run : placed) {
    if (!onGrid.count(run)) problems.push_back("word " + std::get<2>(run) + " runs into other letters");
  }

  // All words hang together through shared cells.
  std::vector<bool> seen(words.size(), false);
  // Walks from word 0 to each word that shares a cell with one already reached. Words are marked
  // when pushed, so none enters the stack twice; a word left unmarked has no chain of crossings to
  // the first.
  std::vector<size_t> stack{0};
  seen[0] = true;
  while (!stack.empty()) {
    const size_t k = stack.back();
    stack.pop_back();
    for (int i = 0; i < static_cast<int>(words[k].word.size()); ++i) {
      for (size_t j : owners[CellOf(words[k], i)]) {
        if (!seen[j]) {
          seen[j] = true;
          stack.push_back(j);
        }
      }
    }
  }
  if (std::count(seen.begin(), seen.end(), false) > 0)
    problems.push_back("board words are not all connected");
  return problems;
}

// Works in stages, since later steps rely on earlier ones: key and type faults return at once
// because the fields are then read as strings, while faults in the values are gathered so that one
// call can report several.
std::vector<std::string> CheckLevel(const json& level) {
  static const std::array<const char*, 7> kKeys = {"l", "t", "x", "r", "c", "w", "o"};
  std::vector<std::string> problems;
  if (!level.is_object()) return {"level is not an object"};
  if (level.size() != kKeys.size()) problems.push_back("level has keys other than l t x r c w o");
  for (const char* key : kKeys) {
    if (!level.contains(key) || !level[key].is_string()) {
      problems.push_back(std::string("\"") + key + "\" missing or not a string");
    }
  }
  if (!problems.empty()) return problems;

  const std::string x = level["x"];
  int id = 0, type = 0, rows = 0, columns = 0;
  if (!ParseDecimal(level["l"], id)) problems.push_back("id is not a decimal integer");
  if (!ParseDecimal(level["t"], type)) problems.push_back("type is not a decimal integer");
  if (!ParseDecimal(level["r"], rows) || rows < 1 || rows > kMaxRows)
    problems.push_back("rows outside 1..11");
  if (!ParseDecimal(level["c"], columns) || columns < 1 || columns > kMaxColumns) {
    problems.push_back("columns outside 1..10");
  }
  if (!IsUpperWord(x) || static_cast<int>(x.size()) < kMinWheel || static_cast<int>(x.size()) > kMaxWheel) {
    problems.push_back("wheel \"" + x + "\" is not 3 to 7 letters A-Z");
  }
  const auto wheel = LetterCounts(x);

  std::vector<PlacedWord> words;
  std::set<std::string> board;
  for (const std::string& piece : Split(level["w"], '|')) {
    const auto fields = Split(piece, ',');
    PlacedWord w;
    // The field count is tested first, so the indexing after it stays in range. A bad record is
    // reported and left out of both words and board.
    if (fields.size() != 4 || !ParseDecimal(fields[0], w.row) || !ParseDecimal(fields[1], w.column) ||
        (fields[3] != "H" && fields[3] != "V")) {
      problems.push_back("bad word record \"" + piece + "\"");
      continue;
    }
    w.word = fields[2];
    w.direction = fields[3][0];
    if (!IsUpperWord(w.word) || w.word.size() < 3)
      problems.push_back("board word \"" + w.word + "\" is not 3+ letters A-Z");
    if (!Spellable(w.word, wheel))
      problems.push_back("board word " + w.word + " cannot be spelled from " + x);
    if (!board.insert(w.word).second) problems.push_back("board word " + w.word + " appears twice");
    words.push_back(w);
  }
  // The crossword check needs valid bounds and complete words, so any earlier problem skips it.
  // Split returns at least one piece, so words cannot be empty here.
  if (problems.empty()) {
    for (auto& p : CheckCrossword(words, rows, columns)) problems.push_back(std::move(p));
    // The board is cut to its words: no empty first or last row or column.
    int lastRow = 0, lastColumn = 0;
    bool topUsed = false, leftUsed = false;
    for (const auto& w : words) {
      const int len = static_cast<int>(w.word.size());
      // Both values are one past the last used index, so they compare directly with the sizes. DOG
      // down from (0,1) and GOD across from (1,0) give 3 and 3, so a board declared with 4 rows is
      // reported.
      lastRow = std::max(lastRow, w.direction == 'V' ? w.row + len : w.row + 1);
      lastColumn = std::max(lastColumn, w.direction == 'H' ? w.column + len : w.column + 1);
      topUsed = topUsed || w.row == 0;
      leftUsed = leftUsed || w.column == 0;
    }
    if (lastRow != rows || lastColumn != columns || !topUsed || !leftUsed) {
      problems.push_back("board size does not fit its words");
    }
  }

  const std::string bonusText = level["o"];
  // No bonus words is a valid level, and splitting the empty text would give one empty piece and a
  // false "empty bonus word".
  if (!bonusText.empty()) {
    std::set<std::string> bonus;
    for (const std::string& item : Split(bonusText, ',')) {
      if (item.empty()) {
        problems.push_back("empty bonus word");
        continue;
      }
      if (!IsUpperWord(item)) problems.push_back("bonus word \"" + item + "\" is not A-Z");
      if (board.count(item)) problems.push_back("bonus word " + item + " is also a board word");
      if (!bonus.insert(item).second) problems.push_back("bonus word " + item + " appears twice");
      if (!Spellable(item, wheel)) problems.push_back("bonus word " + item + " cannot be spelled from " + x);
    }
  }
  return problems;
}

}  // namespace contenttest
