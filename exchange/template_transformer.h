// The template transformer: turns the host's calendar template into the finished drawing. Records
// pass through in order; "hq" records are dropped, "cn" records set the template's current text
// type and are consumed, and text records ("ch") get their placeholders filled from the month's
// fill (month_fill.h), made once from the calendar state. Every day number and weekday name is
// preceded by a text-type record with its day's pen; every other record written is preceded by one
// restoring the template's current text type.
//
// The placeholders and how each is filled are the rows of placeholders.h.
#ifndef KVCAL_EXCHANGE_TEMPLATE_TRANSFORMER_H_
#define KVCAL_EXCHANGE_TEMPLATE_TRANSFORMER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/month_fill.h"
#include "exchange/placeholders.h"
#include "text/record_reader.h"
#include "text/record_writer.h"

namespace kvcal {

// The grid of "!dRC and the other grid placeholders: cell 7 x R + C of the digits R and C,
// counted row by row over six weeks; a cell past the last holds no day.
inline constexpr int grid_columns = 7;
inline constexpr int grid_cells = 42;

// What the transformer did with one record, for whoever explains it (kvcheck); a run of kvcal
// asks for none.
struct record_outcome {
  using placeholder_t = placeholder_kind;  // the placeholder's row in placeholders.h
  using enum placeholder_kind;
  enum result_t : std::uint8_t {
    passed,          // written as it is
    dropped,         // an "hq" record: not written
    sets_text_type,  // a "cn" record: consumed, the template's current text type set
    filled,          // the placeholder filled in
    not_a_day,       // the day is not 1 to 31: the record written as it is
    day_past_month,  // the day lies past the month's last: nothing written
    empty_cell,      // the grid cell holds no day of the month (or lies past the 42nd)
  };
  placeholder_t placeholder = none;
  result_t result = passed;
  std::size_t at = 0;     // where the placeholder starts: its backslash or double quote
  int day = 0;            // the day it names, or its grid cell holds
  int cell = -1;          // the grid cell 7 x R + C it names (-1: no grid placeholder)
  std::uint8_t from = 0;  // whose day or month: 0 the target month's, previous_month + 1 or
                          // next_month + 1 the month before's or after's
  bool restored = false;  // the text-type record restoring the current one was written first
  bool typed = false;     // the text-type record of the day's pen was written first
  char pen = '\0';        // that pen

  // The grid cell's row and column, and whether it lies past the grid.
  int row() const { return cell / grid_columns; }
  int column() const { return cell % grid_columns; }
  bool past_grid() const { return cell >= grid_cells; }
};

// The transformation's own state, carried from record to record.
struct transform_state {
  char cn = '0';    // the template's current text type: third byte of the last "cn" record
  bool cnf = true;  // write a restoring text-type record before the current record
  record_outcome* outcome = nullptr;  // told what each record became, when given
};

// Transforms one record, writing through out everything written for it: a text-type record
// where one is due, then the record as rewritten (nothing when it is dropped or emptied).
void transform_record(const month_fill& f, transform_state& ts, std::string_view rec,
                      record_writer& out);

// Whether the bytes, records of a drawing, may hold a placeholder that shows one of the almanac's
// texts: a double quote anywhere followed by one of their letters ("rD, "sdRC ...). It may say so
// of a record that fills none; it never misses one that does.
bool may_show_almanac(std::string_view bytes);

// Transforms every record left in in, one after another, as transform_record does, with the
// steps of a record in the loop over the records.
void transform_records(const month_fill& f, transform_state& ts, record_reader& in,
                       record_writer& out);

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_TEMPLATE_TRANSFORMER_H_
