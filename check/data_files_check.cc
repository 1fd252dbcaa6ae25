#include "check/data_files_check.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "annotations/data_files.h"
#include "annotations/data_reading.h"
#include "annotations/dated_line.h"
#include "annotations/event_rules.h"
#include "annotations/holiday_laws.h"
#include "annotations/line_reading.h"
#include "calendar/month_grid.h"
#include "check/check_messages.h"
#include "check/form_slips.h"
#include "check/line_slips.h"
#include "check/month_view.h"
#include "check/near_forms.h"
#include "check/noted_files.h"
#include "check/numbered_lines.h"
#include "check/sjis_text.h"
#include "check/words.h"
#include "check/year_turn_topics.h"
#include "platform/ascii.h"
#include "platform/shift_jis.h"
#include "text/record_reader.h"
#include "text/text.h"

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

}  // namespace

class data_files_watch::checker {
 public:
  checker(const cal_state& st, const file_system& fs,
          const std::function<void(const finding&)>& emit, const folder_names& names,
          const first_bytes& first)
      : st_(st), fs_(fs), emit_(emit), names_(names), first_(first) {}

  bool readable() const { return readable_; }
  const std::string& beside_unreadable() const { return beside_unreadable_; }
  std::vector<std::string> files_read(data_file_read::kind_t kind) const {
    std::vector<std::string> named;
    for (const auto& [k, path] : read_) {
      if (k == kind) named.push_back(path);
    }
    return named;
  }

  // A file of the months beside alone that could not be read: the first one told.
  void beside_failed(const std::string& why) {
    if (beside_unreadable_.empty()) beside_unreadable_ = why;
  }
  void beside_failed(const std::string& name, const std::string& reason) {
    beside_failed(file_error(data_file_path(st_, name), reason).what());
  }

  void add(level l, const std::string& file, long line, std::string_view text,
           std::string message) {
    emit_({l, file, line, std::string(text), std::move(message)});
  }

  // The data folder, before any of its files is read.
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

