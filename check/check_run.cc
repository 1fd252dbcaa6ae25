#include "check/check_run.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "annotations/data_files.h"
#include "annotations/neighbour_months.h"
#include "calendar/cal_state.h"
#include "calendar/month_grid.h"
#include "check/check_messages.h"
#include "check/data_files_check.h"
#include "check/drawing_check.h"
#include "check/drawn_days.h"
#include "check/finding_bound.h"
#include "check/html_report.h"
#include "check/month_view.h"
#include "check/text_report.h"
#include "exchange/exchange_files.h"
#include "platform/ascii.h"
#include "platform/command_line.h"
#include "platform/core_messages.h"
#include "platform/dos_path.h"
#include "platform/failure_guard.h"
#include "platform/stream_console.h"

namespace kvcal {
namespace {

struct options {
  std::optional<local_date> month;
  std::optional<std::string> html;
  std::optional<std::string> data_dir;
  asked_for asked = asked_for::nothing;  // the usage or the version, answered alone
};

// "YYYY/MM": a year kvcal draws (is_drawn_year) in four or five digits, or after a minus sign in
// one to five, and a month 1 to 12 of one or two digits. A shorter year is refused rather than
// taken for the first century ("27/1" is no January 2027).
std::optional<local_date> parse_month(const std::string& s) {
  std::size_t slash = s.find('/');
  bool negative = !s.empty() && s[0] == '-';
  std::size_t digits_from = negative ? 1 : 0;
  if (slash == std::string::npos || slash - digits_from < (negative ? 1u : 4u) ||
      slash - digits_from > 5 || s.size() - slash < 2 || s.size() - slash > 3) {
    return std::nullopt;
  }
  for (std::size_t i = digits_from; i < s.size(); ++i) {
    if (i != slash && !is_digit(s[i])) return std::nullopt;
  }
  local_date d;
  d.year = std::stoi(s.substr(0, slash));
  d.month = std::stoi(s.substr(slash + 1));
  d.day = 1;
  if (!is_drawn_year(d.year) || d.month < 1 || d.month > 12) return std::nullopt;
  return d;
}

// The language of --lang ja or --lang en: Japanese in Shift_JIS, as the report holds the files'
// texts.
std::optional<message_language> language_named(std::string_view v) {
  if (v == "ja") return message_language::japanese_sjis;
  if (v == "en") return message_language::english;
  return std::nullopt;
}

// Options and at most one data directory; the reason in *why when they cannot be understood.
std::optional<options> parse_args(const std::vector<std::string>& args, std::string* why) {
  options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (asked_for asks = what_word_asks(a); asks != asked_for::nothing) {
      if (o.asked == asked_for::nothing) o.asked = asks;
    } else if (a == "--month" || a == "--html" || a == "--lang") {
      if (i + 1 >= args.size()) return *why = say(check_msg::option_needs_value, {a}), std::nullopt;
      const std::string& v = args[++i];
      if (a == "--html") {
        o.html = v;
      } else if (a == "--lang") {
        if (!language_named(v)) return *why = say(check_msg::lang_option_form, {v}), std::nullopt;
      } else if (!(o.month = parse_month(v))) {
        return *why = say(check_msg::month_option_form, {v}), std::nullopt;
      }
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return *why = say(check_msg::unknown_option, {a}), std::nullopt;
    } else if (o.data_dir) {
      return *why = say(check_msg::one_data_directory), std::nullopt;
    } else {
      o.data_dir = a;
    }
  }
  return o;
}

// Every finding is counted and goes to the sinks, those that repeat only a few times.
struct broadcast {
  std::vector<report_sink*> sinks;
  level_counts counts{};
  finding_bound bound{[this](const finding& f) {
    for (report_sink* s : sinks) s->add(f);
  }};
  broadcast() = default;
  broadcast(const broadcast&) = delete;
  broadcast& operator=(const broadcast&) = delete;
  void add(const finding& f) {
    ++counts[static_cast<int>(f.lvl)];
    bound.add(f);
  }
  void section(int n, const std::string& title) {
    bound.close();
    for (report_sink* s : sinks) s->section(n, title);
  }
};

// The files a run for st's month reads or writes: the drawing, kvcal's output, the data files of
// the month and the holidays files of the months before and after.
void add_files_of_a_run(const cal_state& st, std::vector<std::string>* files) {
  files->push_back(exchange_in);
  files->push_back(exchange_out);
  for (const data_file_read& file : data_files_in_order(st)) {
    files->push_back(data_file_path(st, file.name));
  }
  for (int step : {-1, 1}) {
    cal_state around;
    around.ob_year = month_beside(st.ob_year, st.ob_month, step).year;
    files->push_back(data_file_path(st, holiday_year_file_name(around)));
  }
}

// Why the page may not be written at path: empty when it may. It never replaces a file of a
// run, told apart as the store tells files apart (so that no link, hard link or other mount of a
// folder reaches one) and, for a file not there yet, by its name as DOS compares names; nor an
// existing file that is not a page kvcheck wrote. A link at path is replaced, not written
// through, so only where it leads counts.
std::string refusal_of_page(const std::vector<std::string>& run_files, file_system& fs,
                            const std::string& path) {
  named_entry at = fs.look_up_named(path);
  for (const std::string& f : run_files) {
    if (at.reaches && fs.identity(f) == at.reaches) {
      return say(at.link ? check_msg::refusal_link : check_msg::refusal_is, {f});
    }
    if (fs.same_name(path, f)) return say(check_msg::refusal_names, {f});
  }
  if (!at.reaches || at.link) return "";
  open_failure failure;
  std::unique_ptr<byte_source> there = fs.open_named(path, &failure);
  if (there && carries_page_mark(*there)) return "";
  return say(check_msg::refusal_not_page);
}

int run_check(const options& o, local_date today, file_system& fs, std::ostream& out,
              std::ostream& errors, const check_conversions& conv) {
  cal_state st;
  if (o.data_dir) st.dat_path = data_path_of(*o.data_dir);
  drawing_month drawing = find_drawing_month(st, fs, today);
  // The files of a run for the drawing's month and for the month shown, which the page never
  // replaces.
  std::vector<std::string> run_files;
  if (drawing.present && drawing.unreadable.empty() && drawing.year != 0) {
    add_files_of_a_run(st, &run_files);
  }
  std::vector<finding> first;  // section 1 findings made before the drawing is read again
  bool unreadable = false;
  std::string why_month;
  if (!drawing.present) {
    first.push_back({level::warning, exchange_in, 0, "", say(check_msg::no_drawing)});
  } else if (!drawing.unreadable.empty()) {
    first.push_back({level::error, drawing.name, 0, "",
                     say(check_msg::drawing_unreadable, {drawing.unreadable})});
    unreadable = true;
  } else if (drawing.specs == 0) {
    first.push_back({level::warning, drawing.name, 0, "", say(check_msg::no_month_spec)});
  }
  bool drawn = drawing.present && drawing.unreadable.empty() && drawing.year != 0;
  if (o.month) {
    st.ob_year = static_cast<std::int16_t>(o.month->year);
    st.ob_month = static_cast<std::int16_t>(o.month->month);
    why_month = say(check_msg::why_month_asked);
  } else if (drawn) {
    why_month = say(check_msg::why_month_drawing);
  } else {
    st.ob_year = static_cast<std::int16_t>(today.year);
    st.ob_month = static_cast<std::int16_t>(today.month);
    why_month = say(check_msg::why_month_today);
  }
  set_cal(st);
  set_sky(st);  // the month view, the almanac's placeholders and the solar-term rules read it
  add_files_of_a_run(st, &run_files);

  // The data files are read twice, as the drawing is: once to fill the month before the report
  // begins, and again for section 2, from the same state, with each finding written as it is
  // made.
  const cal_state before_data = st;
  bool data_read = check_data_files(st, fs, [](const finding&) {});
  unreadable = !data_read || unreadable;
  // The months before and after, read by the run's own step; a holidays file of theirs that is
  // there but cannot be read (the year file of the next or the previous year) fails kvcal too.
  std::optional<finding> beside_unreadable;
  if (data_read) {
    try {
      read_neighbours(st, fs);
    } catch (const file_error& e) {
      beside_unreadable =
          finding{level::error, "", 0, "", say(check_msg::beside_unreadable, {e.what()})};
      unreadable = true;
    }
  }

  month_view m = view_of(st);
  std::string title = month_title(st.ob_year, st.ob_month);
  std::string heading =
      say(check_msg::heading, {title, why_month,
                               o.data_dir ? say(check_msg::data_directory_quoted, {*o.data_dir})
                                          : say(check_msg::current_directory)});
  text_report text(out, conv.to_screen);
  std::unique_ptr<html_report> page;
  broadcast b;
  b.sinks.push_back(&text);
  if (o.html) {
    if (std::string refusal = refusal_of_page(run_files, fs, *o.html); !refusal.empty()) {
      errors << conv.to_screen("kvcheck: " + say(check_msg::page_refused, {*o.html, refusal}) +
                               "\n");
      return check_usage;
    }
    create_failure failure;
    std::unique_ptr<byte_sink> sink = fs.create_named(*o.html, &failure);
    if (!sink) {
      errors << conv.to_screen(
          "kvcheck: " +
          say(failure.refused ? check_msg::page_refused : check_msg::page_not_made,
              {*o.html, failure.reason}) +
          "\n");
      return failure.refused ? check_usage : check_unreadable;
    }
    page = std::make_unique<html_report>(std::move(sink), *o.html, conv.to_utf8);
    if (drawing.present && drawing.unreadable.empty()) page->mark_undrawn(days_drawn(st, fs));
    b.sinks.push_back(page.get());
  }
  {  // the report: a file that fails it ends the run through check_run's failure ladder
    for (report_sink* s : b.sinks) s->begin(heading, m);
    b.section(1, say(check_msg::section_drawing));
    for (const finding& f : first) b.add(f);
    if (drawing.present && drawing.unreadable.empty()) {
      explain_drawing(st, fs, today, drawing, [&](const finding& f) { b.add(f); });
    }
    b.section(2, say(check_msg::section_data_files));
    cal_state again = before_data;
    data_read = check_data_files(
                    again, fs, [&](const finding& f) { b.add(f); }, conv.names_in) &&
                data_read;
    unreadable = !data_read || unreadable;
    if (beside_unreadable) b.add(*beside_unreadable);
    b.bound.close();
    for (report_sink* s : b.sinks) s->month(say(check_msg::month_filled, {title}), m);
    text.end(b.counts);
    // A report that did not reach its reader fails the run, and the page is not left as if it
    // were the result.
    errno = 0;
    out.flush();
    if (!out) {
      int e = text.write_error() ? text.write_error() : errno;
      errors << conv.to_screen(
          "kvcheck: " +
          say(core_msg::standard_output_failed, {e ? std::strerror(e) : "write error"}) + "\n");
      return check_unreadable;
    }
    if (page) {
      // Asked again just before the page takes the name, as what stands there may have changed
      // while the report was made.
      if (std::string refusal = refusal_of_page(run_files, fs, *o.html); !refusal.empty()) {
        errors << conv.to_screen("kvcheck: " + say(check_msg::page_refused, {*o.html, refusal}) +
                                 "\n");
        return check_usage;
      }
      page->end(b.counts);
    }
  }
  // Every error is a file that could not be read, told by the step that read it: the drawing,
  // a data file, the months beside; the status is theirs, the count only the report's.
  if (unreadable) return check_unreadable;
  return b.counts[static_cast<int>(level::warning)] > 0 ? check_warnings : check_clean;
}

}  // namespace

