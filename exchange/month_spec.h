// The month specification: a text of the template that holds a dollar sign followed by the month
// to draw and the eight pens (text types of Sunday to Saturday, then holidays), as in
// "$1995/12 21111113", "$95/12 21111113", "$t/21111113" (this month) or "$t+1/21111113"
// (relative to this month). Every text record holding a dollar sign is parsed; the last decides.
#ifndef KVCAL_EXCHANGE_MONTH_SPEC_H_
#define KVCAL_EXCHANGE_MONTH_SPEC_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calendar/cal_state.h"
#include "platform/clock.h"

namespace kvcal {

// Where the month specification of a record starts: the first dollar sign of a text record ("ch"
// record); npos for any other record or a text record without one.
std::size_t month_spec_at(std::string_view rec);

// How a month specification is read: the number at position 1 decides the form, which decides
// where the month and the pens are read, whatever stands between them.
struct month_spec_reading {
  enum form_t : std::uint8_t {
    full_year,   // a year of 100 and more: the month at 6, the pens from 9
    short_year,  // a year 1 to 99, 1901 to 1999: the month at 4, the pens from 7
    this_month,  // "$t" moved by 0 months: the pens from 3
    relative,    // "$t" moved by the number at 2: the pens after the first slash
    no_year,     // no year: no calendar
  } form = no_year;
  std::int16_t year = 0;    // the number at position 1
  std::int16_t months = 0;  // relative: the months moved by
  static constexpr std::size_t none = std::string_view::npos;
  std::size_t month_at = none;  // where the month is read (none: not read)
  std::size_t pens_at = none;   // where the eight pens are read (none: not read)
  // The layout the text is read by ("$YYYY/MM PPPPPPPP", "$YY/MM PPPPPPPP", "$t/PPPPPPPP",
  // "$t+N/PPPPPPPP"; Y, M, P a digit, + an optional sign, N one or more digits) and the first
  // position at which the text, without its line end, leaves it: none when it matches.
  std::string_view layout;
  std::size_t off_layout = none;
  // The layout's fields after "$" (and "t") as the text writes them, in the layout's order: a
  // field of digits ('Y', 'M', 'N' with its optional sign, 'P') runs from where it starts to the
  // next byte that is a separator the layout has after it ('/', ' '), or to the end; a separator
  // ('/', ' ') is the one byte where the layout wants it. off_layout is the first field's off.
  struct field {
    char name = 0;           // the field's letter in the layout, or the separator itself
    std::size_t at = 0;      // where the text writes it (its size when it has ended before)
    std::size_t size = 0;    // its bytes as written (a separator: 1, or 0 when the text has ended)
    std::size_t wanted = 0;  // the bytes the layout has there (N: 0, one digit or more)
    std::size_t off = none;  // the first position in it that leaves the layout; none: it fits
    std::size_t odd = none;  // a field of digits: its first byte that is none (N: after the sign)
    enum why_t : std::uint8_t {
      fits,
      no_digit,    // off holds a byte that is no digit (after N's sign)
      too_few,     // fewer digits than wanted: off is where the field ends
      too_many,    // more digits than wanted: off is the first one too many
      other_byte,  // a separator where the layout has another
      text_ended,  // a separator where the text has ended
    } why = fits;
  };
  std::array<field, 5> fields{};
  std::uint8_t field_count = 0;
};

// Reads the month specification that starts at the dollar sign of text.
month_spec_reading read_spec(std::string_view text);

// Whether the month specification read as r gives set_ym the year, the month and all eight pens,
// so that no earlier month specification in the drawing leaves anything behind.
bool decides_alone(const month_spec_reading& r);

// Parses the month specification that starts at the dollar sign of text into ob_year, ob_month and
// pen_w_day; today gives the clock-relative forms their month.
void set_ym(cal_state& st, std::string_view text, local_date today);

// The month specification of one record, when it is a text record holding a dollar sign: parsed
// by set_ym into st. False for any other record, which leaves st as it was.
bool read_month_spec(cal_state& st, std::string_view rec, local_date today);

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_MONTH_SPEC_H_
