#include "check/data_files_check.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "annotations/data_files.h"
#include "annotations/data_reading.h"
#include "annotations/dated_line.h"
#include "annotations/event_rules.h"
#include "annotations/holiday_laws.h"
#include "annotations/line_reading.h"
#include "check/check_messages.h"
#include "check/form_slips.h"
#include "check/line_slips.h"
#include "check/numbered_lines.h"
#include "check/sjis_text.h"
#include "check/words.h"
#include "text/record_reader.h"

namespace kvcal {
namespace {

using day_table = std::array<std::string, day_slots> cal_state::*;

// A data file as the run reads it, with kvcheck's words for its texts and where they go.
struct data_file {
  data_file_read read;
  check_msg::id what;   // "holiday", "topic", "event"
  check_msg::id whats;  // "holidays", "topics", "events"
  day_table table;
  std::size_t capacity;
};

data_file described(const data_file_read& read) {
  using m = check_msg::id;
  switch (read.kind) {
    case data_file_read::holidays:
      return {read, m::noun_holiday, m::noun_holidays, &cal_state::d_hlday, hlday_capacity};
    case data_file_read::topics:
      return {read, m::noun_topic, m::noun_topics, &cal_state::d_topic, topic_capacity};
    case data_file_read::events:
      break;
  }
  return {read, m::noun_event, m::noun_events, &cal_state::d_myevent, myevent_capacity};
}

// Where a line was read: "line 5" in the same file, "data\kv_holdy.dat line 5" in another.
std::string line_ref(const std::string& file, long line, const std::string& here) {
  if (file == here) return say(check_msg::line_ref, {std::to_string(line)});
  return say(check_msg::line_ref_file, {file, std::to_string(line)});
}

// Which line last wrote a slot of a table.
struct origin {
  std::string file;
  long line = 0;
  bool rule = false;  // a rule line, or a holiday that follows from a rule of law
  std::string text;   // the line
  bool law = false;   // a holiday that follows from a rule of law, named by kvcal
};

class checker {
 public:
  checker(cal_state& st, file_system& fs, const std::function<void(const finding&)>& emit)
      : st_(st), fs_(fs), emit_(emit) {}

  bool run() {
    check_directory();
    for (const data_file_read& file : data_files_in_order(st_)) {
      read_file(described(file));
      after(file);
    }
    return readable_;
  }

 private:
  void add(level l, const std::string& file, long line, std::string_view text,
           std::string message) {
    emit_({l, file, line, std::string(text), std::move(message)});
  }

  void check_directory() {
    if (st_.dat_path.empty()) {
      add(level::note, "", 0, "", say(check_msg::no_data_directory));
      return;
    }
    path_entry e = fs_.look_up(st_.dat_path);
    if (e.kind == path_entry::none) {
      add(level::warning, st_.dat_path, 0, "", say(check_msg::data_directory_missing));
    } else if (e.kind != path_entry::directory) {
      add(level::warning, st_.dat_path, 0, "", say(check_msg::data_directory_is_file));
    } else {
      std::string typed = st_.dat_path.substr(0, st_.dat_path.size() - 1);
      typed = typed.substr(typed.find_last_of("\\/:") + 1);
      if (!typed.empty() && typed != e.name)
        add(level::note, st_.dat_path, 0, "", say(check_msg::found_as, {e.name}));
    }
  }

  void read_file(const data_file& f) {
    // Opened first, as kvcal opens it: whether the file is there is the opening's answer.
    std::string path = data_file_path(st_, f.read.name);
    open_failure failure;
    std::unique_ptr<record_reader> in = open_data_file(st_, fs_, f.read.name, &failure);
    path_entry e = fs_.look_up(path);
    if (!in && failure.absent) {
      if (e.kind == path_entry::none) {
        path_entry here = st_.dat_path.empty() ? path_entry{} : fs_.look_up(f.read.name);
        if (here.kind == path_entry::file) {
          add(level::warning, path, 0, "",
              say(check_msg::data_file_in_drawing_folder, {here.name, st_.dat_path}));
        } else if (std::string near = named_nearly(f.read.name); !near.empty()) {
          add(level::warning, path, 0, "",
              say(check_msg::data_file_named_nearly,
                  {st_.dat_path + near, f.read.name, name_rule(f.read.name)}));
        } else {
          add(level::note, path, 0, "", say(check_msg::data_file_absent, {say(f.whats)}));
        }
      } else {
        add(level::warning, st_.dat_path + e.name, 0, "",
            say(check_msg::data_file_skipped, {failure.reason, say(f.whats)}));
      }
      return;
    }
    std::string shown_path = st_.dat_path + (e.name.empty() ? f.read.name : e.name);
    if (!e.name.empty() && e.name != f.read.name) {
      add(level::note, shown_path, 0, "", say(check_msg::found_as, {e.name}));
    }
    if (!in) {
      add(level::error, shown_path, 0, "", say(check_msg::drawing_unreadable, {failure.reason}));
      readable_ = false;
      return;
    }
    try {
      read_lines(f, shown_path, numbered_lines(std::move(in)));
      if (carriage_returns_alone(path)) {
        add(level::warning, shown_path, 0, "", say(check_msg::cr_line_ends));
      }
    } catch (const file_error& err) {
      add(level::error, shown_path, 0, "", say(check_msg::drawing_unreadable, {err.what()}));
      readable_ = false;
    }
  }

