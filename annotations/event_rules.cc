/*
 * Turns a rule line or a dated line into days of the target month and hands each, with the line,
 * to a store. For a rule, set_ly works out the code and the counted digit, checks the month
 * qualifier, then finds the days from the month grid, the month's length, weekend moves or the
 * solar terms. A rule that selects nothing hands on day 0 or skips the store.
 */
#include "annotations/event_rules.h"

#include "almanac/month_almanac.h"
#include "annotations/dated_line.h"
#include "calendar/month_grid.h"
#include "text/text.h"

namespace kvcal {
namespace {

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the month qualifier at position 4 lets the rule apply in the target month.
bool month_applies(const cal_state& st, char q) {
  const month_qualifier* named = qualifier_of(q);
  if (!named) return true;
  int m = st.ob_month;
  switch (named->kind) {
    case month_qualifier::odd_months:
      return m % 2 != 0;
    case month_qualifier::even_months:
      return m % 2 == 0;
    case month_qualifier::one_month:
      return m == named->month;
  }
  return true;
}

void ignore(line_reading* r, line_ignored why) {
  if (r) r->ignored = why;
}

struct weekday_code {
  char first, second;  // second '\0': not examined
  int weekday;
  char every_week;  // the third letter of the every-week form
};

// S, T and W each begin more than one code, so their second letter is needed; M and F are enough
// alone.
constexpr weekday_code weekday_codes[] = {
    {'S', 'U', 0, 'N'}, {'M', '\0', 1, 'N'}, {'T', 'U', 2, 'E'}, {'W', 'E', 3, 'D'},
    {'T', 'H', 4, 'U'}, {'F', '\0', 5, 'I'}, {'S', 'A', 6, 'T'},
};

void every_week(cal_state& st, int w, std::string_view line, day_store store) {
  // A grid cell of 0 goes to the discard slot, so no cell needs a test.
  for (int r = 0; r < 6; ++r) store(st, st.w_w[r][w], line);
}

// Grid row row, when there is one.
void week_row(cal_state& st, int row, std::string_view line, day_store store) {
  // Digits 5 to 9 arrive as 6 to 10, past the six grid rows; the store is then not called.
  if (row > 5) return;
  for (int c = 0; c < 7; ++c) store(st, st.w_w[row][c], line);
}

// A moved day can leave the month: Sunday the 1st moved back gives 0, Sunday the 31st moved on
// gives 32, and both become day 0.
int in_slots(int day) {
  return day >= 1 && day <= 31 ? day : 0;
}

// The day an operator gives a day number: weekends moved as the operator says.
int moved_day(const cal_state& st, day_operator::move_t move, int dd) {
  bool sunday = st.w_day[dd] == 0;
  bool saturday = st.w_day[dd] == 6;
  switch (move) {
    case day_operator::not_moved:
      return dd;
    case day_operator::sunday_back:
      return sunday ? dd - 1 : dd;
    case day_operator::sunday_on:
      return sunday ? dd + 1 : dd;
    case day_operator::weekend_back:
      // Both land on Friday: Sunday the 25th gives 23, Saturday the 25th gives 24.
      return sunday ? dd - 2 : saturday ? dd - 1 : dd;
    case day_operator::weekend_on:
      return saturday ? dd + 2 : sunday ? dd + 1 : dd;
  }
  return 0;
}

// Positions 2-3 alone are the day; position 1 is the operator.
int day_number_rule(const cal_state& st, std::string_view line, line_reading* r) {
  // Cut to two bytes because position 4, the month qualifier, may itself be a digit and must not
  // join the day. The length test keeps substr from throwing on a short line.
  std::string_view dd_text = line.size() > 2 ? line.substr(2, 2) : std::string_view();
  int dd = number_at(dd_text, 0);
  if (r) r->rule_day = dd;
  // Tested before moved_day, which uses the day as an index into w_day.
  if (dd < 1 || dd > 31) return ignore(r, line_ignored::no_rule_day), 0;
  const day_operator* op = operator_of(byte_at(line, 1));
  if (!op) return ignore(r, line_ignored::no_operator), 0;
  return in_slots(moved_day(st, op->move, dd));
}

}  // namespace

int meant_by(rule_code::kind_t k, int n) {
  switch (k) {
    case rule_code::week_row:
      return n + 1;  // the grid row: digit 0 is the second row, 4 the sixth, 5 and up no row
    case rule_code::nth_weekday:
      return n;  // the occurrence: 0 the first
    case rule_code::last_days:
      return n - 1;  // the days before the last: 1 the last day, 2 the day before
    case rule_code::solar_term:
      return n;  // the month's solar term: 0 its first
    default:
      return 0;
  }
}

const month_qualifier* qualifier_of(char q) {
  for (const month_qualifier& named : month_qualifiers) {
    if (upper(q) == named.letter) return &named;
  }
  return nullptr;
}

const day_operator* operator_of(char op) {
  for (const day_operator& o : day_operators) {
    if (o.op == op) return &o;
  }
  return nullptr;
}

std::size_t event_text_start(std::string_view line) {
  return byte_at(line, 5) == ' ' ? 5 : 9;
}

void set_week(cal_state& st, int youbi, int week, std::string_view line, day_store store) {
  // A weekday missing from the first grid row first occurs in the second. In a month starting on
  // Wednesday, week 0 is row 1 for Sunday but row 0 for Friday.
  int row = st.w_w[0][youbi] != 0 ? week : week + 1;
  store(st, row <= 5 ? st.w_w[row][youbi] : 0, line);
}

rule_code rule_code_of(std::string_view line) {
  char c1 = upper(byte_at(line, 1)), c2 = upper(byte_at(line, 2)), c3 = upper(byte_at(line, 3));
  for (const weekday_code& code : weekday_codes) {
    if (c1 != code.first || (code.second != '\0' && c2 != code.second)) continue;
    if (c3 == code.every_week) return {rule_code::every_week, code.weekday};
    return {rule_code::nth_weekday, code.weekday};
  }
  if (c1 == 'W' && c2 == 'K') return {rule_code::week_row};
  if (c1 == 'L') return {rule_code::last_days};
  if (c1 == 'S' && c2 == 'E') return {rule_code::solar_term};
  // With the known codes taken out above, these letters name none. Any other first byte counts as
  // a day-number rule, and operator_of then decides whether it is an operator.
  if (c1 == 'S' || c1 == 'T' || c1 == 'W') return {rule_code::no_such_code};
  return {rule_code::day_number};
}

bool rule_applies(const cal_state& st, std::string_view line) {
  return month_applies(st, byte_at(line, 4));
}

int week_digit(std::string_view line) {
  return digit_at(line, week_digit_at);
}

void set_ly(cal_state& st, std::string_view line, day_store store) {
  line_reading* r = store.reading;
  int n = week_digit(line);
  rule_code code = rule_code_of(line);
  int meant = meant_by(code.kind, n);
  // Recorded before the qualifier is tested, so a rule skipped for its month still reports its
  // code and digit.
  if (r) {
    r->rule = true, r->code = code, r->week = n, r->meant = meant;
    r->week_byte = byte_at(line, week_digit_at);
  }
  if (!rule_applies(st, line)) return ignore(r, line_ignored::other_months);
  switch (code.kind) {
    case rule_code::every_week:
      return every_week(st, code.weekday, line, store);
    case rule_code::nth_weekday:
      return set_week(st, code.weekday, meant, line, store);
    case rule_code::week_row:
      return week_row(st, meant, line, store);
    case rule_code::last_days:
      // In a 30-day month digit 1 gives 30 - 0 = 30 and digit 2 gives 29.
      return store(st, in_slots(st.end_day - meant), line);
    case rule_code::day_number:
      return store(st, day_number_rule(st, line, r), line);
    case rule_code::solar_term:
      return store(st, almanac::solar_term_day(set_sky(st), st.ob_month, meant), line);
    case rule_code::no_such_code:
      return ignore(r, line_ignored::no_such_code);
  }
}

void read_rule_line(cal_state& st, std::string_view line, day_put on_rule, day_put on_date,
                    line_reading* reading) {
  if (line[0] == '<') {
    set_ly(st, line, day_store(on_rule, reading));
  } else if (int d = read_day(st, line, reading); d != 0) {
    day_store(on_date, reading)(st, d, line);
  }
  // Comes last for both kinds of line, after their days have been added to the reading.
  if (reading) reading->days_handed(st.end_day);
}

}  // namespace kvcal
