// What reading one line of a data file did, as the code that reads it decides: the days it handed
// to the store, where the text it stores starts and whether it was shortened, or the one reason
// it gives no day. kvcal reads without one; kvcheck hands one to each line and explains it, so
// the explanation comes from the same decisions as the run's.
#ifndef KVCAL_ANNOTATIONS_LINE_READING_H_
#define KVCAL_ANNOTATIONS_LINE_READING_H_

#include <cstddef>
#include <cstdint>

namespace kvcal {

// The one reason a line gives no day of the target month.
enum class line_ignored : std::uint8_t {
  no,            // the line gives days (or was not read)
  other_month,   // a dated line of another month (month holds the one it names)
  no_month,      // a dated line whose positions 1-2 name none of the months 1 to 12
  no_day,        // a dated line without a day 1 to 31 at positions 4-5
  no_operator,   // a day-number rule whose position 2 is no operator
  no_rule_day,   // a day-number rule without a day 1 to 31 at positions 3-4
  no_such_code,  // a rule code that names no rule: the line is ignored
  other_months,  // a rule whose month qualifier names other months
  month_lacks,   // every day the line names lies past the month's last day
  ends_file,     // a comment line, which ends the topics file
};

// The rule a rule line's code (positions 1-3, either case) names.
struct rule_code {
  enum kind_t : std::uint8_t {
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

struct line_reading {
  bool rule = false;  // a rule line (one beginning with "<")
  int month = 0;      // a dated line: the month it names, as the number rule reads it
  rule_code code{rule_code::day_number};
  int week = 0;  // a rule line: its week digit
  // What the week digit named, as the format counts it: the grid row (counted from 0, as the
  // rows of "!dRC) of week_row, the occurrence of nth_weekday (0 the first), the days before the
  // last of last_days (0 the last day itself), the month's solar term of solar_term (0 the first).
  int meant = 0;
  char week_byte = '\0';  // the byte where the week digit is read (NUL past the line's end)
  int rule_day = 0;       // a day-number rule: the day at positions 3-4 before it is moved
  line_ignored ignored = line_ignored::no;
  // The days handed to the store in order, 0 for the discard slot (a grid cell of no day).
  static constexpr int most_days = 7;  // a grid row
  int days[most_days] = {};
  int day_count = 0;
  std::size_t text_start = 0;  // where the stored text starts in the line
  bool shortened = false;      // the text was cut to fit its slot

  void add_day(int day) {
    if (day_count < most_days) days[day_count++] = day;
  }
  // After the line's days are handed over: days that all lie past the month's last day give it
  // nothing.
  void days_handed(int end_day) {
    if (ignored != line_ignored::no) return;
    bool in_month = false, past = false;
    for (int i = 0; i < day_count; ++i) {
      in_month = in_month || (days[i] >= 1 && days[i] <= end_day);
      past = past || days[i] > end_day;
    }
    if (past && !in_month) ignored = line_ignored::month_lacks;
  }
};

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_LINE_READING_H_