  // A file beside a data file that is not there, named as people name it by mistake: another
  // number of the year ("kv_tpics.27" or "kv_tpics.2027" for "kv_tpics.127") or an extension
  // added or in place of "dat" ("kv_myhdy.txt", "kv_myhdy.dat.txt"). Empty when none is there.
  std::string named_nearly(const std::string& name) {
    std::size_t dot = name.find('.');
    std::string base = name.substr(0, dot), ext = name.substr(dot + 1);
    std::vector<std::string> nearly = {name + ".txt", base + ".txt"};
    if (of_the_year(name)) {
      // The year itself, in four digits or its last two, is the usual slip.
      int year = st_.ob_year;
      nearly.push_back(base + "." + std::to_string(year));
      nearly.push_back(base + "." + std::to_string(year % 100 / 10) + std::to_string(year % 10));
    }
    for (const std::string& n : nearly) {
      if (n == name) continue;
      path_entry e = fs_.look_up(st_.dat_path + n);
      if (e.kind == path_entry::file) return e.name;
    }
    return "";
  }

  // Whether a data file is the target year's own, named by the year.
  bool of_the_year(const std::string& name) const {
    return name == holiday_year_file_name(st_) || name == topics_file_name(st_);
  }

  std::string name_rule(const std::string& name) const {
    return of_the_year(name) ? say(check_msg::year_file_rule) : "";
  }

