/*
 * Builds the month page as a stream of HTML. begin() writes the head, the grid, the small
 * calendars and the legend, section() and add() write the findings, month() closes the last list,
 * and end() writes the totals and commits the sink; mark_undrawn() has to come before begin(),
 * which is where the drawing is consulted. Markup collects in buffer_ through write(), and
 * Shift_JIS texts pass through text() on their way there. Whatever is struck through sets
 * undrawn_seen_, which the end of the legend reads, so the legend has to follow everything it
 * explains.
 */
#include "check/html_report.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "almanac/month_almanac.h"
#include "check/check_messages.h"
#include "check/sjis_text.h"
#include "check/text_report.h"
#include "exchange/placeholders.h"

namespace kvcal {
namespace {

// Indexed by the pen's digit, '0' first, so the order of the entries is the mapping itself.
constexpr const char* pen_colours[10] = {"#6d4c41", "#212121", "#d32f2f", "#c2185b", "#1565c0",
                                         "#2e7d32", "#ef6c00", "#6a1b9a", "#00838f", "#827717"};

// The findings list is a flex column so that the order values can rank the levels while the items
// stand in the page as they arrived. The rule that folds the notes uses a sibling selector, so the
// checkbox must stand before its list and under the same parent, as section() writes them.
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
.undrawn, .undrawn td, td.undrawn { color: #90a4ae !important; text-decoration: line-through; }
span.moon.undrawn { filter: grayscale(1) opacity(0.5); }
p.not-drawn { color: #455a64; }
table.small { border-collapse: collapse; }
table.small caption { font-weight: bold; text-align: left; padding-bottom: 0.2em;
  white-space: nowrap; }
table.small th { font-size: 0.8em; color: #455a64; padding: 0 0.4em; }
table.small td { text-align: right; padding: 0.1em 0.4em; font-weight: bold; }
table.small td.holiday { background: #fde0dc; }
.legend { margin: 1em 0; }
.legend span.swatch { display: inline-block; width: 1.2em; height: 1.2em; vertical-align: middle;
  margin: 0 0.3em 0 1em; border: 1px solid #000000; }
.legend span.pen { font-weight: bold; margin: 0 0.3em 0 1em; }
.legend span.moon { float: none; }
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

// Runs on UTF-8, where the bytes of a multi-byte character are all 0x80 or above, so a match is a
// real ASCII sign. Double quotes are replaced because results also go into title attributes; the
// single quote is not, so attributes holding such text must be written in double quotes.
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
  // Joins pairwise through a message: the list so far becomes the first argument, the new entry
  // the second, so the separator is the message's and not fixed here.
  auto add = [&out](const std::string& days) {
    out = out.empty() ? days : say(check_msg::page_list_comma, {out, days});
  };
  for (int w = 0; w < 7; ++w) {
    if (m.pens[w] == pen) add(weekday_long(w));
  }
  // Slot 7 follows the seven weekdays and holds the holidays' pen, which may equal a weekday's;
  // the pen's entry then names both.
  if (m.pens[7] == pen) add(say(check_msg::noun_holidays));
  return out;
}

// The moon's symbols of the phases (新月, 上弦, 満月, 下弦), in UTF-8: none shaped as a day's
// marks (an event's is a square, not the new moon's dark disc).
const char* const moon_symbols[4] = {"\xF0\x9F\x8C\x91", "\xF0\x9F\x8C\x93", "\xF0\x9F\x8C\x95",
                                     "\xF0\x9F\x8C\x97"};

// The moon's symbol for a phase name, in UTF-8; nothing for none.
std::string moon_symbol(const std::string& phase) {
  // moon_symbols and almanac::phase_names share their index, so the two tables must keep the same
  // order. The phase is compared as it came, before any conversion to UTF-8.
  for (int p = 0; p < 4; ++p) {
    if (phase == almanac::phase_names[p]) return moon_symbols[p];
  }
  return "";
}

using enum month_item;

// The texts under a day, each with a mark and a name of its own besides its colour.
struct slot_mark {
  // Selects both the day's text, through row_of(), and the question put to the drawing, through
  // drew().
  month_item item;
  const char* css;
  // Already UTF-8, so it is written as it stands; text() would convert it as if it were Shift_JIS.
  const char* mark;
  check_msg::id name;
};
// The order here is the order of the texts under a day and of their entries in the legend.
const slot_mark slot_marks[] = {
    {holiday_names, "holiday-name", "\xE2\x97\x86", check_msg::noun_holiday},  // ◆
    {events, "event", "\xE2\x96\xA0", check_msg::noun_event},                  // ■
    {topics, "topic", "\xE2\x96\xB2", check_msg::noun_topic},                  // ▲
};

// The colours of the pens that are no digit, in the order the month's pens name them: none is a
// digit's colour or another's.
constexpr const char* other_pen_colours[8] = {"#9e9e9e", "#f9a825", "#ec407a", "#7cb342",
                                              "#3949ab", "#4fc3f7", "#a1887f", "#e040fb"};

}  // namespace

// The colour a pen is drawn in ("#d32f2f"): pens 0 to 9 have colours of their own, and so have
// the month's other pens.
const char* html_report::pen_colour(char pen) const {
  if (pen >= '0' && pen <= '9') return pen_colours[pen - '0'];
  // The position in other_pens_ picks the colour, so begin() must have collected the month's pens
  // before the first call. A pen that is not found gives npos, which fails the bound below and
  // takes the first colour instead of reading past the array.
  std::size_t at = other_pens_.find(pen);
  return other_pen_colours[at < std::size(other_pen_colours) ? at : 0];
}

bool html_report::drew(month_item item, int d, int from) const {
  // The kvcal:: is needed: inside the class the member's name hides the free function of the same
  // name.
  return !drawn_ || kvcal::drew(*drawn_, item, d, from);
}

bool html_report::drew_any(month_item item, int from) const {
  return !drawn_ || kvcal::drew_any(*drawn_, item, from);
}

// Call this only for something that is really written struck through, because it also sets
// undrawn_seen_ and so brings the explanation into the legend. The result is converted and escaped
// already and must not go through text() again; named must still be Shift_JIS.
std::string html_report::undrawn_title(const std::string& named) {
  undrawn_seen_ = true;
  std::string title = say(check_msg::page_undrawn_title);
  return text(named.empty() ? title : say(check_msg::page_item_forms, {named, title}));
}

// html is finished markup and is not escaped here, so callers pass texts through text() first.
std::string html_report::piece(bool drawn, const std::string& html) {
  if (drawn) return html;
  return "<span class=\"undrawn\" title=\"" + undrawn_title("") + "\">" + html + "</span>";
}

void html_report::small_calendar(const small_month_view& b, which_neighbour k) {
  // The drawing's questions count months from 0 for the target month, so a neighbour's index is
  // shifted by one.
  int from = k + 1;
  std::string caption =
      text(say(check_msg::page_small_caption,
               {month_title(b.year, b.month),
                say(k == previous_month ? check_msg::month_before : check_msg::month_after)}));
  write("<table class=\"small\">\n<caption>" + piece(drew_any(beside_titles, from), caption) +
        "</caption>\n<tr>");
  for (int w = 0; w < 7; ++w) write("<th>" + text(weekday_short(w)) + "</th>");
  write("</tr>\n");
  for (const auto& row : b.grid) {
    // A grid row without a day is left out, so a month that fills five rows gets five and no blank
    // sixth.
    bool any = false;
    for (int d : row) any = any || d != 0;
    if (!any) continue;
    write("<tr>");
    for (int d : row) {
      if (d == 0) {
        write("<td></td>");
        continue;
      }
      bool drawn = drew(beside_days, d, from);
      std::string css = b.holidays[d] ? "holiday" : "";
      // The space is added only behind another class: an undrawn holiday gets "holiday undrawn",
      // an undrawn plain day "undrawn". A drawn plain day gets no class attribute at all.
      if (!drawn) css += css.empty() ? "undrawn" : " undrawn";
      write(std::string("<td") + (css.empty() ? "" : " class=\"" + css + "\"") +
            (drawn ? "" : " title=\"" + undrawn_title("") + "\"") +
            " style=\"color: " + pen_colour(b.pens[d]) + "\">" + std::to_string(d) + "</td>");
    }
    write("</tr>\n");
  }
  write("</table>\n");
}

void html_report::write(std::string_view s) {
  buffer_ += s;
  // Output goes to the sink in pieces of at least 65536 bytes; what is left below that stays in
  // buffer_ until end() sends it. A failed write throws, so callers need not check anything.
  if (buffer_.size() < (1 << 16)) return;
  std::string error;
  if (!sink_->write(buffer_.data(), buffer_.size(), &error)) throw file_error(name_, error);
  buffer_.clear();
}

// Takes Shift_JIS only. Escaping comes last, on the UTF-8 result, which is what escaped() relies
// on.
std::string html_report::text(std::string_view sjis) {
  return escaped(to_utf8_(shown(sjis)));
}

bool carries_page_mark(byte_source& page) {
  char head[4096];
  std::size_t got = 0;
  std::string error;
  // One read may return fewer bytes than asked for, so reading goes on until the 4096 bytes are
  // full or the source ends. A result of 0 is the end and what was read is still searched; a
  // negative one is a failure and answers false.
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
  // npos is the largest value, so a mark also counts when "</head>" lies beyond the bytes read. A
  // mark that stands only after "</head>", say quoted in the body, does not.
  return mark != std::string_view::npos && mark < text.find("</head>");
}

void html_report::begin(const std::string& heading, const month_view& m) {
  // Must run before anything is coloured, since pen_colour() looks pens up by their place in
  // other_pens_. Each pen is added once, at its first appearance.
  for (char pen : m.pens) {
    if ((pen < '0' || pen > '9') && other_pens_.find(pen) == std::string::npos) other_pens_ += pen;
  }
  std::string title = month_title(m.year, m.month);
  write("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n");
  // The mark goes ahead of the title and the style sheet, so their length cannot push it out of
  // the first 4 KB that carries_page_mark() reads.
  write(std::string(page_mark) + "\n<title>kvcheck: ");
  write(text(title) + "</title>\n<style>" + style + "</style>\n</head>\n<body>\n");
  write("<h1>" + text(title) + "</h1>\n");
  if (!m.era.empty()) {
    write("<p class=\"era\">" + piece(drew_any(era_years), text(m.era)) + " " +
          piece(drew_any(year_sexagenaries), text(m.year_sexagenary)) + "</p>\n");
  }
  write("<p>" + text(heading) + "</p>\n");
  // The weekdays as the drawing names them (the names kvcal writes), and below them the report's
  // name where that is another (the English); a weekday's name is drawn when a weekday
  // placeholder names a day of it.
  std::array<bool, 7> weekday_drawn{};
  for (const day_view& v : m.days) {
    // The range test guards the index into the seven flags. One drawn day is enough to count the
    // weekday's name as drawn.
    if (v.weekday >= 0 && v.weekday < 7 && drew(weekday_names, v.day))
      weekday_drawn[v.weekday] = true;
  }
  write("<table class=\"month\">\n<thead><tr>");
  for (int w = 0; w < 7; ++w) {
    std::string drawn = text(out_w_d[w]), named = text(weekday_short(w));
    write("<th>" + piece(weekday_drawn[w], drawn) +
          (named == drawn ? std::string() : "<span class=\"english\">" + named + "</span>") +
          "</th>");
  }
  write("</tr></thead>\n<tbody>\n");
  for (const auto& row : m.grid) {
    write("<tr>");
    for (int d : row) {
      // 0 is a cell outside the month. The second test keeps the lookup below in range, where day
      // d stands at index d - 1.
      if (d == 0 || d > static_cast<int>(m.days.size())) {
        write("<td class=\"empty\"></td>");
        continue;
      }
      const day_view& v = m.days[d - 1];
      write(std::string("<td") + (v.holiday ? " class=\"holiday\"" : "") + ">");
      if (!v.phase.empty()) {
        std::string phase = text(v.phase) + " " + moon_age_shown(v.moon_age);
        bool drawn = drew(moon_phases, d);
        // The two titles take different inputs: phase is converted already, while undrawn_title()
        // converts for itself and so gets the raw texts. It is called only in the undrawn branch,
        // which keeps undrawn_seen_ right.
        write(std::string("<span class=\"moon") + (drawn ? "" : " undrawn") + "\" title=\"" +
              (drawn ? phase : undrawn_title(v.phase + " " + moon_age_shown(v.moon_age))) + "\">" +
              moon_symbol(v.phase) + "</span>");
      }
      write(std::string("<span class=\"day") + (drew(day_numbers, d) ? "" : " undrawn") +
            "\" style=\"color: " + pen_colour(v.pen) + "\"" +
            (drew(day_numbers, d) ? "" : " title=\"" + undrawn_title("") + "\"") + ">" +
            std::to_string(d) + "</span>");
      // With a negative moon age both lines of almanac texts are left out.
      if (v.moon_age >= 0) {
        // row_of(item).text is a pointer to a member of day_view, so the one item picks the text
        // and also the question whether the drawing draws it.
        auto almanac_text = [&](month_item item) {
          return piece(drew(item, d), text(v.*row_of(item).text));
        };
        write("<div class=\"sky\">" + almanac_text(rokuyo_texts) + " " + almanac_text(lunar_dates) +
              (v.term.empty() ? std::string() : " " + almanac_text(term_texts)) + "</div>");
        write("<div class=\"sky\">" + almanac_text(day_sexagenaries) +
              (v.rekichu.empty() ? std::string() : " " + almanac_text(rekichu_texts)) + "</div>");
      }
      for (const slot_mark& k : slot_marks) {
        const std::string& t = v.*row_of(k.item).text;
        if (t.empty()) continue;
        bool drawn = drew(k.item, d);
        write(std::string("<div class=\"") + k.css + (drawn ? "" : " undrawn") + "\" title=\"" +
              (drawn ? text(say(k.name)) : undrawn_title(say(k.name))) + "\">" + k.mark + " " +
              text(t) + "</div>");
      }
      write("</td>");
    }
    write("</tr>\n");
  }
  write("</tbody>\n</table>\n");
  // What the page shows and no placeholder of the drawing draws, in one line under the
  // month.
  std::string not_drawn;
  for (std::size_t i = 0; i < month_item_count; ++i) {
    auto item = static_cast<month_item>(i);
    // These two belong to the neighbouring months, so they are asked for under both of those and
    // count as drawn when either has them; other items are asked for under the target month. When
    // no drawing was read every answer is yes and the list stays empty.
    bool beside = item == beside_days || item == beside_titles;
    if (!shows(item, m) ||
        (beside ? drew_any(item, previous_month + 1) || drew_any(item, next_month + 1)
                : drew_any(item))) {
      continue;
    }
    std::string named = say(check_msg::page_item_forms, {say(row_of(item).name), item_forms(item)});
    not_drawn = not_drawn.empty() ? named : say(check_msg::page_list_comma, {not_drawn, named});
  }
  if (!not_drawn.empty()) {
    write("<p class=\"not-drawn\">" + text(say(check_msg::page_not_drawn, {not_drawn})) + "</p>\n");
  }
  if (m.beside[previous_month].shown || m.beside[next_month].shown) {
    write("<div class=\"beside\">\n");
    for (which_neighbour k : {previous_month, next_month}) {
      if (m.beside[k].shown) small_calendar(m.beside[k], k);
    }
    write("</div>\n");
  }
  // The legend: every mark and colour the page uses, each with what it stands for.
  write("<p class=\"legend\">" + text(say(check_msg::page_pens)));
  // Weekdays and holidays may share a pen, and each pen gets one entry. With weekday 0 and the
  // holidays in '2', weekday 6 in '4' and the rest in '1', the entries are 2, 1 and 4, and the
  // first names both its users.
  std::string seen;
  for (char pen : m.pens) {
    if (seen.find(pen) != std::string::npos) continue;
    seen += pen;
    write(std::string("<span class=\"pen\" style=\"color: ") + pen_colour(pen) + "\">12</span>" +
          text(say(check_msg::page_pen, {pen_shown(pen), pen_users(m, pen)})));
  }
  write("</p>\n<p class=\"legend\">" + text(say(check_msg::page_cells)) +
        "<span class=\"swatch\" style=\"background: #fde0dc\"></span>" +
        text(say(check_msg::noun_holiday)) +
        "<span class=\"swatch\" style=\"background: #cfd8dc\"></span>" +
        text(say(check_msg::page_cell_empty)));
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
  // Can be decided only here, after the header, the grid and the small calendars have had their
  // chance to set the flag.
  if (undrawn_seen_) {
    write("</p>\n<p class=\"legend\">" + text(say(check_msg::page_undrawn_heading)) +
          " <span class=\"undrawn\">12 \xE2\x97\x86 \xE2\x96\xA0 \xE2\x96\xB2</span> <span "
          "class=\"moon undrawn\">" +
          moon_symbols[2] + "</span> " + text(say(check_msg::page_undrawn)));
  }
  write("</p>\n<h2>" + text(say(check_msg::page_findings)) + "</h2>\n");
}

// A section's findings are written as they come, in one list the style sheet orders (errors
// and warnings first, then hints, then notes) and whose notes are folded until its box is
// ticked; the page needs no script and holds no finding back.
void html_report::section(int number, const std::string& title) {
  close_section();
  // The label finds its checkbox by this id, so section numbers must differ within a page.
  std::string id = "notes-" + std::to_string(number);
  write("<section>\n<h3>" + std::to_string(number) + ". " + text(title) +
        "</h3>\n<input type=\"checkbox\" class=\"show-notes\" id=\"" + id + "\"><label for=\"" +
        id + "\">" + text(say(check_msg::page_show_notes)) + "</label>\n<ol class=\"findings\">\n");
  in_list_ = true;
  // Counts are per section: add() raises them and close_section() reads them for the line under
  // the list.
  section_counts_ = {};
}

void html_report::close_section() {
  // Makes a second call harmless, so section() and month() can both call this without knowing
  // whether a list is open.
  if (!in_list_) return;
  write("</ol>\n");
  long notes = section_counts_[static_cast<int>(level::note)];
  // Counts what is visible while the notes are folded. With 1 error, 2 warnings and 5 notes the
  // sum is 8, less the 5 notes gives 3 findings and 5 folded.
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

// Needs an open section, since it writes a list item straight away. The level's class does the
// ranking and folding in the style sheet, so findings may come in any order.
void html_report::add(const finding& f) {
  std::string where = f.file;
  // A line number of 0 or less means the finding concerns the file as a whole, and only its name
  // is shown.
  if (f.line > 0) where.append(":").append(std::to_string(f.line));
  ++section_counts_[static_cast<int>(f.lvl)];
  write(std::string("<li class=\"") + level_class(f.lvl) + "\">");
  if (!where.empty()) write(text(where) + ": ");
  write(text(level_name(f.lvl)) + ": " + text(f.message));
  if (!f.text.empty()) write(" <code>" + text(f.text) + "</code>");
  write("</li>\n");
}

// The month is on the page since begin(), so all that is left is to close the last section. This
// has to come before end(), which closes no list itself.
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
  // Comes last, after the rest of the buffer has gone out: a failed write throws before this
  // point, so an incomplete page is never committed.
  if (!sink_->commit(&error)) throw file_error(name_, error);
}

}  // namespace kvcal