int check_run(const std::vector<std::string>& args, local_date today, file_system& fs,
              std::ostream& out, std::ostream& errors, const check_conversions& conv) {
  // --lang decides the language of everything said, the complaints about the command line too,
  // for this run.
  struct language_kept {
    message_language was = current_message_language();
    ~language_kept() { set_message_language(was); }
  } kept;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != "--lang") continue;
    if (std::optional<message_language> l = language_named(args[i + 1])) set_message_language(*l);
  }
  std::string usage = message_text(check_messages, check_msg::usage);
  std::string why;
  std::optional<options> o = parse_args(args, &why);
  if (!o) {
    errors << conv.to_screen("kvcheck: " + why + "\n" + usage);
    return check_usage;
  }
  if (o->asked == asked_for::usage) {
    out << conv.to_screen(usage);
    return check_clean;
  }
  if (o->asked == asked_for::version) {
    out << "kvcheck " KVCAL_VERSION "\n";
    return check_clean;
  }
  // A failure's line stands after what the report has said.
  struct after_report : stream_console {
    after_report(std::ostream& report, std::ostream& errors)
        : stream_console(errors), report_(report) {}
    void put(std::string_view text) override {
      report_.flush();
      stream_console::put(text);
    }
    std::ostream& report_;
  } failures(out, errors);
  return guard_failures(
      "kvcheck", check_unreadable, [&] { return run_check(*o, today, fs, out, errors, conv); },
      failures);
}

}  // namespace kvcal
