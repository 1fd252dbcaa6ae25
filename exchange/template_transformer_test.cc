#include "exchange/template_transformer.h"

#include <gtest/gtest.h>

#include <vector>

#include "calendar/month_grid.h"
#include "exchange/december_1995_state.h"
#include "platform/memory_file_system.h"

namespace kvcal {
namespace {

// Output of the records after a template record "cn1".
std::string transformed(const cal_state& st, const std::vector<std::string>& records) {
  transform_state ts;
  std::string out;
  std::string first = "cn1\n";
  transform_record(st, ts, first, out);
  for (std::string rec : records) transform_record(st, ts, rec, out);
  return out;
}

const std::string sunday_name = "\x93\xFA";  // 日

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
  for (const auto& c : cases) EXPECT_EQ(transformed(st, c.records), c.want) << c.name;
}

TEST(TransformRecord, DaysBeyondAThirtyDayMonth) {
  cal_state st = december_1995();
  st.ob_month = 11;
  set_cal(st);
  struct {
    const char* name;
    std::string record;
    std::string want;
  } cases[] = {
      {"day number", "ch \"!31\n", ""},        {"weekday name", "ch \"\\w31\n", ""},
      {"holiday name", "ch \"h31\n", "cn1\n"}, {"event", "ch \"m31\n", "cn1\n"},
      {"topic", "ch \"t31\n", "cn1\n"},        {"last day", "ch \"!30\n", "cn1\nch \"30\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(transformed(st, {c.record}), c.want) << c.name;
}

TEST(TransformRecord, UnsetPensGiveBareTextType) {
  cal_state st = december_1995();
  st.pen_w_day = {};
  EXPECT_EQ(transformed(st, {"ch \"!5\n"}), "cn\nch \" 5\n");
  st.pen_w_day[2] = '\n';
  EXPECT_EQ(transformed(st, {"ch \"!5\n"}), "cn\n\nch \" 5\n");
}

TEST(OutPut, WholeFile) {
  cal_state st = december_1995();
  struct {
    const char* name;
    std::string in;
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
         fs.add_directory("TEMP.TXT");
       },
       "temp.txt: Is a directory"},
      {"disk full",
       [](memory_file_system& fs) {
         std::string big;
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
    EXPECT_EQ(fs.find("temp.txt"), nullptr) << c.name;
  }
}

}  // namespace
}  // namespace kvcal
