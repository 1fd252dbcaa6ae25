// The template transformer: turns the host's calendar template into the finished drawing. Records
// pass through in order; "hq" records are dropped, "cn" records set the template's current text
// type and are consumed, and text records ("ch") get their placeholders filled from the month's
// fill (month_fill.h), made once from the calendar state. Every day number and weekday name is
// preceded by a text-type record with its day's pen; every other record written is preceded by one
// restoring the template's current text type.
//
// Placeholders, after the first backslash of a record: \y year, \wD weekday name of day D. After
// the first double quote: !D day number, !dRC grid cell R,C; $ month; hD, mD, tD the holiday
// name, event or topic of day D, and hdRC, mdRC, tdRC those of the day in grid cell R,C.
#ifndef KVCAL_EXCHANGE_TEMPLATE_TRANSFORMER_H_
#define KVCAL_EXCHANGE_TEMPLATE_TRANSFORMER_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "exchange/month_fill.h"
#include "text/record_reader.h"
#include "text/record_writer.h"

namespace kvcal {

// The transformation's own state, carried from record to record.
struct transform_state {
  char cn = '0';    // the template's current text type: third byte of the last "cn" record
  bool cnf = true;  // write a restoring text-type record before the current record
};

// Transforms one record, writing through out everything written for it: a text-type record
// where one is due, then the record as rewritten (nothing when it is dropped or emptied).
void transform_record(const month_fill& f, transform_state& ts, std::string_view rec,
                      record_writer& out);
// Transforms every record left in in, one after another.
void transform_records(const month_fill& f, transform_state& ts, record_reader& in,
                       record_writer& out);

// The record is a "cn" record, which sets the current text type.
inline bool sets_text_type(std::string_view rec) {
  return rec.size() >= 2 && rec[0] == 'c' && rec[1] == 'n';
}

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_TEMPLATE_TRANSFORMER_H_
