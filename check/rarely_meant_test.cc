// Forms that are valid but rarely meant, each told as a hint with both readings and no warning:
// a " # " inside a text of a data file, a day placeholder in the cells of the drawing's grid, a
// month's topics in the other year's topics file at a year's turn, a "$" in a text before the
// month specification. A hint's fix, where it gives
// one, is applied and the hint is gone; the same forms as they are usually meant give no hint.
#include <gtest/gtest.h>

#include "check/check_test_util.h"
#include "tests/support/crlf.h"

namespace kvcal {
namespace {

const std::string emperor = "\x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA";  // 天皇誕生日
const std::string moved = "\x88\xDA\x93\xAE";                            // 移動
const std::string party = "\x96\x59\x94\x4E\x89\xEF";                    // 忘年会
const std::string new_year = "\x90\x56\x94\x4E\x89\xEF";                 // 新年会
const std::string fee = "\x89\xEF\x94\xEF";                              // 会費

// A grid of the target month's day numbers, rows 0 and 1 at y 10 and 20, columns 10 apart.
std::vector<std::string> grid_rows() {
  std::vector<std::string> lines;
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 7; ++c) {
      lines.push_back("ch " + std::to_string(10 + 10 * c) + " " + std::to_string(10 + 10 * r) +
                      " 1 0 \"!d" + std::to_string(r) + std::to_string(c));
    }
  }
  return lines;
}

// "!1 to "!31 laid out as December 1995's grid (the 1st a Friday), 10 apart; or in one row.
std::vector<std::string> day_numbers(bool as_grid) {
  std::vector<std::string> lines;
  for (int d = 1; d <= 31; ++d) {
    int cell = as_grid ? d + 4 : d;
    lines.push_back("ch " + std::to_string(10 * (cell % 7 + (as_grid ? 0 : cell / 7 * 7))) + " " +
                    std::to_string(as_grid ? 10 * (cell / 7) : 0) + " 1 0 \"!" + std::to_string(d));
  }
  return lines;
}

std::vector<std::string> with_grid(std::vector<std::string> lines) {
  std::vector<std::string> all = grid_rows();
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

struct rarely_meant_case {
  const char* name;
  const char* month;  // the drawing's month specification
  const char* file;   // "xch_temp.txt", or a data file in data\ .
  std::vector<std::string> lines;
  long at;            // the line the hint is on; 0: none is
  std::string words;  // in the hint; empty: no hint of not_words at all
  const char* not_words = nullptr;
};

const rarely_meant_case cases[] = {
    {"HashInAHoliday",
     "$1995/12 21111113",
     "kv_holdy.dat",
     {"12/23 " + emperor + " # " + moved},
     1,
     "a \" # \" inside a holiday: kvcal reads no comment after it, so the 23rd shows"},
    {"HashInATopic",
     "$1995/12 21111113",
     "kv_tpics.95",
     {"12/15 " + party + " # 3F"},
     1,
     "a \" # \" inside a topic"},
    {"HashInAnEvent", "$1995/12 21111113", "kv_myhdy.dat", {"<FRI> x # y"}, 1, "a \" # \" inside"},
    {"DayPlaceholderInAGridCell", "$1995/12 21111113", "xch_temp.txt",
     with_grid({"ch 60 14 1 0 \"h1"}), 15,
     "\"h1 lies in the grid's cell 0,5 (row 0, column 5) but shows the 1st wherever the month "
     "puts it (this month in cell 0,5)"},
    {"DayNumbersInGridCells", "$1995/12 21111113", "xch_temp.txt",
     with_grid({"ch 10 24 1 0 \"m3", "ch 20 24 1 0 \"m4"}), 15,
     "\"m3 lies in the grid's cell 1,0 (row 1, column 0) but shows the 3rd wherever the month puts "
     "it (this month in cell 1,0); day placeholders in the grid's cells besides it: 1"},
    {"GridOfDayNumbers", "$1995/12 21111113", "xch_temp.txt", day_numbers(true), 1,
     "\"!1 lies in the grid's cell 0,5 (row 0, column 5) but shows the 1st wherever the month "
     "puts it (this month in cell 0,5); day placeholders in the grid's cells besides it: 30; the "
     "cell's own placeholder follows the month: write ch 50 0 1 0 \"!d05"},
    {"JanuaryAfterDecember",
     "$1996/01 21111113",
     "kv_tpics.95",
     {"01/05 a", "12/15 " + party, "01/10 " + new_year},
     3,
     "a line of January 1995 after the year's December: kvcal shows \"" + new_year +
         "\" on the 10th of January 1995 only; January 1996's topics are read from "
         "data\\kv_tpics.96"},
    {"DecemberBeforeTheYear",
     "$1995/12 21111113",
     "kv_tpics.96",
     {"12/24 y", "01/01 z"},
     1,
     "a line of December 1996 before the year's other months: kvcal shows \"y\" on the 24th of "
     "December 1996 only; December 1995's topics are read from data\\kv_tpics.95"},
    {"JanuaryAfterDecemberInTheYearsOwnFile",
     "$1995/12 21111113",
     "kv_tpics.95",
     {"12/15 " + party, "01/10 " + new_year},
     2,
     "a line of January 1995 after the year's December: kvcal shows \"" + new_year +
         "\" on the 10th of January 1995 only; January 1996's topics are read from "
         "data\\kv_tpics.96"},
    {"DecemberFirstInTheYearsOwnFile",
     "$1996/01 21111113",
     "kv_tpics.96",
     {"12/24 y", "01/01 z"},
     1,
     "a line of December 1996 before the year's other months: kvcal shows \"y\" on the 24th of "
     "December 1996 only; December 1995's topics are read from data\\kv_tpics.95"},
    {"DollarBeforeTheSpecification",
     "$1995/12 21111113",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"" + fee + " $5"},
     1,
     "a $ inside a text: every text holding a $ is read as a month specification, and the last one "
     "decides; it asks for month 0 of 1905, but line 2, the last one, decides"},
    // As such forms are meant: no hint.
    {"HashInsideAWord", "$1995/12 21111113", "kv_tpics.95", {"12/15 No.#3"}, 0, "", "\" # \""},
    {"DayListBesideTheGrid", "$1995/12 21111113", "xch_temp.txt",
     with_grid({"ch 200 14 1 0 \"h1", "ch 10 40 1 0 \"h2"}), 0, "", "lies in the grid's cell"},
    {"DayNumbersInARow", "$1995/12 21111113", "xch_temp.txt", day_numbers(false), 0, "",
     "lies in the grid's cell"},
    {"JanuaryFirstInItsYear",
     "$1996/01 21111113",
     "kv_tpics.95",
     {"01/10 " + new_year, "12/15 " + party},
     0,
     "",
     "a line of January"},
    {"DecemberLastInItsYear",
     "$1995/12 21111113",
     "kv_tpics.96",
     {"01/01 z", "12/24 y"},
     0,
     "",
     "a line of December"},
};

