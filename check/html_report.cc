#include "check/html_report.h"

#include "almanac/month_almanac.h"
#include "check/check_messages.h"
#include "check/sjis_text.h"
#include "check/text_report.h"

namespace kvcal {
namespace {

constexpr const char* pen_colours[10] = {"#6d4c41", "#212121", "#d32f2f", "#c2185b", "#1565c0",
                                         "#2e7d32", "#ef6c00", "#6a1b9a", "#00838f", "#827717"};

constexpr const char* style = R"(
body { font-family: sans-serif; margin: 2em; color: #212121; background: #ffffff; }
h1 { font-size: 1.6em; margin: 0 0 0.5em 0; }
table.month { border-collapse: collapse; table-layout: fixed; width: 100%; max-width: 60em; }
table.month th { background: #37474f; color: #ffffff; padding: 0.3em; font-size: 1.2em; }
th span.english { display: block; font-size: 0.6em; font-weight: normal; }
table.month td { border: 1px solid #90a4ae; vertical-align: top; height: 6.5em; padding: 0.3em;
  background: #fafafa; }
table.month td.empty { background: #cfd8dc; }
table.month td.holiday { background: #fde0dc; }
.day { font-size: 2em; font-weight: bold; display: block; }
.holiday-name { color: #b71c1c; font-size: 0.85em; font-weight: bold; }
.event { color: #0d47a1; font-size: 0.85em; }
.topic { color: #1b5e20; font-size: 0.85em; font-style: italic; }
.sky { color: #546e7a; font-size: 0.7em; }
.era { font-size: 1.2em; margin-top: -0.5em; }
.moon { float: right; font-size: 1.2em; }
.beside { display: flex; gap: 2em; margin: 1em 0; }
table.small { border-collapse: collapse; }
table.small caption { font-weight: bold; text-align: left; padding-bottom: 0.2em;
  white-space: nowrap; }
table.small th { font-size: 0.8em; color: #455a64; padding: 0 0.4em; }
table.small td { text-align: right; padding: 0.1em 0.4em; font-weight: bold; }
table.small td.holiday { background: #fde0dc; }
.legend { margin: 1em 0; }
.legend span.swatch { display: inline-block; width: 1.2em; height: 1.2em; vertical-align: middle;
  margin: 0 0.3em 0 1em; border: 1px solid #000000; }
ol.findings { font-family: monospace; font-size: 0.9em; display: flex; flex-direction: column;
  list-style: none; padding-left: 1em; }
ol.findings li.error { order: 0; } ol.findings li.warning { order: 1; }
ol.findings li.hint { order: 2; } ol.findings li.note { order: 3; }
input.show-notes:not(:checked) ~ ol.findings li.note { display: none; }
p.folded { color: #455a64; font-size: 0.9em; }
li.warning { color: #b71c1c; } li.error { color: #b71c1c; font-weight: bold; }
li.hint { color: #e65100; } li.note { color: #455a64; }
code { background: #eceff1; white-space: pre; }
)";

std::string escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Which days use a pen, for the legend: "Sunday", "Monday, Tuesday", "holidays".
std::string pen_users(const month_view& m, char pen) {
  std::string out;
  auto add = [&out](const std::string& days) {
    out = out.empty() ? days : say(check_msg::page_list_comma, {out, days});
  };
  for (int w = 0; w < 7; ++w) {
    if (m.pens[w] == pen) add(weekday_long(w));
  }
  if (m.pens[7] == pen) add(say(check_msg::noun_holidays));
  return out;
}

// The moon's symbols of the phases (新月, 上弦, 満月, 下弦), in UTF-8: none shaped as a day's
// marks (an event's is a square, not the new moon's dark disc).
const char* const moon_symbols[4] = {"\xF0\x9F\x8C\x91", "\xF0\x9F\x8C\x93", "\xF0\x9F\x8C\x95",
                                     "\xF0\x9F\x8C\x97"};

// The moon's symbol for a phase name, in UTF-8; nothing for none.
std::string moon_symbol(const std::string& phase) {
  for (int p = 0; p < 4; ++p) {
    if (phase == almanac::phase_names[p]) return moon_symbols[p];
  }
  return "";
}

// The texts under a day, each with a mark and a name of its own besides its colour.
struct slot_mark {
  std::string day_view::*text;
  const char* css;
  const char* mark;
  check_msg::id name;
};
const slot_mark slot_marks[] = {
    {&day_view::holiday_name, "holiday-name", "\xE2\x97\x86", check_msg::noun_holiday},  // ◆
    {&day_view::event, "event", "\xE2\x96\xA0", check_msg::noun_event},                  // ■
    {&day_view::topic, "topic", "\xE2\x96\xB2", check_msg::noun_topic},                  // ▲
};

// The colour a pen is drawn in ("#d32f2f"); pens 0 to 9 have colours of their own.
const char* pen_colour(char pen) {
  return pen >= '0' && pen <= '9' ? pen_colours[pen - '0'] : "#9e9e9e";
}

}  // namespace

void html_report::small_calendar(const small_month_view& b, check_msg::id which) {
  write("<table class=\"small\">\n<caption>" +
        text(say(check_msg::page_small_caption, {month_title(b.year, b.month), say(which)})) +
        "</caption>\n<tr>");
  for (int w = 0; w < 7; ++w) write("<th>" + text(weekday_short(w)) + "</th>");
  write("</tr>\n");
  for (const auto& row : b.grid) {
    bool any = false;
    for (int d : row) any = any || d != 0;
    if (!any) continue;
    write("<tr>");
    for (int d : row) {
      if (d == 0) {
        write("<td></td>");
        continue;
      }
      write(std::string("<td") + (b.holidays[d] ? " class=\"holiday\"" : "") +
            " style=\"color: " + pen_colour(b.pens[d]) + "\">" + std::to_string(d) + "</td>");
    }
    write("</tr>\n");
  }
  write("</table>\n");
}

void html_report::write(std::string_view s) {
  buffer_ += s;
  if (buffer_.size() < (1 << 16)) return;
  std::string error;
  if (!sink_->write(buffer_.data(), buffer_.size(), &error)) throw file_error(name_, error);
  buffer_.clear();
}

std::string html_report::text(std::string_view sjis) {
  return escaped(to_utf8_(shown(sjis)));
}

bool carries_page_mark(byte_source& page) {
  char head[4096];
  std::size_t got = 0;
  std::string error;
  while (got < sizeof head) {
    long n = page.read(head + got, sizeof head - got, &error);
    if (n <= 0) {
      if (n < 0) return false;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  std::string_view text(head, got);
  std::size_t mark = text.find(page_mark);
  return mark != std::string_view::npos && mark < text.find("</head>");
}

void html_report::begin(const std::string& heading, const month_view& m) {
  std::string title = month_title(m.year, m.month);
  write("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n");
  write(std::string(page_mark) + "\n<title>kvcheck: ");
  write(text(title) + "</title>\n<style>" + style + "</style>\n</head>\n<body>\n");
  write("<h1>" + text(title) + "</h1>\n");
  if (!m.era.empty()) {
    write("<p class=\"era\">" + text(m.era) + " " + text(m.year_sexagenary) + "</p>\n");
  }
  write("<p>" + text(heading) + "</p>\n");
  // The weekdays as the drawing names them (the names kvcal writes), and below them the report's
  // name where that is another (the English).
  write("<table class=\"month\">\n<thead><tr>");
  for (int w = 0; w < 7; ++w) {
    std::string drawn = text(out_w_d[w]), named = text(weekday_short(w));
    write("<th>" + drawn +
          (named == drawn ? std::string() : "<span class=\"english\">" + named + "</span>") +
          "</th>");
  }
  write("</tr></thead>\n<tbody>\n");
  for (const auto& row : m.grid) {
    write("<tr>");
    for (int d : row) {
      if (d == 0 || d > static_cast<int>(m.days.size())) {
        write("<td class=\"empty\"></td>");
        continue;
      }
      const day_view& v = m.days[d - 1];
      write(std::string("<td") + (v.holiday ? " class=\"holiday\"" : "") + ">");
      if (!v.phase.empty()) {
        write("<span class=\"moon\" title=\"" + text(v.phase) + " " + moon_age_shown(v.moon_age) +
              "\">" + moon_symbol(v.phase) + "</span>");
      }
      write(std::string("<span class=\"day\" style=\"color: ") + pen_colour(v.pen) + "\">" +
            std::to_string(d) + "</span>");
      if (v.moon_age >= 0) {
        write("<div class=\"sky\">" + text(v.rokuyo) + " " + text(v.lunar_date) +
              (v.term.empty() ? std::string() : std::string(" ").append(text(v.term))) + "</div>");
        write("<div class=\"sky\">" + text(v.sexagenary) +
              (v.rekichu.empty() ? std::string() : std::string(" ").append(text(v.rekichu))) +
              "</div>");
      }
      for (const slot_mark& k : slot_marks) {
        const std::string& t = v.*k.text;
        if (!t.empty()) {
          write(std::string("<div class=\"") + k.css + "\" title=\"" + text(say(k.name)) + "\">" +
                k.mark + " " + text(t) + "</div>");
        }
      }
      write("</td>");
    }
    write("</tr>\n");
  }
  write("</tbody>\n</table>\n");
  if (m.beside[previous_month].shown || m.beside[next_month].shown) {
    write("<div class=\"beside\">\n");
    if (m.beside[previous_month].shown) {
      small_calendar(m.beside[previous_month], check_msg::month_before);
    }
    if (m.beside[next_month].shown) small_calendar(m.beside[next_month], check_msg::month_after);
    write("</div>\n");
  }
  write("<p class=\"legend\">" + text(say(check_msg::page_pens)));
  std::string seen;
  for (char pen : m.pens) {
    if (seen.find(pen) != std::string::npos) continue;
    seen += pen;
    write(std::string("<span class=\"swatch\" style=\"background: ") + pen_colour(pen) +
          "\"></span>" + text(say(check_msg::page_pen, {pen_shown(pen), pen_users(m, pen)})));
  }
  write("</p>\n<p class=\"legend\">" + text(say(check_msg::page_under_days)));
  for (const slot_mark& k : slot_marks) {
    write(std::string(" <span class=\"") + k.css + "\">" + k.mark + " " + text(say(k.name)) +
          "</span>");
  }
  // The moon's phases, each symbol with its name.
  write("</p>\n<p class=\"legend\">" + text(say(check_msg::page_moon)));
  for (int p = 0; p < 4; ++p) {
    write(std::string(" <span class=\"moon\">") + moon_symbols[p] + "</span> " +
          text(almanac::phase_names[p]));
  }
  write("</p>\n<h2>" + text(say(check_msg::page_findings)) + "</h2>\n");
}

// A section's findings are written as they come, in one list the style sheet orders (errors
// and warnings first, then hints, then notes) and whose notes are folded until its box is
// ticked; the page needs no script and holds no finding back.
void html_report::section(int number, const std::string& title) {
  close_section();
  std::string id = "notes-" + std::to_string(number);
  write("<section>\n<h3>" + std::to_string(number) + ". " + text(title) +
        "</h3>\n<input type=\"checkbox\" class=\"show-notes\" id=\"" + id + "\"><label for=\"" +
        id + "\">" + text(say(check_msg::page_show_notes)) + "</label>\n<ol class=\"findings\">\n");
  in_list_ = true;
  section_counts_ = {};
}

void html_report::close_section() {
  if (!in_list_) return;
  write("</ol>\n");
  long notes = section_counts_[static_cast<int>(level::note)];
  long shown = 0;
  for (long n : section_counts_) shown += n;
  shown -= notes;
  using m = check_msg::id;
  std::string findings =
      say(shown == 1 ? m::page_findings_one : m::page_findings_many, {std::to_string(shown)});
  std::string folded =
      say(notes == 1 ? m::count_note_one : m::count_note_many, {std::to_string(notes)});
  write("<p class=\"folded\">" + text(say(m::page_folded, {findings, folded})) +
        "</p>\n</section>\n");
  in_list_ = false;
}

void html_report::add(const finding& f) {
  std::string where = f.file;
  if (f.line > 0) where.append(":").append(std::to_string(f.line));
  ++section_counts_[static_cast<int>(f.lvl)];
  write(std::string("<li class=\"") + level_class(f.lvl) + "\">");
  if (!where.empty()) write(text(where) + ": ");
  write(text(level_name(f.lvl)) + ": " + text(f.message));
  if (!f.text.empty()) write(" <code>" + text(f.text) + "</code>");
  write("</li>\n");
}

void html_report::month(const std::string&, const month_view&) {
  close_section();
}

void html_report::end(const level_counts& counts) {
  write("<p class=\"summary\">" + text(counts_shown(counts)) + "</p>\n</body>\n</html>\n");
  std::string error;
  if (!buffer_.empty() && !sink_->write(buffer_.data(), buffer_.size(), &error)) {
    throw file_error(name_, error);
  }
  buffer_.clear();
  if (!sink_->commit(&error)) throw file_error(name_, error);
}

}  // namespace kvcal
