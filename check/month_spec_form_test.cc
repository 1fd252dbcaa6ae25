/*
 * Each specification goes through read_spec and then spec_form_slips, and the whole list of
 * messages must equal the expected one. An empty list stands for a specification that keeps its
 * layout. The comparison is exact, so a reworded, missing or extra message fails its row.
 */
#include "check/month_spec_form.h"

#include <gtest/gtest.h>

namespace kvcal {
namespace {

// Each slip of a month specification in its words, as the reading's fields show it.
TEST(SpecFormSlips, WordEachFieldThatLeavesTheLayout) {
  // A dated row and a $t row share this text, so both layouts must word a short pen list alike.
  const std::string pens_short =
      "only 7 pens: eight are read, the missing ones are the line end or none";
  const std::string pens_long = "more than eight pens: only the first eight are read";
  struct {
    const char* spec;
    // Order counts. In the last row the pens start at the fourth character, the 0 of
    // "$t+0/21111113": ten characters are left, which is too many, and the second of them, the
    // slash, is pen 2.
    std::vector<std::string> slips;
  } cases[] = {
      {"$1995/12 21111113\n", {}},
      {"$t-2/21111113", {}},
      {"$95/12 21111113", {"a two-digit year: it is read as 1995; write four digits"}},
      {"$00/09 21111113", {"the two-digit year 00 is the year 0: write four digits"}},
      {"$202/09 21111113", {"a year of 3 digits: write four"}},
      {"$x/09 21111113", {"no year after the dollar sign"}},
      {"$20x7/09 21111113", {"a letter among the digits of the year"}},
      {"$2027", {"no month and no pens"}},
      {"$2027 09 21111113", {"no slash between the year and the month"}},
      {"$2027/", {"no month", "no pens"}},
      {"$2027/09", {"no pens"}},
      {"$2027/9 21111113",
       {"a one-digit month: write 09; the pens are read from one position further on"}},
      {"$2027/123 21111113", {"a month of 3 digits"}},
      {"$2027/0921111113", {"no space before the pens: the pens are read as part of the month"}},
      {"$2027/09 2111111", {pens_short}},
      {"$2027/09 211111131", {pens_long}},
      {"$2027/09 21111a13", {"pen 6 is no digit"}},
      {"$t 21111153", {"no slash after $t: what follows is read as a number of months to move by"}},
      {"$t+1x/21111113", {"the months to move by are no number"}},
      {"$t/2111111", {pens_short}},
      {"$t+0/21111113",
       {"no number of months after $t: it is read as this month, the pens from position 4",
        "more than eight pens: only the first eight are read", "pen 2 is no digit"}},
  };
  // The first row ends in a line end, which must not count as a ninth pen.
  for (const auto& c : cases) {
    EXPECT_EQ(spec_form_slips(c.spec, read_spec(c.spec)), c.slips) << c.spec;
  }
}

}  // namespace
}  // namespace kvcal
