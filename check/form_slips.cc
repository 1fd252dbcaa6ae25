/*
 * Recognises data lines that went wrong in a known way and words what to say of them, with the
 * mended head where one can be built. The functions share no state: they work on the raw bytes of
 * a line, some also on the line_reading made from it. A line without the slip gives an empty
 * result, so a caller can try one after another.
 */
#include "check/form_slips.h"

#include "annotations/data_reading.h"
#include "annotations/event_rules.h"
#include "calendar/month_grid.h"
#include "check/check_messages.h"
#include "check/line_slips.h"
#include "check/month_view.h"
#include "check/sjis_text.h"
#include "check/words.h"
#include "exchange/template_transformer.h"
#include "platform/ascii.h"
#include "platform/shift_jis.h"

namespace kvcal {
namespace {

// Whether the reading gave a day of its month.
bool gives_a_day(const line_reading& r, int end_day) {
  // days may hold a number the month lacks, such as 31 in a month of 30, so a count above zero is
  // not enough.
  for (int i = 0; i < r.day_count; ++i) {
    if (r.days[i] >= 1 && r.days[i] <= end_day) return true;
  }
  return false;
}

}  // namespace

// Rebuilds the head of the line in ASCII, at most nine characters, stopping at a space, a control
// byte or a character with no ASCII counterpart. With a full-width 12 in front of "/24 x" it
// collects 12/24: head is 4, end is 7, and ascii_line becomes "12/24 x". A line with no full-width
// character in its head gives nullopt and leaves ascii_line untouched.
std::optional<slip> full_width_slip(std::string_view line, std::string* ascii_line) {
  std::string ascii;
  std::size_t head = 0, end = 0;  // the end of the last full-width character, of the last read
  bool full = false, digits = false, letters = false, signs = false;
  for (std::size_t i = 0; i < line.size() && ascii.size() < 9; end = i) {
    auto b = static_cast<unsigned char>(line[i]);
    if (b < 0x80) {
      if (b == ' ' || b < 0x20) break;
      ascii += line[i++];
      continue;
    }
    char a = i + 1 < line.size() ? ascii_of_full_width(b, static_cast<unsigned char>(line[i + 1]))
                                 : '\0';
    if (a == '\0' || a == ' ') break;
    full = true;
    digits = digits || is_digit(a);
    letters = letters || is_letter(a);
    signs = signs || (!is_digit(a) && !is_letter(a));
    ascii += a;
    i += 2;
    head = i;
  }
  if (!full) return std::nullopt;
  using m = check_msg::id;
  std::string kinds = digits ? say(m::kinds_digits) : "";
  if (letters) {
    kinds = kinds.empty()
                ? say(m::kinds_letters)
                : say(signs ? m::kinds_comma : m::kinds_and, {kinds, say(m::kinds_letters)});
  }
  if (signs)
    kinds = kinds.empty() ? say(m::kinds_signs) : say(m::kinds_and, {kinds, say(m::kinds_signs)});
  if (ascii_line) *ascii_line = ascii + std::string(line.substr(end));
  return slip{true, say(m::full_width, {kinds, std::string(line.substr(0, head))}),
              say(m::full_width_fix, {ascii})};
}

// Gives the number of digits in the year, 4 or 2, or 0 when the line does not begin that way. The
// size is tested first so that the positions looked at exist: 95/12/2 needs 7 bytes.
std::size_t year_in_front(std::string_view line) {
  // The year in four digits or two ("2027/09/14", "95/12/24"), a separator, then a month.
  for (std::size_t digits : {4, 2}) {
    bool front = line.size() >= digits + 5 && !is_digit(line[digits]) &&
                 is_digit(line[digits + 1]) && is_digit(line[digits + 2]) &&
                 !is_digit(line[digits + 3]) && is_digit(line[digits + 4]);
    for (std::size_t i = 0; i < digits && i < line.size(); ++i) front = front && is_digit(line[i]);
    if (front) return digits;
  }
  return 0;
}

// Explains a line that begins with a digit but has no month. For 2027/09/14 it quotes 20, which
// stands where the month is read, and 09/14 as the rest; without a year in front it tells the
// month number as read.
std::optional<std::string> dated_month_slip(std::string_view line, const line_reading& r) {
  if (r.ignored != line_ignored::no_month) return std::nullopt;
  if (line.empty() || !is_digit(line[0])) return std::nullopt;
  if (std::size_t year = year_in_front(line)) {
    std::string_view rest = line.substr(year + 1);
    while (!rest.empty() && rest.back() == '\n') rest.remove_suffix(1);
    return say(check_msg::year_in_front, {std::string(line.substr(0, 2)), shown(rest)});
  }
  return say(check_msg::month_none_of_12, {std::to_string(r.month)});
}

// Looks at lines read as rules. <MO>--1-x lacks the third character of its code, which shifts the
// rest one place left; "<MO", "x" and ">--1-" join into the mend <MOx>--1-. In the same way </5>
// becomes </05>.
std::optional<slip> short_head_slip(std::string_view line, const line_reading& r) {
  if (!r.rule || line.size() < 5) return std::nullopt;
  rule_code::kind_t k = r.code.kind;
  bool counting = k == rule_code::nth_weekday || k == rule_code::week_row ||
                  k == rule_code::last_days || k == rule_code::solar_term;
  if (counting && line.size() >= 8 && line[4] == '-' && line[5] == '-' && is_digit(line[6]) &&
      line[7] == '-') {
    std::string fixed = std::string(line.substr(0, 3)) + "x" + std::string(line.substr(3, 5));
    return slip{true, say(check_msg::code_one_short, {line.substr(1, 2), line.substr(7, 1)}),
                say(check_msg::code_one_short_fix, {fixed})};
  }
  if (k == rule_code::day_number && is_digit(line[2]) && !is_digit(line[3])) {
    std::string fixed = std::string(line.substr(0, 2)) + "0" + std::string(line.substr(2, 2));
    return slip{true, say(check_msg::rule_one_digit_day),
                say(check_msg::rule_one_digit_day_fix, {fixed})};
  }
  return std::nullopt;
}

// Finds by trial whether a line can give a day in some month; the text is empty when it can, or
// when the line was ignored for another reason. A dated line is tried in 2000, a leap year, so
// 02/29 passes and 02/30 does not.
std::string never_a_day(data_file_read::kind_t kind, std::string_view line, const line_reading& r) {
  if (r.ignored == line_ignored::ends_file || r.ignored == line_ignored::no_such_code) return "";
  if (r.ignored == line_ignored::no_month) return "";  // told elsewhere
  if (!r.rule) {
    // A dated line names one day of one month: of it in a leap year.
    cal_state st;
    st.ob_year = 2000;
    st.ob_month = static_cast<std::int16_t>(r.month);
    set_cal(st);
    line_reading again;
    read_data_line(st, kind, line, &again);
    if (again.ignored != line_ignored::month_lacks) return "";
    return say(check_msg::no_day_any_year, {month_name(r.month), std::to_string(st.end_day)});
  }
  // Twenty-eight years show each start of the year on each weekday, in common and leap years
  // alike, so even a fifth weekday in February gets its chance. The first month that gives a day
  // ends the search.
  for (int year = 2000; year < 2028; ++year) {
    for (int month = 1; month <= 12; ++month) {
      cal_state st;
      st.ob_year = static_cast<std::int16_t>(year);
      st.ob_month = static_cast<std::int16_t>(month);
      set_cal(st);
      line_reading again;
      read_data_line(st, kind, line, &again);
      if (gives_a_day(again, st.end_day)) return "";
    }
  }
  // The digits that count, as the reading counts them: the first and the last that give a day.
  rule_code::kind_t k = r.code.kind;
  auto digit = [&](int meant) { return digit_shown(week_digit_for(k, meant)); };
  switch (k) {
    case rule_code::last_days:
      return say(check_msg::no_day_last_days, {digit(0), digit(1)});
    case rule_code::nth_weekday:  // a weekday is in a month five times at most
      // r.meant counts from 0, so 5 is told as the 6th.
      return say(check_msg::no_day_nth_weekday, {nth(r.meant + 1), digit(0), digit(4)});
    case rule_code::week_row: {
      // The digits of the grid's rows, each with its row counted from 1.
      int first = -1, last = -1;
      for (int d = 0; d <= 9; ++d) {
        int row = meant_by(k, d);
        if (row < 0 || row >= grid_cells / grid_columns) continue;
        if (first < 0) first = d;
        last = d;
      }
      return say(check_msg::no_day_week_row,
                 {digit_shown(first), std::to_string(meant_by(k, first) + 1), digit_shown(last),
                  std::to_string(meant_by(k, last) + 1)});
    }
    case rule_code::solar_term:
      return say(check_msg::no_day_solar_term, {digit(0), digit(1)});
    default:
      break;
  }
  return say(check_msg::no_day_ever);
}

// Names the encoding the bytes point to, or gives an empty text. A byte-order mark or a zero byte
// means UTF-16; a byte past ASCII that finds no partner in range rules EUC-JP out at once.
std::string other_encoding(std::string_view line) {
  if (line.size() >= 2 && ((static_cast<unsigned char>(line[0]) == 0xFF &&
                            static_cast<unsigned char>(line[1]) == 0xFE) ||
                           (static_cast<unsigned char>(line[0]) == 0xFE &&
                            static_cast<unsigned char>(line[1]) == 0xFF))) {
    return "UTF-16";
  }
  if (line.find('\0') != std::string_view::npos) return "UTF-16";
  // EUC-JP: every byte past ASCII in 0xA1-0xFE, two a character, and among them kana (rows 0xA4
  // and 0xA5), which Shift_JIS would read as the half-width comma and middle dot, or bytes that
  // are no Shift_JIS.
  bool pairs = false, kana = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto b = static_cast<unsigned char>(line[i]);
    if (b < 0x80) continue;
    if (b < 0xA1 || b == 0xFF || i + 1 >= line.size()) return "";
    auto t = static_cast<unsigned char>(line[i + 1]);
    if (t < 0xA1 || t == 0xFF) return "";
    pairs = true;
    kana = kana || ((b == 0xA4 || b == 0xA5) && t <= 0xF6);
    ++i;
  }
  // Pairs alone do not decide, as half-width katakana pair up too: a kana row or bytes that are no
  // Shift_JIS must come with them.
  return pairs && (kana || invalid_sjis_at(line) != std::string_view::npos) ? "EUC-JP" : "";
}

}  // namespace kvcal
