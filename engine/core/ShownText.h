#pragma once
// Outside text (a script's words, a file's bytes) as a log line may show it: printable UTF-8 as
// it is; control characters (terminal escapes included), bytes that are not UTF-8 and the
// backslash written as escapes (\x1b, \xff, \u0085, \\); cut after `maxChars` characters, with
// the size of the whole.
//
//   engine::ShownText("tap\x1b[2J")          // tap\x1b[2J, as ten plain characters
//   engine::ShownText(std::string(1 << 20, 'a'), 8)   // aaaaaaaa… (1048576 bytes)
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string ShownText(std::string_view text, std::size_t maxChars = 80);

}  // namespace engine
