// kvcheck's console conversion on POSIX follows the locale's character set: Shift_JIS is shown
// in UTF-8 under a UTF-8 locale, and as the bytes it is under any other, or under one that cannot
// be set.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "check/text_conversion.h"

namespace kvcal {
namespace {

TEST(ConsoleConverter, FollowsTheLocale) {
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale here";
  std::setlocale(LC_CTYPE, "C");
  struct {
    const char* lc_all;
    bool utf8;
  } cases[] = {
      {"C.UTF-8", true},
      {"C", false},
      {"xx_XX.no-such-locale", false},
  };
  const char* saved = std::getenv("LC_ALL");
  std::string was = saved ? saved : "";
  const std::string day = "\x93\xfa";  // 日 in Shift_JIS
  for (const auto& c : cases) {
    setenv("LC_ALL", c.lc_all, 1);
    // The program's own locale a UTF-8 one: the answer is the environment's alone, and a locale
    // that cannot be set leaves the console's character set unknown.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    EXPECT_EQ(console_converter()(day), c.utf8 ? "\xE6\x97\xA5" : day) << c.lc_all;
  }
  std::setlocale(LC_CTYPE, "C");
  if (saved) {
    setenv("LC_ALL", was.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

}  // namespace
}  // namespace kvcal
