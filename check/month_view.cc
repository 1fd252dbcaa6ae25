/*
 * Gathers the calendar state into a month_view and writes that view as lines of text. view_of
 * copies the days with their pens, texts and almanac entries, then the small calendars of the
 * months beside, so day_line and calendar_lines work from the view alone and need no cal_state.
 * The naming helpers map numbers to message texts and give a fallback for numbers out of range.
 */
#include "check/month_view.h"

#include "almanac/era.h"
#include "almanac/month_almanac.h"
#include "almanac/rekichu.h"
#include "almanac/sexagenary.h"
#include "almanac/time_scale.h"
#include "check/check_messages.h"
#include "check/sjis_text.h"

namespace kvcal {
namespace {

std::string text_or_dash(const std::string& s) {
  return s.empty() ? "-" : quoted(s);
}

// "  rokuyo "大安"  term "冬至"  lunar 11/1  moon 0.0 "新月"  eto "甲子"  rekichu "建"", nothing
// outside the almanac's years.
std::string almanac_words(const day_view& d) {
  // A negative moon age stands for a day with no almanac data, so the whole group is left out
  // instead of being filled with dashes. This also keeps negative values away from moon_age_shown.
  if (d.moon_age < 0) return "";
  return say(check_msg::day_line_almanac,
             {text_or_dash(d.rokuyo), text_or_dash(d.term), shown(d.lunar_date),
              moon_age_shown(d.moon_age),
              d.phase.empty() ? std::string() : std::string(" ").append(quoted(d.phase)),
              text_or_dash(d.sexagenary), text_or_dash(d.rekichu)});
}

}  // namespace

const char* month_name(int month) {
  if (month < 1 || month > 12) return "";
  // The name is found by adding to the id of the first month, so the twelve month messages must
  // stay consecutive and in order; the weekday names below depend on their ids in the same way.
  return message_text(check_messages, check_msg::month_1 + month - 1);
}

const char* weekday_short(int weekday) {
  if (weekday < 0 || weekday >= 7) return "---";
  return message_text(check_messages, check_msg::weekday_short_0 + weekday);
}

const char* weekday_long(int weekday) {
  if (weekday < 0 || weekday >= 7) return "";
  return message_text(check_messages, check_msg::weekday_0 + weekday);
}

std::string month_title(int year, int month) {
  if (month >= 1 && month <= 12) {
    return say(check_msg::month_title, {month_name(month), std::to_string(year)});
  }
  return say(check_msg::month_of_year, {std::to_string(month), std::to_string(year)});
}

std::string pen_shown(char pen) {
  if (pen == '\0') return say(check_msg::pen_none);
  if (pen == ' ') return say(check_msg::pen_space);
  if (pen == '\n') return say(check_msg::pen_line_end);
  return shown(std::string_view(&pen, 1));
}

std::string moon_age_shown(int tenths) {
  // The age comes in tenths of a day, so 147 gives "14.7". A negative value would put a minus sign
  // in both parts.
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

month_view view_of(const cal_state& st) {
  // The almanac is worked out only when the state does not carry one already. worked_out has to
  // stay a local of the whole function, because sky may refer to it until the last day is filled.
  const almanac::month_almanac worked_out =
      st.sky_set ? almanac::month_almanac{} : almanac::almanac_of_month(st.ob_year, st.ob_month);
  const almanac::month_almanac& sky = st.sky_set ? st.sky : worked_out;
  month_view m;
  m.year = st.ob_year;
  m.month = st.ob_month;
  m.pens = st.pen_w_day;
  m.grid = st.w_w;
  // The era is that of the 1st, so a month in which the era changes is titled with the earlier
  // one.
  if (sky.known) {
    m.era = almanac::era_year_text(
        almanac::era_of_day(almanac::day_number(st.ob_year, st.ob_month, 1)));
    m.year_sexagenary = almanac::sexagenary_text(almanac::sexagenary_of_year(st.ob_year));
  }
  for (int d = 1; d <= st.end_day; ++d) {
    day_view v;
    v.day = d;
    v.weekday = st.w_day[d];
    v.pen = pen_of_day(st, d);
    v.holiday = st.h_f[d] == 1;
    v.holiday_name = st.d_hlday[d];
    v.event = st.d_myevent[d];
    v.topic = st.d_topic[d];
    if (d <= sky.days) {
      const almanac::almanac_day& a = sky.day[d];
      v.rokuyo = almanac::rokuyo_text(a);
      v.term = almanac::term_text(a);
      v.lunar_date = almanac::lunar_date_text(a);
      v.phase = almanac::phase_text(a);
      v.sexagenary = almanac::sexagenary_text(a.sexagenary);
      v.rekichu = almanac::rekichu_text(a);
      v.moon_age = a.moon_age;
    }
    m.days.push_back(v);
  }
  for (int k : {previous_month, next_month}) {
    const neighbour_month& n = st.nb_month[k];
    small_month_view& b = m.beside[k];
    // An end day of 0 marks a neighbour month that is absent; its numbers are still copied, so
    // readers of the view must test shown.
    b.shown = n.end_day != 0;
    b.year = n.year;
    b.month = n.month;
    for (std::size_t r = 0; r < n.grid.size(); ++r) {
      for (std::size_t c = 0; c < n.grid[r].size(); ++c) {
        int d = n.grid[r][c];
        b.grid[r][c] = static_cast<std::int16_t>(d);
        // Empty cells have no day to mark, and a number from day_slots up would index past the day
        // tables. The grid keeps the number either way.
        if (d == 0 || d >= day_slots) continue;
        b.holidays[d] = n.holiday(d);
        b.pens[d] = pen_of_neighbour_day(st, n, static_cast<int>(r), static_cast<int>(c));
      }
    }
  }
  return m;
}

std::string day_line(const day_view& d) {
  std::string day = std::to_string(d.day);
  if (day.size() < 2) day = " " + day;
  return say(d.holiday ? check_msg::day_line_holiday : check_msg::day_line,
             {day, weekday_short(d.weekday), pen_shown(d.pen), text_or_dash(d.holiday_name),
              text_or_dash(d.event), text_or_dash(d.topic), almanac_words(d)});
}

std::vector<std::string> calendar_lines(const month_view& m) {
  std::vector<std::string> lines;
  std::string head;
  for (int w = 0; w < 7; ++w) head += say(check_msg::calendar_head, {weekday_short(w)});
  lines.push_back(head);
  for (const auto& row : m.grid) {
    std::string line;
    bool any = false;
    for (int d : row) {
      if (d == 0) {
        line += "    ";
        continue;
      }
      any = true;
      std::string n = std::to_string(d);
      // Each cell is four characters wide, the number right-aligned in three and then a mark: 5
      // gives "  5 " and a holiday on the 23rd gives " 23*". The size test keeps a grid number
      // beyond the listed days from being looked up.
      line += std::string(3 - n.size(), ' ') + n;
      line += m.days.size() >= static_cast<std::size_t>(d) && m.days[d - 1].holiday ? '*' : ' ';
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (any) lines.push_back(line);
  }
  return lines;
}

}  // namespace kvcal
