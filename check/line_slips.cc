#include "check/line_slips.h"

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

// The words for the day-number rules' operators.
struct operator_meaning {
  char op;
  const char* words;
};
constexpr operator_meaning operators[] = {
    {'/', ""},
    {'-', ", a day earlier when it is a Sunday"},
    {'+', ", a day later when it is a Sunday"},
    {'=', ", moved back to Friday from a weekend"},
    {'*', ", moved on to Monday from a weekend"},
};

const operator_meaning* operator_of(char op) {
  for (const operator_meaning& o : operators) {
    if (o.op == op) return &o;
  }
  return nullptr;
}

int day_of_rule(std::string_view line) {
  return number_at(line.size() > 2 ? line.substr(2, 2) : std::string_view(), 0);
}

}  // namespace

std::string qualifier_months(char q) {
  if (q == '#') return "odd months";
  if (q == '\\') return "even months";
  if (q >= '1' && q <= '9') return month_name(q - '0');
  if (q == 'a' || q == 'A') return "October";
  if (q == 'b' || q == 'B') return "November";
  if (q == 'c' || q == 'C') return "December";
  return "every month";
}

std::string rule_meaning(std::string_view line) {
  rule_code code = rule_code_of(line);
  int n = week_digit(line);
  switch (code.kind) {
    case rule_code::every_week:
      return std::string("every ") + weekday_long(code.weekday);
    case rule_code::nth_weekday:
      return "the " + ordinal(n + 1) + " " + weekday_long(code.weekday) + " (week digit " +
             std::to_string(n) + ", counted from 0)";
    case rule_code::week_row:
      return "grid row " + std::to_string(n + 2) + " of 6 (week digit " + std::to_string(n) +
             ": 0 is the second row)";
    case rule_code::last_days:
      return n == 1 ? std::string("the last day")
                    : "the last day less " + std::to_string(n - 1) + " (week digit " +
                          std::to_string(n) + ")";
    case rule_code::day_number: {
      const operator_meaning* o = operator_of(byte_at(line, 1));
      int dd = day_of_rule(line);
      if (!o) return "no day: \"" + shown(line.substr(1, 1)) + "\" is no operator (/ - + = *)";
      if (dd < 1 || dd > 31) return "no day: positions 3-4 hold no day 1 to 31";
      return "the " + ordinal(dd) + o->words;
    }
    case rule_code::no_such_code:
      return "no rule code \"" + shown(line.substr(1, 3)) + "\"";
  }
  return "";
}

std::string dated_line_ignored(const cal_state& st, std::string_view line) {
  std::string_view t = line;
  if (!t.empty() && t.back() == '\n') t.remove_suffix(1);
  if (t.empty()) return "an empty line";
  if (t[0] == '#') return "a comment line";
  std::int16_t m = number_at(line, 0);
  bool month_digits = false;
  for (std::size_t i = 0; i < t.size() && i < 3; ++i) month_digits = month_digits || is_digit(t[i]);
  if (m == 0 && !month_digits) return "no readable month at positions 1-2";
  if (m != st.ob_month) return "another month (" + std::to_string(m) + ")";
  int d = number_at(text_from(line, 3).substr(0, 2), 0);
  if (d < 1 || d > 31) return "no readable day at positions 4-5";
  return "";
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

std::vector<slip> rule_line_slips(std::string_view line) {
  std::vector<slip> slips;
  rule_code code = rule_code_of(line);
  bool counting = code.kind == rule_code::nth_weekday || code.kind == rule_code::week_row ||
                  code.kind == rule_code::last_days;
  bool text_at_9 = byte_at(line, 5) != ' ';
  if (code.kind == rule_code::every_week && text_at_9 && is_digit(byte_at(line, 7))) {
    std::string two = shown(line.substr(1, 2));
    slips.push_back({true, std::string("\"").append(shown(line.substr(1, 3))) + "\" is every " +
                               weekday_long(code.weekday) +
                               ": the week digit counts only after a two-letter code, as in <" +
                               two + "x>--" + std::string(1, line[7]) + "-"});
  }
  if (counting && !is_digit(byte_at(line, 7))) {
    std::size_t digit = line.find_first_of("0123456789", 5);
    std::string where =
        digit != std::string_view::npos && digit < 9
            ? " (the digit at position " + std::to_string(digit + 1) + " is not read)"
            : "";
    slips.push_back({true, "no week digit at position 8: it counts as 0" + where});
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
      slips.push_back("position 6 is no space, so the text starts at position 10 and \"" +
                      shown(line.substr(5, 4)) + "\" is not shown; put a space at position 6");
    }
  }
  return slips;
}

std::optional<std::string> anniversary_slip(std::string_view text) {
  std::size_t dollar = text.find('$');
  if (dollar == std::string_view::npos) return std::nullopt;
  std::string_view year = text.substr(dollar + 1, 4);
  bool four = year.size() == 4;
  for (char c : year) four = four && is_digit(c);
  if (four) return std::nullopt;
  return "\"$" + shown(year) + "\" is no four-digit year: kvcal reads the year " +
         std::to_string(number_at(year, 0));
}

}  // namespace kvcal
