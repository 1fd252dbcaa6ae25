/*
 * Tells by exact comparison whether a word asks about the program itself, and separately rebuilds
 * arguments in which a closing quote ended up as text, cutting each at its first quote.
 */
#include "platform/command_line.h"

#include <algorithm>

namespace kvcal {

asked_for what_word_asks(std::string_view word) {
  if (word == "/?" || word == "-h" || word == "--help") return asked_for::usage;
  if (word == "--version") return asked_for::version;
  return asked_for::nothing;
}

std::vector<std::string> windows_arguments(const std::vector<std::string>& split) {
  std::vector<std::string> args;
  for (const std::string& arg : split) {
    std::size_t quote = arg.find('"');
    if (quote == std::string::npos) {
      args.push_back(arg);
      continue;
    }
    // A quote with nothing before it still yields an argument, a single backslash.
    args.push_back(arg.substr(0, quote) + '\\');
    // The words after the quote, split where the command line would have split them.
    for (std::size_t at = quote + 1; at < arg.size();) {
      std::size_t from = arg.find_first_not_of(" \t", at);
      if (from == std::string::npos) break;
      // After the last word find_first_of gives npos, which min turns into the argument's end.
      std::size_t to = std::min(arg.find_first_of(" \t", from), arg.size());
      args.push_back(arg.substr(from, to - from));
      at = to;
    }
  }
  return args;
}

}  // namespace kvcal
