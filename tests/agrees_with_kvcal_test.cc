// kvcheck is exact: for every end-to-end fixture, the days of its report's section 3 (weekday,
// pen, holiday, event, topic, and the almanac's 六曜, term, lunar date, phase, 干支 and 暦注) and
// its era line are what kvcal itself writes for that drawing. kvcal is asked through probe
// records appended to the fixture's drawing: for each day a day number (its pen, or nothing
// beyond the month), a weekday name and the nine texts, and the month's era year and 干支; a second
// run with pens of their own for each weekday and for holidays tells the holidays apart. The moon's
// age, which kvcal does not write, is the almanac's.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "almanac/month_almanac.h"
#include "app/run.h"
#include "check/check_run.h"
#include "check/check_test_util.h"
#include "check/month_view.h"
#include "check/sjis_text.h"
#include "platform/disk_file_system.h"
#include "platform/stream_console.h"
#include "tests/e2e_fixtures.h"
#include "tests/support/counting_files.h"

namespace kvcal {
namespace {

namespace fs = std::filesystem;

std::string probes() {
  std::string p = "cn0\r\n";  // every restoring record is then "cn0"
  for (int d = 1; d <= 31; ++d) {
    std::string n = std::to_string(d);
    p += "kvprobe " + n + " day\r\nch \"!" + n + "\r\n";
    p += "kvprobe " + n + " weekday\r\nch \"\\w" + n + "\r\n";
    for (const char* k : {"h", "m", "t", "r", "s", "k", "o", "e", "c"}) {
      p += "kvprobe " + n + " " + k + "\r\nch \"" + k + n + "\r\n";
    }
  }
  p += "kvprobe 0 g\r\nch \"gy\r\nkvprobe 0 ey\r\nch \"ey\r\n";
  return p;
}

// The exchange file of a working directory, under whatever case it has.
std::optional<fs::path> drawing_in(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "xch_temp.txt") return e.path();
  }
  return std::nullopt;
}

// Runs kvcal on a copy of in with the probes (and extra records before them) appended; the
// output of each probe, keyed "D KIND", in its records' own line ends.
std::map<std::string, std::string> kvcal_probes(const fs::path& in, const fs::path& work,
                                                const fixture_case& c, const std::string& extra) {
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy(in, work, fs::copy_options::recursive);
  fs::path drawing = *drawing_in(work);
  std::string bytes = *slurp(drawing);
  bytes = bytes.substr(0, bytes.find('\x1A'));  // the end of the file in text mode
  if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
  std::ofstream(drawing, std::ios::binary) << bytes << extra << probes();
  disk_file_system disk(work.string());
  std::ostringstream console, errors;
  stream_console console_out(console), errors_out(errors);
  EXPECT_EQ(run(c.args, c.today, disk, console_out, errors_out), 0) << errors.str();
  std::string out;
  for (char ch : slurp(work / "temp.txt").value_or("")) {
    if (ch != '\r') out += ch;  // kvcal's records hold no carriage return of their own
  }
  fs::remove_all(work);
  std::map<std::string, std::string> found;
  const std::string marker = "cn0\nkvprobe ";
  for (std::size_t at = out.find(marker); at != std::string::npos;) {
    std::size_t key_end = out.find('\n', at + marker.size());
    std::size_t next = out.find(marker, key_end);
    found[out.substr(at + marker.size(), key_end - at - marker.size())] =
        out.substr(key_end + 1, (next == std::string::npos ? out.size() : next) - key_end - 1);
    at = next;
  }
  return found;
}

// "cnP\nch \"BODY\n": P and BODY.
std::string pen_of(const std::string& probe) {
  return probe.substr(2, probe.find("\nch \"") - 2);
}
std::string body_of(const std::string& probe) {
  std::size_t at = probe.find("\nch \"");
  if (at == std::string::npos) return "";
  return probe.substr(at + 5, probe.size() - at - 6);
}

// Section 3's lines of one day each, from the report.
std::vector<std::string> day_lines_of(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  bool in_month = false, past_calendar = false;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("3. ", 0) == 0) in_month = true;
    if (!in_month) continue;
    if (l.empty()) {
      if (past_calendar) break;
      past_calendar = true;
      continue;
    }
    if (past_calendar) lines.push_back(l);
  }
  return lines;
}

// Section 3's era line ("era "令和9年"  eto "丁未""), empty without one.
std::string era_line_of(const std::string& report) {
  std::istringstream in(report);
  bool in_month = false;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("3. ", 0) == 0) in_month = true;
    if (in_month && l.rfind("era ", 0) == 0) return l;
  }
  return "";
}

class AgreesWithKvcal : public ::testing::TestWithParam<std::string> {};