  // The file the run opened (in) or could not (failure): whether it is there is the opening's
  // answer. Its lines follow when it was opened.
  void opened(const data_file_read& file, const record_reader* in, const open_failure& failure) {
    f_ = described(file);
    const data_file& f = f_;
    file_ = {};
    std::string path = data_file_path(st_, f.read.name);
    path_entry e = fs_.look_up(path);
    if (!in && failure.absent) {
      if (e.kind == path_entry::none) {
        path_entry here = st_.dat_path.empty() ? path_entry{} : fs_.look_up(f.read.name);
        if (here.kind == path_entry::file) {
          add(level::warning, path, 0, "",
              say(check_msg::data_file_in_drawing_folder, {here.name, st_.dat_path}));
        } else if (std::string near = named_nearly(f.read.name);
                   !near.empty() || !(near = listed_nearly(f.read.name)).empty()) {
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
    file_.shown_path = shown_path;
    file_.path = path;
    if (f.read.kind == data_file_read::topics) file_.turn = own_year_turn(st_);
    read_.emplace_back(f.read.kind, shown_path);
  }

  // A file that could not be read to its end.
  void unreadable(const std::string& why) { file_.read_error = why; }

  // Once the file is read: how it ended, and the line ends of its first bytes.
  void file_read() {
    const std::string& shown_path = file_.shown_path;
    if (!file_.read_error.empty()) {
      add(level::error, shown_path, 0, "", say(check_msg::drawing_unreadable, {file_.read_error}));
      readable_ = false;
      return;
    }
    if (file_.ended_at != 0) {
      long rest = file_.rest;
      if (rest == 0) {
        add(level::note, shown_path, file_.ended_at, file_.ended_by,
            say(check_msg::topics_end_last));
      } else {
        add(level::warning, shown_path, file_.ended_at, file_.ended_by,
            say(rest == 1 ? check_msg::topics_end_early_one : check_msg::topics_end_early_many,
                {std::to_string(rest)}));
      }
    }
    if (carriage_returns_alone(file_.path)) {
      add(level::warning, shown_path, 0, "", say(check_msg::cr_line_ends));
    }
  }

  // A file beside a data file that is not there, named as people name it by mistake: another
  // number of the year ("kv_tpics.27" or "kv_tpics.2027" for "kv_tpics.127") or an extension
  // added or in place of "dat" ("kv_myhdy.txt", "kv_myhdy.dat.txt"). Empty when none is there.
  std::string named_nearly(const std::string& name) {
    std::size_t dot = name.find('.');
    std::string base = name.substr(0, dot), ext = name.substr(dot + 1);
    std::vector<std::string> nearly = {name + ".txt", base + ".txt", base};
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

  // A file of the data folder named within two edits of name, which is not there ("kv_holiday.dat"
  // for kv_holdy.dat, "kv_tpic.95" for kv_tpics.95), asked of the folder's listing; the nearest,
  // empty for none. A name kvcal reads in some month (another year's holidays or topics file, the
  // other files of every year) is no slip.
  std::string listed_nearly(const std::string& name) {
    if (!names_) return "";
    std::string best;
    int nearest = 3;
    for (const std::string& listed : names_(st_.dat_path)) {
      if (read_in_some_month(listed)) continue;
      int edits = name_edits(name, listed, 2);
      if (edits < nearest) nearest = edits, best = listed;
    }
    return best;
  }

  // Whether kvcal reads a file of this name in some month: kv_holdy.dat, kv_myhdy.dat, or
  // kv_holdy. or kv_tpics. followed by a year's number, letters in either case.
  static bool read_in_some_month(const std::string& name) {
    auto is = [&](std::string_view wanted) { return name_edits(name, wanted, 0) == 0; };
    if (is(holidays_file_name) || is(my_events_file_name)) return true;
    cal_state year;
    std::size_t dot = name.find('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return false;
    for (std::size_t i = dot + 1; i < name.size(); ++i) {
      if (!is_digit(name[i])) return false;
    }
    year.ob_year = static_cast<std::int16_t>(1900 + std::atoi(name.c_str() + dot + 1));
    return is(holiday_year_file_name(year)) || is(topics_file_name(year));
  }

  // Whether a data file is the target year's own, named by the year.
  bool of_the_year(const std::string& name) const {
    return name == holiday_year_file_name(st_) || name == topics_file_name(st_);
  }

  std::string name_rule(const std::string& name) const {
    return of_the_year(name) ? say(check_msg::year_file_rule) : "";
  }

  // Whether the file's first bytes end their lines with CR alone, which the reader drops.
  bool carriage_returns_alone(const std::string& path) const {
    std::string_view head = first_(path);
    return kvcal::carriage_returns_alone(head.substr(0, first_bytes_looked_at));
  }

  // A line of the file as the run is about to read it: its number, and the slips of its bytes.
  void before_line(const std::string& line) {
    const data_file& f = f_;
    const std::string& file = file_.shown_path;
    file_.lines.count(line);
    const line_numbers& lines = file_.lines;
    long n = lines.line();
    if (n == 1 && !lines.is_piece() && has_byte_order_mark(line)) {
      add(level::warning, file, n, line, say(check_msg::byte_order_mark));
    }
    if (lines.is_piece()) {
      add(level::warning, file, n, line, say(check_msg::line_piece, {std::to_string(record_max)}));
    }
    bool utf8 = looks_like_utf8(line);
    if (utf8 && !file_.utf8_seen) {
      add(level::warning, file, n, line, say(check_msg::data_utf8));
    } else if (std::string other = utf8 ? "" : other_encoding(line); !other.empty()) {
      if (!file_.other_seen) {
        add(level::warning, file, n, line, say(check_msg::data_other_encoding, {other}));
      }
      file_.other_seen = true;
    } else if (std::size_t bad = invalid_sjis_at(line); !utf8 && bad != std::string::npos) {
      add(level::warning, file, n, line, say(check_msg::not_shift_jis, {std::to_string(bad + 1)}));
    }
    file_.utf8_seen = file_.utf8_seen || utf8;
    piece_ = lines.is_piece() || lines.is_cut();
    table_before_ = st_.*f.table;
    flags_before_ = st_.h_f;
  }

  // The line as the run read it (r); goes_on false: it ended the file.
  void after_line(const std::string& line, const line_reading& r, bool goes_on) {
    if (!goes_on) {
      file_.ended_at = file_.lines.line();
      file_.ended_by = line;
      return;
    }
    read_line(f_, file_.shown_path, file_.lines.line(), line, r);
    if (file_.turn && !piece_) {
      if (std::string hint = file_.turn->next(line); !hint.empty()) {
        add(level::hint, file_.shown_path, file_.lines.line(), line, hint);
      }
    }
  }

  // A line after the one that ended the file, which the run does not read.
  void after_end(const std::string& line) {
    file_.lines.count(line);
    file_.rest += file_.lines.is_piece() ? 0 : 1;
  }

  // Explains what the run's reading of a line (r) says it did.
  void read_line(const data_file& f, const std::string& file, long n, const std::string& line,
                 const line_reading& r) {
    const std::array<std::string, day_slots>& before = table_before_;
    const std::array<std::uint8_t, day_slots>& flags_before = flags_before_;
    bool rule = r.rule;

    // The days of this month the line gave, in order, once each.
    std::vector<int> days, beyond;
    for (int i = 0; i < r.day_count; ++i) {
      int d = r.days[i];
      std::vector<int>& into = d <= st_.end_day ? days : beyond;
      if (d >= 1 && std::find(into.begin(), into.end(), d) == into.end()) into.push_back(d);
    }
    std::sort(days.begin(), days.end());
    near_told_ =
        near_line(f, file, n, line, r, days.empty() && beyond.empty(), before, flags_before);
    explain(f, file, n, line, r, days, beyond);
    if (days.empty() && beyond.empty()) return;

    std::size_t start = r.text_start;
    if (!short_head_ && !near_told_ && !full_width_) {
      for (const slip& s : text_start_slips(line, start))
        add(level::warning, file, n, line, s.whole());
    }
    std::string_view wanted = text_from(line, start);
    const std::string& stored = (st_.*f.table)[days.empty() ? beyond[0] : days[0]];
    if (r.shortened) {
      add(level::warning, file, n, line,
          say(check_msg::text_shortened, {quoted(stored), std::to_string(f.capacity - 1)}));
    }
    if (f.read.kind == data_file_read::events) {
      if (std::string wide = wide_anniversary(f, line, wanted, before, flags_before);
          !wide.empty()) {
        add(level::warning, file, n, line, wide);
      } else if (auto slip = anniversary_slip(wanted)) {
        add(level::warning, file, n, line, *slip);
      }
    }
    for (const std::string& h : rarely_meant(f, line, r, wanted, days)) {
      add(level::hint, file, n, line, h);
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
  }

  void explain(const data_file& f, const std::string& file, long n, const std::string& line,
               const line_reading& r, const std::vector<int>& days,
               const std::vector<int>& beyond) {
    std::string what;
    bool rule = r.rule;
    // Full-width characters in the head: what they make of the reading follows from them.
    std::optional<slip> full = full_width_slip(line);
    if (full && !near_told_) add(level::warning, file, n, line, full->whole());
    full_width_ = full.has_value();
    short_head_ = false;
    if (!rule && f.read.kind == data_file_read::topics && !line.empty() && line[0] == '<') {
      add(level::warning, file, n, line,
          say(check_msg::rule_in_topics, {my_events_file_name, holidays_file_name}));
      return;
    }
    if (rule) {
      what = rule_meaning(line, r);
      if (auto short_head = short_head_slip(line, r)) {
        // What the short head then reads as is the slip's own consequence: only the fix is told
        // (the nearest form's, when the search found one).
        if (!near_told_) add(level::warning, file, n, line, short_head->whole());
        short_head_ = true;
      } else if (!near_told_ && !full_width_) {
        for (const slip& s : rule_line_slips(line, r)) {
          add(s.warning ? level::warning : level::hint, file, n, line, s.whole());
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
      if (!near_told_) {
        for (const slip& s : dated_line_slips(line)) add(level::warning, file, n, line, s.whole());
      }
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
    bool bad_rule =
        r.ignored == line_ignored::no_operator || r.ignored == line_ignored::no_rule_day;
    add(bad_rule ? level::warning : level::note, file, n, line,
        gives_told(f, st_, line, r, days, beyond));
    if (days.empty() && !bad_rule && !short_head_) {
      if (std::string never = never_a_day(f.read.kind, line, r); !never.empty()) {
        add(level::warning, file, n, line, never);
      }
    }
  }

  // An event text with a full-width ＄ before a year of four digits ("太郎 ＄1960"), which is shown
  // as typed: the line with the ASCII $, read from the state the lines before left, and what it
  // would give (the age); empty when the text has none such or a $ of its own.
  std::string wide_anniversary(const data_file& f, std::string_view line, std::string_view text,
                               const std::array<std::string, day_slots>& table_before,
                               const std::array<std::uint8_t, day_slots>& flags_before) const {
    static constexpr std::string_view wide_dollar = "\x81\x90";
    std::size_t at = line.size() - text.size();
    std::size_t first_dollar = line.find('$', at);
    for (; at + 5 < line.size(); at += is_sjis_lead(line[at]) ? 2 : 1) {
      // The first $, or a ＄ before it, then blanks the year is read from ("$ 1960").
      bool wide = line.substr(at, 2) == wide_dollar && at < first_dollar;
      if (!wide && at != first_dollar) continue;
      std::size_t digits = at + (wide ? 2 : 1);
      while (digits < line.size() && line[digits] == ' ') ++digits;
      if (!wide && digits == at + 1) return "";  // a $ and its year as written
      if (digits + 4 > line.size()) continue;
      bool year = true;
      for (std::size_t i = digits; i < digits + 4; ++i) year = year && is_digit(line[i]);
      // A year someone was born or something began in, not a price ("＄1000").
      int born = year ? std::atoi(std::string(line.substr(digits, 4)).c_str()) : 0;
      if (!year || born > st_.ob_year || born < st_.ob_year - 150) continue;
      std::string fixed = std::string(line.substr(0, at)) + "$" + std::string(line.substr(digits));
      while (!fixed.empty() && (fixed.back() == '\n' || fixed.back() == '\r')) fixed.pop_back();
      cal_state scratch = st_;
      scratch.*f.table = table_before;
      scratch.h_f = flags_before;
      line_reading r;
      if (!read_data_line(scratch, f.read.kind, fixed, &r)) return "";
      std::vector<int> days = days_given(r, st_.end_day);
      if (days.empty()) return "";
      // The age as the run counts it once the events are read.
      cal_state counted = scratch;
      after_data_file(counted, f.read);
      int d = days[0];
      std::string typed(line.substr(at, digits - at));
      return say(
          check_msg::near_line,
          {say(wide ? check_msg::wide_dollar_shown : check_msg::dollar_spaced),
           wide
               ? say(check_msg::edit_made_ascii, {quoted(wide_dollar)})
               : say(check_msg::edit_changed, {quoted(typed), quoted("$"), std::to_string(at + 1)}),
           say(check_msg::anniversary, {ordinal(d), quoted(scratch.d_myevent[d]),
                                        quoted(counted.d_myevent[d]), std::to_string(st_.ob_year)}),
           shown(fixed)});
    }
    return "";
  }

  // Forms a line may be meant otherwise than kvcal reads them, each with both readings: a date
  // range ("12/29-01/03"), of which only the first day is given; a "$" and a year in a holiday or
  // topic, an anniversary only in the events file; a " # " in a text, which starts no comment;
  // a week digit that a "第N" in the text counts from 1 ("<MOx>--2-第2月曜" is the 3rd Monday).
  std::vector<std::string> rarely_meant(const data_file& f, std::string_view line,
                                        const line_reading& r, std::string_view text,
                                        const std::vector<int>& days) const {
    std::vector<std::string> hints;
    std::string_view t = unspaced(text);
    // The range's sign after the date: "-", "~", or the full-width 〜 or －.
    std::string_view rest = line.substr(std::min<std::size_t>(5, line.size()));
    auto starts = [&](std::string_view s) { return rest.substr(0, s.size()) == s; };
    bool range = starts("-") || starts("~") || starts("\x81\x60") || starts("\x81\x7C");
    std::size_t after = starts("-") || starts("~") ? 1 : 2;
    if (!r.rule && range && rest.size() > after && is_digit(rest[after]) && !days.empty()) {
      hints.push_back(say(check_msg::hint_date_range, {ordinal(days[0]), quoted(text)}));
    }
    if (f.read.kind != data_file_read::events) {
      std::size_t dollar = t.find('$');
      if (dollar != std::string_view::npos && dollar + 4 < t.size() + 0 &&
          is_digit(byte_at(t, dollar + 1)) && is_digit(byte_at(t, dollar + 4))) {
        hints.push_back(say(check_msg::hint_anniversary_elsewhere,
                            {my_events_file_name, say(f.what), quoted(text)}));
      }
    }
    if (std::size_t hash = text.find(" # "); hash != std::string_view::npos && !days.empty()) {
      // The line without what follows the " # ", read again to say what it would show.
      std::string fixed(line.substr(0, static_cast<std::size_t>(text.data() - line.data()) + hash));
      while (!fixed.empty() && (fixed.back() == ' ' || fixed.back() == '\t')) fixed.pop_back();
      cal_state again = st_;
      line_reading shown_alone;
      read_data_line(again, f.read.kind, fixed, &shown_alone);
      std::vector<int> alone = days_given(shown_alone, st_.end_day);
      if (!alone.empty() && alone[0] == days[0]) {
        hints.push_back(say(check_msg::hint_hash_in_text,
                            {say(f.what), ordinal(days[0]), quoted((st_.*f.table)[days[0]]),
                             quoted((again.*f.table)[days[0]]), shown(fixed)}));
      }
    }
    if (r.rule && r.code.kind == rule_code::nth_weekday && r.week >= 1 && r.meant + 1 != r.week) {
      // "第" and the week digit, in ASCII or full width: the text counts the occurrence from 1,
      // the reading otherwise.
      std::string ascii = "\x91\xE6" + std::string(1, static_cast<char>('0' + r.week));
      std::string wide = "\x91\xE6\x82" + std::string(1, static_cast<char>(0x4F + r.week));
      if (t.find(ascii) != std::string_view::npos || t.find(wide) != std::string_view::npos) {
        rule_code::kind_t k = r.code.kind;
        hints.push_back(say(
            check_msg::hint_week_digit_from_zero,
            {std::to_string(r.week), nth(r.meant + 1), weekday_long(r.code.weekday), nth(r.week),
             digit_shown(week_digit_for(k, r.week - 1)), digit_shown(week_digit_for(k, 0))}));
      }
    }
    return hints;
  }

  // What a line gave, as its note says: the rule in words, then the days and the text they hold
  // in after ("the 2nd Wednesday (week digit 1, counted from 0) -> the 13th: event "x"").
  static std::string gives_told(const data_file& f, const cal_state& after, std::string_view line,
                                const line_reading& r, const std::vector<int>& days,
                                const std::vector<int>& beyond) {
    std::string gives;
    if (!days.empty()) {
      gives = say(check_msg::gives_days,
                  {days_list(days), say(f.what), quoted((after.*f.table)[days[0]])});
    }
    if (!beyond.empty()) {
      std::string lacking = say(check_msg::gives_lacking, {days_list(beyond)});
      gives = gives.empty() ? lacking : say(check_msg::gives_join, {gives, lacking});
    }
    if (gives.empty()) gives = say(check_msg::gives_no_day);
    return r.rule ? say(check_msg::rule_gives, {rule_meaning(line, r), gives}) : gives;
  }

  // The slip a line's reading shows, as its own warning tells it, without the fix it gives: a
  // rule's week digit or code, a short head, a one-digit month or day, a text that starts where
  // letters are lost. Empty when it shows none.
  static std::string slip_shown(std::string_view line, const line_reading& r) {
    // The cause before what follows from it: a short head before what it then reads as, where
    // position 6 or 9 begins the text before the character the text begins inside.
    std::string told;
    if (r.rule) {
      if (std::optional<slip> short_head = short_head_slip(line, r)) told = short_head->what;
      for (const slip& s : rule_line_slips(line, r)) {
        if (s.warning && told.empty()) told = s.what;
      }
    } else if (std::vector<slip> dated = dated_line_slips(line); !dated.empty()) {
      told = dated[0].what;
    }
    if (told.empty()) {
      std::vector<slip> start = text_start_slips(line, r.text_start);
      if (!start.empty()) told = start.back().what;
    }
    return told;
  }

  // The days of this month a reading gave, in order, once each.
  static std::vector<int> days_given(const line_reading& r, int end_day) {
    std::vector<int> days;
    for (int i = 0; i < r.day_count; ++i) {
      int d = r.days[i];
      if (d >= 1 && d <= end_day && std::find(days.begin(), days.end(), d) == days.end()) {
        days.push_back(d);
      }
    }
    std::sort(days.begin(), days.end());
    return days;
  }

  // The text a line was meant to hold, without the spaces before it: from its first double-byte
  // character, else from position 10.
  static std::string_view meant_text(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && static_cast<unsigned char>(line[at]) < 0x80) ++at;
    if (at == line.size()) at = std::min<std::size_t>(9, line.size());
    return line.substr(at);
  }

  // t without the spaces before it (the full-width one too) and its line end.
  static std::string_view unspaced(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.substr(0, 2) == "\x81\x40")) {
      t.remove_prefix(t.front() == '\x81' ? 2 : 1);
    }
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.remove_suffix(1);
    return t;
  }

  // Whether a line's head is written as people write one: a dated line's month and day in two
  // digits each, apart by a slash; a rule's code of three letters ("MOx", "Lxx") or an operator and
  // two digits ("=25"), then ">" or a month qualifier, and a counted rule's week digit alone
  // between signs ("--1-"). A sign or digit read as a letter of the code, or digits side by side,
  // is none.
  static bool head_as_written(std::string_view form, const line_reading& r) {
    if (!r.rule) {
      return is_digit(byte_at(form, 0)) && is_digit(byte_at(form, 1)) && byte_at(form, 2) == '/' &&
             is_digit(byte_at(form, 3)) && is_digit(byte_at(form, 4)) &&
             !is_digit(byte_at(form, 5));
    }
    char q = byte_at(form, 4);
    if (q != '>' && !qualifier_of(q)) return false;
    if (r.code.kind == rule_code::day_number) {
      return is_digit(byte_at(form, 2)) && is_digit(byte_at(form, 3));
    }
    bool counted = r.code.kind != rule_code::every_week && r.code.kind != rule_code::no_such_code;
    auto sign = [&](std::size_t i) { return byte_at(form, i) == '-' || byte_at(form, i) == ' '; };
    if (counted && !(sign(5) && sign(6) && sign(8))) return false;
    return is_letter(byte_at(form, 1)) && is_letter(byte_at(form, 2)) &&
           is_letter(byte_at(form, 3));
  }

  // The letters of a rule's code as written, after its "<" ("WE" of "<WE>--1-").
  static std::string_view code_letters(std::string_view line) {
    std::size_t n = 1;
    while (n < 4 && n < line.size() && is_letter(line[n])) ++n;
    return line.substr(std::min<std::size_t>(1, line.size()), n - 1);
  }

  // Month m of the target year, with nothing in it yet, made once.
  const cal_state& month_of_year(int m) const {
    std::unique_ptr<cal_state>& made = year_months_[static_cast<std::size_t>(m - 1)];
    if (!made) {
      made = std::make_unique<cal_state>();
      made->ob_year = st_.ob_year;
      made->ob_month = static_cast<std::int16_t>(m);
      set_cal(*made);
    }
    return *made;
  }

  // The line as written, for judging its forms: what it gave this month.
  struct written_line {
    std::string_view text;
    const line_reading& r;
    std::vector<int> days;
    std::string stored;       // the text of its first day
    const cal_state& before;  // the state as the lines before it left it
  };

  // What a form of a data line of f would do, read as the run reads it from the state the lines
  // before it left: worth 8 for days of this month, 6 for days of another month of the year only;
  // 4 less when its reading still shows a slip, or a dated line's month is not the one written;
  // 2 less for each holiday on a day that holds another; 2
  // more when it stores the text the line was written with, 1 more for the rule's code letters
  // kept as written (the rest made an "x") and 1 more for its head ("<MOx>") kept as written.
  // Nothing for no day, for a head no one writes, or for the days and text the line gives already
  // (a form that only silences a slip is no fix).
  form_judgement judge_line(const data_file& f, std::string_view form,
                            const written_line& w) const {
    cal_state scratch = w.before;
    line_reading r;
    if (!read_data_line(scratch, f.read.kind, form, &r)) return {};
    std::vector<int> days = days_given(r, st_.end_day), none;
    if (form != w.text && !days.empty() && days == w.days &&
        unspaced((scratch.*f.table)[days[0]]) == unspaced(w.stored)) {
      return {};
    }
    int worth = 8;
    std::string in_month;
    if (days.empty()) {
      // Another month of the year, read on a state of its own with nothing in it yet.
      for (int m = 1; m <= 12 && days.empty(); ++m) {
        if (m == st_.ob_month) continue;
        cal_state other = month_of_year(m);
        line_reading again;
        if (!read_data_line(other, f.read.kind, form, &again)) return {};
        days = days_given(again, other.end_day);
        if (!days.empty()) {
          scratch = other, r = again, worth = 6;
          in_month = say(check_msg::near_in_month, {month_name(m)});
        }
      }
      if (days.empty()) return {};
    }
    if (unspaced((scratch.*f.table)[days[0]]).empty()) return {};  // a day that shows nothing
    std::string_view written = w.text;
    if (!slip_shown(form, r).empty()) worth -= 4;
    if (!r.rule && !w.r.rule && w.r.month >= 1 && w.r.month <= 12 && r.month != w.r.month) {
      worth -= 4;
    }
    if (r.rule != w.r.rule) worth -= 4;  // a dated line made a rule, or a rule a dated line
    if (!head_as_written(form, r)) return {};
    if (f.read.kind == data_file_read::holidays && in_month.empty()) {
      for (int d : days) worth -= w.before.d_hlday[d].empty() ? 0 : 2;
    }
    if (unspaced((scratch.*f.table)[days[0]]) == unspaced(meant_text(written))) worth += 2;
    if (!r.rule && byte_at(form, 5) == ' ') worth += 1;  // a date and a space, as people write
    // What the line already gives is what it most likely means: its days, its weekday.
    if (in_month.empty() && days == w.days) worth += 1;
    bool weekday =
        r.rule && (r.code.kind == rule_code::every_week || r.code.kind == rule_code::nth_weekday);
    bool weekday_written = w.r.rule && (w.r.code.kind == rule_code::every_week ||
                                        w.r.code.kind == rule_code::nth_weekday);
    if (weekday && weekday_written && r.code.weekday == w.r.code.weekday) worth += 1;
    if (!written.empty() && written[0] == '<' && form.size() > 1) {
      // The code's letters kept, those after them made an "x", as codes are written ("<WEx>" of
      // "<WE>", "<MOx>" of "<MON>").
      std::string_view letters = code_letters(written);
      std::string_view code = form.substr(1, 3);
      std::size_t kept = 0;
      while (kept < code.size() && kept < letters.size() && code[kept] == letters[kept]) ++kept;
      if (kept > 0 && code.substr(kept).find_first_not_of('x') == std::string_view::npos) {
        worth += 1;
      }
      if (form.substr(0, 5) == written.substr(0, 5)) worth += 1;
    }
    return {worth, gives_told(f, scratch, form, r, days, none) + in_month};
  }

  // A rule's month written as a number of two digits at positions 5-6 ("<MOx12--1-"), replaced
  // by the one character the months' table has for that month ("c"); none when it is not.
  static near_replacement month_written_short(std::string_view line) {
    if (line.size() < 6 || line[0] != '<' || !is_digit(line[4]) || !is_digit(line[5])) return {};
    int month = (line[4] - '0') * 10 + (line[5] - '0');
    for (const month_qualifier& q : month_qualifiers) {
      if (q.kind == month_qualifier::one_month && q.month == month) {
        return {4, 2, std::string(1, lower(q.letter))};
      }
    }
    return {};
  }

  // A rule of every week written with a week digit ("<TUEx--1-", "<MON>--1-"): its code made the
  // counted one, the weekday's two letters and an "x", with ">" for months when position 5 names
  // none; none for another line.
  static near_replacement code_counted(std::string_view line, const line_reading& r) {
    if (!r.rule || r.code.kind != rule_code::every_week || line.size() < 9 || !is_digit(line[7])) {
      return {};
    }
    if (line[4] == '>' || qualifier_of(line[4])) return {3, 1, "x"};
    return {3, 2, "x>"};
  }

  // The nearest form of a line that does nothing, or that reads with a slip (a counted rule
  // without its week digit, which counts as 0; a short head; a text that starts where letters are
  // lost; a one-digit month or day): told with what it would give, and the line to write. True
  // when one was told, so that the fixes of the slips it replaces are not told too.
  bool near_line(const data_file& f, const std::string& file, long n, const std::string& line,
                 const line_reading& r, bool nothing,
                 const std::array<std::string, day_slots>& table_before,
                 const std::array<std::uint8_t, day_slots>& flags_before) {
    std::string_view text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // A line's head is what the edits mend: a line cut into pieces, or longer than a line people
    // type, is not searched, so that the search's cost does not grow with the files.
    if (text.empty() || text[0] == '#' || piece_ || text.size() > longest_searched) return false;
    // A line that gives no day this month is searched only when it gives none in any month, or
    // its reading names a reason of its own: a rule for other months, or a day this month lacks,
    // is as meant.
    bool unread = r.ignored == line_ignored::no_month || r.ignored == line_ignored::no_day ||
                  r.ignored == line_ignored::no_operator ||
                  r.ignored == line_ignored::no_rule_day || r.ignored == line_ignored::no_such_code;
    bool quiet = r.ignored == line_ignored::other_month ||
                 r.ignored == line_ignored::other_months || r.ignored == line_ignored::ends_file;
    nothing = nothing && !quiet && (unread || !never_a_day(f.read.kind, line, r).empty());

    std::string slipped = slip_shown(text, r);
    // Blanks before the line's head ("  12/08 x"): the head is read from them.
    std::size_t indent = 0;
    while (indent < text.size() && (text[indent] == ' ' || text[indent] == '\t')) ++indent;
    if (indent > 0 && indent < text.size() && slipped.empty())
      slipped = say(check_msg::line_indented);
    // Full-width characters in the head: the search starts from the head in ASCII, when that
    // still reads with a slip or gives no day ("<FRx>ー1ー" is "<FRx>-1-", a dash short).
    std::string ascii;
    std::optional<slip> full = full_width_slip(line, &ascii);
    line_reading ascii_r;
    if (full) {
      while (!ascii.empty() && (ascii.back() == '\n' || ascii.back() == '\r')) ascii.pop_back();
      cal_state scratch = st_;
      scratch.*f.table = table_before;
      scratch.h_f = flags_before;
      if (!read_data_line(scratch, f.read.kind, ascii, &ascii_r)) return false;
      if (!days_given(ascii_r, st_.end_day).empty() && slip_shown(ascii, ascii_r).empty()) {
        return false;  // the full-width warning's own fix mends it
      }
      text = ascii;
      slipped = full->what;
    } else if (!nothing && slipped.empty()) {
      return false;
    }
    const line_reading& read = full ? ascii_r : r;
    // Slips whose own fix rewrites the head, beyond what one edit mends.
    if (!r.rule && (year_in_front(line) || date_in_kanji(line))) return false;
    near_search s;
    s.from = 0;
    s.to = 10;
    s.bytes = "0123456789/<>- ";
    s.letters = "xSUMOTWEHFRAIKLND";
    s.letters_from = 1;
    s.letters_to = 4;
    s.keep = "/<>";
    s.own[0] = month_written_short(text);
    s.own[1] = code_counted(text, read);
    if (indent > 1 && !full) s.own[0] = {0, indent, ""};  // one blank is the deletion's
    cal_state before = st_;
    before.*f.table = table_before;
    before.h_f = flags_before;
    written_line w{text, read, days_given(read, st_.end_day), "", before};
    if (!w.days.empty()) w.stored = (st_.*f.table)[w.days[0]];
    form_judgement written = judge_line(f, text, w);
    std::optional<near_form> near = nearest_form(
        text, s, written.worth, [&](std::string_view form) { return judge_line(f, form, w); });
    if (!near) return false;
    std::string now = slipped.empty() ? say(check_msg::near_gives_no_day) : slipped;
    std::string edit = edit_told(*near, text);
    if (full) {
      near_form wide{ascii, edit_kind::made_ascii, 0, {}, 0};
      edit = say(check_msg::edit_then,
                 {edit_told(wide, line.substr(0, line.find_last_not_of("\r\n") + 1)), edit});
    }
    add(level::warning, file, n, line,
        say(check_msg::near_line, {now, edit, near->judged.draws, shown(near->form)}));
    return true;
  }

  // One holiday's name on two days of the month, each from a line of its own (a dated line kept
  // beside the rule that replaced it, or a line copied for another day): one of them is a slip,
  // unless the days are in a row.
  void twice_named(const std::string& file, long n, const std::string& line,
                   const std::vector<int>& days) {
    for (int d : days) {
      const std::string& name = st_.d_hlday[d];
      if (name.empty() || name == "\n") continue;
      for (int other = 1; other <= st_.end_day; ++other) {
        const origin& o = origins_[data_file_read::holidays][other];
        if (other == d || o.line == 0 || o.law || st_.d_hlday[other] != name) continue;
        if (o.file == file && o.line == n) continue;  // one rule line for several days
        // Days in a row of one name are a break of several days (年始休業 on the 2nd and the 3rd,
        // a summer break), as meant.
        bool in_a_row = true;
        for (int between = std::min(d, other); between <= std::max(d, other); ++between) {
          in_a_row = in_a_row && st_.d_hlday[between] == name;
        }
        if (in_a_row) {
          add(level::note, file, n, line,
              say(check_msg::days_in_a_row,
                  {quoted(name), ordinal(d), ordinal(other), o.file == file ? "" : o.file + " ",
                   std::to_string(o.line)}));
          return;
        }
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
  void before_follows() {
    flags_before_ = st_.h_f;
    table_before_ = st_.d_myevent;
  }

  void after_follows() {
    const std::array<std::uint8_t, day_slots>& flags = flags_before_;
    const std::array<std::string, day_slots>& before = table_before_;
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

  // What is known of the file being read.
  struct file_reading {
    std::string path;        // as the run opens it
    std::string shown_path;  // as the report names it
    line_numbers lines;
    bool utf8_seen = false, other_seen = false;
    long ended_at = 0;       // the line that ended the file, when one did
    std::string ended_by;    // that line
    long rest = 0;           // the lines after it
    std::string read_error;  // why the file could not be read to its end
    // The year's own topics file at a year's turn: its lines of the month on the turn's other
    // side, likely written for that side's year.
    std::optional<year_turn_lines> turn;
  };

  const cal_state& st_;
  const file_system& fs_;
  const std::function<void(const finding&)>& emit_;
  const folder_names& names_;
  const first_bytes& first_;
  data_file f_ = described({data_file_read::holidays, ""});
  file_reading file_;
  std::array<std::string, day_slots> table_before_;  // the file's table before the line
  std::array<std::uint8_t, day_slots> flags_before_{};
  std::string beside_unreadable_;
  std::vector<std::pair<data_file_read::kind_t, std::string>> read_;  // the files opened, as shown
  // The first bytes of a file looked at for the line ends people's editors write.
  static constexpr std::size_t first_bytes_looked_at = 4096;
  bool readable_ = true;
  bool full_width_ = false;  // the line's head holds full-width characters
  bool short_head_ = false;  // the line's rule head is one character short, and told so
  bool piece_ = false;       // the line read is a piece of a line longer than a record
  static constexpr std::size_t longest_searched = 512;
  mutable std::array<std::unique_ptr<cal_state>, 12> year_months_;
  bool near_told_ = false;  // the line's nearest form was told, with the fix of its slips
  std::array<std::array<origin, day_slots>, 3> origins_;
};

data_files_watch::data_files_watch(const cal_state& st, const file_system& fs,
                                   std::function<void(const finding&)> emit, folder_names names,
                                   first_bytes first)
    : emit_(std::move(emit)),
      names_(std::move(names)),
      first_(std::move(first)),
      checker_(std::make_unique<checker>(st, fs, emit_, names_, first_)) {}

data_files_watch::~data_files_watch() = default;

void data_files_watch::look_at_folder() {
  checker_->check_directory();
}

bool data_files_watch::opened(const data_file_read& file, bool target, const record_reader* in,
                              const open_failure& failure) {
  if (!target) {
    if (!in && !failure.absent) {
      checker_->beside_failed(file.name, failure.reason);
    }
  } else {
    checker_->opened(file, in, failure);
  }
  return true;
}

bool data_files_watch::next_line(record_reader& in, std::string& line, bool target) {
  try {
    return in.next(line);
  } catch (const file_error& err) {
    if (target) {
      checker_->unreadable(err.what());
    } else {
      checker_->beside_failed(err.what());
    }
    return false;
  }
}

void data_files_watch::before_line(const data_file_read&, const std::string& line) {
  checker_->before_line(line);
}

void data_files_watch::after_line(const data_file_read&, const std::string& line,
                                  const line_reading& r, bool goes_on) {
  checker_->after_line(line, r, goes_on);
}

void data_files_watch::after_end(const data_file_read&, const std::string& line) {
  checker_->after_end(line);
}

void data_files_watch::file_read(const data_file_read&) {
  checker_->file_read();
}

void data_files_watch::before_follows(const data_file_read&) {
  checker_->before_follows();
}

void data_files_watch::after_follows(const data_file_read&) {
  checker_->after_follows();
}

bool data_files_watch::readable() const {
  return checker_->readable();
}

const std::string& data_files_watch::beside_unreadable() const {
  return checker_->beside_unreadable();
}

std::vector<std::string> data_files_watch::files_read(data_file_read::kind_t kind) const {
  return checker_->files_read(kind);
}

}  // namespace kvcal