  // Whether the file's first bytes end their lines with CR alone, which the reader drops.
  bool carriage_returns_alone(const std::string& path) {
    open_failure failure;
    std::unique_ptr<byte_source> raw = fs_.open(path, &failure);
    if (!raw) return false;
    char buf[4096];
    std::string error;
    long n = raw->read(buf, sizeof buf, &error);
    std::string_view head(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    return head.find('\r') != std::string_view::npos && head.find('\n') == std::string_view::npos;
  }

  void read_lines(const data_file& f, const std::string& file, numbered_lines lines) {
    std::string_view view;
    bool utf8_seen = false, other_seen = false;
    while (lines.next(view)) {
      std::string line(view);  // the stores may outlive the reader's view
      long n = lines.line();
      if (n == 1 && !lines.is_piece() && has_byte_order_mark(line)) {
        add(level::warning, file, n, line, say(check_msg::byte_order_mark));
      }
      if (lines.is_piece()) {
        add(level::warning, file, n, line,
            say(check_msg::line_piece, {std::to_string(record_max)}));
      }
      bool utf8 = looks_like_utf8(line);
      if (utf8 && !utf8_seen) {
        add(level::warning, file, n, line, say(check_msg::data_utf8));
      } else if (std::string other = utf8 ? "" : other_encoding(line); !other.empty()) {
        if (!other_seen) {
          add(level::warning, file, n, line, say(check_msg::data_other_encoding, {other}));
        }
        other_seen = true;
      } else if (std::size_t bad = invalid_sjis_at(line); !utf8 && bad != std::string::npos) {
        add(level::warning, file, n, line,
            say(check_msg::not_shift_jis, {std::to_string(bad + 1)}));
      }
      utf8_seen = utf8_seen || utf8;
      if (!read_line(f, file, n, line)) {
        long rest = 0;
        while (lines.next(view)) rest += lines.is_piece() ? 0 : 1;
        if (rest == 0) {
          add(level::note, file, n, line, say(check_msg::topics_end_last));
        } else {
          add(level::warning, file, n, line,
              say(rest == 1 ? check_msg::topics_end_early_one : check_msg::topics_end_early_many,
                  {std::to_string(rest)}));
        }
        return;
      }
    }
  }

  // Reads the line as the run does and explains what the reading says it did; false when the line
  // ends the file.
  bool read_line(const data_file& f, const std::string& file, long n, const std::string& line) {
    std::array<std::string, day_slots> before = st_.*f.table;
    std::array<std::uint8_t, day_slots> flags_before = st_.h_f;
    line_reading r;
    if (!read_data_line(st_, f.read.kind, line, &r)) return false;
    bool rule = r.rule;

    // The days of this month the line gave, in order, once each.
    std::vector<int> days, beyond;
    for (int i = 0; i < r.day_count; ++i) {
      int d = r.days[i];
      std::vector<int>& into = d <= st_.end_day ? days : beyond;
      if (d >= 1 && std::find(into.begin(), into.end(), d) == into.end()) into.push_back(d);
    }
    std::sort(days.begin(), days.end());
    explain(f, file, n, line, r, days, beyond);
    if (days.empty() && beyond.empty()) return true;

    std::size_t start = r.text_start;
    if (!short_head_) {
      for (const std::string& s : text_start_slips(line, start))
        add(level::warning, file, n, line, s);
    }
    std::string_view wanted = text_from(line, start);
    const std::string& stored = (st_.*f.table)[days.empty() ? beyond[0] : days[0]];
    if (r.shortened) {
      add(level::warning, file, n, line,
          say(check_msg::text_shortened, {quoted(stored), std::to_string(f.capacity - 1)}));
    }
    if (f.read.kind == data_file_read::events) {
      if (auto slip = anniversary_slip(wanted)) add(level::warning, file, n, line, *slip);
    }
    for (int d : days) {
      origin& o = origins_[f.read.kind][d];
      if (o.line != 0 && before[d] != (st_.*f.table)[d]) {
        // Two dated lines for one day: one of them is surely lost. A line after a rule is the
        // usual exception to it; a holiday of the year's own file renames one of every year.
        bool same_file = o.file == file;
        level l = !o.rule && !rule ? level::warning : level::hint;
        if (f.read.kind == data_file_read::holidays && !same_file) l = level::note;
        add(l, file, n, line,
            say(check_msg::replaces,
                {say(f.what), quoted(before[d]), ordinal(d), line_ref(o.file, o.line, file)}));
      }
      o = {file, n, rule, line};
    }
    if (f.read.kind == data_file_read::holidays) twice_named(file, n, line, days);
    if (f.read.kind == data_file_read::holidays) {
      substitutes(file, n, line, days, flags_before, before);
    }
    return true;
  }

  void explain(const data_file& f, const std::string& file, long n, const std::string& line,
               const line_reading& r, const std::vector<int>& days,
               const std::vector<int>& beyond) {
    std::string what;
    bool rule = r.rule;
    if (auto full = full_width_slip(line)) add(level::warning, file, n, line, *full);
    short_head_ = false;
    if (!rule && f.read.kind == data_file_read::topics && !line.empty() && line[0] == '<') {
      add(level::warning, file, n, line,
          say(check_msg::rule_in_topics, {my_events_file_name, holidays_file_name}));
      return;
    }
    if (rule) {
      what = rule_meaning(line, r);
      if (auto short_head = short_head_slip(line, r)) {
        // What the short head then reads as is the slip's own consequence: only the fix is told.
        add(level::warning, file, n, line, *short_head);
        short_head_ = true;
      } else {
        for (const slip& s : rule_line_slips(line, r)) {
          add(s.warning ? level::warning : level::hint, file, n, line, s.message);
        }
      }
      if (r.code.kind == rule_code::no_such_code) {
        add(level::warning, file, n, line, say(check_msg::rule_ignored, {what}));
        return;
      }
      if (r.ignored == line_ignored::other_months) {
        add(level::note, file, n, line,
            say(check_msg::rule_other_months, {what, qualifier_months(line[4])}));
        return;
      }
    } else {
      for (const std::string& s : dated_line_slips(line)) add(level::warning, file, n, line, s);
      bool quiet = false;
      std::string why = dated_line_ignored(r, line, &quiet);
      if (auto month = dated_month_slip(line, r)) {
        add(level::warning, file, n, line, *month);
      } else if (r.ignored == line_ignored::other_month && !why.empty()) {
        if (std::string never = never_a_day(f.read.kind, line, r); !never.empty()) {
          add(level::warning, file, n, line, never);
        }
      }
      if (!why.empty()) {
        add(quiet ? level::note : level::warning, file, n, line,
            say(check_msg::line_ignored, {why}));
        return;
      }
    }
    std::string gives;
    if (!days.empty()) {
      std::string text = (st_.*f.table)[days[0]];
      gives = say(check_msg::gives_days, {days_list(days), say(f.what), quoted(text)});
    }
    if (!beyond.empty()) {
      std::string lacking = say(check_msg::gives_lacking, {days_list(beyond)});
      gives = gives.empty() ? lacking : say(check_msg::gives_join, {gives, lacking});
    }
    if (gives.empty()) gives = say(check_msg::gives_no_day);
    bool bad_rule =
        r.ignored == line_ignored::no_operator || r.ignored == line_ignored::no_rule_day;
    add(bad_rule ? level::warning : level::note, file, n, line,
        rule ? say(check_msg::rule_gives, {what, gives}) : gives);
    if (days.empty() && !bad_rule && !short_head_) {
      if (std::string never = never_a_day(f.read.kind, line, r); !never.empty()) {
        add(level::warning, file, n, line, never);
      }
    }
  }

  // One holiday's name on two days of the month, each from a line of its own (a dated line kept
  // beside the rule that replaced it, or a line copied for another day): one of them is a slip.
  void twice_named(const std::string& file, long n, const std::string& line,
                   const std::vector<int>& days) {
    for (int d : days) {
      const std::string& name = st_.d_hlday[d];
      if (name.empty() || name == "\n") continue;
      for (int other = 1; other <= st_.end_day; ++other) {
        const origin& o = origins_[data_file_read::holidays][other];
        if (other == d || o.line == 0 || o.law || st_.d_hlday[other] != name) continue;
        if (o.file == file && o.line == n) continue;  // one rule line for several days
        add(level::warning, file, n, line,
            say(check_msg::twice_named,
                {quoted(name), ordinal(d), ordinal(other), line_ref(o.file, o.line, file)}));
        return;
      }
    }
  }

  // Before the later law: a Sunday holiday makes the next day 振替休日 as it is listed.
  void substitutes(const std::string& file, long n, const std::string& line,
                   const std::vector<int>& days,
                   const std::array<std::uint8_t, day_slots>& flags_before,
                   const std::array<std::string, day_slots>& names_before) {
    for (int d = 1; d <= st_.end_day; ++d) {
      if (std::find(days.begin(), days.end(), d) != days.end()) continue;
      if (st_.h_f[d] == flags_before[d] && st_.d_hlday[d] == names_before[d]) continue;
      std::string was =
          names_before[d].empty() ? "" : say(check_msg::in_place_of, {quoted(names_before[d])});
      add(level::note, file, n, line,
          say(check_msg::after_sunday_holiday, {ordinal(d), quoted(st_.d_hlday[d]), was}));
      origins_[data_file_read::holidays][d] = {file, n, true, line, true};
    }
  }

  // What follows a file as the run reads them: from the later law on, substitute and citizens'
  // holidays once both holidays files are read; the anniversary years after the events.
  void after(const data_file_read& file) {
    std::array<std::uint8_t, day_slots> flags = st_.h_f;
    std::array<std::string, day_slots> before = st_.d_myevent;
    after_data_file(st_, file);
    for (int d = 1; d <= st_.end_day; ++d) {
      if (st_.h_f[d] == flags[d]) continue;
      add(level::note, data_file_path(st_, holidays_file_name), 0, "",
          say(check_msg::law_holiday,
              {std::to_string(later_law_year), ordinal(d), quoted(st_.d_hlday[d])}));
    }
    for (int d = 1; d <= st_.end_day; ++d) {
      if (before[d] == st_.d_myevent[d]) continue;
      const origin& o = origins_[data_file_read::events][d];
      add(level::note, o.file, o.line, o.text,
          say(check_msg::anniversary, {ordinal(d), quoted(before[d]), quoted(st_.d_myevent[d]),
                                       std::to_string(st_.ob_year)}));
    }
  }

  cal_state& st_;
  file_system& fs_;
  const std::function<void(const finding&)>& emit_;
  bool readable_ = true;
  bool short_head_ = false;  // the line's rule head is one character short, and told so
  std::array<std::array<origin, day_slots>, 3> origins_;
};

}  // namespace

bool check_data_files(cal_state& st, file_system& fs,
                      const std::function<void(const finding&)>& emit) {
  return checker(st, fs, emit).run();
}

}  // namespace kvcal
