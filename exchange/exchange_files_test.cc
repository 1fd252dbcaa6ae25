/*
 * Runs both month searches on drawings held in a memory file system and compares the year and
 * month they give. get_ym is tested for which record decides and where reading stops; last_ym also
 * for whether the drawing's end was enough, which decided_within tells. A missing drawing must
 * come back as a result with a reason, apart from a drawing that holds no usable month.
 */
#include "exchange/exchange_files.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace kvcal {
namespace {

// The day the clock-relative forms count from: "$t+1" must cross the year's end to January 1996.
constexpr local_date december_1995{1995, 12, 20};

// The state is kept beside the search's result because month_search carries the year but not the
// month.
struct ym_result {
  month_search found;
  cal_state st;
};

// Null leaves the file out, while an empty string adds an empty drawing that still opens. The
// upper-case name also makes the tests rely on names matching whatever their case, as get_ym opens
// "xch_temp.txt".
ym_result get_ym_on(const std::string* exchange) {
  memory_file_system fs;
  if (exchange) fs.add_file("XCH_TEMP.TXT", *exchange);
  ym_result r;
  r.found = get_ym(r.st, fs, december_1995);
  return r;
}

TEST(GetYm, ScansTheWholeFile) {
  struct {
    const char* name;
    std::string exchange;
    int year, month;
  } cases[] = {
      {"after the quote", "hq\r\nch 0 0 1 0 \"$1995/12 21111113\r\n", 1995, 12},
      {"anywhere in the text", "ch 1 2 3 4 \"x $1996/01 31111113\r\n", 1996, 1},
      {"last one decides", "ch \"$1995/12 21111113\r\nch \"$1996/02 21111113\r\n", 1996, 2},
      {"a later 5.00", "ch \"$1995/12 21111113\r\nch \"$5.00\r\n", 1905, 0},
      {"a later abc ends it", "ch \"$1995/12 21111113\r\nch \"$abc\r\n", 0, 12},
      {"only text records", "lc \"$1995/12 21111113\r\nc$1996/01\r\n", 0, 0},
      {"first dollar of the record", "ch $abc $1995/12 21111113\r\n", 0, 0},
      {"after 0x1A nothing counts",
       "ch \"$1995/12 2\r\n\x1A"
       "ch \"$1996/01 2\r\n",
       1995, 12},
      {"empty file", "", 0, 0},
  };
  for (const auto& c : cases) {
    ym_result r = get_ym_on(&c.exchange);
    ASSERT_TRUE(r.found.drawing) << c.name;
    // A specification that fails can clear the year and leave the month: "$abc" after December
    // 1995 gives 0 and 12.
    EXPECT_EQ(r.found.year, c.year) << c.name;
    EXPECT_EQ(r.st.ob_month, c.month) << c.name;
  }
}

// last_ym takes the month from the drawing's end where that decides, with the bytes the drawing
// must be made of for that, and else searches the whole drawing as get_ym does.
TEST(LastYm, FromTheEndWhereTheLastDecides) {
  struct {
    const char* name;
    std::string exchange;
    std::uint64_t decided_within;  // 0: the whole drawing searched
    int year, month;
  } cases[] = {
      {"the last decides", "ch \"$1995/11 21111113\r\nch \"$1996/02 21111113\r\nlc\r\n", 46, 1996,
       2},
      {"without a line end", "lc\r\nch \"$1996/02 21111113", 25, 1996, 2},
      {"0x1A after it", "ch \"$1996/02 21111113\r\n\x1A", 23, 1996, 2},
      {"0x1A before it", "lc\r\n\x1A\r\nch \"$1996/02 21111113\r\n", 0, 0, 0},
      {"the last leaves the pens", "ch \"$1995/11 21111113\r\nch \"$t+1\r\n", 0, 1996, 1},
      {"the last dollar in another record", "ch \"$1995/11 21111113\r\nlc $\r\n", 0, 1995, 11},
      {"a line longer than the end looked at",
       "ch \"$1996/02 21111113\r\nch \"" + std::string(70000, 'x') + "\r\n", 0, 1996, 2},
      {"no specification", "lc\r\n", 0, 0, 0},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    fs.add_file("xch_temp.txt", c.exchange);
    // A fresh state for each case, since a month left by the case before would hide a search that
    // sets nothing.
    cal_state st;
    month_search found = last_ym(st, fs, december_1995);
    ASSERT_TRUE(found.drawing) << c.name;
    // One full line is 4 + 8 + 1 + 8 + 2 = 23 bytes, so two give 46 and the "lc" line after them
    // is not counted. Without its line end the second case gives 4 + 21 = 25.
    EXPECT_EQ(found.decided_within, c.decided_within) << c.name;
    EXPECT_EQ(found.year, c.year) << c.name;
    EXPECT_EQ(st.ob_month, c.month) << c.name;
  }
  // With no file to open, last_ym returns the reason itself and does not go on to get_ym.
  memory_file_system none;
  cal_state st;
  month_search found = last_ym(st, none, december_1995);
  EXPECT_FALSE(found.drawing);
  EXPECT_EQ(found.why, "No such file or directory");
}

TEST(GetYm, MissingFileSaysWhy) {
  ym_result r = get_ym_on(nullptr);
  EXPECT_FALSE(r.found.drawing);
  EXPECT_EQ(r.found.why, "No such file or directory");
}

}  // namespace
}  // namespace kvcal
