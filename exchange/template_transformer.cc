#include "exchange/template_transformer.h"

#include <cstring>
#include <string_view>

#include "exchange/byte_scan.h"
#include "exchange/record_reader.h"
#include "exchange/record_writer.h"
#include "exchange/record_writer_bytes.h"
#include "exchange/text.h"

namespace kvcal {
namespace {

// The kind of a record: its first two bytes as one number (0 for a shorter record).
constexpr unsigned kind_of(char first, char second) {
  return static_cast<unsigned char>(first) << 8 | static_cast<unsigned char>(second);
}
constexpr unsigned dropped = kind_of('h', 'q');
constexpr unsigned text_type = kind_of('c', 'n');
constexpr unsigned text = kind_of('c', 'h');

// Records and pieces of the fill up to these sizes are written at once into the writer's room;
// longer ones piece by piece.
constexpr std::size_t longest_record = 4096;
constexpr std::size_t longest_piece = 4096;
static_assert(8 + longest_record + 1 + longest_piece + 32 <= record_writer::room_size);

bool in_range(int d) {
  return d >= 1 && d <= 31;
}

// The day number at position i as number_at reads it, one or two digits before another byte
// read at once.
int day_number_at(std::string_view rec, std::size_t i) {
  if (i + 1 < rec.size()) {
    unsigned a = static_cast<unsigned char>(rec[i]) - unsigned{'0'};
    unsigned b = static_cast<unsigned char>(rec[i + 1]) - unsigned{'0'};
    if (a < 10) {
      if (b >= 10) return static_cast<int>(a);
      if (i + 2 == rec.size() || static_cast<unsigned char>(rec[i + 2]) - unsigned{'0'} >= 10) {
        return static_cast<int>(10 * a + b);
      }
    }
  }
  return number_at(rec, i);
}

// What a record becomes: a text-type record when one is due, then the record as it is, its bytes
// up to keep followed by a piece of the fill, its bytes with the day number's '!' made a space or
// taken out, or nothing.
struct edit {
  enum form_kind { whole, cut, day_digits, none };
  const text_type_record* type = nullptr;
  form_kind form = whole;
  std::size_t keep = 0;  // cut: the bytes kept; day_digits: the position of the '!'
  month_fill::piece piece;
  bool pad = false;  // day_digits: a one-digit day, after a space
};

edit as_is(const text_type_record* type) {
  return {type, edit::whole, 0, {}, false};
}
edit cut_at(const text_type_record* type, std::size_t keep, month_fill::piece piece) {
  return {type, edit::cut, keep, piece, false};
}
edit nothing(const text_type_record* type) {
  return {type, edit::none, 0, {}, false};
}

// The day of grid cell RC, the digits at q + 3 and q + 4: cell 7 x R + C counted row by row, so a
// column digit of 7 to 9 reaches into the next row; 0 for an empty cell and a cell past the 42nd.
int grid_cell_day(const month_fill& f, std::string_view rec, std::size_t q) {
  int cell = 7 * digit_at(rec, q + 3) + digit_at(rec, q + 4);
  return cell < 42 ? f.grid_day(cell) : 0;
}

// After the first backslash at p: \y the year, \wD the weekday name of day D in that day's pen.
edit backslash_placeholder(const month_fill& f, transform_state& ts, std::string_view rec,
                           std::size_t p, const text_type_record* restore) {
  switch (byte_at(rec, p + 1)) {
    case 'y':
      return cut_at(restore, p, f.year());
    case 'w': {
      // The drawing format has it so: out of range too, no restoring record (a holiday name has
      // one).
      ts.cnf = false;
      int d = day_number_at(rec, p + 2);
      if (!in_range(d)) return as_is(nullptr);
      const month_fill::day& day = f.of_day(d);
      if (!day.in_month) return nothing(nullptr);
      return cut_at(&day.pen, p, day.weekday);
    }
  }
  return as_is(restore);
}

// "!D: the template's own digits in the day's pen, a space before a one-digit day; "!dRC: the day
// in grid cell RC.
edit day_placeholder(const month_fill& f, transform_state& ts, std::string_view rec,
                     std::size_t q) {
  // The drawing format has it so: out of range too, no restoring record (a holiday name has one).
  ts.cnf = false;
  if (byte_at(rec, q + 2) == 'd') {
    int d = grid_cell_day(f, rec, q);
    if (d == 0) return nothing(nullptr);
    const month_fill::day& day = f.of_day(d);
    return cut_at(&day.pen, q + 1, day.number);
  }
  int d = day_number_at(rec, q + 2);
  if (!in_range(d)) return as_is(nullptr);
  const month_fill::day& day = f.of_day(d);
  if (!day.in_month) return nothing(nullptr);
  return {&day.pen, edit::day_digits, q + 1, {}, d < 10};
}

// "hD, "mD, "tD: the day's text of one kind; "hdRC, "mdRC, "tdRC: the text of the day in grid
// cell RC, nothing for an empty cell.
edit day_text(const month_fill& f, month_fill::text_kind kind, std::string_view rec, std::size_t q,
              const text_type_record* restore) {
  bool in_grid = byte_at(rec, q + 2) == 'd';
  int d = in_grid ? grid_cell_day(f, rec, q) : day_number_at(rec, q + 2);
  if (!in_grid && !in_range(d)) return as_is(restore);
  if (d == 0 || !f.of_day(d).in_month) return nothing(restore);
  return cut_at(restore, q + 1, f.of_day(d).texts[kind]);
}

// After the first double quote at q: the placeholders of days and texts, and "$ the month in
// place of whatever followed the dollar sign.
edit quote_placeholder(const month_fill& f, transform_state& ts, std::string_view rec,
                       std::size_t q, const text_type_record* restore) {
  switch (byte_at(rec, q + 1)) {
    case '!':
      return day_placeholder(f, ts, rec, q);
    case '$':
      return cut_at(restore, q + 1, f.month());
    case 'h':
      return day_text(f, month_fill::holiday, rec, q, restore);
    case 'm':
      return day_text(f, month_fill::event, rec, q, restore);
    case 't':
      return day_text(f, month_fill::topic, rec, q, restore);
  }
  return as_is(restore);
}

// A text record: the placeholders after its first backslash; without a backslash, those after
// its first double quote.
edit text_record(const month_fill& f, transform_state& ts, std::string_view rec,
                 const text_type_record* restore) {
  backslash_and_quote at = find_backslash_then_quote(rec.data(), rec.size());
  if (at.backslash != rec.size()) return backslash_placeholder(f, ts, rec, at.backslash, restore);
  if (at.quote != rec.size()) return quote_placeholder(f, ts, rec, at.quote, restore);
  return as_is(restore);
}

char* put_type(char* o, const text_type_record* type) {
  if (type == nullptr) return o;
  std::memcpy(o, type->bytes, sizeof type->bytes);
  return o + type->size;
}

// A piece of the fill, in text mode already; a short one with two moves of 16 bytes.
char* put_piece(char* o, const month_fill& f, month_fill::piece p) {
  const char* s = f.data(p);
  if (p.size <= 32) {
    std::memcpy(o, s, 16);
    std::memcpy(o + 16, s + 16, 16);
  } else {
    std::memcpy(o, s, p.size);
  }
  return o + p.size;
}

// The end of n bytes of a record written at o, its line end as CR LF.
char* end_record(char* o, std::size_t n) {
  if (n == 0) return o;
  if (o[n - 1] == '\n') o[n - 1] = '\r', o[n++] = '\n';
  return o + n;
}

// The whole of it at once into the writer's room.
void write_at_once(const month_fill& f, const edit& e, std::string_view rec, record_writer& out) {
  char* o = put_type(out.room(), e.type);
  const std::size_t n = rec.size();
  switch (e.form) {
    case edit::whole:
      copy_bytes(o, rec.data(), n);
      o = end_record(o, n);
      break;
    case edit::cut:
      // The record whole, then the piece over what follows the kept bytes.
      copy_bytes(o, rec.data(), n);
      o = put_piece(o + e.keep, f, e.piece);
      break;
    case edit::day_digits:
      // The '!' becomes a space before a one-digit day and is taken out before two digits.
      copy_bytes(o, rec.data(), n);
      if (e.pad) {
        o[e.keep] = ' ';
        o = end_record(o, n);
      } else {
        copy_bytes(o + e.keep, rec.data() + e.keep + 1, n - e.keep - 1);
        o = end_record(o, n - 1);
      }
      break;
    case edit::none:
      break;
  }
  out.advance(o);
}

// Piece by piece, for a record or a piece too long to be written at once.
void write_in_pieces(const month_fill& f, const edit& e, std::string_view rec, record_writer& out) {
  out.advance(put_type(out.room(), e.type));
  switch (e.form) {
    case edit::whole:
      return out.write(rec);
    case edit::cut:
      out.write(rec.substr(0, e.keep));
      return out.put_text_mode(f.bytes(e.piece));
    case edit::day_digits:
      out.write(rec.substr(0, e.keep));
      if (e.pad) out.write(" ");
      return out.write(rec.substr(e.keep + 1));
    case edit::none:
      return;
  }
}

}  // namespace

void transform_record(const month_fill& f, transform_state& ts, std::string_view rec,
                      record_writer& out) {
  ts.cnf = true;
  unsigned kind = rec.size() >= 2 ? kind_of(rec[0], rec[1]) : 0;
  if (kind == dropped) return;
  if (kind == text_type) {
    // The drawing format has it so: a bare "cn" makes the line end the current text type.
    ts.cn = byte_at(rec, 2);
    return;
  }
  const text_type_record* restore = &text_type_records[static_cast<unsigned char>(ts.cn)];
  edit e = kind == text ? text_record(f, ts, rec, restore) : as_is(restore);
  if (rec.size() <= longest_record && e.piece.size <= longest_piece) {
    return write_at_once(f, e, rec, out);
  }
  write_in_pieces(f, e, rec, out);
}

void transform_records(const month_fill& f, transform_state& ts, record_reader& in,
                       record_writer& out) {
  std::string_view rec;
  while (in.next(rec)) transform_record(f, ts, rec, out);
}

}  // namespace kvcal
