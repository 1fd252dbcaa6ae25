// The notes of what the month holds and the drawing has no placeholder for: given where the run
// read holiday names, events or topics for the month (or the month has an almanac) and no record
// of the drawing draws any of their kind; never where the drawing has a placeholder of the kind,
// whichever day it names, nor where nothing of the kind was read, nor without a month drawn.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "check/check_test_util.h"

namespace kvcal {
namespace {

// December 1995 with a drawing of the month specification and the placeholders given (each the
// text of a record), and the data files given (name in the data folder, contents).
struct note_case {
  const char* name;
  std::vector<std::string> placeholders;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> told;      // notes of the drawing's section, each whole
  std::vector<std::string> not_told;  // fragments no line of the report holds
  const char* spec = "$1995/12 21111113";
};

const std::pair<std::string, std::string> two_events = {"kv_myhdy.dat",
                                                        "12/05 party\r\n12/24 dinner\r\n"};
const std::pair<std::string, std::string> one_event = {"kv_myhdy.dat", "12/05 party\r\n"};
const std::pair<std::string, std::string> one_topic = {"kv_tpics.95", "12/15 bonenkai\r\n"};
const std::pair<std::string, std::string> holiday = {"kv_holdy.dat",
                                                     "12/23 \x93\x56\x8D\x63\r\n"};  // 天皇誕生日
const std::pair<std::string, std::string> holiday_of_the_year = {"kv_holdy.95", "12/25 xmas\r\n"};

const std::string events_note =
    "xch_temp.txt: note: 2 events read for December 1995 (data\\kv_myhdy.dat), but the drawing "
    "has no event placeholder (\"m5, \"md24): none of them is drawn";
const std::string event_note =
    "xch_temp.txt: note: 1 event read for December 1995 (data\\kv_myhdy.dat), but the drawing has "
    "no event placeholder (\"m5, \"md24): it is not drawn";
const std::string topic_note =
    "xch_temp.txt: note: 1 topic read for December 1995 (data\\kv_tpics.95), but the drawing has "
    "no topic placeholder (\"t5, \"td24): it is not drawn";
const std::string holidays_note =
    "xch_temp.txt: note: 2 holiday names read for December 1995 (data\\kv_holdy.dat, "
    "data\\kv_holdy.95), but the drawing has no holiday name placeholder (\"h5, \"hd24): none of "
    "them is drawn";
const std::string almanac_note =
    "xch_temp.txt: note: kvcheck shows the almanac of December 1995, but the drawing has no "
    "almanac placeholder (\"r5, \"s5, \"k5, \"o5, \"e5, \"c5, \"gy, \"ey): none of it is drawn";
const std::string any_undrawn = "but the drawing has no";

const note_case note_cases[] = {
    {"EventsWithoutAnEventPlaceholder",
     {"\"!5", "\"h23", "\"t15", "\"r5"},
     {two_events, one_topic, holiday},
     {events_note},
     {"topic placeholder", "holiday name placeholder", "almanac placeholder"}},
    {"OneEventWithoutAnEventPlaceholder",
     {"\"!5", "\"r5"},
     {one_event},
     {event_note},
     {"none of them"}},
    // A placeholder of another day, or of a grid cell, is a place for events: the page tells
    // the days it leaves out.
    {"EventPlaceholderOfAnotherDay", {"\"m1", "\"r5"}, {two_events}, {}, {any_undrawn}},
    {"EventPlaceholderOfAGridCell", {"\"md24", "\"r5"}, {two_events}, {}, {any_undrawn}},
    {"TopicWithoutATopicPlaceholder",
     {"\"m5", "\"h23", "\"e5"},
     {one_event, one_topic, holiday},
     {topic_note},
     {"event placeholder", "holiday name placeholder", "almanac placeholder"}},
    {"HolidayNamesOfTwoFilesWithoutAPlaceholder",
     {"\"!23", "\"c5"},
     {holiday, holiday_of_the_year},
     {holidays_note},
     {"event placeholder"}},
    {"NoAlmanacPlaceholder", {"\"!5"}, {}, {almanac_note}, {}},
    {"OneKindOfTheAlmanacDrawn", {"\"!5", "\"gy"}, {}, {}, {any_undrawn}},
    {"NothingRead", {"\"!5", "\"o5"}, {}, {}, {any_undrawn}},
    {"EverythingDrawn",
     {"\"m5", "\"td15", "\"hd36", "\"k5"},
     {two_events, one_topic, holiday},
     {},
     {any_undrawn}},
    // Outside the almanac's years it shows nothing.
    {"NoAlmanacOutsideItsYears",
     {"\"!5"},
     {{"kv_myhdy.dat", "12/05 party\r\n"}},
     {"xch_temp.txt: note: 1 event read for December 1850 (data\\kv_myhdy.dat), but the drawing "
      "has no event placeholder (\"m5, \"md24): it is not drawn"},
     {"almanac placeholder"},
     "$1850/12 21111113"},
    // A drawing that asks for no month is told so; kvcal writes nothing from it.
    {"NoMonthSpecification", {"\"!5"}, {two_events}, {}, {any_undrawn}, "no month"},
};

void PrintTo(const note_case& c, std::ostream* os) {
  *os << c.name;
}

memory_file_system note_files(const note_case& c, bool with_drawing = true) {
  memory_file_system fs;
  std::string drawing = std::string("ch 0 0 1 0 \"") + c.spec + "\r\n";
  for (const std::string& p : c.placeholders) drawing += "ch 0 0 1 0 " + p + "\r\n";
  if (with_drawing) fs.add_file("xch_temp.txt", drawing);
  fs.add_directory("data");
  for (const auto& [name, bytes] : c.files) fs.add_file("data\\" + name, bytes);
  return fs;
}

class UndrawnNotes : public ::testing::TestWithParam<note_case> {};

TEST_P(UndrawnNotes, TellWhatTheDrawingHasNoPlaceFor) {
  const note_case& c = GetParam();
  memory_file_system fs = note_files(c);
  check_outcome o = check_on(fs, {"data"});
  // Each note once, as the last lines of the drawing's section, whose status it leaves.
  std::string section = o.out.substr(0, o.out.find("\n2. "));
  std::string notes_at_end;
  for (const std::string& n : c.told) {
    EXPECT_EQ(o.lines_with({n}).size(), 1u) << n << "\n" << o.out;
    notes_at_end += n + "\n";
  }
  if (!c.told.empty()) {
    ASSERT_GE(section.size(), notes_at_end.size()) << o.out;
    EXPECT_EQ(section.substr(section.size() - notes_at_end.size()), notes_at_end) << o.out;
  }
  for (const std::string& f : c.not_told) EXPECT_TRUE(o.lines_with({f}).empty()) << f << o.out;
  EXPECT_EQ(o.status, c.spec[0] == '$' ? 0 : 1) << o.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, UndrawnNotes, ::testing::ValuesIn(note_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a drawing nothing is told drawn or not.
TEST(UndrawnNotes, NoneWithoutADrawing) {
  memory_file_system fs = note_files(note_cases[0], false);
  check_outcome o = check_on(fs, {"data"});
  EXPECT_TRUE(o.lines_with({any_undrawn}).empty()) << o.out;
}

// In Japanese, with the placeholders that would draw them.
TEST(UndrawnNotes, InJapanese) {
  memory_file_system fs = note_files(note_cases[0]);
  check_outcome o = check_on(fs, {"--lang", "ja", "data"});
  // 1995年12月の予定を 2
  // 件読みました(data\kv_myhdy.dat)が、図面に予定のプレースホルダー("m5、"md24)
  // がないため、どれも描かれません
  EXPECT_EQ(o.lines_with({"\x97\x5c\x92\xe8\x82\xf0 2 \x8c\x8f", "(data\\kv_myhdy.dat)",
                          "(\"m5\x81\x41\"md24)"})
                .size(),
            1u)
      << o.out;
}

}  // namespace
}  // namespace kvcal
