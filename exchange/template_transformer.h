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
#include <cstring>
#include <string>
#include <string_view>

#include "exchange/month_fill.h"
#include "exchange/placeholders.h"
#include "exchange/record_kinds.h"
#include "text/buffer_sizes.h"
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

namespace transform_steps {

// The text-type record type (nothing for one of size 0) at o; returns its end.
inline char* put_type(char* o, const text_type_record* type) {
  std::memcpy(o, type->bytes, sizeof type->bytes);
  return o + type->size;
}

// The record as it is, after the text-type record type. A record of up to longest_at_once bytes
// is written at once into the writer's room, a longer one piece by piece.
inline void put_whole(record_writer& out, const text_type_record* type, std::string_view rec) {
  if (rec.size() > longest_at_once) {
    out.advance(put_type(out.room(), type));
    return out.write(rec);
  }
  out.advance(record_writer::put_record(put_type(out.room(), type), rec));
}

// Tells ts.outcome that the record passed through after the restoring record restore.
void tell_passed(transform_state& ts, const text_type_record* restore);

// A record that passes through: after the record restoring the current text type, as it is.
inline void pass_through(transform_state& ts, std::string_view rec, record_writer& out) {
  ts.cnf = true;
  const text_type_record* restore = &text_type_records[static_cast<unsigned char>(ts.cn)];
  if (ts.outcome) tell_passed(ts, restore);
  put_whole(out, restore, rec);
}

// A text record ("ch"): its placeholders filled, or as it is when it has none.
void transform_text_record(const month_fill& f, transform_state& ts, std::string_view rec,
                           record_writer& out);
// A record of kind, a text-type record ("cn") or a dropped one ("hq"), taken and not written.
void take_record(transform_state& ts, std::string_view rec, unsigned kind);

}  // namespace transform_steps

// Transforms one record, writing through out everything written for it: a text-type record
// where one is due, then the record as rewritten (nothing when it is dropped or emptied). The
// records that pass through whatever they hold, most of those without a text, are written here,
// where the loop over the records has them without a call.
inline void transform_record(const month_fill& f, transform_state& ts, std::string_view rec,
                             record_writer& out) {
  unsigned kind = record_kind(rec);
  if (kind == text_record_kind) return transform_steps::transform_text_record(f, ts, rec, out);
  if (kind == text_type_record_kind || kind == dropped_record_kind) {
    return transform_steps::take_record(ts, rec, kind);
  }
  transform_steps::pass_through(ts, rec, out);
}

// Whether the bytes, records of a drawing, may hold a placeholder that shows one of the almanac's
// texts: a double quote anywhere followed by one of their letters ("rD, "sdRC ...). It may say so
// of a record that fills none; it never misses one that does.
bool may_show_almanac(std::string_view bytes);

// Transforms every record left in in, one after another.
void transform_records(const month_fill& f, transform_state& ts, record_reader& in,
                       record_writer& out);

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_TEMPLATE_TRANSFORMER_H_
