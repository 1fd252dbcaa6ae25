/*
 * Matches a word whole and in its exact case, and turns one closing quote into a backslash,
 * leaving quotes elsewhere alone.
 */
#include "platform/command_line.h"

namespace kvcal {

asked_for what_word_asks(std::string_view word) {
  if (word == "/?" || word == "-h" || word == "--help") return asked_for::usage;
  if (word == "--version") return asked_for::version;
  return asked_for::nothing;
}

std::string windows_argument(std::string arg) {
  if (!arg.empty() && arg.back() == '"') arg.back() = '\\';
  return arg;
}

}  // namespace kvcal
