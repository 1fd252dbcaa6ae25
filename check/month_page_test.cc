// The month page against the drawing it explains: what the page shows and the drawing has no
// placeholder for (on that day, or at all) is struck through, and named under the month; what it
// draws is not; every mark and colour of the month is in the legend, none standing for two things.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "check/check_test_util.h"

namespace kvcal {
namespace {

// December 1995 (the 1st a Friday, the 31st on the grid's sixth row) with a holiday, an event and
// a topic, and a drawing of the placeholders given, each the text of a record: each of days_of
// written for every day 1 to 31 ("m -> "m1 ... "m31), each of cells_of for the cells of rows 0 to
// rows - 1, each of alone as it is.
struct page_case {
  const char* name;
  std::vector<std::string> days_of, cells_of, alone;
  int rows;
  std::vector<std::string> shown, not_shown;  // fragments of the page
};

const std::string undrawn_day = "<span class=\"day undrawn\"";
const std::string line_above = "This drawing has no placeholder for ";
const std::string event_struck =
    "<div class=\"event undrawn\" title=\"event (not drawn by this drawing)\">";
const std::string event_drawn = "<div class=\"event\" title=\"event\">";
const std::string topic_struck = "<div class=\"topic undrawn\"";
const std::string holiday_struck = "<div class=\"holiday-name undrawn\"";
const std::string struck = "undrawn\"";  // a class that ends in it (the style sheet's do not)
const std::string small_struck = "<td class=\"undrawn\"";

const page_case page_cases[] = {
    {"NoEventPlaceholder",
     {"\"!", "\"h", "\"t", "\"\\w"},
     {},
     {},
     0,
     {event_struck + "\xE2\x96\xA0  party</div>", line_above, "events (&quot;m5)"},
     {event_drawn, topic_struck, holiday_struck, undrawn_day, "topics (", "holiday names ("}},
    {"NoTopicPlaceholder",
     {"\"!", "\"h", "\"m"},
     {},
     {},
     0,
     {topic_struck, "topics (&quot;t5)"},
     {event_struck, holiday_struck, "events ("}},
    {"NoHolidayNamePlaceholder",
     {"\"!", "\"m", "\"t"},
     {},
     {},
     0,
     {holiday_struck, "holiday names (&quot;h5)"},
     {event_struck, topic_struck}},
    {"NoAlmanacPlaceholder",
     {"\"!", "\"h", "\"m", "\"t"},
     {},
     {},
     0,
     {"<p class=\"era\"><span class=\"undrawn\"", "(&quot;r5)", "(&quot;s5)", "(&quot;k5)",
      "(&quot;o5)", "(&quot;e5)", "(&quot;c5)", "(&quot;gy)", "(&quot;ey)",
      "<span class=\"moon undrawn\" title="},
     {event_struck, undrawn_day}},
    {"OneKindOfTheAlmanac",
     {"\"!", "\"r"},
     {},
     {},
     0,
     {"(&quot;k5)", "<span class=\"undrawn\" title=\"not drawn by this drawing\">10/9</span>"},
     {"(&quot;r5)"}},
    {"GridOfFiveRows",
     {},
     {"\"!d"},
     {},
     5,
     {undrawn_day + " style=\"color: #d32f2f\" title=\"not drawn by this drawing\">31</span>",
      "<span class=\"day\" style=\"color: #212121\">30</span>"},
     {"the day numbers ("}},
    {"NoMonthsBeside",
     {"\"!"},
     {},
     {},
     0,
     {small_struck, "the days of the months beside (&quot;pd24, &quot;nd24)",
      "the year and month of the months beside (&quot;pm, &quot;nm)"},
     {}},
    {"MonthsBesideDrawn",
     {"\"!"},
     {"\"pd", "\"nd"},
     {"\"pm", "\"nm"},
     6,
     {},
     {small_struck, "<td class=\"holiday undrawn\"", "the days of the months beside",
      "the year and month of the months beside"}},
    {"EverythingDrawn",
     {"\"!", "\"h", "\"m", "\"t", "\"\\w", "\"r", "\"s", "\"k", "\"o", "\"e", "\"c"},
     {"\"pd", "\"nd"},
     {"\"pm", "\"nm", "\"gy", "\"ey"},
     6,
     {event_drawn + "\xE2\x96\xA0  party</div>"},
     {struck, line_above}},
};

void PrintTo(const page_case& c, std::ostream* os) {
  *os << c.name;
}

memory_file_system page_files(const page_case& c, bool with_drawing = true) {
  memory_file_system fs;
  std::string drawing = "ch 0 0 1 0 \"$1995/12 21111113\r\n";
  for (const std::string& p : c.days_of) {
    for (int d = 1; d <= 31; ++d) drawing += "ch 0 0 1 0 " + p + std::to_string(d) + "\r\n";
  }
  for (const std::string& p : c.cells_of) {
    for (int r = 0; r < c.rows; ++r) {
      for (int col = 0; col < 7; ++col) {
        drawing += "ch 0 0 1 0 " + p + std::to_string(r) + std::to_string(col) + "\r\n";
      }
    }
  }
  for (const std::string& p : c.alone) drawing += "ch 0 0 1 0 " + p + "\r\n";
  if (with_drawing) fs.add_file("xch_temp.txt", drawing);
  fs.add_directory("data");
  fs.add_file("data\\kv_holdy.dat", "12/23 \x93\x56\x8D\x63\r\n");
  fs.add_file("data\\kv_myhdy.dat", "12/05 party\r\n");
  fs.add_file("data\\kv_tpics.95", "12/15 bonenkai\r\n");
  return fs;
}

std::string page_of(memory_file_system& fs) {
  check_outcome o = check_on(fs, {"--html", "month.html", "data"});
  const std::string* page = fs.find("month.html");
  return page ? *page : "no page: " + o.errors;
}

class PageMarks : public ::testing::TestWithParam<page_case> {};

TEST_P(PageMarks, StrikesWhatTheDrawingDoesNotDraw) {
  const page_case& c = GetParam();
  memory_file_system fs = page_files(c);
  std::string page = page_of(fs);
  for (const std::string& f : c.shown)
    EXPECT_NE(page.find(f), std::string::npos) << f << "\n" << page;
  for (const std::string& f : c.not_shown) {
    EXPECT_EQ(page.find(f), std::string::npos) << f << "\n" << page;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PageMarks, ::testing::ValuesIn(page_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a drawing nothing is told drawn or not: the month of the data files alone.
TEST(PageMarks, NothingStruckWithoutADrawing) {
  memory_file_system fs = page_files(page_cases[0], false);
  std::string page = page_of(fs);
  EXPECT_NE(page.find(event_drawn), std::string::npos) << page;
  EXPECT_EQ(page.find(struck), std::string::npos) << page;
  EXPECT_EQ(page.find(line_above), std::string::npos) << page;
}

// Every value of an attribute name="..." in html, in order.
std::vector<std::string> values_of(const std::string& html, const std::string& name) {
  std::vector<std::string> out;
  std::string open = name + "=\"";
  for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    std::size_t from = at + open.size();
    out.push_back(html.substr(from, html.find('"', from) - from));
  }
  return out;
}

// The legend names each mark and colour of the month and small calendars, and gives no two pens
// one colour: pens that are no digit (a space, letters, the line end of a short specification)
// each have a colour of their own.
TEST(PageLegend, TellsEveryMarkAndColour) {
  for (const char* spec : {"21111113", "2 AB1"}) {
    memory_file_system fs = page_files(page_cases[3]);  // struck and drawn marks both
    std::string drawing = *fs.find("xch_temp.txt");
    drawing.replace(drawing.find("21111113"), 8, spec);
    fs.add_file("xch_temp.txt", drawing);
    std::string page = page_of(fs);
    std::size_t legend = page.find("<p class=\"legend\">");
    ASSERT_NE(legend, std::string::npos) << page;
    std::string month = page.substr(0, legend), told = page.substr(legend);
    told = told.substr(0, told.find("<h2>"));
    // The classes of the month's marks, each in the legend.
    std::set<std::string> marks;
    for (const std::string& classes : values_of(month, "class")) {
      for (const char* mark : {"holiday-name", "event", "topic", "moon", "undrawn"}) {
        if ((" " + classes + " ").find(std::string(" ") + mark + " ") != std::string::npos) {
          marks.insert(mark);
        }
      }
    }
    EXPECT_EQ(marks.size(), 5u) << spec;
    for (const std::string& mark : marks) {
      EXPECT_NE(told.find("class=\"" + mark + "\""), std::string::npos) << spec << ": " << mark;
    }
    // The colours of the days, each a pen's in the legend; the pens' colours apart.
    std::vector<std::string> pens;
    std::size_t at = 0;
    while ((at = told.find("<span class=\"pen\" style=\"color: ", at)) != std::string::npos) {
      at += 32;
      pens.push_back(told.substr(at, 7));
    }
    std::set<std::string> apart(pens.begin(), pens.end());
    EXPECT_EQ(apart.size(), pens.size()) << spec << "\n" << told;
    for (const std::string& style : values_of(month, "style")) {
      if (style.rfind("color: ", 0) != 0) continue;
      EXPECT_EQ(apart.count(style.substr(7)), 1u) << spec << ": " << style << "\n" << told;
    }
    // The cells' colours: holidays and the cells of no day.
    for (const char* cell : {"#fde0dc", "#cfd8dc"}) {
      EXPECT_NE(told.find(std::string("background: ") + cell), std::string::npos) << cell;
    }
  }
}

}  // namespace
}  // namespace kvcal
