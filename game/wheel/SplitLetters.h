#pragma once
// A word's letters, one UTF-8 character each (the wheel and the board count letters this way).
#include <string>
#include <vector>

namespace game {

inline std::vector<std::string> SplitLetters(const std::string& word) {
  std::vector<std::string> out;
  for (size_t i = 0; i < word.size();) {
    size_t next = i + 1;
    while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
    out.push_back(word.substr(i, next - i));
    i = next;
  }
  return out;
}

}  // namespace game
