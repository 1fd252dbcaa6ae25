// The documents' examples, run. The documents show their examples in a few forms, and each is
// checked as it stands:
//   a block headed by a data file's name (```kv_holdy.dat), or by an example's data file
//     (```examples/events/data/kv_myhdy.dat, which must then hold the same lines), and after
//     it one or more tables headed by a month ("| December 1995 | Holiday |"), whose rows name days
//     (a day, a list "2, 9, 16", a span "3 to 9") and the holiday name, event or topic they show;
//     every other day of the month shows nothing in those columns, and the holiday days are
//     exactly those listed;
//   a table of lines ("| Line |" for the events file, "| Line in kv_tpics.95 |" for another),
//     each line a file of its own, with columns of months giving the days it fills ("nothing"
//     for none), "Shows" the text those days show, and "Months of 1995" the months it fills;
//   a table "| In the drawing | Written |" of text records (or texts alone, `"!5`) and what
//     temp.txt holds for them, and a block ```xch_temp.txt followed by a block ```temp.txt,
//     each run in December 1995 with the data folder of examples/december-1995;
//   a table "| Form | ... | On 20 December 2026 |" of month specifications and the months they
//     name on that day;
//   a block ```kvcheck: lines of kvcheck's report (kvcheck data, on 20 December 1995) for the
//     drawing shown last and the data folder of examples/december-1995 with the data files shown
//     last in place of its own; each line is a line of the report.
// Any other block or table is prose. The Japanese documents (README.ja.md, docs/*.ja.md) have the
// same forms in their own words: their tables' cells are read in English first (english_of), and
// their kvcheck blocks are lines of kvcheck --lang ja.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "annotations/anniversary.h"
#include "annotations/holidays.h"
#include "annotations/my_events.h"
#include "annotations/topics.h"
#include "app/run.h"
#include "check/check_test_util.h"
#include "exchange/month_spec.h"
#include "exchange/placeholders.h"
#include "platform/ascii.h"
#include "platform/memory_file_system.h"
#include "platform/stream_console.h"
#include "tests/shift_jis.h"
#include "tests/source_tree.h"
#include "tests/support/month_state.h"
#include "text/placeholder_search.h"

