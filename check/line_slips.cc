/*
 * Puts into words what a rule line means or why a dated line is ignored, and looks for typing
 * slips that a reading by fixed positions lets through. The slip functions compare the line's raw
 * bytes with what the reading found in them and return a message with, where there is one, the
 * corrected form. They judge independently of each other, and an empty result means nothing was
 * noticed. Offsets in the code count from 0, while positions in the messages count from 1.
 */
#include "check/line_slips.h"

#include "annotations/anniversary.h"
#include "annotations/dated_line.h"
#include "annotations/event_rules.h"
#include "annotations/slot_text.h"
#include "check/check_messages.h"
#include "check/month_view.h"
#include "check/sjis_text.h"
#include "check/words.h"
#include "platform/ascii.h"
#include "text/text.h"

namespace kvcal {
namespace {

// The words for how a day-number rule's operator moves its day.
std::string move_words(day_operator::move_t move) {
  switch (move) {
    case day_operator::not_moved:
      return "";
    case day_operator::sunday_back:
      return say(check_msg::move_sunday_back);
    case day_operator::sunday_on:
      return say(check_msg::move_sunday_on);
    case day_operator::weekend_back:
      return say(check_msg::move_weekend_back);
    case day_operator::weekend_on:
      return say(check_msg::move_weekend_on);
  }
  return "";
}

// "/ - + = *": every operator there is.
std::string operators_listed() {
  // Built from the operator table itself, so the message follows any change to that table.
  std::string list;
  for (const day_operator& o : day_operators) {
    if (!list.empty()) list += ' ';
    list += o.op;
  }
  return list;
}

}  // namespace

// The inverse of meant_by(), found by trying the digits in turn; where several digits mean the
// same, the lowest is given. -1 says that no digit does, which digit_shown() turns into "?".
int week_digit_for(rule_code::kind_t k, int meant) {
  for (int digit = 0; digit <= 9; ++digit) {
    if (meant_by(k, digit) == meant) return digit;
  }
  return -1;
}

std::string digit_shown(int digit) {
  return digit < 0 ? "?" : std::to_string(digit);
}

std::string qualifier_months(char q) {
  const month_qualifier* named = qualifier_of(q);
  // A character that is no known qualifier restricts nothing, so it reads as every month.
  if (!named) return say(check_msg::months_every);
  switch (named->kind) {
    case month_qualifier::odd_months:
      return say(check_msg::months_odd);
    case month_qualifier::even_months:
      return say(check_msg::months_even);
    case month_qualifier::one_month:
      // Leaves the switch because this kind alone needs the month's number, which is named below.
      break;
  }
  return month_name(named->month);
}

std::string rule_meaning(std::string_view line, const line_reading& r) {
  rule_code code = r.code;
  int n = r.week;
  switch (code.kind) {
    case rule_code::every_week:
      return say(check_msg::rule_every_week, {weekday_long(code.weekday)});
    case rule_code::nth_weekday:
      // r.meant counts from 0, so 0 is shown as the first. The last argument is the digit that
      // would have given the first, which lets the reader compare it with the digit written.
      return say(check_msg::rule_nth_weekday,
                 {nth(r.meant + 1), weekday_long(code.weekday), std::to_string(n),
                  digit_shown(week_digit_for(code.kind, 0))});
    case rule_code::week_row:  // the grid row as the reading counted it, from 0
      return say(check_msg::rule_week_row, {std::to_string(r.meant + 1), std::to_string(n), "0",
                                            std::to_string(meant_by(code.kind, 0) + 1)});
    case rule_code::last_days:
      // Here r.meant is the distance back from the month's end: 0 is the last day itself, 2 the
      // day two before it.
      return r.meant == 0
                 ? say(check_msg::rule_last_day)
                 : say(check_msg::rule_last_day_less, {std::to_string(r.meant), std::to_string(n)});
    case rule_code::day_number: {
      // The two ignored cases are settled first, because the sentence further down needs a day
      // that the reading really found.
      if (r.ignored == line_ignored::no_operator) {
        return say(check_msg::rule_no_operator, {shown(line.substr(1, 1)), operators_listed()});
      }
      if (r.ignored == line_ignored::no_rule_day) return say(check_msg::rule_no_day);
      const day_operator* o = operator_of(byte_at(line, 1));
      return say(check_msg::rule_day, {ordinal(r.rule_day), o ? move_words(o->move) : ""});
    }
    case rule_code::solar_term:
      // The message choice rests on r.meant, 0 or 1 for the two terms and anything else for none.
      // The digits that would give each term are passed along in all three cases.
      return say(r.meant == 0   ? check_msg::rule_first_term
                 : r.meant == 1 ? check_msg::rule_second_term
                                : check_msg::rule_no_term,
                 {std::to_string(n), digit_shown(week_digit_for(code.kind, 0)),
                  digit_shown(week_digit_for(code.kind, 1))});
    case rule_code::no_such_code:
      return say(check_msg::rule_no_code, {shown(line.substr(1, 3))});
  }
  return "";
}

// Returns an empty string when the line was not ignored for its date. *quiet is set for lines that
// are passed over in the normal course, such as blank lines, comments and other months' lines, and
// cleared where the date itself is the trouble.
std::string dated_line_ignored(const line_reading& r, std::string_view line, bool* quiet) {
  *quiet = false;
  if (r.ignored == line_ignored::no_day) return say(check_msg::dated_no_day);
  if (r.ignored != line_ignored::other_month && r.ignored != line_ignored::no_month) return "";
  std::string_view t = line;
  if (!t.empty() && t.back() == '\n') t.remove_suffix(1);
  *quiet = true;
  if (t.empty()) return say(check_msg::dated_empty);
  if (t[0] == '#') return say(check_msg::dated_comment);
  // Tells a missing month from one written as zero. When r.month is 0, "ab/12 x" has no digit in
  // its first three bytes and is reported aloud, while "00/12 x" has one and stays quiet as
  // another month's line.
  bool month_digits = false;
  for (std::size_t i = 0; i < t.size() && i < 3; ++i) month_digits = month_digits || is_digit(t[i]);
  if (r.month == 0 && !month_digits) {
    *quiet = false;
    return say(check_msg::dated_no_month);
  }
  return say(check_msg::dated_other_month, {std::to_string(r.month)});
}

// Rewrites a date with kanji signs in the format's own form: "9月5日 x" becomes "09/05 x". Nothing
// is returned unless the digits and both signs stand at the very start of the line.
std::optional<std::string> date_in_kanji(std::string_view line) {
  static constexpr std::string_view month_kanji = "\x8C\x8E", day_kanji = "\x93\xFA";  // 月 日
  // Takes at most two digits, moves at past them and pads a single one with a zero; an empty
  // result means there was no digit. at never passes the line's end, so the substr calls after it
  // yield a short piece there and do not throw.
  auto number = [&](std::size_t& at) {
    std::string n;
    while (at < line.size() && n.size() < 2 && is_digit(line[at])) n += line[at++];
    return n.size() == 1 ? "0" + n : n;
  };
  std::size_t at = 0;
  std::string month = number(at);
  if (month.empty() || line.substr(at, 2) != month_kanji) return std::nullopt;
  at += 2;
  std::string day = number(at);
  if (day.empty() || line.substr(at, 2) != day_kanji) return std::nullopt;
  at += 2;
  while (at < line.size() && line[at] == ' ') ++at;
  if (line.substr(at, 2) == "\x81\x40") at += 2;  // a full-width space after it
  std::string_view rest = line.substr(at);
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.remove_suffix(1);
  return month + "/" + day + " " + std::string(rest);
}

std::vector<slip> dated_line_slips(std::string_view line) {
  using m = check_msg::id;
  std::vector<slip> slips;
  if (std::optional<std::string> written = date_in_kanji(line)) {
    slips.push_back({true, say(m::date_in_kanji), say(m::date_in_kanji_fix, {shown(*written)})});
  } else if (line.size() >= 3 && is_digit(line[0]) && line[1] == '/' && is_digit(line[2])) {
    // In "9/14 x" everything stands one byte too early, so the two bytes where the day belongs
    // hold "4 "; the message shows them.
    slips.push_back({true, say(m::dated_one_digit_month, {shown(line.substr(3, 2))}),
                     say(m::dated_one_digit_month_fix, {line.substr(0, 1)})});
  } else if (line.size() >= 5 && line[2] == '/' && is_digit(line[3]) && !is_digit(line[4]) &&
             line[4] != '\n') {
    // Catches "09/5 x", where the byte after the day's first digit is no digit. A line that ends
    // right behind that digit is not reported here.
    slips.push_back(
        {true, say(m::dated_one_digit_day), say(m::dated_one_digit_day_fix, {line.substr(3, 1)})});
  }
  return slips;
}

std::vector<slip> rule_line_slips(std::string_view line, const line_reading& r) {
  std::vector<slip> slips;
  rule_code code = r.code;
  // The kinds whose day depends on the digit in the head; only for these does a missing or
  // misplaced digit matter.
  bool counting = code.kind == rule_code::nth_weekday || code.kind == rule_code::week_row ||
                  code.kind == rule_code::last_days || code.kind == rule_code::solar_term;
  bool text_at_9 = event_text_start(line) == 9;
  // An every-week rule has no use for a week digit, so one standing in its place suggests that a
  // counted rule was meant and its third letter left out.
  if (code.kind == rule_code::every_week && text_at_9 && is_digit(r.week_byte)) {
    slips.push_back({true,
                     say(check_msg::week_digit_two_letters,
                         {shown(line.substr(1, 3)), weekday_long(code.weekday)}),
                     say(check_msg::week_digit_two_letters_fix,
                         {shown(line.substr(1, 2)), std::string(1, r.week_byte)})});
  }
  // A counted rule's text that begins with its head: a sign typed once more ("<MOx>--1--x"), or,
  // from a space at position 6, the week digit itself ("<MOx>  1 x").
  std::size_t start = event_text_start(line);
  if (counting && is_digit(r.week_byte) && start == 9 && line.size() > 9 && line[9] == '-') {
    slips.push_back({true, say(check_msg::text_head_sign, {shown(line.substr(9, 1))}), ""});
  }
  if (counting && is_digit(r.week_byte) && start == 5) {
    // Valid, and rarely meant: the week digit written between spaces ("<Lxx>  1 x"), shown.
    std::string_view rest = line.substr(std::min<std::size_t>(8, line.size()));
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // Puts the head back in its full form: "<MOx>  1 x" keeps its first five bytes, gains "--1-"
    // and then the text without its leading spaces, giving "<MOx>--1-x".
    std::string fixed =
        std::string(line.substr(0, 5)) + "--" + r.week_byte + "-" + std::string(rest);
    slips.push_back({false, say(check_msg::text_holds_week_digit, {std::string(1, r.week_byte)}),
                     say(check_msg::text_holds_week_digit_fix, {shown(fixed)})});
  }
  if (counting && !is_digit(r.week_byte)) {
    // Looks for a digit that is in the head but in the wrong place: in "<MOx>-1-- x" it is at
    // offset 6 and reported as position 7. From offset 9 on a digit belongs to the text and is not
    // mentioned.
    std::size_t digit = line.find_first_of("0123456789", 5);
    std::string where = digit != std::string_view::npos && digit < 9
                            ? say(check_msg::digit_not_read, {std::to_string(digit + 1)})
                            : "";
    slips.push_back(
        {true, say(check_msg::no_week_digit, {std::to_string(week_digit_at + 1), where}), ""});
  }
  return slips;
}

std::vector<slip> text_start_slips(std::string_view line, std::size_t start) {
  std::vector<slip> slips;
  // The text would begin with the second half of a character; the message shows both halves, from
  // one byte before the start.
  if (start < line.size() && inside_double_byte(line, start)) {
    slips.push_back({true,
                     say(check_msg::text_inside_double_byte,
                         {std::to_string(start + 1), line.substr(start - 1, 2)}),
                     ""});
  }
  // Only with this start are bytes 5 to 8 skipped as part of the head, so only then can text typed
  // there be lost. Digits and signs are expected in the head; a letter or the first byte of a
  // double-byte character is not.
  if (start == 9) {
    bool lost = false;
    for (std::size_t i = 5; i < 9 && i < line.size(); ++i) {
      lost = lost || is_letter(line[i]) || is_sjis_lead(line[i]);
    }
    if (lost) {
      // The lost characters whole: from the one at position 6 to the one holding position 9.
      std::size_t from = inside_double_byte(line, 5) ? 4 : 5;
      std::size_t to = inside_double_byte(line, 9) ? 10 : 9;
      bool counted = line.size() > 8 && line[5] == '-' && line[6] == '-' && is_digit(line[7]);
      if (counted) {
        // "<MOx>--1給料日": the week digit is right, the text begins one position early.
        from = 8;
        // The missing dash goes in at offset 8, which moves the text to offset 9 where it is read.
        // If a double-byte character starts at offset 8, to is already 10, so the message shows it
        // whole.
        slips.push_back(
            {true, say(check_msg::text_early_dash, {shown(line.substr(from, to - from))}),
             say(check_msg::text_early_dash_fix,
                 {std::string(line.substr(0, 8)) + "-" + std::string(line.substr(8))})});
      } else {
        // line[5] can be read here because lost is set only when the line reaches past that
        // offset. A tab there gets an extra remark, since it looks like spaces but fills just one
        // position.
        slips.push_back(
            {true,
             say(check_msg::text_no_space, {line[5] == '\t' ? say(check_msg::position_6_tab) : "",
                                            shown(line.substr(from, to - from))}),
             say(check_msg::text_no_space_fix)});
      }
    }
  }
  return slips;
}

// A text without an anniversary year, or with one of four digits, is fine. Otherwise the message
// sets the year as written beside the year it was taken for, so that a wrong century shows.
std::optional<std::string> anniversary_slip(std::string_view text) {
  std::optional<anniversary_year> a = anniversary_year_in(text);
  if (!a || a->four_digits) return std::nullopt;
  return say(check_msg::anniversary_short_year, {shown(a->written), std::to_string(a->year)});
}

}  // namespace kvcal
