#pragma once
// Finds the Level records of a section resource without building the whole document: a level
// start reads up to 80 resources, and a full parse of them all costs far more than the figure
// allows. The scanner checks the whole text as JSON and the record shape the lookup relies on;
// a text it does not accept is for the caller to parse fully, so the answer never depends on it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelScanner {
 public:
  // One object of "Sections"[i]."Sets"[j]."Levels"[k].
  struct Entry {
    std::string id;    // its "l", unescaped; "" when it has none
    size_t begin = 0;  // the object's text: [begin, end), from '{' to past its '}'
    size_t end = 0;
  };

  // The Level records in document order (the lookup's section, set, level order), or nullopt
  // when the text is not valid JSON, has another shape than the level data (a record that is not
  // an object, a field that is not a string), repeats a key the lookup reads, or has anything
  // the scanner does not follow (an escaped key, a number with an exponent, deep nesting).
  static std::optional<std::vector<Entry>> Scan(std::string_view text);
};

}  // namespace game
