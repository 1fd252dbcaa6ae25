#include "check/check_run.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "annotations/data_files.h"
#include "calendar/cal_state.h"
#include "calendar/month_grid.h"
#include "check/check_messages.h"
#include "check/data_files_check.h"
#include "check/drawing_check.h"
#include "check/drawn_days.h"
#include "check/finding_bound.h"
#include "check/html_report.h"
#include "check/month_view.h"
#include "check/near_forms.h"
#include "check/noted_files.h"
#include "check/text_report.h"
#include "check/undrawn_notes.h"
#include "check/year_turn_topics.h"
#include "exchange/exchange_files.h"
#include "platform/ascii.h"
#include "platform/command_line.h"
#include "platform/core_messages.h"
#include "platform/dos_path.h"
#include "platform/failure_guard.h"
#include "platform/stream_console.h"
#include "sequence/run_sequence.h"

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

// Findings kept for a section that is shown after the one being made: counted, and bound as the
// report bounds a section (finding_bound), so that what is kept stays within a few findings of
// each kind however long the files.
struct held_section {
  level_counts counts{};
  std::vector<finding> shown;
  finding_bound bound{[this](const finding& f) { shown.push_back(f); }};
  held_section() = default;
  held_section(const held_section&) = delete;
  held_section& operator=(const held_section&) = delete;
  void add(const finding& f) {
    ++counts[static_cast<int>(f.lvl)];
    bound.add(f);
  }
};

// A sink that holds what it is told until released, then tells it to the sink underneath and
// passes on what follows: the month page, which marks what the drawing draws from its first
// lines on, hears the heading and section 1 once the run has handed every record of the drawing
// over. It holds what the report shows of section 1, a few findings of each kind.
class held_sink : public report_sink {
 public:
  explicit held_sink(report_sink& under) : under_(under) {}
  void begin(const std::string& heading, const month_view& m) override {
    heading_ = heading;
    view_ = m;
  }
  void section(int number, const std::string& title) override {
    if (held_) return told_.push_back({number, title, {}});
    under_.section(number, title);
  }
  void add(const finding& f) override {
    if (held_) return told_.push_back({0, "", f});
    under_.add(f);
  }
  void month(const std::string& title, const month_view& m) override {
    release();
    under_.month(title, m);
  }
  void end(const level_counts& counts) override {
    release();
    under_.end(counts);
  }
  // Tells the sink underneath all that was held.
  void release() {
    if (!held_) return;
    held_ = false;
    under_.begin(heading_, view_);
    for (const told& t : told_) t.section ? under_.section(t.section, t.title) : under_.add(t.f);
    told_.clear();
  }

 private:
  struct told {
    int section;  // a section's number, 0 for a finding
    std::string title;
    finding f;
  };
  report_sink& under_;
  bool held_ = true;
  std::string heading_;
  month_view view_;
  std::vector<told> told_;
};

// kvcheck's watcher of the run (sequence/run_sequence.h): the data files explained as the run
// reads them, the month search's records counted, and the drawing's records explained where kvcal
// transforms them; before that, `before` is told the month filled and may stop the run.
struct check_watch : data_files_watch {
  static constexpr bool watches = true;
  check_watch(const cal_state& st, noted_files& files, std::function<void(const finding&)> emit,
              const folder_names& names)
      : data_files_watch(st, files, emit, names,
                         [&files](const std::string& path) { return files.first_bytes(path); }),
        search(files) {}

  bool next_record(record_reader& in, std::string_view& rec) { return search.next_record(in, rec); }
  void searched(std::string_view rec) { search.searched(rec); }
  void month_found(const cal_state& st, month_search& found) {
    search.found(found);
    drawn_month(st);
  }
  bool before_drawing(const cal_state& st) { return before(st); }
  void drawing_record(std::string_view rec) { explanation->record(rec); }

  drawing_search search;
  std::function<void(const cal_state&)> drawn_month;
  std::function<bool(const cal_state&)> before;
  std::unique_ptr<drawing_explanation> explanation;
};

