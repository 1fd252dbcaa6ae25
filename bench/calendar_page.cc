/*
 * Builds the benchmark's drawings by appending text records to a string the caller owns, so pages
 * pile up in one buffer. Both page functions format text records with ch and end each record
 * through put. Page content depends only on k, so the same number gives the same bytes on each
 * run.
 */
#include "bench/calendar_page.h"

namespace kvcal_bench {
namespace {

void put(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

std::string num(long n) {
  return std::to_string(n);
}

// A Shift_JIS text of about n bytes: kana and kanji pairs with ASCII between them.
std::string long_text(std::size_t n, int seed) {
  // Whole pieces are appended, so a two-byte character is never split and the result can pass n by
  // up to 5 bytes. The seed picks the first piece and must not be negative, as it feeds an array
  // index.
  static const char* const pieces[] = {"\x93\xFA\x96\x7B", "\x83\x4A\x83\x8C\x83\x93",
                                       "\x8C\x8E\x97\x6A", " note ", "\x95\x5C\x8E\xA6"};
  std::string t;
  for (int i = seed; t.size() < n; ++i) t += pieces[i % 5];
  return t;
}

// The text runs from the quote to the line end; no closing quote is written.
std::string ch(long x, long y, int pen, const std::string& text) {
  return "ch " + num(x) + " " + num(y) + " " + num(pen) + " 0 \"" + text;
}

}  // namespace

void calendar_page(std::string& out, long k) {
  long dx = k % 50;
  put(out, "cn1");
  put(out, "lc 0 0 210 297 0 " + num(k % 7));
  put(out, ch(20 + dx, 20, 1, "\\y"));
  put(out, ch(60 + dx, 20, 1, "$1995/12 21111113"));
  put(out, ch(90 + dx, 20, 1, "\x94\x4E\x20\x8C\x8E calendar page " + num(k)));
  // December 1995 begins on a Friday, so days 3 to 9 run from Sunday to Saturday and head the
  // seven columns.
  for (int c = 0; c < 7; ++c) put(out, ch(20 + 25 * c, 40, 1, "\\w" + num(3 + c)));
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 7; ++c) {
      // Row and column are one digit each: row 2, column 3 gives "!d23".
      put(out, ch(20 + 25 * c, 60 + 20 * r, 1, "!d" + num(r) + num(c)));
    }
    put(out, "ln 15 " + num(55 + 20 * r) + " 195 " + num(55 + 20 * r) + " 1 0");
  }
  for (int d = 1; d <= 31; ++d) {
    // Day 1 lies at y 183 and day 31 at 273, above the long texts at 280 and 290.
    long y = 180 + 3 * d;
    put(out, ch(120, y, 1, "!" + num(d)));
    put(out, ch(128, y, 1, "\\w" + num(d)));
    put(out, "cn4");
    put(out, ch(136, y, 4, "h" + num(d)));
    put(out, ch(160, y, 4, "m" + num(d)));
    put(out, ch(185, y, 4, "t" + num(d)));
    put(out, "bx 118 " + num(y - 1) + " 200 " + num(y + 2) + " 0 1");
  }
  std::string poly = "pl 24";
  // The remainder keeps x within 10 to 199 whatever the page; on page 0, point 3 is 31 103.
  for (int i = 0; i < 24; ++i) poly += " " + num(10 + (i * 7 + k) % 190) + " " + num(100 + i);
  put(out, poly);
  put(out, ch(20, 280, 2, long_text(300 + k % 200, static_cast<int>(k))));
  put(out, ch(20, 290, 2, "memo: " + long_text(80, static_cast<int>(k) + 1)));
}

void placeholder_page(std::string& out, long k) {
  long dx = k % 50;
  put(out, ch(20 + dx, 20, 1, "\\y"));
  put(out, ch(60 + dx, 20, 1, "$1995/12 21111113"));
  for (int c = 0; c < 7; ++c) put(out, ch(20 + 25 * c, 40, 1, "\\w" + num(3 + c)));
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 7; ++c) {
      long x = 20 + 25 * c, y = 60 + 20 * r;
      std::string cell = num(r) + num(c);
      put(out, ch(x, y, 1, "!d" + cell));
      // Steps of 5 keep a cell's four records inside the 20 units between rows.
      put(out, ch(x, y + 5, 4, "hd" + cell));
      put(out, ch(x, y + 10, 4, "md" + cell));
      put(out, ch(x, y + 15, 4, "td" + cell));
    }
  }
  for (int d = 1; d <= 31; ++d) {
    long y = 180 + 3 * d;
    put(out, ch(120, y, 1, "!" + num(d)));
    put(out, ch(128, y, 1, "\\w" + num(d)));
    put(out, ch(136, y, 4, "h" + num(d)));
    put(out, ch(160, y, 4, "m" + num(d)));
    put(out, ch(185, y, 4, "t" + num(d)));
  }
}

// The 01/01 line lies outside December, and the 12/31 name is longer than hlday_capacity.
const char* const holidays_file =
    "01/01 \x8C\xB3\x93\xFA\r\n"
    "12/03 \x95\x5C\x8E\xA6 day\r\n"
    "12/23 \x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA\r\n"
    "12/31 \x91\xE5\x89\xA4\x93\xFA with a name too long for its slot\r\n";
const char* const topics_file = "12/01 topic one\r\n12/15 \x94\x4E\x96\x96\r\n12/28 closing\r\n";
const char* const events_file =
    "12/14 Taro $1960 years\r\n<FRI> weekly meeting\r\n<SUN> sunday\r\n<SAx>--1-second sat\r\n"
    "<Lxx>  1 last day\r\n</05> fifth\r\n<=10> fri-before\r\n<*16> mon-after\r\n12/24 party\r\n";

}  // namespace kvcal_bench