namespace kvcal {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string trimmed(std::string s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool starts_with(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

// The cells of a table row "| a | b |".
std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t at = 1;
  while (at < row.size()) {
    std::size_t bar = row.find('|', at);
    if (bar == std::string::npos) break;
    cells.push_back(trimmed(row.substr(at, bar - at)));
    at = bar + 1;
  }
  return cells;
}

// What a cell says as text: between its first two backquotes, else the cell itself.
std::string text_of(const std::string& cell) {
  std::size_t open = cell.find('`');
  if (open == std::string::npos) return cell;
  return cell.substr(open + 1, cell.find('`', open + 1) - open - 1);
}

// "3, 10, 17", "3 to 9", "31", "nothing ..." as the days they name.
std::vector<int> numbers_of(const std::string& cell) {
  std::vector<int> days;
  if (cell.empty() || starts_with(cell, "nothing")) return days;
  std::istringstream in(cell);
  for (std::string item; std::getline(in, item, ',');) {
    item = trimmed(item);
    std::size_t to = item.find(" to ");
    int first = std::stoi(item.substr(0, to));
    int last = to == std::string::npos ? first : std::stoi(item.substr(to + 4));
    for (int d = first; d <= last; ++d) days.push_back(d);
  }
  return days;
}

struct month_of_year {
  int year = 0;
  int month = 0;
};

// "December 1995" as its month; nothing for any other text.
std::optional<month_of_year> month_named(const std::string& cell) {
  static const char* const names[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
  for (int m = 0; m < 12; ++m) {
    std::string name = std::string(names[m]) + " ";
    if (starts_with(cell, name) && cell.size() == name.size() + 4) {
      return month_of_year{std::stoi(cell.substr(name.size())), m + 1};
    }
  }
  return std::nullopt;
}

// A cell of a Japanese document's table as the English one has it: 1995年12月 is December 1995,
// 2026年12月20日には On 20 December 2026, 1995年の月 Months of 1995, kv_tpics.95 の行 Line in
// kv_tpics.95, 3～9 3 to 9, なし nothing, and the columns' names.
std::string english_of(const std::string& cell) {
  static const char* const names[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
  static const std::map<std::string, std::string> words = {{"図面の中", "In the drawing"},
                                                           {"書き込まれる内容", "Written"},
                                                           {"書き方", "Form"},
                                                           {"行", "Line"},
                                                           {"表示", "Shows"},
                                                           {"祝日", "Holiday"},
                                                           {"予定", "Event"},
                                                           {"トピック", "Topic"},
                                                           {"なし", "nothing"}};
  if (auto w = words.find(cell); w != words.end()) return w->second;
  const std::string none = "なし";
  if (starts_with(cell, none)) return "nothing" + cell.substr(none.size());
  const std::string line_in = " の行";
  if (cell.size() > line_in.size() && cell.ends_with(line_in)) {
    return "Line in " + cell.substr(0, cell.size() - line_in.size());
  }
  // YYYY年, then M月 and D日には, or の月.
  const std::string year_mark = "年", month_mark = "月", day_mark = "日には", months = "の月";
  std::size_t y = cell.find(year_mark);
  bool digits = y != std::string::npos && y > 0;
  for (std::size_t i = 0; digits && i < y; ++i) digits = is_digit(cell[i]);
  if (digits) {
    std::string year = cell.substr(0, y), rest = cell.substr(y + year_mark.size());
    if (rest == months) return "Months of " + year;
    std::size_t m = rest.find(month_mark);
    if (m != std::string::npos && m > 0 && m <= 2) {
      int month = std::stoi(rest.substr(0, m));
      std::string after = rest.substr(m + month_mark.size());
      if (month >= 1 && month <= 12 && after.empty())
        return std::string(names[month - 1]) + " " + year;
      std::size_t d = after.find(day_mark);
      if (month >= 1 && month <= 12 && d != std::string::npos &&
          d + day_mark.size() == after.size()) {
        return "On " + after.substr(0, d) + " " + names[month - 1] + " " + year;
      }
    }
  }
  // "3～9, 12" as "3 to 9, 12".
  const std::string span = "～";
  std::string spans = cell;
  for (std::size_t at = spans.find(span); at != std::string::npos; at = spans.find(span, at)) {
    spans.replace(at, span.size(), " to ");
  }
  bool numbers = spans != cell;
  for (char c : spans)
    numbers = numbers && (is_digit(c) || c == ',' || c == ' ' || c == 't' || c == 'o');
  return numbers ? spans : cell;
}

// A data file's lines as kvcal reads them: Shift_JIS, CR LF.
std::string data_file_of(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += shift_jis_of(line) + "\r\n";
  return bytes;
}

bool is_data_file_name(const std::string& name) {
  return name == "kv_holdy.dat" || name == "kv_myhdy.dat" || starts_with(name, "kv_holdy.") ||
         starts_with(name, "kv_tpics.");
}

using data_files = std::map<std::string, std::string>;

// The month as the annotation steps of a run leave it.
cal_state annotated(month_of_year m, const data_files& files) {
  cal_state st = month_state(m.year, m.month);
  memory_file_system fs;
  for (const auto& [name, bytes] : files) fs.add_file(name, bytes);
  read_coment(st, fs);
  read_topic(st, fs);
  read_myevent(st, fs);
  mac_read(st);
  return st;
}

// The day's text in the table a column names, without its line end.
std::string shown(const cal_state& st, const std::string& column, int d) {
  const std::string& slot = column == "Holiday" ? st.d_hlday[d]
                            : column == "Topic" ? st.d_topic[d]
                                                : st.d_myevent[d];
  if (!slot.empty() && slot.back() == '\n') return slot.substr(0, slot.size() - 1);
  return slot;
}

// The column of table texts that a data file fills.
std::string column_of_file(const std::string& name) {
  if (starts_with(name, "kv_holdy.")) return "Holiday";
  if (starts_with(name, "kv_tpics.")) return "Topic";
  return "Event";
}

// The days whose text the column shows (for holidays: the holiday days).
std::vector<int> days_filled(const cal_state& st, const std::string& column) {
  std::vector<int> days;
  for (int d = 1; d <= st.end_day; ++d) {
    bool filled = column == "Holiday" ? st.h_f[d] == 1 : !shown(st, column, d).empty();
    if (filled) days.push_back(d);
  }
  return days;
}

// A whole run in December 1995 on the drawing, with the data folder of examples/december-1995:
// temp.txt, or the console and errors when there is none.
std::string run_december_1995(const std::string& drawing) {
  memory_file_system fs;
  fs.add_file("xch_temp.txt", drawing);
  for (const auto& entry : fs::directory_iterator(project_dir() / "examples/december-1995/data")) {
    fs.add_file("data\\" + entry.path().filename().string(), slurp(entry.path()).value_or(""));
  }
  std::ostringstream console, errors;
  stream_console console_out(console), errors_out(errors);
  run({"data"}, {1995, 12, 20}, fs, console_out, errors_out);
  const std::string* out = fs.find("temp.txt");
  return out ? *out : "no temp.txt: " + console.str() + errors.str();
}

// kvcheck's report, as on 20 December 1995 in a folder with the drawing (when there is one) and a
// data folder: that of examples/december-1995 with files in place of its own; in Japanese for a
// Japanese document.
std::string kvcheck_report(const std::optional<std::string>& drawing,
                           const std::map<std::string, std::string>& files, bool japanese) {
  memory_file_system fs;
  if (drawing) fs.add_file("xch_temp.txt", *drawing);
  std::map<std::string, std::string> data;
  for (const auto& entry : fs::directory_iterator(project_dir() / "examples/december-1995/data")) {
    data[entry.path().filename().string()] = slurp(entry.path()).value_or("");
  }
  for (const auto& [name, bytes] : files) data[name] = bytes;
  fs.add_directory("data");
  for (const auto& [name, bytes] : data) fs.add_file("data\\" + name, bytes);
  if (japanese) return check_on(fs, {"--lang", "ja", "data"}).out;
  return check_on(fs, {"data"}).out;
}

struct table {
  std::size_t line;  // of the header, counted from 1
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// Checks every example of one document; gives how many it checked.
class document_check {
 public:
  document_check(std::string name, bool japanese) : name_(std::move(name)), japanese_(japanese) {}

  int run() {
    std::optional<std::string> text = slurp(project_dir() / name_);
    if (!text) {
      ADD_FAILURE() << name_ << ": cannot be read";
      return 0;
    }
    std::vector<std::string> lines = lines_of(*text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (starts_with(lines[i], "```") && lines[i].size() > 3) {
        std::string info = lines[i].substr(3);
        std::size_t start = i + 1;
        while (++i < lines.size() && lines[i] != "```") {
        }
        block(start, info,
              {lines.begin() + static_cast<long>(start), lines.begin() + static_cast<long>(i)});
      } else if (starts_with(lines[i], "|")) {
        table t{i + 1, cells(lines[i]), {}};
        while (++i < lines.size() && starts_with(lines[i], "|")) {
          if (!starts_with(lines[i], "|---")) t.rows.push_back(cells(lines[i]));
        }
        --i;
        table_of(t);
      }
    }
    EXPECT_TRUE(files_.empty() || files_used_)
        << where(lines.size()) << "data files without a table after them";
    EXPECT_FALSE(drawing_) << where(lines.size()) << "a drawing without its temp.txt";
    return checked_;
  }

 private:
  std::string where(std::size_t line) const { return name_ + ":" + std::to_string(line) + ": "; }

  // A row's cells, in English.
  std::vector<std::string> cells(const std::string& row) const {
    std::vector<std::string> c = cells_of(row);
    if (japanese_) {
      for (std::string& cell : c) cell = english_of(cell);
    }
    return c;
  }

  void block(std::size_t line, const std::string& info, const std::vector<std::string>& lines) {
    std::string file = info.substr(info.rfind('/') == std::string::npos ? 0 : info.rfind('/') + 1);
    if (is_data_file_name(file)) {
      if (files_used_) files_.clear(), files_used_ = false;
      files_[file] = data_file_of(lines);
      if (file != info) {  // an example's own file: the document shows it as it is
        EXPECT_EQ(slurp(project_dir() / info), files_[file]) << where(line) << info;
      }
    } else if (info == "xch_temp.txt") {
      drawing_ = data_file_of(lines);
      last_drawing_ = drawing_;
    } else if (info == "kvcheck") {
      std::vector<std::string> report = lines_of(kvcheck_report(last_drawing_, files_, japanese_));
      for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string want = shift_jis_of(lines[i]);
        EXPECT_NE(std::find(report.begin(), report.end(), want), report.end())
            << where(line + i) << "kvcheck does not report " << lines[i];
      }
      ++checked_;
    } else if (info == "temp.txt") {
      ASSERT_TRUE(drawing_) << where(line) << "temp.txt without a drawing before it";
      EXPECT_EQ(run_december_1995(*drawing_), data_file_of(lines)) << where(line);
      drawing_.reset();
      ++checked_;
    }
  }

  void table_of(const table& t) {
    if (t.header.size() >= 2 && t.header[0] == "In the drawing" && t.header[1] == "Written") {
      return records(t);
    }
    if (!t.header.empty() && month_named(t.header[0])) return month_texts(t);
    if (!t.header.empty() && t.header[0] == "Form") return month_specifications(t);
    for (const std::string& cell : t.header) {
      if (cell == "Line" || starts_with(cell, "Line in ")) return lines_table(t);
    }
  }

  // "| December 1995 | Holiday |": what the data files before it give.
  void month_texts(const table& t) {
    month_of_year m = *month_named(t.header[0]);
    EXPECT_FALSE(files_.empty()) << where(t.line) << "no data file before the table";
    cal_state st = annotated(m, files_);
    for (std::size_t c = 1; c < t.header.size(); ++c) {
      const std::string& column = t.header[c];
      std::map<int, std::string> want;
      for (const auto& row : t.rows) {
        for (int d : numbers_of(row.at(0))) want[d] = shift_jis_of(text_of(row.at(c)));
      }
      for (int d = 1; d <= st.end_day; ++d) {
        EXPECT_EQ(shown(st, column, d), want.count(d) ? want[d] : "")
            << where(t.line) << column << " of day " << d;
      }
      if (column == "Holiday") {
        std::vector<int> days;
        for (const auto& [d, text] : want) days.push_back(d);
        EXPECT_EQ(days_filled(st, column), days) << where(t.line) << "holidays";
      }
    }
    files_used_ = true;
    ++checked_;
  }

  // "| Line | Shows | December 1995 |": each line a file of its own.
  void lines_table(const table& t) {
    std::size_t line_column = 0, shows_column = 0;
    std::string file = "kv_myhdy.dat";
    for (std::size_t c = 0; c < t.header.size(); ++c) {
      if (t.header[c] == "Line") line_column = c;
      if (starts_with(t.header[c], "Line in ")) line_column = c, file = t.header[c].substr(8);
      if (t.header[c] == "Shows") shows_column = c;
    }
    std::string column = column_of_file(file);
    for (const auto& row : t.rows) {
      std::string line = text_of(row.at(line_column));
      data_files files{{file, data_file_of({line})}};
      for (std::size_t c = 0; c < t.header.size(); ++c) {
        std::string at = where(t.line) + line + ", " + t.header[c] + ": ";
        if (std::optional<month_of_year> m = month_named(t.header[c])) {
          cal_state st = annotated(*m, files);
          std::vector<int> days = days_filled(st, column);
          EXPECT_EQ(days, numbers_of(row.at(c))) << at << "days";
          for (int d : days) {
            if (shows_column) {
              EXPECT_EQ(shown(st, column, d), shift_jis_of(text_of(row.at(shows_column))))
                  << at << "day " << d;
            }
          }
          ++checked_;
        } else if (starts_with(t.header[c], "Months of ")) {
          int year = std::stoi(t.header[c].substr(10));
          std::vector<int> months;
          for (int mo = 1; mo <= 12; ++mo) {
            if (!days_filled(annotated({year, mo}, files), column).empty()) months.push_back(mo);
          }
          EXPECT_EQ(months, numbers_of(row.at(c))) << at << "months";
          ++checked_;
        }
      }
    }
  }

  // "| Form | Month | On 20 December 2026 |": the month each specification names on that day.
  void month_specifications(const table& t) {
    for (std::size_t c = 1; c < t.header.size(); ++c) {
      if (!starts_with(t.header[c], "On ")) continue;
      std::istringstream on(t.header[c].substr(3));
      int day = 0;
      std::string month_name;
      int year = 0;
      on >> day >> month_name >> year;
      std::optional<month_of_year> today = month_named(month_name + " " + std::to_string(year));
      ASSERT_TRUE(today) << where(t.line) << t.header[c];
      for (const auto& row : t.rows) {
        cal_state st;
        set_ym(st, text_of(row.at(0)), {today->year, today->month, day});
        int months = st.ob_year * 12 + st.ob_month - 1;  // a month past 12 is in the next year
        std::optional<month_of_year> want = month_named(row.at(c));
        ASSERT_TRUE(want) << where(t.line) << row.at(c);
        EXPECT_EQ(months, want->year * 12 + want->month - 1) << where(t.line) << row.at(0);
        ++checked_;
      }
    }
  }

  // "| In the drawing | Written |": the record after the month specification, in December 1995;
  // what temp.txt holds for it besides text-type records and empty lines, or "nothing".
  void records(const table& t) {
    for (const auto& row : t.rows) {
      for (const std::string& cell : row) shows_placeholders(cell);
      std::string record = text_of(row.at(0));
      std::string want = row.at(1) == "nothing" ? "" : text_of(row.at(1));
      if (!starts_with(record, "ch")) {  // a text alone: in a text record of its own
        record = "ch 0 0 1 0 " + record;
        if (!want.empty()) want = "ch 0 0 1 0 " + want;
      }
      std::string drawing =
          "cn1\r\nch 0 0 1 0 \"$1995/12 21111113\r\n" + shift_jis_of(record) + "\r\n";
      std::vector<std::string> written;
      for (const std::string& line : lines_of(run_december_1995(drawing))) {
        if (!line.empty() && !starts_with(line, "cn")) written.push_back(line);
      }
      ASSERT_GE(written.size(), 2u) << where(t.line) << record;
      EXPECT_EQ(written[0], "hd") << where(t.line) << record;
      EXPECT_EQ(written[1], "ch 0 0 1 0 \"12") << where(t.line) << record;
      written.erase(written.begin(), written.begin() + 2);
      EXPECT_EQ(written.empty() ? "" : written[0], shift_jis_of(want)) << where(t.line) << record;
      EXPECT_LE(written.size(), 1u) << where(t.line) << record;
      ++checked_;
    }
  }

  // The rows of the transformer's placeholder table that the `texts` of a table's cell are
  // placeholders of.
  void shows_placeholders(const std::string& cell) {
    for (std::size_t b = cell.find('`'); b != std::string::npos; b = cell.find('`', b + 1)) {
      std::size_t e = cell.find('`', b + 1);
      if (e == std::string::npos) break;
      std::string text = "ch 0 0 1 0 " + cell.substr(b + 1, e - b - 1);
      placeholder_marks at = find_placeholder_marks(text);
      std::size_t p = at.backslash != text.size() ? at.backslash : at.quote;
      if (const placeholder* r = placeholder_at(text, p)) shown_.insert(r - placeholders);
      b = e;
    }
  }

 public:
  // Every placeholder of the transformer's table that a table of records shows.
  const std::set<std::ptrdiff_t>& placeholders_shown() const { return shown_; }

 private:
  std::set<std::ptrdiff_t> shown_;
  std::string name_;
  bool japanese_;
  data_files files_;
  bool files_used_ = false;  // a table showed what they give: the next file begins a new set
  std::optional<std::string> drawing_;
  std::optional<std::string> last_drawing_;  // for kvcheck's report, after its temp.txt too
  int checked_ = 0;
};

TEST(Documents, EveryExampleGivesWhatItShows) {
  struct {
    const char* document;
    int at_least;  // examples in it, so that a form the check no longer sees is noticed
    bool japanese;
  } documents[] = {
      // The guides' first calendars, English and Japanese, are run by the tests of the chapter
      // as typed (chapter_as_typed.sh).
      {"docs/user-guide.md", 63, false}, {"docs/exchange-file.md", 15, false},
      {"README.md", 15, false},          {"docs/holidays.md", 27, false},
      {"README.ja.md", 15, true},        {"docs/user-guide.ja.md", 50, true},
      {"docs/holidays.ja.md", 27, true}, {"docs/exchange-file.ja.md", 15, true},
  };
  for (const auto& d : documents) {
    int checked = document_check(d.document, d.japanese).run();
    EXPECT_GE(checked, d.at_least) << d.document;
  }
}

// The READMEs' tables of what a template can say name every placeholder the transformer knows.
TEST(Documents, TheReadmeShowsEveryPlaceholder) {
  for (const auto& [name, japanese] : {std::pair{"README.md", false}, {"README.ja.md", true}}) {
    document_check readme(name, japanese);
    readme.run();
    for (const placeholder& r : placeholders) {
      EXPECT_TRUE(readme.placeholders_shown().count(&r - placeholders))
          << name << " does not show " << r.example;
    }
  }
}

}  // namespace
}  // namespace kvcal
