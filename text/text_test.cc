#include "text/text.h"

#include <gtest/gtest.h>

namespace kvcal {
namespace {

TEST(NumberAt, FollowsTheNumberRule) {
  struct {
    const char* name;
    std::string_view text;
    std::size_t at;
    int want;
  } cases[] = {
      {"plain", "1995/12", 0, 1995},
      {"leading zero", "05", 0, 5},
      {"white space skipped", " \t\r\n\v\f12x", 0, 12},
      {"plus sign", "+3", 0, 3},
      {"minus sign", "-13/", 0, -13},
      {"sign needs digits", "-x", 0, 0},
      {"two signs", "+-1", 0, 0},
      {"no digit", "abc", 0, 0},
      {"past the end", "12", 5, 0},
      {"at an offset", "$1995/12 2", 6, 12},
      {"wraps past 32767", "40000", 0, 40000 - 65536},
      {"wraps modulo 65536", "65537", 0, 1},
      {"negative wrap", "-32769", 0, 32767},
      {"NUL ends the digits", std::string_view("1\0002", 3), 0, 1},
      {"Shift_JIS is no space",
       "\x81\x40"
       "5",
       0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(number_at(c.text, c.at), c.want) << c.name;
  }
  // 10^20 - 1 is 0x56BC75E2D630FFFFF: its low 16 bits are all ones.
  EXPECT_EQ(number_at("99999999999999999999", 0), -1) << "twenty digits";
}

// The day number's quick reading of one or two digits gives what the number rule gives: at
// every position of every text of one, two and three bytes after a byte of its own, whatever the
// bytes (one or two digits followed by every byte, or by the end, included).
TEST(DayNumberAt, AgreesWithNumberAtOnEveryOneAndTwoDigitInput) {
  std::string text = "x???";
  int checked = 0;
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      bool two_digits = a >= '0' && a <= '9' && b >= '0' && b <= '9';
      for (int c = -1; c < (two_digits ? 256 : 0); ++c) {
        text.resize(3);
        text[1] = static_cast<char>(a);
        text[2] = static_cast<char>(b);
        if (c >= 0) text += static_cast<char>(c);
        for (std::size_t length = 1; length <= text.size(); ++length) {
          std::string_view t(text.data(), length);
          for (std::size_t at = 0; at <= length; ++at) {
            ASSERT_EQ(day_number_at(t, at), number_at(t, at))
                << "at " << at << " of the bytes " << a << " " << b << " " << c;
            ++checked;
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 500000);
}

TEST(ByteAt, NulPastTheEnd) {
  EXPECT_EQ(byte_at("ab", 1), 'b');
  EXPECT_EQ(byte_at("ab", 2), '\0');
  EXPECT_EQ(digit_at("7x", 0), 7);
  EXPECT_EQ(digit_at("7x", 1), 0);
  EXPECT_EQ(digit_at("7", 9), 0);
}

TEST(Wrap16, StoresModulo65536) {
  EXPECT_EQ(wrap16(32768), -32768);
  EXPECT_EQ(wrap16(-32769), 32767);
  EXPECT_EQ(wrap16(1995), 1995);
}

}  // namespace
}  // namespace kvcal
