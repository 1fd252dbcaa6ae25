#include "exchange/template_transformer.h"

#include <gtest/gtest.h>

#include <vector>

#include "calendar/month_grid.h"
#include "exchange/exchange_files.h"
#include "platform/memory_file_system.h"
#include "tests/support/crlf.h"
#include "tests/support/month_state.h"

namespace kvcal {
namespace {

// The file written for the records after a template record "cn1".
std::string transformed(const cal_state& st, const std::vector<std::string>& records,
                        bool with_almanac = true) {
  memory_file_system fs;
  std::string error;
  record_writer out(fs.create("out", &error), "out");
  transform_state ts;
  const month_fill fill(st, with_almanac);
  transform_record(fill, ts, "cn1\n", out);
  for (const std::string& rec : records) transform_record(fill, ts, rec, out);
  out.finish();
  return *fs.find("out");
}

const std::string sunday_name = "\x93\xFA";  // 日

// One record and what is written for it after "cn1".
struct record_case {
  const char* name;
  std::string record;
  std::string want;
};

TEST(TransformRecord, Placeholders) {
  cal_state st = december_1995();
  struct {
    const char* name;
    std::vector<std::string> records;
    std::string want;
  } cases[] = {
      {"other kinds pass", {"hq\n", "lc 1\n"}, "cn1\nlc 1\n"},
      {"day number, Tuesday", {"ch 0 0 1 0 \"!5\n"}, "cn1\nch 0 0 1 0 \" 5\n"},
      {"day number, Sunday", {"ch 0 0 1 0 \"!3\n"}, "cn2\nch 0 0 1 0 \" 3\n"},
      {"day number, holiday", {"ch 0 0 1 0 \"!23\n"}, "cn3\nch 0 0 1 0 \"23\n"},
      {"template's own digits", {"ch 0 0 1 0 \"!05\n"}, "cn1\nch 0 0 1 0 \" 05\n"},
      {"digits and what follows", {"ch \"!12abc"}, "cn1\nch \"12abc"},
      {"grid: empty cell", {"ch 0 0 1 0 \"!d00\n"}, ""},
      {"grid: cell 5", {"ch 0 0 1 0 \"!d05\n"}, "cn1\nch 0 0 1 0 \" 1\n"},
      {"grid: column 7 is the next row", {"ch 0 0 1 0 \"!d07\n"}, "cn2\nch 0 0 1 0 \" 3\n"},
      {"grid: row digit only", {"ch 0 0 1 0 \"!d5\n"}, "cn2\nch 0 0 1 0 \"31\n"},
      {"grid: cell 42 and up", {"ch \"!d60\n"}, ""},
      {"grid: letters count as 0", {"ch \"!dx5\n"}, "cn1\nch \" 1\n"},
      {"weekday name", {"ch 0 0 1 0 \"\\w3\n"}, "cn2\nch 0 0 1 0 \"" + sunday_name + "\n"},
      {"weekday name of a holiday", {"ch \"\\w23 x\n"}, "cn3\nch \"\x93\x79\n"},
      {"weekday out of range kept", {"ch \"\\w0\n", "ch \"\\w32\n"}, "ch \"\\w0\nch \"\\w32\n"},
      {"year", {"ch 0 0 \"\\y\n"}, "cn1\nch 0 0 \"1995\n"},
      {"year cuts the rest", {"ch \"ab\\yzz"}, "cn1\nch \"ab1995\n"},
      {"month", {"ch 0 0 1 0 \"$1995/12 21111113\n"}, "cn1\nch 0 0 1 0 \"12\n"},
      {"month from any dollar text", {"ch 0 0 1 0 \"$5.00\n"}, "cn1\nch 0 0 1 0 \"12\n"},
      {"holiday name",
       {"ch 0 0 1 0 \"h23\n"},
       "cn1\nch 0 0 1 0 \"\x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA\n\n"},
      {"event", {"ch \"m24\n"}, "cn1\nch \" party\n\n"},
      {"topic", {"ch \"t1\n"}, "cn1\nch \"topic\n\n"},
      {"empty slot", {"ch \"h1\n"}, "cn1\nch \"\n"},
      {"text number out of range", {"ch \"h0\n", "ch \"m32\n"}, "cn1\nch \"h0\ncn1\nch \"m32\n"},
      {"day number out of range", {"ch \"!0\n", "ch \"!32\n"}, "ch \"!0\nch \"!32\n"},
      {"no backslash or quote", {"ch 0 0 1 0\n"}, "cn1\nch 0 0 1 0\n"},
      {"other quote text", {"ch \"abc\n"}, "cn1\nch \"abc\n"},
      {"backslash hides the quote", {"ch \"\x95\x5C!5\n"}, "cn1\nch \"\x95\x5C!5\n"},
      {"backslash then y still works",
       {"ch \"\x95\x5Cy\n"},
       "cn1\nch \"\x95"
       "1995\n"},
      {"c alone is another kind", {"c\n"}, "cn1\nc\n"},
      {"type follows cn records", {"cn5\n", "lc\n", "cn\n", "lc\n"}, "cn5\nlc\ncn\n\nlc\n"},
      {"cn at the end of the file", {"cn", "lc\n"}, "cn\nlc\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(transformed(st, c.records), crlf_of_text(c.want)) << c.name;
}

// The holiday name, event and topic of a grid cell: the day counted as the grid day counts it, the
// text as its day's placeholder gives it, and for an empty cell only the restoring text type.
TEST(TransformRecord, TextsOfGridCells) {
  const std::string tenno = "\x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA\n";  // 天皇誕生日
  cal_state st = december_1995();
  struct {
    const char* name;
    std::vector<std::string> records;
    std::string want;
  } cases[] = {
      {"holiday of cell 27, the 23rd",
       {"ch 0 0 1 0 \"hd36\n"},
       "cn1\nch 0 0 1 0 \"" + tenno + "\n"},
      {"event of cell 28, the 24th", {"ch \"md40\n"}, "cn1\nch \" party\n\n"},
      {"column 7 is the next row", {"ch \"md37\n"}, "cn1\nch \" party\n\n"},
      {"topic of cell 5, the 1st", {"ch \"td05\n"}, "cn1\nch \"topic\n\n"},
      {"a day without a text", {"ch \"hd06\n"}, "cn1\nch \"\n"},
      {"row digit only: cell 35, the 31st", {"ch \"hd5\n"}, "cn1\nch \"\n"},
      {"what follows is dropped", {"ch \"td05 x\n"}, "cn1\nch \"topic\n\n"},
      {"empty cell", {"ch \"hd00\n", "ch \"md04\n", "ch \"td51\n"}, "cn1\ncn1\ncn1\n"},
      {"cell 42 and up", {"ch \"hd60\n", "ch \"td99\n"}, "cn1\ncn1\n"},
      {"no day of its own sets a pen",
       {"ch \"hd36\n", "lc\n"},
       "cn1\nch \"" + tenno + "\ncn1\nlc\n"},
      {"after a backslash it is no placeholder",
       {"ch \"\x95\x5Chd36\n"},
       "cn1\nch \"\x95\x5Chd36\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(transformed(st, c.records), crlf_of_text(c.want)) << c.name;
}

// December 1995 between November (from a Wednesday, 30 days, holidays on the 3rd and the 23rd)
// and January 1996 (from a Monday, holidays on the 1st and the 15th): the small calendars of both
// and the grid filled with their days.
TEST(TransformRecord, MonthsBeforeAndAfter) {
  cal_state st = december_1995();
  lay_months_beside(st);
  st.nb_month[previous_month].holidays = 1u << 3 | 1u << 23;
  st.nb_month[next_month].holidays = 1u << 1 | 1u << 15;
  struct {
    const char* name;
    std::vector<std::string> records;
    std::string want;
  } cases[] = {
      {"the month before: a Wednesday", {"ch 0 0 1 0 \"pd03\n"}, "cn1\nch 0 0 1 0 \" 1\n"},
      {"its holiday in the holiday pen", {"ch \"pd05\n"}, "cn3\nch \" 3\n"},
      {"its empty cell vanishes", {"ch \"pd00\n", "ch \"pd50\n"}, ""},
      {"column 7 is the next row", {"ch \"pd07\n"}, "cn2\nch \" 5\n"},
      {"cell 42 and up vanish", {"ch \"nd60\n", "ch \"nd99\n"}, ""},
      {"the month after: its New Year's Day", {"ch \"nd01\n"}, "cn3\nch \" 1\n"},
      {"a Sunday of the month after", {"ch \"nd20\n"}, "cn2\nch \"14\n"},
      {"months and years",
       {"ch \"pm\n", "ch \"py\n", "ch \"nm\n", "ch \"ny"},
       "cn1\nch \"11\ncn1\nch \"1995\ncn1\nch \"1\ncn1\nch \"1996\n"},
      {"only the whole text is one",
       {"ch \"pd03 \n", "ch \"pd3\n", "ch \"ndx1\n", "ch \"pyramid\n", "ch \"nm \n", "ch \"p\n"},
       "cn1\nch \"pd03 \ncn1\nch \"pd3\ncn1\nch \"ndx1\ncn1\nch \"pyramid\ncn1\nch \"nm \n"
       "cn1\nch \"p\n"},
      {"after a backslash it is no placeholder",
       {"ch \"\x95\x5Cpd03\n"},
       "cn1\nch \"\x95\x5Cpd03\n"},
      {"filled: the month before's last Sunday", {"ch \"!f00\n"}, "cn2\nch \"26\n"},
      {"filled: its last day", {"ch \"!f04\n"}, "cn1\nch \"30\n"},
      {"filled: a day of the month as \"!dRC",
       {"ch \"!f05\n", "ch \"!f36\n"},
       "cn1\nch \" 1\ncn3\nch \"23\n"},
      {"filled: a pen given leaves the month's own days alone", {"ch \"!f059\n"}, "cn1\nch \" 1\n"},
      {"filled: the month after's holiday in its own pen", {"ch \"!f51\n"}, "cn3\nch \" 1\n"},
      {"filled: in the pen given",
       {"ch \"!f519\n", "ch \"!f00x\n"},
       "cn9\nch \" 1\ncnx\nch \"26\n"},
      {"filled: the last cell, the 6th of January", {"ch \"!f56\n"}, "cn1\nch \" 6\n"},
      {"filled: cell 42 and up vanish", {"ch \"!f60\n"}, ""},
      {"\"!f of another shape stays as \"!D leaves it",
       {"ch \"!fun\n", "ch \"!f5\n", "ch \"!f0512\n"},
       "ch \"!fun\nch \"!f5\nch \"!f0512\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(transformed(st, c.records), crlf_of_text(c.want)) << c.name;
}

// Every row of the placeholder table: its example is that placeholder, filled in December 1995
// with the months beside; written otherwise (its letters in another case, the whole-text ones
// with more after them), it is another or none.
TEST(TransformRecord, EveryPlaceholderOfTheTable) {
  cal_state st = december_1995();
  memory_file_system fs;
  lay_months_beside(st);
  const month_fill fill(st);
  std::string error;
  record_writer out(fs.create("out", &error), "out");
  for (const placeholder& r : placeholders) {
    record_outcome o;
    transform_state ts;
    ts.outcome = &o;
    std::string rec = std::string("ch 0 0 1 0 ") + r.example + "\n";
    transform_record(fill, ts, rec, out);
    EXPECT_EQ(o.placeholder, r.kind) << r.example;
    EXPECT_EQ(o.result, record_outcome::filled) << r.example;
    EXPECT_EQ(o.at, 11u) << r.example;
    EXPECT_EQ(o.from, r.from) << r.example;
    EXPECT_EQ(o.cell >= 0, r.form == placeholder_form::grid) << r.example;
    if (r.whole_text) {
      transform_record(fill, ts, std::string("ch 0 0 1 0 ") + r.example + " x\n", out);
      EXPECT_NE(o.placeholder, r.kind) << r.example << " x";
    }
    if (r.step != placeholder_step::filled_grid) {
      std::string upper = rec;
      upper[12] = static_cast<char>(upper[12] - 'a' + 'A');
      if (r.letters[0] >= 'a' && r.letters[0] <= 'z') {
        transform_record(fill, ts, upper, out);
        EXPECT_EQ(o.placeholder, record_outcome::none) << upper;
      }
    }
  }
}

// Without the neighbours worked out (a state no run left), their cells are empty.
TEST(TransformRecord, NeighboursNotWorkedOut) {
  cal_state st = december_1995();
  EXPECT_EQ(transformed(st, {"ch \"pd03\n", "ch \"!f00\n", "ch \"!f05\n"}),
            crlf_of_text("cn1\nch \" 1\n"));
}

// January 2000 starts on a Saturday: its days fill all six rows of the grid.
TEST(TransformRecord, TextsOfGridCellsInAMonthFromSaturday) {
  cal_state st = month_state(2000, 1);
  for (int i = 0; i < 8; ++i) st.pen_w_day[i] = "21111113"[i];
  const std::string gantan = "\x8C\xB3\x93\xFA\n";                  // 元日
  const std::string seijin = "\x90\xAC\x90\x6C\x82\xCC\x93\xFA\n";  // 成人の日
  st.h_f[1] = st.h_f[10] = 1;
  st.d_hlday[1] = gantan;
  st.d_hlday[10] = seijin;
  st.d_myevent[31] = " last\n";
  record_case cases[] = {
      {"the 1st in the last cell of row 0", "ch \"hd06\n", "cn1\nch \"" + gantan + "\n"},
      {"the 10th, a Monday", "ch \"hd21\n", "cn1\nch \"" + seijin + "\n"},
      {"the 10th from row 1", "ch \"hd18\n", "cn1\nch \"" + seijin + "\n"},
      {"the 31st in row 5", "ch \"md51\n", "cn1\nch \" last\n\n"},
      {"empty cell before the 1st", "ch \"hd05\n", "cn1\n"},
      {"empty cell after the 31st", "ch \"md52\n", "cn1\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(transformed(st, {c.record}), crlf_of_text(c.want)) << c.name;
}

TEST(TransformRecord, DaysBeyondAThirtyDayMonth) {
  cal_state st = december_1995();
  st.ob_month = 11;
  set_cal(st);
  record_case cases[] = {
      {"day number", "ch \"!31\n", ""},        {"weekday name", "ch \"\\w31\n", ""},
      {"holiday name", "ch \"h31\n", "cn1\n"}, {"event", "ch \"m31\n", "cn1\n"},
      {"topic", "ch \"t31\n", "cn1\n"},        {"last day", "ch \"!30\n", "cn1\nch \"30\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(transformed(st, {c.record}), crlf_of_text(c.want)) << c.name;
}

// The almanac's texts of December 1995: the 22nd is 冬至 and the new moon, 旧11/1, a 大安. They
// keep the template's pen like holiday names, end with the record's line end, and a month outside
// the almanac's years leaves them empty.
TEST(TransformRecord, AlmanacTexts) {
  cal_state st = december_1995();
  const std::string taian = "\x91\xE5\x88\xC0";  // 大安
  record_case cases[] = {
      {"六曜", "ch 0 0 1 0 \"r22\n", "cn1\nch 0 0 1 0 \"" + taian + "\n"},
      {"solar term", "ch \"s22\n", "cn1\nch \"\x93\x7E\x8E\x8A\n"},  // 冬至
      {"lunar date", "ch \"k22\n", "cn1\nch \"11/1\n"},
      {"moon phase", "ch \"o22\n", "cn1\nch \"\x90\x56\x8C\x8E\n"},  // 新月
      {"a day of no term or phase", "ch \"s21 x\n", "cn1\nch \"\n"},
      {"lunar date in the grid: cell 27, the 23rd", "ch \"kd36\n", "cn1\nch \"11/2\n"},
      {"六曜 in the grid", "ch \"rd36\n", "cn1\nch \"\x90\xD4\x8C\xFB\n"},  // 赤口
      {"phase in the grid: cell 11, the 7th", "ch \"od14\n", "cn1\nch \"\x96\x9E\x8C\x8E\n"},
      {"empty cell", "ch \"sd00\n", "cn1\n"},
      {"day out of range kept", "ch \"k32\n", "cn1\nch \"k32\n"},
      {"a word is no placeholder", "ch \"sunday\n", "cn1\nch \"sunday\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(transformed(st, {c.record}), crlf_of_text(c.want)) << c.name;

  cal_state past = month_state(1872, 12);
  for (int i = 0; i < 8; ++i) past.pen_w_day[i] = '1';
  EXPECT_EQ(transformed(past, {"ch \"r1\n", "ch \"kd05\n"}),
            crlf_of_text("cn1\nch \"\ncn1\nch \"\n"));
}

// A drawing whose records may_show_almanac finds no almanac placeholder in is transformed the
// same without the almanac's texts: every placeholder form, whole, after other text and after a
// backslash, in a month of every almanac text.
TEST(TransformRecord, AlmanacLeftOutOnlyWhereNoPlaceholderShowsIt) {
  cal_state st = december_1995();
  int almanac_forms = 0;
  for (const placeholder& form : placeholders) {
    for (std::string text : {std::string(form.example), "\"x " + std::string(form.example),
                             "\\z " + std::string(form.example)}) {
      std::string rec = "ch 0 0 1 0 " + text + "\n";
      if (transformed(st, {rec}) == transformed(st, {rec}, false)) continue;
      ++almanac_forms;
      EXPECT_TRUE(may_show_almanac(rec)) << rec;
    }
  }
  EXPECT_GT(almanac_forms, 0);
  struct {
    const char* bytes;
    bool shows;
  } cases[] = {
      {"ch \"r22\r\nch \"h5\r\n", true},
      {"lc 0 0 1 1\r\nch \"od14\r\n", true},
      {"ch \"h5\r\nch \"m1\r\nch \"!d00\r\nch \\w5\r\n", false},
      {"ch \"", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(may_show_almanac(c.bytes), c.shows) << c.bytes;
}

// What the month's fill holds is made from the state once: texts with line ends of their own go
// out in text mode, and a grid cell of a state made by hand that holds no day of the month (or a
// weekday code past Saturday) gives nothing rather than reading outside the month's tables.
TEST(TransformRecord, FillFromAStateMadeByHand) {
  cal_state st = december_1995();
  st.d_myevent[2] = "two\nlines\n";
  st.d_topic[3] = std::string(40, 't') + "\n";  // longer than a slot holds
  st.w_w[0][0] = 32;
  st.w_w[0][1] = -4;
  st.w_w[0][2] = 31;
  st.w_day[4] = 9;
  record_case cases[] = {
      {"line ends inside a text", "ch \"m2\n", "cn1\nch \"two\nlines\n\n"},
      {"a long text", "ch \"t3\n", "cn1\nch \"" + std::string(40, 't') + "\n\n"},
      {"a cell holding day 32", "ch \"!d00\n", ""},
      {"a cell holding a negative day", "ch \"md01\n", "cn1\n"},
      {"a cell holding the 31st", "ch \"!d02\n", "cn2\nch \"31\n"},
      {"a weekday code past Saturday", "ch \"\\w4\n", "cn\nch \"\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(transformed(st, {c.record}), crlf_of_text(c.want)) << c.name;
}

// Every record written the same whatever its length: the bytes before the placeholder padded
// from none to past 64 (the sizes at which records, the bytes kept and the search for the marks
// change their way), with and without a line end, give the record's own bytes around the filled
// text.
TEST(TransformRecord, EveryLengthOfRecord) {
  cal_state st = december_1995();
  st.d_topic[3] = std::string(40, 't') + "\n";  // a piece longer than those moved at once
  const std::string tenno = "\x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA\n";  // 天皇誕生日
  struct {
    const char* name;
    std::string kind, text;     // the record: kind, the padding, text
    std::string type, written;  // what is written: type, the record's kind and padding, written
  } cases[] = {
      {"not a text", "ln", " 1 2\n", "cn1\n", " 1 2\n"},
      {"not a text, no line end", "ln", " 1 2", "cn1\n", " 1 2"},
      {"a text without marks", "ch", " abc\n", "cn1\n", " abc\n"},
      {"a quote starting no placeholder", "ch", " \"abc\n", "cn1\n", " \"abc\n"},
      {"day number of one digit", "ch", " \"!5\n", "cn1\n", " \" 5\n"},
      {"day number, no line end", "ch", " \"!5", "cn1\n", " \" 5"},
      {"day number of two digits", "ch", " \"!23\n", "cn3\n", " \"23\n"},
      {"grid day", "ch", " \"!d05\n", "cn1\n", " \" 1\n"},
      {"weekday name", "ch", " \"\\w3\n", "cn2\n", " \"\x93\xFA\n"},
      {"year in place of the backslash", "ch", " \"\\y\n", "cn1\n", " \"1995\n"},
      {"holiday name", "ch", " \"h23\n", "cn1\n", " \"" + tenno + "\n"},
      {"event", "ch", " \"m24\n", "cn1\n", " \" party\n\n"},
      {"a long topic", "ch", " \"t3\n", "cn1\n", " \"" + std::string(40, 't') + "\n\n"},
  };
  for (const auto& c : cases) {
    for (std::size_t n = 0; n <= 80; ++n) {
      std::string pad(n, static_cast<char>('0' + n % 10));
      EXPECT_EQ(transformed(st, {c.kind + pad + c.text}),
                crlf_of_text(c.type + c.kind + pad + c.written))
          << c.name << ", " << n << " bytes more";
    }
  }
}

TEST(TransformRecord, UnsetPensGiveBareTextType) {
  cal_state st = december_1995();
  st.pen_w_day = {};
  EXPECT_EQ(transformed(st, {"ch \"!5\n"}), crlf_of_text("cn\nch \" 5\n"));
  st.pen_w_day[2] = '\n';
  EXPECT_EQ(transformed(st, {"ch \"!5\n"}), crlf_of_text("cn\n\nch \" 5\n"));
}

TEST(OutPut, WholeFile) {
  cal_state st = december_1995();
  struct {
    const char* name;
    // Input and output are raw file bytes here, so both carry \r\n themselves and crlf() is not
    // used.
    std::string in;
    // A long line is handled in pieces of 255 characters, each as a record: the ch, blank and
    // quote with 251 x fill one, and the other 45 x form a second with its own type line. Likewise
    // 255 a end a piece, so the placeholder after them is filled. Before any cn record the type is
    // cn0, and a closing cn2 is dropped as no record follows it.
    std::string want;
  } cases[] = {
      {"spine", "hq\r\ncn1\r\nlc 1\r\n", "hd\r\ncn1\r\nlc 1\r\n"},
      {"empty input", "", "hd\r\n"},
      {"only hq", "hq\r\n", "hd\r\n"},
      {"ends on cn2", "lc\r\ncn2\r\n", "hd\r\ncn0\r\nlc\r\n"},
      {"long line split into pieces", "cn1\r\nch \"" + std::string(296, 'x') + "\r\n",
       "hd\r\ncn1\r\nch \"" + std::string(251, 'x') + "cn1\r\n" + std::string(45, 'x') + "\r\n"},
      {"placeholder only at a piece start", "cn1\r\n" + std::string(255, 'a') + "ch \"!5\r\n",
       "hd\r\ncn1\r\n" + std::string(255, 'a') + "cn1\r\nch \" 5\r\n"},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    fs.add_file("xch_temp.txt", c.in);
    out_put(st, fs);
    ASSERT_NE(fs.find("temp.txt"), nullptr) << c.name;
    EXPECT_EQ(*fs.find("temp.txt"), c.want) << c.name;
  }
}

TEST(OutPut, FailuresLeaveNoOutput) {
  cal_state st = december_1995();
  struct {
    const char* name;
    void (*setup)(memory_file_system&);
    const char* message;
  } errors[] = {
      {"no exchange file", [](memory_file_system&) {}, "xch_temp.txt: No such file or directory"},
      {"output is a directory",
       [](memory_file_system& fs) {
         fs.add_file("xch_temp.txt", "lc\r\n");
         // Differs from temp.txt in case and still stands in its way, as the names match without
         // regard to case.
         fs.add_directory("TEMP.TXT");
       },
       "temp.txt: Is a directory"},
      {"disk full",
       [](memory_file_system& fs) {
         std::string big;
         // Each record of 8 bytes becomes 13 with its type line, so 5000 make 65000 bytes, far
         // past the limit of 1000.
         for (int i = 0; i < 5000; ++i) big += "ch \"!5\r\n";
         fs.add_file("xch_temp.txt", big);
         fs.set_write_limit(1000);
       },
       "temp.txt: No space left on device"},
  };
  for (const auto& c : errors) {
    memory_file_system fs;
    c.setup(fs);
    try {
      out_put(st, fs);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const file_error& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
    // Holds in the directory row too, since find() gives null for a directory.
    EXPECT_EQ(fs.find("temp.txt"), nullptr) << c.name;
  }
}

// The era year, 干支 and 暦注: placeholders only as the whole text, the era changing inside a
// month, empty outside the almanac's years. The text records written, without text-type records.
TEST(TransformRecord, EraSexagenaryAndRekichuOnlyAsTheWholeText) {
  auto texts = [](const cal_state& st, const std::vector<std::string>& records) {
    std::string out, all = transformed(st, records);
    for (std::size_t at = 0; at < all.size();) {
      std::size_t end = all.find('\n', at);
      std::string line = all.substr(at, end - at + 1);
      if (line.rfind("cn", 0) != 0) out += line;
      at = end + 1;
    }
    return out;
  };
  const std::string showa64 =
      "\x8F\xBA\x98\x61"
      "64"
      "\x94\x4E";                                                  // 昭和64年
  const std::string heisei1 = "\x95\xBD\x90\xAC\x8C\xB3\x94\x4E";  // 平成元年
  const std::string reiwa1 = "\x97\xDF\x98\x61\x8C\xB3\x94\x4E";   // 令和元年
  cal_state jan1989 = month_state(1989, 1);
  // 1 January 1989 a Sunday: the 7th in cell 0,6, the 8th in cell 1,0.
  EXPECT_EQ(texts(jan1989, {"ch \"gy\n", "ch \"gn\n", "ch \"gd06\n", "ch \"gd10\n", "ch \"g8\n"}),
            crlf_of_text("ch \"" + showa64 + "\nch \"64\nch \"" + showa64 + "\nch \"" + heisei1 +
                         "\nch \"" + heisei1 + "\n"));
  EXPECT_EQ(texts(month_state(2019, 5), {"ch \"gy\n", "ch \"gn\n", "ch \"g31\n"}),
            crlf_of_text("ch \"" + reiwa1 + "\nch \"\x8C\xB3\nch \"" + reiwa1 + "\n"));
  // 1 January 2024: 甲子, 子, and its 暦注.
  EXPECT_EQ(
      texts(month_state(2024, 1), {"ch \"e1\n", "ch \"b1\n", "ch \"a1\n", "ch \"q1\n", "ch \"j1\n",
                                   "ch \"f1\n", "ch \"ey\n"}),
      crlf_of_text(
          "ch \"\x8D\x62\x8E\x71\nch \"\x8E\x71\nch \"\x93\x56\x8E\xCD\x93\xFA\nch "
          "\"\x8D\x62\x8E\x71\x82\xCC\x93\xFA\nch \"\x8C\x9A\nch \"\nch \"\x8D\x62\x92\x43\n"));
  // Texts of other shapes stay as typed; outside 1873 to 2200 the texts are empty.
  EXPECT_EQ(texts(month_state(2024, 1), {"ch \"g\n", "ch \"g1 x\n", "ch \"gyx\n", "ch \"e\n",
                                         "ch \"c123\n", "ch \"cd1\n", "ch \"x\n"}),
            crlf_of_text("ch \"g\nch \"g1 x\nch \"gyx\nch \"e\nch \"c123\nch \"cd1\nch \"x\n"));
  EXPECT_EQ(texts(month_state(2201, 1), {"ch \"gy\n", "ch \"e1\n", "ch \"c1\n", "ch \"ey\n"}),
            crlf_of_text("ch \"\nch \"\nch \"\nch \"\n"));
}

}  // namespace
}  // namespace kvcal
