#include "exchange/template_transformer.h"

#include <cstring>
#include <string_view>

#include "exchange/record_kinds.h"
#include "text/buffer_sizes.h"
#include "text/placeholder_search.h"
#include "text/record_reader.h"
#include "text/record_writer.h"
#include "text/text.h"

namespace kvcal {
namespace {

using transform_steps::put_type;
using transform_steps::put_whole;

// Records and pieces of the fill up to these sizes are written at once into the writer's room,
// longer ones piece by piece: a text-type record (at most 8 bytes), the record with the CR of its
// line end, and a piece, whose short ones are moved 32 bytes at a time (the room's slack).
constexpr std::size_t longest_record = longest_at_once;
constexpr std::size_t longest_piece = longest_at_once;
static_assert(record_writer::fits_in_room(8 + longest_record + 1 + longest_piece));

bool in_range(int d) {
  return d >= 1 && d <= 31;
}

// No text-type record at all, where a placeholder leaves the record without one.
constexpr text_type_record no_type{{}, 0};

// The type character of a text-type record as written ("cn" and CR LF alone: NUL).
char type_of(const text_type_record& r) {
  return r.size == 5 ? r.bytes[2] : r.size == 6 ? '\n' : '\0';
}

// Tells ts.outcome, when it is asked for, what the record became: restore or the day's pen (or
// neither) written first.
inline void tell(transform_state& ts, record_outcome::placeholder_t what,
                 record_outcome::result_t result, std::size_t at, int day,
                 const text_type_record* restore, const text_type_record* pen, int cell = -1,
                 int from = 0) {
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

// The ways a record is written besides put_whole, each after the text-type record type (no_type
// for none). A record, or a piece of the fill, of up to longest_record bytes is written at once
// into the writer's room, a longer one piece by piece.

// The record's first keep bytes, then piece p of the fill, piece by piece.
void put_cut_in_pieces(record_writer& out, const text_type_record* type, std::string_view rec,
                       std::size_t keep, const month_fill& f, month_fill::piece p) {
  out.advance(put_type(out.room(), type));
  out.write(rec.substr(0, keep));
  out.put_text_mode(f.bytes(p));
}

// The record's first keep bytes, then piece p of the fill.
[[gnu::always_inline]] inline void put_cut(record_writer& out, const text_type_record* type,
                                           std::string_view rec, std::size_t keep,
                                           const month_fill& f, month_fill::piece p) {
  if (rec.size() > longest_record || p.size > longest_piece) {
    return put_cut_in_pieces(out, type, rec, keep, f, p);
  }
  // The record whole, then the piece over what follows the kept bytes.
  char* o = put_type(out.room(), type);
  record_writer::put_bytes(o, std::string_view(rec.data(), keep));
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
    char* end = record_writer::put_record(o, rec);
    o[bang] = ' ';
    return out.advance(end);
  }
  o = record_writer::put_bytes(o, rec.substr(0, bang));
  out.advance(record_writer::put_record(o, rec.substr(bang + 1)));
}

// The grid cell RC of the digits at q + 3 and q + 4: cell 7 x R + C counted row by row, so a
// column digit of 7 to 9 reaches into the next row.
inline int grid_cell_at(std::string_view rec, std::size_t q) {
  return grid_columns * digit_at(rec, q + 3) + digit_at(rec, q + 4);
}

// The day of grid cell RC; 0 for an empty cell and a cell past the 42nd.
int grid_cell_day(const month_fill& f, int cell) {
  return cell < grid_cells ? f.grid_day(cell) : 0;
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
  return r < 10 && c < 10 ? static_cast<int>(grid_columns * r + c) : -1;
}

// A grid day in pen: the record's bytes up to the quote, then the day number d.
void put_grid_day(record_writer& out, const text_type_record* pen, std::string_view rec,
                  std::size_t q, const month_fill& f, int d) {
  put_cut(out, pen, rec, q + 1, f, f.number(d));
}

// "pdRC, "ndRC the day in cell RC of the grid of the month before or after, in its pen; "pm, "nm
// its month, "py, "ny its year and "pg, "ng its era year. Each only as the whole text: any other
// text is left as it is.
void neighbour_placeholder(const month_fill& f, transform_state& ts, std::string_view rec,
                           std::size_t q, const text_type_record* restore, record_writer& out,
                           which_neighbour k) {
  using o = record_outcome;
  const month_fill::beside& b = f.beside_month(k);
  char what = byte_at(rec, q + 2);
  if (what == 'd') {
    int cell = exact_cell(rec, q, 0);
    if (cell >= 0) {
      ts.cnf = false;  // a day number's record, as "!dRC
      int d = cell < grid_cells ? b.grid[cell] : 0;
      if (d == 0)
        return tell(ts, o::beside_day, o::empty_cell, q, 0, nullptr, nullptr, cell, k + 1);
      tell(ts, o::beside_day, o::filled, q, d, nullptr, &b.pen[d], cell, k + 1);
      return put_grid_day(out, &b.pen[d], rec, q, f, d);
    }
  } else if ((what == 'm' || what == 'y') && text_end(rec) == q + 3) {
    tell(ts, what == 'm' ? o::beside_month : o::beside_year, o::filled, q, 0, restore, nullptr, -1,
         k + 1);
    return put_cut(out, restore, rec, q + 1, f, what == 'm' ? b.month : b.year);
  } else if (what == 'g' && text_end(rec) == q + 3) {
    tell(ts, o::beside_era, o::filled, q, 0, restore, nullptr, -1, k + 1);
    return put_cut(out, restore, rec, q + 1, f, b.era);
  }
  tell(ts, o::none, o::passed, 0, 0, restore, nullptr);
  put_whole(out, restore, rec);
}

// "!fRC, "!fRCP the day of grid cell RC as "!dRC has it, and in an empty cell the neighbouring
// month's day there (before the 1st the last days of the month before, after the last day the
// first days of the month after), in pen P or, without one, in that day's own pen. False for a
// text of another shape, which is left as "!D leaves it.
bool filled_grid_placeholder(const month_fill& f, transform_state& ts, std::string_view rec,
                             std::size_t q, record_writer& out) {
  using o = record_outcome;
  int cell = exact_cell(rec, q, 0);
  bool has_pen = cell < 0 && (cell = exact_cell(rec, q, 1)) >= 0;
  if (cell < 0) return false;
  const month_fill::filled_cell* c = cell < grid_cells ? &f.filled(cell) : nullptr;
  if (!c || c->day == 0) {
    tell(ts, o::filled_day, o::empty_cell, q, 0, nullptr, nullptr, cell);
    return true;
  }
  if (c->from == 0) {
    tell(ts, o::filled_day, o::filled, q, c->day, nullptr, &f.of_day(c->day).pen, cell);
    put_grid_day(out, &f.of_day(c->day).pen, rec, q, f, c->day);
    return true;
  }
  const month_fill::beside& b = f.beside_month(static_cast<which_neighbour>(c->from - 1));
  const text_type_record* pen =
      has_pen ? &text_type_records[static_cast<unsigned char>(rec[q + 5])] : &b.pen[c->day];
  tell(ts, o::filled_day, o::filled, q, c->day, nullptr, pen, cell, c->from);
  put_grid_day(out, pen, rec, q, f, c->day);
  return true;
}

// After the first backslash at p: \y the year, \wD the weekday name of day D in that day's pen.
void backslash_placeholder(const month_fill& f, transform_state& ts, std::string_view rec,
                           std::size_t p, const text_type_record* restore, record_writer& out) {
  using o = record_outcome;
  switch (byte_at(rec, p + 1)) {
    case 'y':
      tell(ts, o::year, o::filled, p, 0, restore, nullptr);
      return put_cut(out, restore, rec, p, f, f.year());
    case 'w': {
      // The drawing format has it so: out of range too, no restoring record (a holiday name has
      // one).
      ts.cnf = false;
      int d = day_number_at(rec, p + 2);
      if (!in_range(d)) {
        tell(ts, o::weekday, o::not_a_day, p, d, nullptr, nullptr);
        return put_whole(out, &no_type, rec);
      }
      const month_fill::day& day = f.of_day(d);
      if (!day.in_month) return tell(ts, o::weekday, o::day_past_month, p, d, nullptr, nullptr);
      tell(ts, o::weekday, o::filled, p, d, nullptr, &day.pen);
      return put_cut(out, &day.pen, rec, p, f, day.weekday);
    }
  }
  tell(ts, o::none, o::passed, 0, 0, restore, nullptr);
  put_whole(out, restore, rec);
}

// The placeholders of a day's text, by the letter after the double quote: the text kind of the
// month's fill they take, what they are for a day and for a grid cell, and whether they are
// placeholders only as the whole text (those added with the era year, 干支 and 暦注, so that no
// text of a drawing made before them changes).
struct day_text_placeholder {
  char letter;
  month_fill::text_kind kind;
  record_outcome::placeholder_t what, grid_what;
  bool whole_text;
};
using enum record_outcome::placeholder_t;
constexpr day_text_placeholder day_text_placeholders[] = {
    {'h', month_fill::holiday, holiday, grid_holiday, false},
    {'m', month_fill::event, event, grid_event, false},
    {'t', month_fill::topic, topic, grid_topic, false},
    {'r', month_fill::rokuyo, rokuyo, grid_rokuyo, false},
    {'s', month_fill::term, term, grid_term, false},
    {'k', month_fill::lunar_date, lunar_date, grid_lunar_date, false},
    {'o', month_fill::moon_phase, moon_phase, grid_moon_phase, false},
    {'g', month_fill::era_year, day_era, grid_era, true},
    {'e', month_fill::sexagenary, sexagenary, grid_sexagenary, true},
    {'b', month_fill::branch, branch, grid_branch, true},
    {'c', month_fill::rekichu, rekichu, grid_rekichu, true},
    {'i', month_fill::ichiryu_manbai, senjitsu, grid_senjitsu, true},
    {'a', month_fill::tensha, senjitsu, grid_senjitsu, true},
    {'f', month_fill::fujoju, senjitsu, grid_senjitsu, true},
    {'x', month_fill::tora, senjitsu, grid_senjitsu, true},
    {'v', month_fill::mi, senjitsu, grid_senjitsu, true},
    {'l', month_fill::tsuchinoto_mi, senjitsu, grid_senjitsu, true},
    {'q', month_fill::kinoe_ne, senjitsu, grid_senjitsu, true},
    {'z', month_fill::sanrinbo, senjitsu, grid_senjitsu, true},
    {'u', month_fill::doyo_ushi, senjitsu, grid_senjitsu, true},
    {'j', month_fill::choku, choku, grid_choku, true},
};

const day_text_placeholder* day_text_placeholder_of(char letter) {
  for (const day_text_placeholder& p : day_text_placeholders) {
    if (p.letter == letter) return &p;
  }
  return nullptr;
}

// Whether the text after the letter at q + 1 is exactly a day (one or two digits) or a grid cell
// ("d" and two digits).
bool whole_day_text(std::string_view rec, std::size_t q, bool in_grid) {
  std::size_t end = text_end(rec);
  if (in_grid) return exact_cell(rec, q, 0) >= 0;
  if (end != q + 3 && end != q + 4) return false;
  for (std::size_t i = q + 2; i < end; ++i) {
    if (static_cast<unsigned char>(rec[i]) - unsigned{'0'} >= 10) return false;
  }
  return true;
}

// "g, "gn and "ey, the month's era year, its number and the year's 干支, each only as the whole
// text; nullptr for another text.
const month_fill::piece* month_almanac_text(const month_fill& f, std::string_view rec,
                                            std::size_t q, record_outcome::placeholder_t& what) {
  std::size_t end = text_end(rec);
  char a = byte_at(rec, q + 1), b = byte_at(rec, q + 2);
  if (a == 'g' && end == q + 2) return what = era_year, &f.era();
  if (a == 'g' && b == 'n' && end == q + 3) return what = era_number, &f.era_number();
  if (a == 'e' && b == 'y' && end == q + 3) return what = year_sexagenary, &f.year_sexagenary();
  return nullptr;
}

// After the first double quote at q: "!D the template's own digits in the day's pen, a space
// before a one-digit day; "!dRC the day in grid cell RC; "$ the month in place of whatever followed
// the dollar sign; "hD, "mD, "tD the day's text of one kind (and from the almanac "rD its 六曜, "sD
// its solar term or seasonal day, "kD its lunar date, "oD its moon phase), and "hdRC, "mdRC, "tdRC
// (and "rdRC, "sdRC, "kdRC, "odRC) the text of the day in grid cell RC (nothing for an empty cell);
// the neighbours' and the filled grid's placeholders above; the era year, 干支 and 暦注 of the
// table, and the month's "g, "gn and "ey, each only as the whole text.
void quote_placeholder(const month_fill& f, transform_state& ts, std::string_view rec,
                       std::size_t q, const text_type_record* restore, record_writer& out) {
  using o = record_outcome;
  switch (byte_at(rec, q + 1)) {
    case '!': {
      // The drawing format has it so: out of range too, no restoring record (a holiday name has
      // one).
      ts.cnf = false;
      if (byte_at(rec, q + 2) == 'd') {
        int cell = grid_cell_at(rec, q);
        int d = grid_cell_day(f, cell);
        if (d == 0) return tell(ts, o::grid_day, o::empty_cell, q, 0, nullptr, nullptr, cell);
        const month_fill::day& day = f.of_day(d);
        tell(ts, o::grid_day, o::filled, q, d, nullptr, &day.pen, cell);
        return put_cut(out, &day.pen, rec, q + 1, f, day.number);
      }
      if (byte_at(rec, q + 2) == 'f' && filled_grid_placeholder(f, ts, rec, q, out)) return;
      int d = day_number_at(rec, q + 2);
      if (!in_range(d)) {
        tell(ts, o::day_number, o::not_a_day, q, d, nullptr, nullptr);
        return put_whole(out, &no_type, rec);
      }
      const month_fill::day& day = f.of_day(d);
      if (!day.in_month) return tell(ts, o::day_number, o::day_past_month, q, d, nullptr, nullptr);
      tell(ts, o::day_number, o::filled, q, d, nullptr, &day.pen);
      return put_day_digits(out, &day.pen, rec, q + 1, d < 10);
    }
    case '$':
      tell(ts, o::month, o::filled, q, 0, restore, nullptr);
      return put_cut(out, restore, rec, q + 1, f, f.month());
    case 'p':
      return neighbour_placeholder(f, ts, rec, q, restore, out, previous_month);
    case 'n':
      return neighbour_placeholder(f, ts, rec, q, restore, out, next_month);
  }
  o::placeholder_t month_what = o::none;
  if (const month_fill::piece* t = month_almanac_text(f, rec, q, month_what)) {
    tell(ts, month_what, o::filled, q, 0, restore, nullptr);
    return put_cut(out, restore, rec, q + 1, f, *t);
  }
  const day_text_placeholder* p = day_text_placeholder_of(byte_at(rec, q + 1));
  bool in_grid = byte_at(rec, q + 2) == 'd';
  if (!p || (p->whole_text && !whole_day_text(rec, q, in_grid))) {
    tell(ts, o::none, o::passed, 0, 0, restore, nullptr);
    return put_whole(out, restore, rec);
  }
  o::placeholder_t what = in_grid ? p->grid_what : p->what;
  int cell = in_grid ? grid_cell_at(rec, q) : -1;
  int d = in_grid ? grid_cell_day(f, cell) : day_number_at(rec, q + 2);
  if (!in_grid && !in_range(d)) {
    tell(ts, what, o::not_a_day, q, d, restore, nullptr);
    return put_whole(out, restore, rec);
  }
  if (d == 0 || !f.of_day(d).in_month) {
    tell(ts, what, in_grid ? o::empty_cell : o::day_past_month, q, d, restore, nullptr, cell);
    return out.advance(put_type(out.room(), restore));
  }
  tell(ts, what, o::filled, q, d, restore, nullptr, cell);
  put_cut(out, restore, rec, q + 1, f, f.of_day(d).texts[p->kind]);
}

}  // namespace

namespace transform_steps {

void tell_passed(transform_state& ts, const text_type_record* restore) {
  tell(ts, record_outcome::none, record_outcome::passed, 0, 0, restore, nullptr);
}

void take_record(transform_state& ts, std::string_view rec, unsigned kind) {
  using o = record_outcome;
  ts.cnf = true;
  if (kind == dropped_record_kind) return tell(ts, o::none, o::dropped, 0, 0, nullptr, nullptr);
  // The drawing format has it so: a bare "cn" makes the line end the current text type.
  ts.cn = byte_at(rec, 2);
  tell(ts, o::none, o::sets_text_type, 0, 0, nullptr, nullptr);
}

void transform_text_record(const month_fill& f, transform_state& ts, std::string_view rec,
                           record_writer& out) {
  ts.cnf = true;
  const text_type_record* restore = &text_type_records[static_cast<unsigned char>(ts.cn)];
  // The placeholders after the record's first backslash; without a backslash, those after its
  // first double quote.
  // The line end is neither, and is left out of the wide loads.
  std::size_t n = text_end(rec);
  placeholder_marks at = find_placeholder_marks(std::string_view(rec.data(), n));
  if (at.backslash != n) return backslash_placeholder(f, ts, rec, at.backslash, restore, out);
  if (at.quote != n) return quote_placeholder(f, ts, rec, at.quote, restore, out);
  pass_through(ts, rec, out);
}

}  // namespace transform_steps

void transform_records(const month_fill& f, transform_state& ts, record_reader& in,
                       record_writer& out) {
  in.each([&](std::string_view rec) { transform_record(f, ts, rec, out); });
}

}  // namespace kvcal
