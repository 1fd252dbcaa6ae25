// The rule language of recurring dates. A rule line begins with "<": positions 1-3 the rule
// code, 4 the month qualifier, 7 the week digit, and the text from 5 (when 5 is a space) or 9:
//   <SUN> x   every Sunday            <SUx>--1-x  the second Sunday (digit from 0)
//   <WKx>--0-x the second grid row    <Lxx>  1 x  the last day (digit 2: the day before)
//   </25> x   the 25th                <-25> <+25> a Sunday 25th moved back / on a day
//   <=25> x   weekends back to Friday <*25> x     weekends on to Monday
//   <SEx3--1-x the day of the month's second solar term (digit 0: its first), 春分 in March
// Qualifiers: ">" every month, "#" odd months, "\" even months, "1"-"9", "a"-"c" (10-12) one
// month. Each day a rule selects is handed to a store; day 0 is the discard slot.
#ifndef KVCAL_ANNOTATIONS_EVENT_RULES_H_
#define KVCAL_ANNOTATIONS_EVENT_RULES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "annotations/line_reading.h"
#include "calendar/cal_state.h"
#include "platform/file_system.h"

namespace kvcal {

// What a store did with the text of a line: where it starts and whether it was shortened.
struct stored_text {
  std::size_t start = 0;
  bool shortened = false;
};

// Receives one selected day (0: none) and the line it came from, and stores the line's text there.
using day_put = stored_text (*)(cal_state& st, int day, std::string_view line);

// A store and the reading it tells of each day it is handed (none: kvcal's runs).
struct day_store {
  day_put put;
  line_reading* reading = nullptr;

  day_store(day_put p, line_reading* r = nullptr) : put(p), reading(r) {}
  void operator()(cal_state& st, int day, std::string_view line) const {
    stored_text s = put(st, day, line);
    if (!reading) return;
    reading->add_day(day);
    reading->text_start = s.start;
    reading->shortened = reading->shortened || s.shortened;
  }
};

// Where the text of an event line starts: 5 when position 5 holds a space, else 9.
std::size_t event_text_start(std::string_view line);

rule_code rule_code_of(std::string_view line);

// The month qualifiers at position 4 of a rule line (letters in either case); any other byte names
// every month.
struct month_qualifier {
  char letter;
  enum kind_t : std::uint8_t { odd_months, even_months, one_month } kind;
  int month = 0;  // for one_month
};
inline constexpr month_qualifier month_qualifiers[] = {
    {'#', month_qualifier::odd_months},    {'\\', month_qualifier::even_months},
    {'1', month_qualifier::one_month, 1},  {'2', month_qualifier::one_month, 2},
    {'3', month_qualifier::one_month, 3},  {'4', month_qualifier::one_month, 4},
    {'5', month_qualifier::one_month, 5},  {'6', month_qualifier::one_month, 6},
    {'7', month_qualifier::one_month, 7},  {'8', month_qualifier::one_month, 8},
    {'9', month_qualifier::one_month, 9},  {'A', month_qualifier::one_month, 10},
    {'B', month_qualifier::one_month, 11}, {'C', month_qualifier::one_month, 12},
};
// The qualifier q is; null when it names every month.
const month_qualifier* qualifier_of(char q);

// The operators at position 1 of a day-number rule, and how each moves a day on a weekend.
struct day_operator {
  char op;
  enum move_t : std::uint8_t { not_moved, sunday_back, sunday_on, weekend_back, weekend_on } move;
};
inline constexpr day_operator day_operators[] = {
    {'/', day_operator::not_moved},  {'-', day_operator::sunday_back},
    {'+', day_operator::sunday_on},  {'=', day_operator::weekend_back},
    {'*', day_operator::weekend_on},
};
// The operator op is; null when it is none.
const day_operator* operator_of(char op);

// Whether the month qualifier at position 4 of a rule line lets it apply in the target month.
bool rule_applies(const cal_state& st, std::string_view line);

// What the week digit n of a rule of kind k names, the one place that says it, counted as the
// format counts (line_reading::meant): the grid row from 0, the occurrence from 0, the days before
// the last day, the month's solar term from 0. The reading records it for whoever explains the
// rule, and whoever words the counting asks it.
int meant_by(rule_code::kind_t k, int n);

// The week digit at position 7 (0 when it is none).
inline constexpr std::size_t week_digit_at = 7;
int week_digit(std::string_view line);

// One line of a file of rule lines and dated lines: a rule line (one beginning with "<") goes
// through set_ly to on_rule, a dated line of the target month to on_date with its day. What it
// did goes to reading when one is given.
void read_rule_line(cal_state& st, std::string_view line, day_put on_rule, day_put on_date,
                    line_reading* reading = nullptr);

// Applies one rule line to the month: every day it selects goes to store, and the rule's code,
// week digit and day, or why it selects none, to store's reading.
void set_ly(cal_state& st, std::string_view line, day_store store);

// The occurrence of weekday youbi (0 Sunday to 6 Saturday) that week counts from 0.
void set_week(cal_state& st, int youbi, int week, std::string_view line, day_store store);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_EVENT_RULES_H_
