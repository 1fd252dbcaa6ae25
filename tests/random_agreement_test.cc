// kvcheck says what kvcal does, on drawings and data lines drawn at random from a seeded
// generator (the forms people type, right and wrong): for each data line, the days kvcheck says
// the line gives are the days kvcal writes its text on, and a line kvcheck says is ignored or
// gives no day of the month gives kvcal's drawing nothing; for each template record, the
// transformer's outcome (which kvcheck shows) is what kvcal writes, and asking for it changes no
// byte.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "annotations/data_reading.h"
#include "annotations/dated_line.h"
#include "app/run.h"
#include "calendar/month_grid.h"
#include "check/check_test_util.h"
#include "check/words.h"
#include "exchange/month_fill.h"
#include "exchange/template_transformer.h"
#include "platform/memory_file_system.h"
#include "platform/stream_console.h"
#include "tests/support/month_state.h"
#include "text/record_writer.h"

namespace kvcal {
namespace {

// Each test stops drawing cases after this long, so that a slow machine still finishes.
constexpr auto time_bound = std::chrono::seconds(20);

class drawer {
 public:
  explicit drawer(unsigned seed) : g_(seed) {}

  int number(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g_); }
  template <class T, std::size_t N>
  const T& one_of(const T (&choices)[N]) {
    return choices[number(0, static_cast<int>(N) - 1)];
  }
  std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

  // A text as people write them: short, long, Shift_JIS, an anniversary, or nothing.
  std::string text() {
    static const char* const texts[] = {
        "Taro",
        "pay day",
        "\x93\xfa\x96\x7b",  // 日本
        "a rather long text of thirty-five b",
        "\x8c\x8e\x97\x6a\x82\xcc\x89\xef\x8b\x63\x82\xc6\x8f\x57\x82\xdc\x82\xe8\x82\xcc\x93\xfa",
        "wedding $1960",
        "",
        "x",
    };
    std::string t = one_of(texts);
    return t + (number(0, 5) == 0 ? "" : "\n");
  }

  // A dated line: "MM/DD text", with the slips of typing it.
  std::string dated_line(int month) {
    int m = number(0, 3) == 0 ? number(0, 14) : month;
    static const char* const month_forms[] = {"MM", "MM", "MM", "M", " M", "ab"};
    std::string mf = one_of(month_forms);
    std::string mm = mf == "MM"   ? two_digits(m)
                     : mf == "M"  ? std::to_string(m)
                     : mf == " M" ? " " + std::to_string(m)
                                  : mf;
    int d = number(0, 3) == 0 ? number(0, 39) : number(1, 31);
    static const char* const day_forms[] = {"DD", "DD", "DD", "D ", " D", "xD"};
    std::string df = one_of(day_forms);
    std::string dd = df == "DD"   ? two_digits(d)
                     : df == "D " ? std::to_string(d) + " "
                     : df == " D" ? " " + std::to_string(d)
                                  : "x" + std::to_string(d);
    static const char* const gaps[] = {" ", " ", " ", "", "\t"};
    return mm + "/" + dd + one_of(gaps) + text();
  }

  // A rule line: "<CODE Q--W-text" or "<CODEQ text", with the slips of typing it.
  std::string rule_line() {
    static const char* const codes[] = {
        "SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT", "SUx", "MOx", "TUx", "WEx", "THx",
        "FRx", "SAx", "WKx", "Lxx", "STx", "TAx", "WXx", "sun", "wkx", "DD",  "DD",  "DD",
    };
    std::string code = one_of(codes);
    if (code == "DD") {
      static const char ops[] = {'/', '-', '+', '=', '*', '?'};
      int d = number(0, 3) == 0 ? number(0, 39) : number(1, 31);
      code = std::string(1, one_of(ops)) + two_digits(d);
    }
    static const char qualifiers[] = {'>', '>', '>', '#', '\\', '1', '2', '6',
                                      '9', 'a', 'b', 'c', 'A',  'C', 'x', '0'};
    char q = one_of(qualifiers);
    if (number(0, 1) == 0) return "<" + code + std::string(1, q) + " " + text();
    static const char weeks[] = {'0', '1', '2', '3', '4', '5', '6', 'x', '-'};
    return "<" + code + std::string(1, q) + "--" + std::string(1, one_of(weeks)) + "-" + text();
  }

