// The template transformer: turns the host's calendar template into the finished drawing. Records
// pass through in order; "hq" records are dropped, "cn" records set the template's current text
// type and are consumed, and text records ("ch") get their placeholders filled from the month's
// fill (month_fill.h), made once from the calendar state. Every day number and weekday name is
// preceded by a text-type record with its day's pen; every other record written is preceded by one
// restoring the template's current text type.
//
// Placeholders, after the first backslash of a record: \y year, \wD weekday name of day D. After
// the first double quote: !D day number, !dRC grid cell R,C; $ month; hD, mD, tD the holiday
// name, event or topic of day D, rD, sD, kD, oD its 六曜, solar term or seasonal day, lunar date
// and moon phase, and hdRC, mdRC, tdRC, rdRC, sdRC, kdRC, odRC those of the day in grid cell R,C;
// pdRC, ndRC grid cell R,C of the month before or after, pm, nm their month and py, ny their year
// (each the whole text); !fRC, !fRCP grid cell R,C with an empty cell filled by the neighbouring
// month's day, in pen P or that day's own. And, each only as the whole text, from the almanac:
// g the era year of the month's 1st, gn its number alone, ey the year's 干支, pg, ng the era year
// of the month before or after; gD, eD, bD, cD day D's era year, 干支, 十二支 and 暦注 joined, iD,
// aD, fD, xD, vD, lD, qD, zD, uD its 一粒万倍日, 天赦日, 不成就日, 寅の日, 巳の日, 己巳の日,
// 甲子の日, 三隣亡 and 土用の丑の日, jD its 十二直, and gdRC, edRC ... jdRC those of the day in
// grid cell R,C.
#ifndef KVCAL_EXCHANGE_TEMPLATE_TRANSFORMER_H_
#define KVCAL_EXCHANGE_TEMPLATE_TRANSFORMER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "exchange/month_fill.h"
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
  enum placeholder_t : std::uint8_t {
    none,             // no placeholder: the record as it is
    year,             // \y
    weekday,          // \wD
    day_number,       // "!D
    grid_day,         // "!dRC
    month,            // "$
    holiday,          // "hD
    event,            // "mD
    topic,            // "tD
    grid_holiday,     // "hdRC
    grid_event,       // "mdRC
    grid_topic,       // "tdRC
    rokuyo,           // "rD, the almanac's 六曜
    grid_rokuyo,      // "rdRC
    term,             // "sD, the solar term or seasonal day
    grid_term,        // "sdRC
    lunar_date,       // "kD
    grid_lunar_date,  // "kdRC
    moon_phase,       // "oD
    grid_moon_phase,  // "odRC
    beside_day,       // "pdRC, "ndRC: a day of the month before or after
    beside_month,     // "pm, "nm
    beside_year,      // "py, "ny
    filled_day,       // "!fRC, "!fRCP
    // Placeholders only as the whole text, of the almanac's years (empty outside them):
    era_year,         // "g, the era year of the month's 1st
    era_number,       // "gn, its number alone
    year_sexagenary,  // "ey, the year's 干支
    beside_era,       // "pg, "ng, the era year of the month before or after
    day_era,          // "gD
    grid_era,         // "gdRC
    sexagenary,       // "eD, the day's 干支
    grid_sexagenary,  // "edRC
    branch,           // "bD, its 十二支
    grid_branch,      // "bdRC
    rekichu,          // "cD, its 暦注 joined
    grid_rekichu,     // "cdRC
    senjitsu,         // "iD "aD "fD "xD "vD "lD "qD "zD "uD, one 選日
    grid_senjitsu,    // "idRC ..., of the day in cell RC
    choku,            // "jD, its 十二直
    grid_choku,       // "jdRC
  };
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

// Every placeholder as a template writes it (with day 5 or grid cell 2,4), for whoever names them.
struct placeholder_form {
  record_outcome::placeholder_t kind;
  const char* example;
  bool whole_text = false;  // of those added with the era year, 干支 and 暦注: only the whole text
};
inline constexpr placeholder_form placeholder_forms[] = {
    {record_outcome::day_number, "\"!5"},
    {record_outcome::grid_day, "\"!d24"},
    {record_outcome::filled_day, "\"!f24"},
    {record_outcome::holiday, "\"h5"},
    {record_outcome::grid_holiday, "\"hd24"},
    {record_outcome::event, "\"m5"},
    {record_outcome::grid_event, "\"md24"},
    {record_outcome::topic, "\"t5"},
    {record_outcome::grid_topic, "\"td24"},
    {record_outcome::rokuyo, "\"r5"},
    {record_outcome::grid_rokuyo, "\"rd24"},
    {record_outcome::term, "\"s5"},
    {record_outcome::grid_term, "\"sd24"},
    {record_outcome::lunar_date, "\"k5"},
    {record_outcome::grid_lunar_date, "\"kd24"},
    {record_outcome::moon_phase, "\"o5"},
    {record_outcome::grid_moon_phase, "\"od24"},
    {record_outcome::beside_day, "\"pd24"},
    {record_outcome::beside_day, "\"nd24"},
    {record_outcome::beside_month, "\"pm"},
    {record_outcome::beside_month, "\"nm"},
    {record_outcome::beside_year, "\"py"},
    {record_outcome::beside_year, "\"ny"},
    {record_outcome::era_year, "\"g", true},
    {record_outcome::era_number, "\"gn", true},
    {record_outcome::year_sexagenary, "\"ey", true},
    {record_outcome::beside_era, "\"pg", true},
    {record_outcome::beside_era, "\"ng", true},
    {record_outcome::day_era, "\"g5", true},
    {record_outcome::grid_era, "\"gd24", true},
    {record_outcome::sexagenary, "\"e5", true},
    {record_outcome::grid_sexagenary, "\"ed24", true},
    {record_outcome::branch, "\"b5", true},
    {record_outcome::grid_branch, "\"bd24", true},
    {record_outcome::rekichu, "\"c5", true},
    {record_outcome::grid_rekichu, "\"cd24", true},
    {record_outcome::senjitsu, "\"i5", true},
    {record_outcome::grid_senjitsu, "\"id24", true},
    {record_outcome::senjitsu, "\"a5", true},
    {record_outcome::grid_senjitsu, "\"ad24", true},
    {record_outcome::senjitsu, "\"f5", true},
    {record_outcome::grid_senjitsu, "\"fd24", true},
    {record_outcome::senjitsu, "\"x5", true},
    {record_outcome::grid_senjitsu, "\"xd24", true},
    {record_outcome::senjitsu, "\"v5", true},
    {record_outcome::grid_senjitsu, "\"vd24", true},
    {record_outcome::senjitsu, "\"l5", true},
    {record_outcome::grid_senjitsu, "\"ld24", true},
    {record_outcome::senjitsu, "\"q5", true},
    {record_outcome::grid_senjitsu, "\"qd24", true},
    {record_outcome::senjitsu, "\"z5", true},
    {record_outcome::grid_senjitsu, "\"zd24", true},
    {record_outcome::senjitsu, "\"u5", true},
    {record_outcome::grid_senjitsu, "\"ud24", true},
    {record_outcome::choku, "\"j5", true},
    {record_outcome::grid_choku, "\"jd24", true},
    {record_outcome::weekday, "\\w5"},
    {record_outcome::year, "\\y"},
    {record_outcome::month, "\"$"},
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

// Transforms every record left in in, one after another.
void transform_records(const month_fill& f, transform_state& ts, record_reader& in,
                       record_writer& out);

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_TEMPLATE_TRANSFORMER_H_