TEST_P(AgreesWithKvcal, OnEveryDayOfTheMonth) {
  fixture_case c = read_case(fixtures_dir() / GetParam() / "case");
  fs::path in = fixture_input(GetParam(), c);
  for (const std::string& a : c.args) {
    if (a.rfind("-", 0) == 0 || a == "/?") GTEST_SKIP() << "a case of kvcal's own options";
  }
  fs::path work = scratch_dir("kvcheck_agrees_" + GetParam());

  // kvcheck's report, on the fixture as it is.
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy(in, work, fs::copy_options::recursive);
  disk_file_system disk(work.string());
  std::ostringstream out, errors;
  auto same = [](std::string_view s) { return std::string(s); };
  int status = check_run(c.args, c.today, disk, out, errors, {same, same, {}});
  EXPECT_LT(status, 2) << errors.str();
  EXPECT_EQ(slurp(work / "temp.txt"), slurp(in / "temp.txt")) << "kvcheck touched temp.txt";
  fs::remove_all(work);
  if (!fs::exists(fixtures_dir() / GetParam() / "temp.txt")) {
    // kvcal draws nothing here: kvcheck says why.
    EXPECT_EQ(status, 1);
    bool said = out.str().find("kvcal prints miss!") != std::string::npos ||
                out.str().find("kvcal draws no calendar") != std::string::npos;
    EXPECT_TRUE(said) << out.str();
    return;
  }
  std::vector<std::string> reported = day_lines_of(out.str());
  ASSERT_FALSE(reported.empty()) << out.str();

  // kvcal's, through the probes: once as the drawing is, once with pens that tell holidays.
  std::map<std::string, std::string> plain = kvcal_probes(in, work, c, "");
  std::string heading = out.str().substr(0, out.str().find(" ("));
  std::istringstream title(heading.substr(heading.find(": ") + 2));
  std::string month_word;
  int year = 0;
  title >> month_word >> year;
  int month = 0;
  for (int m = 1; m <= 12; ++m) {
    if (month_word == month_name(m)) month = m;
  }
  ASSERT_NE(month, 0) << heading;
  char spec[64];
  std::snprintf(spec, sizeof spec, "ch 0 0 1 0 \"x$%04d/%02d abcdefgH\r\n", year, month);
  std::map<std::string, std::string> pens = kvcal_probes(in, work, c, spec);

  std::vector<std::string> expected;
  for (int d = 1; d <= 31; ++d) {
    std::string n = std::to_string(d);
    if (plain[n + " day"].empty()) continue;  // beyond the month
    day_view v;
    v.day = d;
    std::string name = body_of(plain[n + " weekday"]);
    for (int w = 0; w < 7; ++w) {
      if (name == out_w_d[w]) v.weekday = w;
    }
    std::string pen = pen_of(plain[n + " day"]);
    v.pen = pen.empty() ? '\0' : pen[0];
    v.holiday = pen_of(pens[n + " day"]) == "H";
    EXPECT_EQ(body_of(pens[n + " h"]), body_of(plain[n + " h"])) << "the same month twice";
    v.holiday_name = body_of(plain[n + " h"]);
    v.event = body_of(plain[n + " m"]);
    v.topic = body_of(plain[n + " t"]);
    v.rokuyo = body_of(plain[n + " r"]);
    v.term = body_of(plain[n + " s"]);
    v.lunar_date = body_of(plain[n + " k"]);
    v.phase = body_of(plain[n + " o"]);
    v.sexagenary = body_of(plain[n + " e"]);
    v.rekichu = body_of(plain[n + " c"]);
    almanac::month_almanac sky = almanac::almanac_of_month(year, month);
    if (sky.known) v.moon_age = sky.day[d].moon_age;
    expected.push_back(day_line(v));
  }
  EXPECT_EQ(reported, expected);
  std::string era = body_of(plain["0 g"]);
  std::string era_line =
      era.empty() ? ""
                  : "era " + kvcal::quoted(era) + "  eto " + kvcal::quoted(body_of(plain["0 ey"]));
  EXPECT_EQ(era_line_of(out.str()), era_line);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AgreesWithKvcal, ::testing::ValuesIn(fixture_names()),
                         [](const auto& info) { return fixture_test_name(info.param); });

// kvcheck reads the data files in kvcal's order, as kvcal's run is one with its own, and then only
// files kvcal does not read: for the drawing's month, and for a month asked for, which kvcal reads
// when the drawing asks for it.
TEST(DataFiles, ReadInKvcalsOrder) {
  struct {
    const char* name;
    std::vector<std::string> args;
    const char* drawn;  // the drawing's month
    const char* month;  // the month kvcheck shows: the drawing kvcal is given asks for it
  } cases[] = {
      {"December", {"data"}, "1995/12", "1995/12"},
      {"January, after a year's turn", {"data"}, "1996/01", "1996/01"},
      {"a month asked for", {"--month", "1996/06", "data"}, "1995/12", "1996/06"},
  };
  for (const auto& c : cases) {
    auto files = [&](const std::string& month) {
      counting_files made;
      made.add_file("xch_temp.txt",
                    "ch 0 0 1 0 \"$" + month + " 21111113\r\nch 0 0 1 0 \"!d05\r\n");
      made.add_directory("data");
      for (const char* name : {"kv_holdy.dat", "kv_holdy.95", "kv_holdy.96", "kv_tpics.95",
                               "kv_tpics.96", "kv_myhdy.dat"}) {
        made.add_file(std::string("data\\") + name, "12/23 x\r\n01/15 y\r\n");
      }
      return made;
    };
    auto data_files = [](const counting_files& made) {
      std::vector<std::string> read;
      for (const std::string& path : made.order) {
        if (path.rfind("data\\", 0) == 0) read.push_back(path);
      }
      return read;
    };
    counting_files checked = files(c.drawn), run = files(c.month);
    check_on(checked, c.args);
    std::ostringstream console, errors;
    stream_console out(console), err(errors);
    ASSERT_EQ(kvcal::run({"data"}, {1995, 12, 20}, run, out, err), 0) << c.name;
    // Then only files kvcal does not read for the month (the other year's topics at a year's
    // turn).
    std::vector<std::string> read = data_files(checked), kvcal_read = data_files(run);
    ASSERT_GE(read.size(), kvcal_read.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.begin() + kvcal_read.size()), kvcal_read)
        << c.name;
    for (std::size_t i = kvcal_read.size(); i < read.size(); ++i) {
      EXPECT_EQ(run.opens[read[i]], 0) << c.name << ": " << read[i];
    }
  }
}

}  // namespace
}  // namespace kvcal
