#include "check/line_slips.h"

#include "annotations/anniversary.h"
#include "annotations/dated_line.h"
#include "annotations/event_rules.h"
#include "annotations/slot_text.h"
#include "check/month_view.h"
#include "check/sjis_text.h"
#include "check/words.h"
#include "platform/ascii.h"
#include "text/text.h"

namespace kvcal {
namespace {

// The words for how a day-number rule's operator moves its day.
const char* move_words(day_operator::move_t move) {
  switch (move) {
    case day_operator::not_moved:
      return "";
    case day_operator::sunday_back:
      return ", a day earlier when it is a Sunday";
    case day_operator::sunday_on:
      return ", a day later when it is a Sunday";
    case day_operator::weekend_back:
      return ", moved back to Friday from a weekend";
    case day_operator::weekend_on:
      return ", moved on to Monday from a weekend";
  }
  return "";
}

// "/ - + = *": every operator there is.
std::string operators_listed() {
  std::string list;
  for (const day_operator& o : day_operators) {
    if (!list.empty()) list += ' ';
    list += o.op;
  }
  return list;
}

}  // namespace

std::string qualifier_months(char q) {
  const month_qualifier* named = qualifier_of(q);
  if (!named) return "every month";
  switch (named->kind) {
    case month_qualifier::odd_months:
      return "odd months";
    case month_qualifier::even_months:
      return "even months";
    case month_qualifier::one_month:
      break;
  }
  return month_name(named->month);
}

std::string rule_meaning(std::string_view line, const line_reading& r) {
  rule_code code = r.code;
  int n = r.week;
  switch (code.kind) {
    case rule_code::every_week:
      return std::string("every ") + weekday_long(code.weekday);
    case rule_code::nth_weekday:
      return "the " + ordinal(r.meant + 1) + " " + weekday_long(code.weekday) + " (week digit " +
             std::to_string(n) + ", counted from " + std::to_string(n - r.meant) + ")";
    case rule_code::week_row:
      return "grid row " + std::to_string(r.meant + 1) + " of 6 (week digit " + std::to_string(n) +
             ": 0 is the " + ordinal_word(r.meant - n + 1) + " row)";
    case rule_code::last_days:
      return r.meant == 0 ? std::string("the last day")
                          : "the last day less " + std::to_string(r.meant) + " (week digit " +
                                std::to_string(n) + ")";
    case rule_code::day_number: {
      if (r.ignored == line_ignored::no_operator) {
        return "no day: \"" + shown(line.substr(1, 1)) + "\" is no operator (" +
               operators_listed() + ")";
      }
      if (r.ignored == line_ignored::no_rule_day) {
        return "no day: positions 3-4 hold no day 1 to 31";
      }
      const day_operator* o = operator_of(byte_at(line, 1));
      return "the " + ordinal(r.rule_day) + (o ? move_words(o->move) : "");
    }
    case rule_code::solar_term:
      return std::string(r.meant == 0   ? "the first"
                         : r.meant == 1 ? "the second"
                                        : "no") +
             " solar term of the month (week digit " + std::to_string(n) + ": " +
             std::to_string(n - r.meant) + " the first, " + std::to_string(n - r.meant + 1) +
             " the second)";
    case rule_code::no_such_code:
      return "no rule code \"" + shown(line.substr(1, 3)) + "\"";
  }
  return "";
}

std::string dated_line_ignored(const line_reading& r, std::string_view line) {
  if (r.ignored == line_ignored::no_day) return "no readable day at positions 4-5";
  if (r.ignored != line_ignored::other_month && r.ignored != line_ignored::no_month) return "";
  std::string_view t = line;
  if (!t.empty() && t.back() == '\n') t.remove_suffix(1);
  if (t.empty()) return "an empty line";
  if (t[0] == '#') return "a comment line";
  bool month_digits = false;
  for (std::size_t i = 0; i < t.size() && i < 3; ++i) month_digits = month_digits || is_digit(t[i]);
  if (r.month == 0 && !month_digits) return "no readable month at positions 1-2";
  return "another month (" + std::to_string(r.month) + ")";
}

std::vector<std::string> dated_line_slips(std::string_view line) {
  std::vector<std::string> slips;
  if (line.size() >= 3 && is_digit(line[0]) && line[1] == '/' && is_digit(line[2])) {
    slips.push_back("a one-digit month: the day is read from positions 4-5 (\"" +
                    shown(line.substr(3, 2)) + "\"); write 0" + std::string(line.substr(0, 1)) +
                    "/");
  } else if (line.size() >= 5 && line[2] == '/' && is_digit(line[3]) && !is_digit(line[4]) &&
             line[4] != '\n') {
    slips.push_back("a one-digit day: the text is read from position 7 on; write the day as 0" +
                    std::string(line.substr(3, 1)));
  }
  return slips;
}

std::vector<slip> rule_line_slips(std::string_view line, const line_reading& r) {
  std::vector<slip> slips;
  rule_code code = r.code;
  bool counting = code.kind == rule_code::nth_weekday || code.kind == rule_code::week_row ||
                  code.kind == rule_code::last_days || code.kind == rule_code::solar_term;
  bool text_at_9 = event_text_start(line) == 9;
  if (code.kind == rule_code::every_week && text_at_9 && is_digit(r.week_byte)) {
    std::string two = shown(line.substr(1, 2));
    slips.push_back({true, std::string("\"").append(shown(line.substr(1, 3))) + "\" is every " +
                               weekday_long(code.weekday) +
                               ": the week digit counts only after a two-letter code, as in <" +
                               two + "x>--" + std::string(1, r.week_byte) + "-"});
  }
  if (counting && !is_digit(r.week_byte)) {
    std::size_t digit = line.find_first_of("0123456789", 5);
    std::string where =
        digit != std::string_view::npos && digit < 9
            ? " (the digit at position " + std::to_string(digit + 1) + " is not read)"
            : "";
    std::string message = "no week digit at position ";
    message.append(std::to_string(week_digit_at + 1)).append(": it counts as 0").append(where);
    slips.push_back({true, message});
  }
  return slips;
}

std::vector<std::string> text_start_slips(std::string_view line, std::size_t start) {
  std::vector<std::string> slips;
  if (start < line.size() && inside_double_byte(line, start)) {
    slips.push_back("the text starts at position " + std::to_string(start + 1) +
                    ", inside the double-byte character \"" +
                    std::string(line.substr(start - 1, 2)) + "\"");
  }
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
        slips.push_back("the text starts at position 10, so \"" +
                        shown(line.substr(from, to - from)) +
                        "\" at position 9 is not shown; write a - at position 9: " +
                        std::string(line.substr(0, 8)) + "-" + std::string(line.substr(8)));
      } else {
        slips.push_back(
            std::string("position 6 ") + (line[5] == '\t' ? "holds a tab, which " : "") +
            "is no space, so the text starts at position 10 and \"" +
            shown(line.substr(from, to - from)) + "\" is not shown; put a space at position 6");
      }
    }
  }
  return slips;
}

std::optional<std::string> anniversary_slip(std::string_view text) {
  std::optional<anniversary_year> a = anniversary_year_in(text);
  if (!a || a->four_digits) return std::nullopt;
  return "\"$" + shown(a->written) + "\" is no four-digit year: kvcal reads the year " +
         std::to_string(a->year);
}

}  // namespace kvcal
