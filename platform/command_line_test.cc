/*
 * Checks both command-line functions through tables of inputs and expected results, each failure
 * printing the input that caused it.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace kvcal {
namespace {

// Near misses such as "/h", "-H" and "--help=all" pin the match to the whole word in its exact
// case.
TEST(CommandLine, WordsThatAskAProgramAboutItself) {
  struct {
    const char* word;
    asked_for asks;
  } cases[] = {
      {"/?", asked_for::usage},           {"-h", asked_for::usage},
      {"--help", asked_for::usage},       {"--version", asked_for::version},
      {"--help=all", asked_for::nothing}, {"/h", asked_for::nothing},
      {"-?", asked_for::nothing},         {"-H", asked_for::nothing},
      {"--Version", asked_for::nothing},  {"data", asked_for::nothing},
  };
  for (const auto& c : cases) EXPECT_EQ(what_word_asks(c.word), c.asks) << c.word;
}

// "C:\My Calendar\" on a Windows command line reaches the program as C:\My Calendar".
TEST(CommandLine, WindowsArgumentEndingInAQuoteIsTheFolderWithItsBackslash) {
  // The lone quote and the empty string cover the ends: one becomes a single backslash, the other
  // must come back empty without its last character being looked at.
  struct {
    const char* arg;
    const char* read;
  } cases[] = {
      {"C:\\My Calendar\"", "C:\\My Calendar\\"},
      {"data\"", "data\\"},
      {"C:\\My Calendar\\", "C:\\My Calendar\\"},
      {"C:\\My Calendar", "C:\\My Calendar"},
      {"\"", "\\"},
      {"", ""},
      {"a\"b", "a\"b"},
  };
  for (const auto& c : cases) EXPECT_EQ(windows_argument(c.arg), c.read) << c.arg;
}

}  // namespace
}  // namespace kvcal
