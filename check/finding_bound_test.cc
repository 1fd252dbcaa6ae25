/*
 * Feeds findings to a bound whose callback collects them as lines of text, and compares these with
 * the lines wanted. close() has to run before the comparison, as the summaries are made there. The
 * grouping of digits is tested by itself.
 */
#include "check/finding_bound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvcal {
namespace {

// The lines a bound shows: "file:line: level: message".
struct shown_lines {
  std::vector<std::string> lines;
  // The callback holds the address of this object, so a copied or moved shown_lines would still
  // write to the first one.
  finding_bound bound{[this](const finding& f) {
    lines.push_back(f.file + ":" + std::to_string(f.line) + ": " + level_name(f.lvl) + ": " +
                    f.message);
  }};
};

TEST(FindingBound, ShowsAFewOfAKindThenCountsThem) {
  struct {
    const char* name;
    std::vector<finding> findings;
    std::vector<std::string> want;
  } cases[] = {
      {"a few are all shown",
       {{level::note, "a", 1, "", "m"}, {level::note, "a", 2, "", "m"}},
       {"a:1: note: m", "a:2: note: m"}},
      {"more are counted at the close",
       {{level::note, "a", 1, "", "m"},
        {level::note, "a", 2, "", "m"},
        {level::note, "a", 3, "", "m"},
        {level::note, "a", 4, "", "m"},
        {level::note, "a", 5, "", "m"}},
       {"a:1: note: m", "a:2: note: m", "a:3: note: m",
        "a:0: note: and 2 more lines like this: m"}},
      {"another file, level or message is another kind",
       {{level::note, "a", 1, "", "m"},
        {level::note, "b", 2, "", "m"},
        {level::warning, "a", 3, "", "m"},
        {level::note, "a", 4, "", "n"}},
       {"a:1: note: m", "b:2: note: m", "a:3: warning: m", "a:4: note: n"}},
      {"the line's own text does not matter",
       {{level::warning, "a", 1, "x", "m"},
        {level::warning, "a", 2, "y", "m"},
        {level::warning, "a", 3, "z", "m"},
        {level::warning, "a", 4, "w", "m"}},
       {"a:1: warning: m", "a:2: warning: m", "a:3: warning: m",
        "a:0: warning: and 1 more line like this: m"}},
  };
  for (auto& c : cases) {
    shown_lines s;
    for (const finding& f : c.findings) s.bound.add(f);
    s.bound.close();
    EXPECT_EQ(s.lines, c.want) << c.name;
  }
}

TEST(FindingBound, CountsAnewAfterAClose) {
  shown_lines s;
  for (int i = 0; i < 5; ++i) s.bound.add({level::note, "a", i, "", "m"});
  s.bound.close();
  s.bound.add({level::note, "a", 9, "", "m"});
  s.bound.close();
  EXPECT_EQ(s.lines.size(), 5u);
  EXPECT_EQ(s.lines.back(), "a:9: note: m");
}

// Past the kinds it tells apart, findings of new kinds are counted by level, so that findings
// that all differ cannot make the report or its memory grow.
TEST(FindingBound, KindsPastTheLastAreCountedTogether) {
  shown_lines s;
  // 1024 + 2500 findings with different messages: m0 to m1023 are shown once each, the other 2500
  // only raise the count for notes.
  long n = static_cast<long>(finding_bound::max_kinds) + 2500;
  for (long i = 0; i < n; ++i)
    s.bound.add({level::note, "a", i, "", std::string("m").append(std::to_string(i))});
  s.bound.add({level::error, "a", 0, "", "another"});
  // The key is looked up before the limit is tested, so m0 still counts as known and is shown a
  // second time.
  s.bound.add({level::note, "a", 0, "", "m0"});  // a kind already told apart
  s.bound.close();
  // 1024 first sights, the second m0 and two summaries, one for each level that ran over; the
  // error comes before the notes because close() goes from the highest level down.
  ASSERT_EQ(s.lines.size(), finding_bound::max_kinds + 3);
  EXPECT_EQ(s.lines[finding_bound::max_kinds], "a:0: note: m0");
  EXPECT_EQ(s.lines[finding_bound::max_kinds + 1],
            ":0: error: and 1 more error of other kinds, not shown: the report tells 1024 kinds "
            "apart");
  EXPECT_EQ(s.lines.back(),
            ":0: note: and 2,500 more notes of other kinds, not shown: the report tells 1024 "
            "kinds apart");
}

// 999 and 100000 guard against a comma in front of the first digit, -45000 against one after the
// sign.
TEST(FindingBound, GroupedNumbers) {
  struct {
    long n;
    const char* want;
  } cases[] = {{0, "0"},
               {999, "999"},
               {1000, "1,000"},
               {2812031, "2,812,031"},
               {-45000, "-45,000"},
               {100000, "100,000"}};
  for (const auto& c : cases) EXPECT_EQ(grouped(c.n), c.want) << c.n;
}

}  // namespace
}  // namespace kvcal
