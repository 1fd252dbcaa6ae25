#include "exchange/exchange_files.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace kvcal {
namespace {

constexpr local_date december_1995{1995, 12, 20};

struct ym_result {
  month_search found;
  cal_state st;
};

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
    EXPECT_EQ(r.found.year, c.year) << c.name;
    EXPECT_EQ(r.st.ob_month, c.month) << c.name;
  }
}

TEST(GetYm, MissingFileSaysWhy) {
  ym_result r = get_ym_on(nullptr);
  EXPECT_FALSE(r.found.drawing);
  EXPECT_EQ(r.found.why, "No such file or directory");
}

}  // namespace
}  // namespace kvcal
