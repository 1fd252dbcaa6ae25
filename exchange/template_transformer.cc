#include "exchange/template_transformer.h"

#include <cstring>
#include <string_view>

#include "exchange/buffer_sizes.h"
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
constexpr std::size_t longest_record = longest_at_once;
constexpr std::size_t longest_piece = longest_at_once;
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

// No text-type record at all, where a placeholder leaves the record without one.
constexpr text_type_record no_type{{}, 0};

// The text-type record type (nothing for no_type).
char* put_type(char* o, const text_type_record* type) {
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

// The ways a record is written, each after the text-type record type (no_type for none). A
// record, or a piece of the fill, of up to longest_record bytes is written at once into the
// writer's room, a longer one piece by piece.

// The record as it is.
void put_whole(record_writer& out, const text_type_record* type, std::string_view rec) {
  if (rec.size() > longest_record) {
    out.advance(put_type(out.room(), type));
    return out.write(rec);
  }
  out.advance(put_record_bytes(put_type(out.room(), type), rec));
}

// The record's first keep bytes, then piece p of the fill, piece by piece.
void put_cut_in_pieces(record_writer& out, const text_type_record* type, std::string_view rec,
                       std::size_t keep, const month_fill& f, month_fill::piece p) {
  out.advance(put_type(out.room(), type));
  out.write(rec.substr(0, keep));
  out.put_text_mode(f.bytes(p));
}

// The record's first keep bytes, then piece p of the fill.
inline void put_cut(record_writer& out, const text_type_record* type, std::string_view rec,
                    std::size_t keep, const month_fill& f, month_fill::piece p) {
  if (rec.size() > longest_record || p.size > longest_piece) {
    return put_cut_in_pieces(out, type, rec, keep, f, p);
  }
  // The record whole, then the piece over what follows the kept bytes.
  char* o = put_type(out.room(), type);
  copy_bytes(o, rec.data(), rec.size());
  out.advance(put_piece(o + keep, f, p));
}

// The record with its byte at bang (a day number's '!') made a space when pad is set, taken out
// when it is not.
void put_day_digits(record_writer& out, const text_type_record* type, std::string_view rec,
                    std::size_t bang, bool pad) {
  if (rec.size() > longest_record) {
    out.advance(put_type(out.room(), type));
    out.write(rec.substr(0, bang));
    if (pad) out.write(" ");
    return out.write(rec.substr(bang + 1));
  }
  char* o = put_type(out.room(), type);
  if (pad) {
    char* end = put_record_bytes(o, rec);
    o[bang] = ' ';
    return out.advance(end);
  }
  copy_bytes(o, rec.data(), bang);
  out.advance(put_record_bytes(o + bang, rec.substr(bang + 1)));
}

// The day of grid cell RC, the digits at q + 3 and q + 4: cell 7 x R + C counted row by row, so a
// column digit of 7 to 9 reaches into the next row; 0 for an empty cell and a cell past the 42nd.
int grid_cell_day(const month_fill& f, std::string_view rec, std::size_t q) {
  int cell = 7 * digit_at(rec, q + 3) + digit_at(rec, q + 4);
  return cell < 42 ? f.grid_day(cell) : 0;
}

// Where the record's text ends: before its line end, when it has one.
std::size_t text_end(std::string_view rec) {
  return rec.size() - (!rec.empty() && rec.back() == '\n');
}

// The cell RC of a placeholder whose text is exactly its two bytes at q + 1 and q + 2 ("pd",
// "!f"), the digits R and C, then extra bytes; -1 for a text of another shape.
int exact_cell(std::string_view rec, std::size_t q, std::size_t extra) {
  if (text_end(rec) != q + 5 + extra) return -1;
  unsigned r = static_cast<unsigned char>(rec[q + 3]) - unsigned{'0'};
  unsigned c = static_cast<unsigned char>(rec[q + 4]) - unsigned{'0'};
  return r < 10 && c < 10 ? static_cast<int>(7 * r + c) : -1;
}

// A grid day in pen: the record's bytes up to the quote, then the day number d.
void put_grid_day(record_writer& out, const text_type_record* pen, std::string_view rec,
                  std::size_t q, const month_fill& f, int d) {
  put_cut(out, pen, rec, q + 1, f, f.number(d));
}

// "pdRC, "ndRC the day in cell RC of the grid of the month before or after, in its pen; "pm, "nm
// its month and "py, "ny its year. Each only as the whole text: any other text is left as it is.
void neighbour_placeholder(const month_fill& f, transform_state& ts, std::string_view rec,
                           std::size_t q, const text_type_record* restore, record_writer& out,
                           which_neighbour k) {
  const month_fill::beside& b = f.beside_month(k);
  char what = byte_at(rec, q + 2);
  if (what == 'd') {
    int cell = exact_cell(rec, q, 0);
    if (cell >= 0) {
      ts.cnf = false;  // a day number's record, as "!dRC
      int d = cell < 42 ? b.grid[cell] : 0;
      if (d != 0) put_grid_day(out, &b.pen[d], rec, q, f, d);
      return;
    }
  } else if ((what == 'm' || what == 'y') && text_end(rec) == q + 3) {
    return put_cut(out, restore, rec, q + 1, f, what == 'm' ? b.month : b.year);
  }
  put_whole(out, restore, rec);
}

// "!fRC, "!fRCP the day of grid cell RC as "!dRC has it, and in an empty cell the neighbouring
// month's day there (before the 1st the last days of the month before, after the last day the
// first days of the month after), in pen P or, without one, in that day's own pen. False for a
// text of another shape, which is left as "!D leaves it.
bool filled_grid_placeholder(const month_fill& f, std::string_view rec, std::size_t q,
                             record_writer& out) {
  int cell = exact_cell(rec, q, 0);
  bool has_pen = cell < 0 && (cell = exact_cell(rec, q, 1)) >= 0;
  if (cell < 0) return false;
  if (cell >= 42) return true;
  const month_fill::filled_cell& c = f.filled(cell);
  if (c.day == 0) return true;
  if (c.from == 0) {
    put_grid_day(out, &f.of_day(c.day).pen, rec, q, f, c.day);
    return true;
  }
  const month_fill::beside& b = f.beside_month(static_cast<which_neighbour>(c.from - 1));
  const text_type_record* pen =
      has_pen ? &text_type_records[static_cast<unsigned char>(rec[q + 5])] : &b.pen[c.day];
  put_grid_day(out, pen, rec, q, f, c.day);
  return true;
}

// After the first backslash at p: \y the year, \wD the weekday name of day D in that day's pen.
void backslash_placeholder(const month_fill& f, transform_state& ts, std::string_view rec,
                           std::size_t p, const text_type_record* restore, record_writer& out) {
  switch (byte_at(rec, p + 1)) {
    case 'y':
      return put_cut(out, restore, rec, p, f, f.year());
    case 'w': {
      // The drawing format has it so: out of range too, no restoring record (a holiday name has
      // one).
      ts.cnf = false;
      int d = day_number_at(rec, p + 2);
      if (!in_range(d)) return put_whole(out, &no_type, rec);
      const month_fill::day& day = f.of_day(d);
      if (!day.in_month) return;
      return put_cut(out, &day.pen, rec, p, f, day.weekday);
    }
  }
  put_whole(out, restore, rec);
}

// After the first double quote at q: "!D the template's own digits in the day's pen, a space
// before a one-digit day; "!dRC the day in grid cell RC; "$ the month in place of whatever followed
// the dollar sign; "hD, "mD, "tD the day's text of one kind (and from the almanac "rD its 六曜, "sD
// its solar term or seasonal day, "kD its lunar date, "oD its moon phase), and "hdRC, "mdRC, "tdRC
// (and "rdRC, "sdRC, "kdRC, "odRC) the text of the day in grid cell RC (nothing for an empty cell);
// the neighbours' and the filled grid's placeholders above.
void quote_placeholder(const month_fill& f, transform_state& ts, std::string_view rec,
                       std::size_t q, const text_type_record* restore, record_writer& out) {
  month_fill::text_kind kind;
  switch (byte_at(rec, q + 1)) {
    case '!': {
      // The drawing format has it so: out of range too, no restoring record (a holiday name has
      // one).
      ts.cnf = false;
      if (byte_at(rec, q + 2) == 'd') {
        int d = grid_cell_day(f, rec, q);
        if (d == 0) return;
        const month_fill::day& day = f.of_day(d);
        return put_cut(out, &day.pen, rec, q + 1, f, day.number);
      }
      if (byte_at(rec, q + 2) == 'f' && filled_grid_placeholder(f, rec, q, out)) return;
      int d = day_number_at(rec, q + 2);
      if (!in_range(d)) return put_whole(out, &no_type, rec);
      const month_fill::day& day = f.of_day(d);
      if (!day.in_month) return;
      return put_day_digits(out, &day.pen, rec, q + 1, d < 10);
    }
    case '$':
      return put_cut(out, restore, rec, q + 1, f, f.month());
    case 'h':
      kind = month_fill::holiday;
      break;
    case 'm':
      kind = month_fill::event;
      break;
    case 't':
      kind = month_fill::topic;
      break;
    case 'r':
      kind = month_fill::rokuyo;
      break;
    case 's':
      kind = month_fill::term;
      break;
    case 'k':
      kind = month_fill::lunar_date;
      break;
    case 'o':
      kind = month_fill::moon_phase;
      break;
    case 'p':
      return neighbour_placeholder(f, ts, rec, q, restore, out, previous_month);
    case 'n':
      return neighbour_placeholder(f, ts, rec, q, restore, out, next_month);
    default:
      return put_whole(out, restore, rec);
  }
  bool in_grid = byte_at(rec, q + 2) == 'd';
  int d = in_grid ? grid_cell_day(f, rec, q) : day_number_at(rec, q + 2);
  if (!in_grid && !in_range(d)) return put_whole(out, restore, rec);
  if (d == 0 || !f.of_day(d).in_month) return out.advance(put_type(out.room(), restore));
  put_cut(out, restore, rec, q + 1, f, f.of_day(d).texts[kind]);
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
  if (kind == text) {
    // The placeholders after the record's first backslash; without a backslash, those after its
    // first double quote.
    backslash_and_quote at = find_backslash_then_quote(rec.data(), rec.size());
    if (at.backslash != rec.size()) {
      return backslash_placeholder(f, ts, rec, at.backslash, restore, out);
    }
    if (at.quote != rec.size()) return quote_placeholder(f, ts, rec, at.quote, restore, out);
  }
  put_whole(out, restore, rec);
}

void transform_records(const month_fill& f, transform_state& ts, record_reader& in,
                       record_writer& out) {
  std::string_view rec;
  while (in.next(rec)) transform_record(f, ts, rec, out);
}

}  // namespace kvcal