  std::string line(data_file_read::kind_t kind, int month) {
    if (kind == data_file_read::topics) {
      return number(0, 15) == 0 ? "# notes\n" : dated_line(month);
    }
    return number(0, 1) == 0 ? dated_line(month) : rule_line();
  }

 private:
  std::mt19937 g_;
};

const char* file_of(data_file_read::kind_t kind, int year) {
  static std::string topics;
  switch (kind) {
    case data_file_read::holidays:
      return "kv_holdy.dat";
    case data_file_read::topics:
      topics = "kv_tpics." + std::to_string(year - 1900);
      return topics.c_str();
    case data_file_read::events:
      break;
  }
  return "kv_myhdy.dat";
}

// The drawing: the month, then for each day 1 to 31 the text placeholder of kind's texts, each
// after a record restoring pen 0.
std::string probe_drawing(int year, int month, char key) {
  std::string d = "ch \"$" + std::to_string(year) + "/" + (month < 10 ? "0" : "") +
                  std::to_string(month) + " 21111113\r\ncn0\r\n";
  for (int day = 1; day <= 31; ++day)
    d += "ch \"" + std::string(1, key) + std::to_string(day) + "\r\n";
  return d;
}

// The days on which kvcal wrote a text of the probe drawing's kind (a text record with something
// after its double quote).
std::set<int> days_kvcal_writes(const std::string& out) {
  std::set<int> days;
  std::istringstream in(out);
  int day = 0;
  bool month_seen = false;
  for (std::string rec; std::getline(in, rec);) {
    if (!rec.empty() && rec.back() == '\r') rec.pop_back();
    if (rec.rfind("ch \"", 0) != 0) continue;
    if (!month_seen) {
      month_seen = true;
      continue;
    }
    ++day;
    if (rec.size() > 4) days.insert(day);
  }
  return days;
}

// What kvcheck's report says line 1 of the file gives: the message of its finding that names the
// days (or says there are none), without the line shown after it.
std::string what_kvcheck_says(const std::string& report, const std::string& file) {
  std::string said;
  std::istringstream in(report);
  for (std::string l; std::getline(in, l);) {
    if (l.find(file + ":1: ") == std::string::npos) continue;
    std::string message = l.substr(l.find(":1: ") + 4);
    message = message.substr(0, message.find(" | "));
    if (message.find(" it would read as ") != std::string::npos) continue;  // a nearer form's
    std::size_t arrow = message.find(" -> ");
    if (arrow != std::string::npos) return message.substr(arrow + 4);
    std::size_t colon = message.find(": ");
    std::string body = colon == std::string::npos ? message : message.substr(colon + 2);
    if (body.rfind("the ", 0) == 0 || body.rfind("no day", 0) == 0 ||
        body.find(": ignored") != std::string::npos ||
        body.find("the line is ignored") != std::string::npos ||
        body.find("not in this month") != std::string::npos ||
        body.find("ends the topics file") != std::string::npos) {
      return body;
    }
  }
  return said;
}

TEST(RandomAgreement, DataLinesGiveTheDaysKvcheckSays) {
  drawer draw(20261221);
  auto start = std::chrono::steady_clock::now();
  int cases = 0;
  const data_file_read::kind_t kinds[] = {data_file_read::holidays, data_file_read::topics,
                                          data_file_read::events};
  const char keys[] = {'h', 't', 'm'};
  for (; cases < 3000 && std::chrono::steady_clock::now() - start < time_bound; ++cases) {
    int k = cases % 3;
    data_file_read::kind_t kind = kinds[k];
    int year = draw.number(1990, 2030), month = draw.number(1, 12);
    std::string line = draw.line(kind, month);
    std::string file = file_of(kind, year);
    memory_file_system fs;
    fs.add_file("xch_temp.txt", probe_drawing(year, month, keys[k]));
    fs.add_file("D\\" + file, line);
    std::ostringstream printed, errors;
    stream_console out(printed), err(errors);
    ASSERT_EQ(run({"D"}, {year, month, 1}, fs, out, err), 0) << errors.str();
    std::set<int> written = days_kvcal_writes(*fs.find("temp.txt"));

    cal_state st = month_state(year, month);
    std::string report = check_on(fs, {"D"}).out;
    std::string said = what_kvcheck_says(report, "D\\" + file);
    std::string context = "case " + std::to_string(cases) + ", " + std::to_string(year) + "/" +
                          std::to_string(month) + " " + file + ": \"" + line +
                          "\"\nkvcheck: " + said;

    // The reading kvcheck shows, against kvcal's bytes.
    cal_state read = st;
    line_reading r;
    read_data_line(read, kind, line, &r);
    std::set<int> given;
    for (int i = 0; i < r.day_count; ++i) {
      int d = r.days[i];
      std::string_view text = text_from(line, r.text_start);
      bool shows = !text.empty() && text != "\n";
      if (d >= 1 && d <= st.end_day && shows) given.insert(d);
    }
    if (r.ignored != line_ignored::no) {
      EXPECT_TRUE(given.empty()) << context;
    }
    if (kind == data_file_read::holidays) {
      // A Sunday holiday gives the next day the substitute holiday as well.
      for (int d : given) EXPECT_TRUE(written.count(d)) << context << " day " << d;
    } else {
      EXPECT_EQ(given, written) << context;
    }

    // kvcheck's words: every day kvcal writes on is named, and a line it writes nothing for is
    // said to give nothing.
    ASSERT_FALSE(said.empty()) << context << "\n" << report;
    for (int d : written) {
      if (kind == data_file_read::holidays && !given.count(d)) continue;
      EXPECT_NE(said.find(std::string(" ").append(ordinal(d))), std::string::npos)
          << context << " day " << d;
    }
    if (written.empty()) {
      bool nothing = said.find("no day") != std::string::npos ||
                     said.find("ignored") != std::string::npos ||
                     said.find("not in this month") != std::string::npos ||
                     said.find("ends the topics file") != std::string::npos ||
                     said.find("which this month lacks") != std::string::npos ||
                     said.find(" \"\"") != std::string::npos;
      EXPECT_TRUE(nothing) << context;
    }
  }
  EXPECT_GE(cases, 300) << "too few cases in the time bound";
}

// A record as a template holds it: every placeholder form, with days and grid cells in and out
// of range, and records of other kinds.
std::string random_record(drawer& draw) {
  static const char* const forms[] = {
      "\\y",    "\\wD",    "\"!D",   "\"!dRC", "\"$",    "\"hD",   "\"mD",
      "\"tD",   "\"hdRC",  "\"mdRC", "\"tdRC", "\"HD",   "\\WD",   "\"xD",
      "\"!",    "\"h",     "",       "\"pdRC", "\"ndRC", "\"pm",   "\"ny",
      "\"!fRC", "\"!fRC3", "\"pd5",  "\"rD",   "\"sD",   "\"kdRC", "\"odRC",
  };
  static const char* const kinds[] = {"ch ", "ch ", "ch ", "ch ", "cn", "hq", "li ", "c"};
  std::string kind = draw.one_of(kinds);
  if (kind == "cn") return "cn" + std::string(1, "0123\n"[draw.number(0, 4)]) + "\n";
  std::string form = draw.one_of(forms);
  std::string out;
  for (char c : form) {
    if (c == 'D') {
      int d = draw.number(0, 3) == 0 ? draw.number(0, 99) : draw.number(1, 31);
      out += std::to_string(d);
    } else if (c == 'R' || c == 'C') {
      out += static_cast<char>('0' + draw.number(0, c == 'R' ? 6 : 9));
    } else {
      out += c;
    }
  }
  return kind + "10 20 1 0 " + out + (draw.number(0, 3) == 0 ? " tail" : "") + "\n";
}

// What the transformer writes for rec, as bytes without their carriage returns.
std::string written(const month_fill& fill, transform_state& ts, const std::string& rec) {
  record_writer out;
  transform_record(fill, ts, rec, out);
  byte_buffer bytes;
  out.hand_over(bytes);
  std::string s;
  for (std::size_t i = 0; i < bytes.size; ++i) {
    if (bytes.data[i] != '\r') s += bytes.data[i];
  }
  return s;
}

TEST(RandomAgreement, TransformerOutcomeIsWhatKvcalWrites) {
  drawer draw(1995);
  auto start = std::chrono::steady_clock::now();
  int cases = 0;
  for (int month_case = 0; month_case < 40; ++month_case) {
    cal_state st = month_state(draw.number(1990, 2030), draw.number(1, 12));
    st.d_hlday[draw.number(1, 28)] = "holiday\n";
    st.d_myevent[draw.number(1, 28)] = "event\n";
    st.d_topic[draw.number(1, 28)] = "topic\n";
    lay_months_beside(st);
    month_fill fill(st);
    transform_state asked, plain;
    record_outcome o;
    asked.outcome = &o;
    for (int i = 0; i < 100 && std::chrono::steady_clock::now() - start < time_bound; ++i) {
      ++cases;
      std::string rec = random_record(draw);
      char cn = plain.cn;
      std::string got = written(fill, asked, rec);
      ASSERT_EQ(got, written(fill, plain, rec))
          << "asking for the outcome changes the bytes: " << rec;
      auto type_record = [](char pen) { return "cn" + std::string(pen ? 1 : 0, pen) + "\n"; };
      std::string restore = type_record(cn);
      std::string context = "\"" + rec + "\" in " + std::to_string(st.ob_year) + "/" +
                            std::to_string(st.ob_month) + " wrote \"" + got + "\"";
      switch (o.result) {
        case record_outcome::dropped:
        case record_outcome::sets_text_type:
          EXPECT_EQ(got, "") << context;
          continue;
        case record_outcome::day_past_month:
        case record_outcome::empty_cell:
          EXPECT_EQ(got, o.restored ? restore : "") << context;
          EXPECT_TRUE(o.day == 0 || o.day > st.end_day) << context;
          continue;
        case record_outcome::passed:
        case record_outcome::not_a_day:
          EXPECT_EQ(got, (o.restored ? restore : "") + rec) << context;
          continue;
        case record_outcome::filled:
          break;
      }
      EXPECT_NE(o.placeholder, record_outcome::none) << context;
      std::string first = o.typed ? type_record(o.pen) : o.restored ? restore : "";
      ASSERT_EQ(got.compare(0, first.size(), first), 0) << context;
      std::string body = got.substr(first.size());
      EXPECT_EQ(body.compare(0, o.at, rec, 0, o.at), 0) << context << ": the bytes before it kept";
      bool own_day = o.from == 0 && o.placeholder != record_outcome::filled_day;
      if (o.typed && own_day) {
        EXPECT_EQ(o.pen, pen_of_day(st, o.day)) << context;
      }
      if (o.typed && o.from != 0 && o.placeholder == record_outcome::filled_day &&
          rec.find("\"!f") + 6 < rec.size() && rec[rec.find("\"!f") + 5] == '3') {
        EXPECT_EQ(o.pen, '3') << context << ": the pen written in the placeholder";
      }
      if (o.placeholder == record_outcome::day_number ||
          o.placeholder == record_outcome::grid_day) {
        EXPECT_NE(body.find(std::to_string(o.day)), std::string::npos) << context;
      }
      if (o.cell >= 0 && o.from == 0) {
        EXPECT_EQ(st.w_w[o.cell / 7][o.cell % 7], o.day) << context;
      }
      if (o.cell >= 0 && o.placeholder == record_outcome::beside_day) {
        const neighbour_month& nb = st.nb_month[o.from - 1];
        EXPECT_EQ(nb.grid[o.cell / 7][o.cell % 7], o.day) << context;
      }
    }
  }
  EXPECT_GE(cases, 1000);
}

}  // namespace
}  // namespace kvcal
