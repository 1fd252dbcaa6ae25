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
#include <string>
#include <string_view>

#include "calendar/cal_state.h"
#include "platform/file_system.h"

namespace kvcal {

// Receives one selected day (0: none) and the rule line it came from.
using day_store = void (*)(cal_state& st, int day, std::string_view line);

// Where the text of an event line starts: 5 when position 5 holds a space, else 9.
std::size_t event_text_start(std::string_view line);

// The rule a rule line's code (positions 1-3, either case) names.
struct rule_code {
  enum kind_t {
    every_week,    // every weekday w
    nth_weekday,   // the occurrence of weekday w that the week digit counts from 0
    week_row,      // grid row week digit + 1
    last_days,     // end_day + 1 - week digit
    day_number,    // positions 2-3 moved by the operator at position 1
    solar_term,    // the day of the month's solar term that the week digit counts from 0
    no_such_code,  // "S", "T" or "W" with another second letter: the line is ignored
  } kind;
  int weekday = 0;  // for every_week and nth_weekday
};
rule_code rule_code_of(std::string_view line);

// Whether the month qualifier at position 4 of a rule line lets it apply in the target month.
bool rule_applies(const cal_state& st, std::string_view line);

// The week digit at position 7 (0 when it is none).
int week_digit(std::string_view line);

// One line of a file of rule lines and dated lines: a rule line (one beginning with "<") goes
// through set_ly to on_rule, a dated line of the target month to on_date with its day.
void read_rule_line(cal_state& st, std::string_view line, day_store on_rule, day_store on_date);

// Applies one rule line to the month: every day it selects goes to store.
void set_ly(cal_state& st, std::string_view line, day_store store);

// Reads a data-directory file of rule lines and dated lines in file order: each rule line (one
// beginning with "<") goes through set_ly to on_rule, each dated line of the target month to
// on_date with its day. A missing file is skipped.
void read_rule_file(cal_state& st, file_system& fs, const std::string& name, day_store on_rule,
                    day_store on_date);

// The occurrence of weekday youbi (0 Sunday to 6 Saturday) that week counts from 0.
void set_week(cal_state& st, int youbi, int week, std::string_view line, day_store store);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_EVENT_RULES_H_