check_outcome checked(const rarely_meant_case& c, const std::vector<std::string>& lines) {
  memory_file_system fs;
  std::string spec = std::string("ch 0 0 1 0 \"") + c.month;
  std::string file = c.file;
  if (file == "xch_temp.txt") {
    std::vector<std::string> drawing = lines;
    drawing.push_back(spec);
    fs.add_file(file, crlf(drawing));
  } else {
    fs.add_file("xch_temp.txt", crlf({spec}));
  }
  fs.add_directory("data");
  if (file != "xch_temp.txt") fs.add_file("data\\" + file, crlf(lines));
  return check_on(fs, {"data"}, {1995, 12, 20});
}

void PrintTo(const rarely_meant_case& c, std::ostream* os) {
  *os << c.name;
}

class RarelyMeant : public ::testing::TestWithParam<rarely_meant_case> {};

TEST_P(RarelyMeant, HintedWithBothReadings) {
  const rarely_meant_case& c = GetParam();
  check_outcome o = checked(c, c.lines);
  EXPECT_TRUE(o.lines_with({": warning: "}).empty()) << o.out;
  EXPECT_EQ(o.status, 0) << o.out;
  if (c.words.empty()) {
    EXPECT_TRUE(o.lines_with({": hint: ", c.not_words}).empty()) << o.out;
    return;
  }
  std::string file = c.file;
  std::string head =
      (file == "xch_temp.txt" ? "" : "data\\") + file + ":" + std::to_string(c.at) + ": hint: ";
  std::vector<std::string> hinted = o.lines_with({head, c.words});
  ASSERT_EQ(hinted.size(), 1u) << head << c.words << "\n" << o.out;

  // The fix it gives, applied: the hint is gone.
  std::string hint = hinted[0].substr(0, hinted[0].rfind(" | "));
  std::size_t write = hint.rfind(": write ");
  if (write == std::string::npos) return;
  std::vector<std::string> fixed = c.lines;
  fixed[static_cast<std::size_t>(c.at - 1)] = hint.substr(write + 8);
  check_outcome again = checked(c, fixed);
  EXPECT_TRUE(again.lines_with({":" + std::to_string(c.at) + ": hint: "}).empty()) << again.out;
  EXPECT_TRUE(again.lines_with({": warning: "}).empty()) << again.out;
  EXPECT_EQ(again.status, 0) << again.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, RarelyMeant, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvcal
