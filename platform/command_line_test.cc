/*
 * Checks both readings of the command line from tables of cases, calling the portable
 * windows_arguments directly so that the Windows rules are tested on every platform.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace kvcal {
namespace {

// The refused words are near misses, because the match is exact: another case, another switch sign
// or a longer word such as --help=all asks for nothing.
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

// "C:\My Calendar\" on a Windows command line reaches the program as C:\My Calendar", and with
// whatever follows on the line inside the same argument.
TEST(CommandLine, WindowsQuoteInsideAnArgumentIsTheFoldersEnd) {
  using args = std::vector<std::string>;
  // Here split is what the system hands over and read is what must come out.
  struct {
    const char* name;
    args split;
    args read;
  } cases[] = {
      {"quote at the end", {"C:\\My Calendar\""}, {"C:\\My Calendar\\"}},
      {"short folder", {"data\""}, {"data\\"}},
      {"backslash kept", {"C:\\My Calendar\\"}, {"C:\\My Calendar\\"}},
      {"no separator", {"C:\\My Calendar"}, {"C:\\My Calendar"}},
      {"quote alone", {"\""}, {"\\"}},
      {"empty", {""}, {""}},
      {"spaces after it (a redirection taken away)", {"..\\My Data\"  "}, {"..\\My Data\\"}},
      {"more words after it", {"My Data\" --month 2027/01"}, {"My Data\\", "--month", "2027/01"}},
      {"a tab and a word", {"a\"\tb"}, {"a\\", "b"}},
      {"inside a word", {"a\"b"}, {"a\\", "b"}},
      {"other arguments untouched", {"--html", "p.html", "d\""}, {"--html", "p.html", "d\\"}},
  };
  // Whole lists are compared, so an extra empty argument fails too: blanks after a quote add none,
  // while an argument that was empty from the start stays.
  for (const auto& c : cases) EXPECT_EQ(windows_arguments(c.split), c.read) << c.name;
}

}  // namespace
}  // namespace kvcal
