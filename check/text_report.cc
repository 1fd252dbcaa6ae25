/*
 * Each call of the report becomes text here and goes through line(), which converts it for the
 * screen and writes it at once, so the output follows the order of the calls. line() also records
 * the first failed write, which write_error() gives later.
 */
#include "check/text_report.h"

#include <cerrno>

#include "check/check_messages.h"
#include "check/sjis_text.h"

namespace kvcal {

std::string counts_shown(const level_counts& c) {
  using m = check_msg::id;
  struct {
    level l;
    m one;
    m many;
  } const names[] = {{level::error, m::count_error_one, m::count_error_many},
                     {level::warning, m::count_warning_one, m::count_warning_many},
                     {level::hint, m::count_hint_one, m::count_hint_many},
                     {level::note, m::count_note_one, m::count_note_many}};
  std::string out;
  for (const auto& n : names) {
    long k = c[static_cast<int>(n.l)];
    if (k == 0 && n.l == level::error) continue;
    std::string count = say(k == 1 ? n.one : n.many, {std::to_string(k)});
    // Joined left to right by a message rather than a fixed comma, so the separator comes from the
    // message table like the counts.
    out = out.empty() ? count : say(m::counts_comma, {out, count});
  }
  return out;
}

namespace {

// The line of a finding, in Shift_JIS as the files hold it.
std::string finding_line(const finding& f) {
  std::string s = f.file;
  // A line of 0 means the finding has none: xch_temp.txt with 0 starts "xch_temp.txt: ", with 12
  // "xch_temp.txt:12: ".
  if (f.line > 0) s.append(":").append(std::to_string(f.line));
  if (!s.empty()) s += ": ";
  s += std::string(level_name(f.lvl)) + ": " + f.message;
  if (!f.text.empty()) s += " | " + shown(f.text);
  return s;
}

}  // namespace

void text_report::line(const std::string& s) {
  std::string shown_line = to_screen_(s);
  // Cleared after the conversion and just before the write, so an older error number is not taken
  // for the write's.
  errno = 0;
  out_ << shown_line << '\n';
  // The stream stays failed, so later lines fail too; failed_ keeps them from replacing the first
  // number, even a 0.
  if (!out_ && !failed_) {
    failed_ = true;
    write_error_ = errno;
  }
}

void text_report::begin(const std::string& heading, const month_view&) {
  line("kvcheck: " + heading);
}

void text_report::section(int number, const std::string& title) {
  line("");
  line(std::to_string(number) + ". " + title);
}

void text_report::add(const finding& f) {
  line(finding_line(f));
}

void text_report::month(const std::string& title, const month_view& m) {
  section(3, say(check_msg::section_month, {title}));
  if (!m.era.empty()) {
    line(say(check_msg::month_era, {quoted(m.era), quoted(m.year_sexagenary)}));
  }
  for (const std::string& l : calendar_lines(m)) line(l);
  line("");
  for (const day_view& d : m.days) line(day_line(d));
}

void text_report::end(const level_counts& counts) {
  line("");
  line("kvcheck: " + counts_shown(counts));
}

}  // namespace kvcal
