#include "exchange/template_transformer.h"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "exchange/record_kinds.h"
#include "text/buffer_sizes.h"
#include "text/placeholder_search.h"
#include "text/record_reader.h"
#include "text/record_writer.h"
#include "text/text.h"

namespace kvcal {
namespace {

// Records and pieces of the fill up to these sizes are written at once into the writer's room,
// longer ones piece by piece: a text-type record (at most 8 bytes), the record with the CR of its
// line end, and a piece, whose short ones are moved 32 bytes at a time (the room's slack).
constexpr std::size_t longest_record = longest_at_once;
constexpr std::size_t longest_piece = longest_at_once;
static_assert(record_writer::fits_in_room(8 + longest_record + 1 + longest_piece));
// Records up to short_record bytes and pieces up to short_piece, most of them, are written by the
// steps of a placeholder themselves, with moves of fixed size; a longer one by a call, so that
// those steps call nothing else and keep what they hold in the processor's registers. Where the
// code is kept small, every record and piece is written by the call.
constexpr std::size_t short_record = record_writer::short_run;
constexpr std::size_t short_piece = 32;

bool in_range(int d) {
  return d >= 1 && d <= 31;
}

// The text-type record type (nothing for one of size 0) at o; returns its end.
[[gnu::always_inline]] inline char* put_type(char* o, const text_type_record* type) {
  std::memcpy(o, type->bytes, sizeof type->bytes);
  return o + type->size;
}

// The record as it is, after the text-type record type. A record of up to longest_record bytes
// is written at once into the writer's room, a longer one piece by piece.
[[gnu::noinline]] void put_whole_long(record_writer& out, const text_type_record* type,
                                      std::string_view rec) {
  if (rec.size() > longest_record) {
    out.advance(put_type(out.room(), type));
    return out.write(rec);
  }
  out.advance(record_writer::put_record(put_type(out.room(), type), rec));
}
[[gnu::always_inline]] inline void put_whole(record_writer& out, const text_type_record* type,
                                             std::string_view rec) {
  if (small_code || rec.size() > short_record) return put_whole_long(out, type, rec);
  out.advance(record_writer::put_record<short_record>(put_type(out.room(), type), rec));
}

// No text-type record at all, where a placeholder leaves the record without one.
constexpr text_type_record no_type{{}, 0};

// The type character of a text-type record as written ("cn" and CR LF alone: NUL).
char type_of(const text_type_record& r) {
  return r.size == 5 ? r.bytes[2] : r.size == 6 ? '\n' : '\0';
}

// Tells ts.outcome, when it is asked for, what the record became: restore or the day's pen (or
// neither) written first.
[[gnu::always_inline]] inline void tell(transform_state& ts, placeholder_kind what,
                                        record_outcome::result_t result, std::size_t at, int day,
                                        const text_type_record* restore,
                                        const text_type_record* pen, int cell = -1, int from = 0) {
  if (!ts.outcome) return;
  record_outcome& o = *ts.outcome;
  o.placeholder = what;
  o.result = result;
  o.at = at;
  o.day = day;
  o.cell = cell;
  o.from = static_cast<std::uint8_t>(from);
  o.restored = restore != nullptr;
  o.typed = pen != nullptr && pen->size != 0;
  o.pen = o.typed ? type_of(*pen) : '\0';
}

// A piece of the fill of up to short_piece bytes, in text mode already, with two moves of 16 bytes
// (the fill has room after its last piece for them).
[[gnu::always_inline]] inline char* put_piece(char* o, const month_fill& f, month_fill::piece p) {
  static_assert(short_piece == 32);
  const char* s = f.data(p);
  std::memcpy(o, s, 16);
  std::memcpy(o + 16, s + 16, 16);
  return o + p.size;
}

// The ways a record is written besides put_whole, each after the text-type record type (no_type
// for none). A record, or a piece of the fill, of up to longest_record bytes is written at once
// into the writer's room, a longer one piece by piece.

// The bytes kept of a record, then a piece of the fill (in text mode already).
[[gnu::noinline]] void put_cut_long(record_writer& out, const text_type_record* type,
                                    std::string_view kept, std::string_view piece) {
  if (kept.size() > longest_record || piece.size() > longest_piece) {
    out.advance(put_type(out.room(), type));
    out.write(kept);
    return out.put_text_mode(piece);
  }
  char* o = record_writer::put_bytes(put_type(out.room(), type), kept);
  out.advance(record_writer::put_bytes(o, piece));
}

// The record's first keep bytes, then piece p of the fill.
[[gnu::always_inline]] inline void put_cut(record_writer& out, const text_type_record* type,
                                           std::string_view rec, std::size_t keep,
                                           const month_fill& f, month_fill::piece p) {
  if (small_code || keep > short_record || p.size > short_piece) {
    return put_cut_long(out, type, rec.substr(0, keep), f.bytes(p));
  }
  char* o = put_type(out.room(), type);
  // The bytes past those kept are written over by the piece; the move stops short of the line
  // end, which the reader may just have written.
  if (keep <= 16 && rec.size() > 16) {
    std::memcpy(o, rec.data(), 16);
  } else {
    record_writer::put_bytes<short_record>(o, rec.substr(0, keep));
  }
  out.advance(put_piece(o + keep, f, p));
}

// The record with its byte at bang (a day number's '!') made a space when pad is set, taken out
// when it is not; a record of up to most bytes at once.
template <std::size_t most>
[[gnu::always_inline]] inline void put_day_digits_at_once(record_writer& out,
                                                          const text_type_record* type,
                                                          std::string_view rec, std::size_t bang,
                                                          bool pad) {
  char* o = put_type(out.room(), type);
  if (pad) {
    char* end = record_writer::put_record<most>(o, rec);
    o[bang] = ' ';
    return out.advance(end);
  }
  o = record_writer::put_bytes<most>(o, rec.substr(0, bang));
  out.advance(record_writer::put_record<most>(o, rec.substr(bang + 1)));
}
[[gnu::noinline]] void put_day_digits_long(record_writer& out, const text_type_record* type,
                                           std::string_view rec, std::size_t bang, bool pad) {
  if (rec.size() <= longest_record) {
    return put_day_digits_at_once<longest_record>(out, type, rec, bang, pad);
  }
  out.advance(put_type(out.room(), type));
  out.write(rec.substr(0, bang));
  if (pad) out.write(" ");
  out.write(rec.substr(bang + 1));
}
[[gnu::always_inline]] inline void put_day_digits(record_writer& out, const text_type_record* type,
                                                  std::string_view rec, std::size_t bang,
                                                  bool pad) {
  if (small_code || rec.size() > short_record) {
    return put_day_digits_long(out, type, rec, bang, pad);
  }
  put_day_digits_at_once<short_record>(out, type, rec, bang, pad);
}

// The grid cell RC of the digits at i and i + 1: cell 7 x R + C counted row by row, so a column
// digit of 7 to 9 reaches into the next row.
[[gnu::always_inline]] inline int grid_cell_at(std::string_view rec, std::size_t i) {
  if (!small_code && i + 1 < rec.size()) {  // the usual record, with both digits in it
    return grid_columns * digit_value(rec[i]) + digit_value(rec[i + 1]);
  }
  return grid_columns * digit_at(rec, i) + digit_at(rec, i + 1);
}

// The day in grid cell cell of the target month (from 0) or the month beside; 0 for an empty cell
// and a cell past the 42nd.
[[gnu::always_inline]] inline int grid_cell_day(const month_fill& f, int cell, int from) {
  if (cell >= grid_cells) return 0;
  if (from == 0) return f.grid_day(cell);
  return f.beside_month(static_cast<which_neighbour>(from - 1)).grid[cell];
}

// The pen of day d of the target month (from 0) or the month beside.
[[gnu::always_inline]] inline const text_type_record* pen_of(const month_fill& f, int d, int from) {
  if (from == 0) return &f.of_day(d).pen;
  return &f.beside_month(static_cast<which_neighbour>(from - 1)).pen[d];
}

// Where a placeholder lies: its mark, its day or grid cell, and how many bytes of the record are
// kept before what it fills in (those before a backslash, those up to and with a double quote).
struct placeholder_at_p {
  std::size_t p, digits, keep;
};

// placeholder_step::whole_month: the year or month of the target month or the month beside.
[[gnu::always_inline]] inline void whole_month_placeholder(
    const month_fill& f, transform_state& ts, std::string_view rec, const placeholder_at_p& at,
    const placeholder& r, const text_type_record* restore, record_writer& out) {
  const month_fill::piece* text;
  if (r.from == 0) {
    const month_fill::piece* texts[] = {&f.year(), &f.month(), &f.era(), &f.era_number(),
                                        &f.year_sexagenary()};
    text = texts[r.text];
  } else {
    const month_fill::beside& b = f.beside_month(static_cast<which_neighbour>(r.from - 1));
    text = r.text == year_text ? &b.year : r.text == month_text ? &b.month : &b.era;
  }
  tell(ts, r.kind, record_outcome::filled, at.p, 0, restore, nullptr, -1, r.from);
  put_cut(out, restore, rec, at.keep, f, *text);
}

// placeholder_step::in_pen, the one step of every day written in its own pen (\wD, "!D, "!dRC,
// "pdRC, "ndRC): the day D or that of grid cell RC; a day that is none writes nothing at all,
// and D out of 1 to 31 leaves the record as it is, both without a text-type record.
template <placeholder_form form>
[[gnu::always_inline]] inline void in_pen_placeholder(const month_fill& f, transform_state& ts,
                                                      std::string_view rec,
                                                      const placeholder_at_p& at,
                                                      const placeholder& r, record_writer& out) {
  using o = record_outcome;
  // The drawing format has it so: out of range too, no restoring record (a holiday name has one).
  ts.cnf = false;
  int cell = -1, d;
  if constexpr (form == placeholder_form::grid) {
    cell = grid_cell_at(rec, at.digits);
    d = grid_cell_day(f, cell, r.from);
    if (d == 0) return tell(ts, r.kind, o::empty_cell, at.p, 0, nullptr, nullptr, cell, r.from);
  } else {
    d = day_number_at(rec, at.digits);
    if (!in_range(d)) {
      tell(ts, r.kind, o::not_a_day, at.p, d, nullptr, nullptr);
      return put_whole(out, &no_type, rec);
    }
    if (!f.of_day(d).in_month)
      return tell(ts, r.kind, o::day_past_month, at.p, d, nullptr, nullptr);
  }
  const text_type_record* pen = pen_of(f, d, r.from);
  tell(ts, r.kind, o::filled, at.p, d, nullptr, pen, cell, r.from);
  switch (r.text) {
    case template_digits:
      return put_day_digits(out, pen, rec, at.p + 1, d < 10);
    case weekday_name:
      return put_cut(out, pen, rec, at.keep, f, f.of_day(d).weekday);
    default:
      return put_cut(out, pen, rec, at.keep, f, f.number(d));
  }
}

// placeholder_step::day_text: a day's text in the template's pen (nothing but that pen for an
// empty cell or a day past the month); D out of 1 to 31 leaves the record as it is.
template <placeholder_form form>
[[gnu::always_inline]] inline void day_text_placeholder(
    const month_fill& f, transform_state& ts, std::string_view rec, const placeholder_at_p& at,
    const placeholder& r, const text_type_record* restore, record_writer& out) {
  using o = record_outcome;
  constexpr bool in_grid = form == placeholder_form::grid;
  int cell = in_grid ? grid_cell_at(rec, at.digits) : -1;
  int d = in_grid ? grid_cell_day(f, cell, 0) : day_number_at(rec, at.digits);
  if (!in_grid && !in_range(d)) {
    tell(ts, r.kind, o::not_a_day, at.p, d, restore, nullptr);
    return put_whole(out, restore, rec);
  }
  if (d == 0 || !f.of_day(d).in_month) {
    tell(ts, r.kind, in_grid ? o::empty_cell : o::day_past_month, at.p, d, restore, nullptr, cell);
    return out.advance(put_type(out.room(), restore));
  }
  tell(ts, r.kind, o::filled, at.p, d, restore, nullptr, cell);
  put_cut(out, restore, rec, at.keep, f, f.of_day(d).texts[r.text]);
}

// placeholder_step::filled_grid: the day of grid cell RC as "!dRC has it, and in an empty cell
// the neighbouring month's day there (before the 1st the last days of the month before, after the
// last day the first days of the month after), in the pen byte after the digits or, without one,
// in that day's own pen.
[[gnu::always_inline]] inline void filled_grid_placeholder(const month_fill& f, transform_state& ts,
                                                           std::string_view rec,
                                                           const placeholder_at_p& at,
                                                           const placeholder& r,
                                                           record_writer& out) {
  using o = record_outcome;
  ts.cnf = false;  // a day number's record, as "!dRC
  int cell = grid_cell_at(rec, at.digits);
  const month_fill::filled_cell* c = cell < grid_cells ? &f.filled(cell) : nullptr;
  if (!c || c->day == 0) return tell(ts, r.kind, o::empty_cell, at.p, 0, nullptr, nullptr, cell);
  const text_type_record* pen = pen_of(f, c->day, c->from);
  if (c->from != 0 && text_end(rec) == at.digits + 3) {
    pen = &text_type_records[static_cast<unsigned char>(rec[at.digits + 2])];
  }
  tell(ts, r.kind, o::filled, at.p, c->day, nullptr, pen, cell, c->from);
  put_cut(out, pen, rec, at.keep, f, f.number(c->day));
}

// The template's current text type, which a record restores.
[[gnu::always_inline]] inline const text_type_record* restore_of(const transform_state& ts) {
  return &text_type_records[static_cast<unsigned char>(ts.cn)];
}

// What the steps of every record are given: the month's fill, the transformation's state and
// the writer; the loop over the records takes its steps as one of these.
struct record_step {
  const month_fill& f;
  transform_state& ts;
  record_writer& out;
  [[gnu::always_inline]] inline void operator()(std::string_view rec) const;
};

// Row i's placeholder at p, filled by its step, with the row's fields constants in its path.
template <std::size_t i>
void fill_row(const record_step& s, std::string_view rec, std::size_t p) {
  const month_fill& f = s.f;
  transform_state& ts = s.ts;
  record_writer& out = s.out;
  static constexpr const placeholder& r = placeholders[i];
  placeholder_at_p at{p, r.digits_at(p), r.keep(p)};
  using enum placeholder_step;
  if constexpr (r.step == day_text) {
    day_text_placeholder<r.form>(f, ts, rec, at, r, restore_of(ts), out);
  } else if constexpr (r.step == in_pen) {
    in_pen_placeholder<r.form>(f, ts, rec, at, r, out);
  } else if constexpr (r.step == filled_grid) {
    filled_grid_placeholder(f, ts, rec, at, r, out);
  } else {
    whole_month_placeholder(f, ts, rec, at, r, restore_of(ts), out);
  }
}

// A text whose mark starts no placeholder, as it is.
void fill_no_row(const record_step& s, std::string_view rec, std::size_t) {
  const text_type_record* restore = restore_of(s.ts);
  tell(s.ts, placeholder_kind::none, record_outcome::passed, 0, 0, restore, nullptr);
  put_whole(s.out, restore, rec);
}

// The path of each row, by the row placeholder_row finds (0: none), where the code may be large:
// one small function each, holding only its row's step.
using row_fill = void (*)(const record_step&, std::string_view, std::size_t);
template <std::size_t... i>
constexpr std::array<row_fill, placeholder_count + 1> row_fills_of(std::index_sequence<i...>) {
  return {&fill_no_row, &fill_row<i>...};
}
template <bool large_code>
inline constexpr std::array<row_fill, placeholder_count + 1> row_fills =
    row_fills_of(std::make_index_sequence<placeholder_count>());

// Fills the placeholder of the row found (0: none) by its row's step: one path for each step and
// form, the row's fields read as the record is filled.
[[gnu::always_inline, maybe_unused]] inline void fill_found(std::size_t row, const month_fill& f,
                                                            transform_state& ts,
                                                            std::string_view rec, std::size_t p,
                                                            const text_type_record* restore,
                                                            record_writer& out) {
  if (row == 0) {
    tell(ts, placeholder_kind::none, record_outcome::passed, 0, 0, restore, nullptr);
    return put_whole(out, restore, rec);
  }
  const placeholder& r = placeholders[row - 1];
  placeholder_at_p at{p, r.digits_at(p), r.keep(p)};
  using enum placeholder_step;
  constexpr placeholder_form day = placeholder_form::day, grid = placeholder_form::grid;
  if (r.step == day_text) {
    if (r.form == grid) return day_text_placeholder<grid>(f, ts, rec, at, r, restore, out);
    return day_text_placeholder<day>(f, ts, rec, at, r, restore, out);
  }
  if (r.step == in_pen) {
    if (r.form == grid) return in_pen_placeholder<grid>(f, ts, rec, at, r, out);
    return in_pen_placeholder<day>(f, ts, rec, at, r, out);
  }
  if (r.step == filled_grid) return filled_grid_placeholder(f, ts, rec, at, r, out);
  whole_month_placeholder(f, ts, rec, at, r, restore, out);
}

// The steps of one record. A record that passes through whatever it holds: after the record
// restoring the current text type, as it is.
[[gnu::always_inline]] inline void pass_through(transform_state& ts, std::string_view rec,
                                                record_writer& out) {
  ts.cnf = true;
  const text_type_record* restore = &text_type_records[static_cast<unsigned char>(ts.cn)];
  tell(ts, record_outcome::none, record_outcome::passed, 0, 0, restore, nullptr);
  put_whole(out, restore, rec);
}

// A text-type record ("cn") or a dropped one ("hq"), of kind: taken and not written.
[[gnu::always_inline]] inline void take_record(transform_state& ts, std::string_view rec,
                                               unsigned kind) {
  using o = record_outcome;
  ts.cnf = true;
  if (kind == dropped_record_kind) return tell(ts, o::none, o::dropped, 0, 0, nullptr, nullptr);
  // The drawing format has it so: a bare "cn" makes the line end the current text type.
  ts.cn = byte_at(rec, 2);
  tell(ts, o::none, o::sets_text_type, 0, 0, nullptr, nullptr);
}

// A text record ("ch"): the placeholder after its first backslash, or without a backslash after
// its first double quote, filled; as it is when it has neither or its mark starts none.
[[gnu::always_inline]] inline void text_record(const record_step& s, std::string_view rec) {
  transform_state& ts = s.ts;
  ts.cnf = true;
  // The line end is neither mark, and is left out of the wide loads.
  std::size_t n = text_end(rec);
  placeholder_marks at = find_placeholder_marks(std::string_view(rec.data(), n));
  bool quote = at.backslash == n;
  std::size_t p = quote ? at.quote : at.backslash;
  if (p == n) return pass_through(ts, rec, s.out);
  std::size_t row = placeholder_row(rec, p, quote).row();
  if constexpr (small_code) {
    fill_found(row, s.f, ts, rec, p, restore_of(ts), s.out);
  } else {
    row_fills<!small_code>[row](s, rec, p);
  }
}

// Any record, by its kind. Everything but a text record, "cn" or "hq" passes through.
void record_step::operator()(std::string_view rec) const {
  unsigned kind = record_kind(rec);
  if (kind == text_record_kind) return text_record(*this, rec);
  if (kind == text_type_record_kind || kind == dropped_record_kind) {
    return take_record(ts, rec, kind);
  }
  pass_through(ts, rec, out);
}

}  // namespace

namespace {

// The placeholder fills in one of the almanac's texts.
constexpr bool shows_almanac(const placeholder& r) {
  return r.step == placeholder_step::day_text &&
         month_fill::is_almanac(static_cast<month_fill::text_kind>(r.text));
}

// The first letters after a double quote of the placeholders that show the almanac's texts.
constexpr std::array<bool, 256> almanac_letters = [] {
  std::array<bool, 256> letters{};
  for (const placeholder& r : placeholders) {
    if (r.mark == '"' && shows_almanac(r)) letters[static_cast<unsigned char>(r.letters[0])] = true;
  }
  return letters;
}();

}  // namespace

bool may_show_almanac(std::string_view bytes) {
  for (std::size_t q = bytes.find('"'); q != std::string_view::npos; q = bytes.find('"', q + 1)) {
    if (almanac_letters[static_cast<unsigned char>(byte_at(bytes, q + 1))]) return true;
  }
  return false;
}

void transform_record(const month_fill& f, transform_state& ts, std::string_view rec,
                      record_writer& out) {
  record_step{f, ts, out}(rec);
}

// The steps of a record in the loop, where the code may be large; where it is small, the one
// transform_record.
void transform_records(const month_fill& f, transform_state& ts, record_reader& in,
                       record_writer& out) {
  if constexpr (small_code) {
    in.each([&](std::string_view rec) { transform_record(f, ts, rec, out); });
  } else {
    in.each(record_step{f, ts, out});
  }
}

}  // namespace kvcal