int run_check(const options& o, local_date today, file_system& fs, std::ostream& out,
              std::ostream& errors, const check_conversions& conv) {
  run_request rq;
  if (o.data_dir) rq.dat_path = data_path_of(*o.data_dir);
  rq.today = today;
  rq.month_asked = o.month;
  rq.month_otherwise = today;
  cal_state st;
  st.dat_path = rq.dat_path;
  // The data files' findings come in section 2, after the drawing's, which need the month filled.
  held_section data_section;
  noted_files files(fs, 4096);
  check_watch watch(
      st, files, [&](const finding& f) { data_section.add(f); }, conv.names_in);
  watch.look_at_folder();

  // The files of a run for the drawing's month and for the month shown, which the page never
  // replaces.
  std::vector<std::string> run_files;
  watch.drawn_month = [&](const cal_state& drawing_st) {
    const drawing_month& drawing = watch.search.month();
    if (drawing.present && drawing.unreadable.empty() && drawing.year != 0) {
      add_files_of_a_run(drawing_st, &run_files);
    }
  };
  bool unreadable = false;
  text_report text(out, conv.to_screen);
  std::unique_ptr<html_report> page;
  std::unique_ptr<held_sink> page_held;
  drawn_days days_drawn;  // what the drawing draws, for the page and the notes of what it does not
  broadcast b;
  b.sinks.push_back(&text);
  std::string title;
  month_view m;
  int stopped = check_clean;
  watch.before = [&](const cal_state& filled) {
    const drawing_month& drawing = watch.search.month();
    std::vector<finding> first;  // section 1 findings made before the drawing's records
    if (!drawing.present) {
      // A file of the folder named within two edits of the drawing's name ("xch-temp.txt").
      std::string near;
      int nearest = 3;
      if (conv.names_in) {
        for (const std::string& listed : conv.names_in("")) {
          int edits = name_edits(exchange_in, listed, 2);
          if (edits < nearest) nearest = edits, near = listed;
        }
      }
      first.push_back({level::warning, exchange_in, 0, "",
                       near.empty() ? say(check_msg::no_drawing)
                                    : say(check_msg::drawing_named_nearly, {near, exchange_in})});
    } else if (!drawing.unreadable.empty()) {
      first.push_back({level::error, drawing.name, 0, "",
                       say(check_msg::drawing_unreadable, {drawing.unreadable})});
      unreadable = true;
    } else if (drawing.specs == 0) {
      first.push_back({level::warning, drawing.name, 0, "", say(check_msg::no_month_spec)});
    }
    if (drawing.present && carriage_returns_alone(files.first_bytes(exchange_in))) {
      first.push_back({level::warning, drawing.name, 0, "", say(check_msg::cr_line_ends)});
    }
    bool drawn = drawing.present && drawing.unreadable.empty() && drawing.year != 0;
    std::string why_month = o.month ? say(check_msg::why_month_asked)
                            : drawn ? say(check_msg::why_month_drawing)
                                    : say(check_msg::why_month_today);
    add_files_of_a_run(filled, &run_files);
    // The topics of the other year's file at a year's turn, which kvcal does not read.
    year_turn_topics(filled, fs, [&](const finding& f) { data_section.add(f); });
    unreadable = !watch.readable() || unreadable;
    // A holidays file of the months beside alone that is there but cannot be read (the year file
    // of the next or the previous year) fails kvcal too.
    if (!watch.beside_unreadable().empty()) {
      data_section.add({level::error, "", 0, "",
                        say(check_msg::beside_unreadable, {watch.beside_unreadable()})});
      unreadable = true;
    }
    m = view_of(filled);
    title = month_title(filled.ob_year, filled.ob_month);
    std::string heading =
        say(check_msg::heading, {title, why_month,
                                 o.data_dir ? say(check_msg::data_directory_quoted, {*o.data_dir})
                                            : say(check_msg::current_directory)});
    if (o.html) {
      if (std::string refusal = refusal_of_page(run_files, fs, *o.html); !refusal.empty()) {
        errors << conv.to_screen("kvcheck: " + say(check_msg::page_refused, {*o.html, refusal}) +
                                 "\n");
        stopped = check_usage;
        return false;
      }
      create_failure failure;
      std::unique_ptr<byte_sink> sink = fs.create_named(*o.html, &failure);
      if (!sink) {
        errors << conv.to_screen(
            "kvcheck: " +
            say(failure.refused ? check_msg::page_refused : check_msg::page_not_made,
                {*o.html, failure.reason}) +
            "\n");
        stopped = failure.refused ? check_usage : check_unreadable;
        return false;
      }
      page = std::make_unique<html_report>(std::move(sink), *o.html, conv.to_utf8);
      page_held = std::make_unique<held_sink>(*page);
      b.sinks.push_back(page_held.get());
    }
    // The report: a file that fails it ends the run through check_run's failure ladder.
    for (report_sink* s : b.sinks) s->begin(heading, m);
    b.section(1, say(check_msg::section_drawing));
    for (const finding& f : first) b.add(f);
    if (drawing.present && drawing.unreadable.empty()) {
      watch.explanation = std::make_unique<drawing_explanation>(
          filled, today, drawing, [&](const finding& f) { b.add(f); }, &days_drawn);
    }
    return true;
  };
  if (run_in_order(st, files, rq, watch).end == run_end::stopped) return stopped;

  if (watch.explanation) {
    watch.explanation->finish();
    // What the run read for the month and the drawing has no placeholder for; not where the
    // drawing draws no month at all, which its warning tells.
    if (watch.search.month().year != 0) {
      undrawn_notes(
          m, days_drawn, watch.search.month().name,
          [&](data_file_read::kind_t kind) { return watch.files_read(kind); },
          [&](const finding& f) { b.add(f); });
    }
  }
  if (page) {
    if (watch.explanation) page->mark_undrawn(days_drawn);
    page_held->release();
  }
  b.section(2, say(check_msg::section_data_files));
  data_section.bound.close();
  for (const finding& f : data_section.shown) {
    for (report_sink* s : b.sinks) s->add(f);
  }
  for (std::size_t l = 0; l < b.counts.size(); ++l) b.counts[l] += data_section.counts[l];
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
