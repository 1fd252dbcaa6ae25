#include "exchange/template_transformer.h"

#include <array>
#include <string_view>

#include "exchange/byte_scan.h"
#include "exchange/record_reader.h"
#include "exchange/record_writer.h"
#include "exchange/record_writer_bytes.h"
#include "exchange/text.h"

namespace kvcal {
namespace {

bool in_range(int d) {
  return d >= 1 && d <= 31;
}

bool beyond_month(const cal_state& st, int d) {
  return d > st.end_day && d <= 31;
}

// The kind of a record: its first two bytes as one number (0 for a shorter record).
constexpr unsigned kind_of(char first, char second) {
  return static_cast<unsigned char>(first) << 8 | static_cast<unsigned char>(second);
}
unsigned kind_of(std::string_view rec) {
  return rec.size() >= 2 ? kind_of(rec[0], rec[1]) : 0;
}
constexpr unsigned dropped = kind_of('h', 'q');
constexpr unsigned text_type = kind_of('c', 'n');
constexpr unsigned text = kind_of('c', 'h');

// Records up to this size are written at once into the writer's room, with their text type and
// what replaces a placeholder when it is no longer; longer ones piece by piece.
constexpr std::size_t longest_record = 4096;
static_assert(8 + 2 * (longest_record + 1) + 2 * longest_record + 8 <= record_writer::room_size);

// A record as it goes out: the text type of its own, when it has one; the template's bytes before
// the placeholder, what replaces it, and the template's bytes or a line end after it. An emptied
// record is three empty pieces; a record left as it is, its head alone. A middle that is a text of
// the calendar state may hold line ends anywhere; any other holds none.
struct rewritten {
  bool has_pen = false;
  char pen = '\0';
  bool middle_is_text = false;
  std::string_view head, middle, tail;
  char digits[12];  // a number in the middle

  void clear() { head = middle = tail = {}; }
  void set_pen(char p) { has_pen = true, pen = p; }
  // head, then middle, then a line end.
  void cut(std::string_view rec, std::size_t at, std::string_view with) {
    head = rec.substr(0, at);
    middle = with;
    tail = "\n";
  }
  // head, then the decimal n (after a space when pad is set and n < 10), then a line end.
  void cut_number(std::string_view rec, std::size_t at, int n, bool pad) {
    std::size_t len = 0;
    if (pad && n < 10) digits[len++] = ' ';
    len += format_decimal(digits + len, n);
    cut(rec, at, std::string_view(digits, len));
  }
};

// \y: the year.
void year_name(const cal_state& st, transform_state&, std::string_view rec, std::size_t p,
               rewritten& r) {
  r.cut_number(rec, p, st.ob_year, false);
}

constexpr std::string_view weekday_names[7] = {out_w_d[0], out_w_d[1], out_w_d[2], out_w_d[3],
                                               out_w_d[4], out_w_d[5], out_w_d[6]};

// \wD: the weekday name of day D in that day's pen.
void weekday_name(const cal_state& st, transform_state& ts, std::string_view rec, std::size_t p,
                  rewritten& r) {
  int d = number_at(rec, p + 2);
  // The drawing format has it so: out of range too, no restoring record (a holiday name has one).
  ts.cnf = false;
  if (!in_range(d)) return;
  if (beyond_month(st, d)) return r.clear();
  r.set_pen(pen_of_day(st, d));
  r.cut(rec, p, weekday_names[st.w_day[d]]);
}

using placeholder_handler = void (*)(const cal_state&, transform_state&, std::string_view,
                                     std::size_t, rewritten&);

struct placeholder {
  char key;  // the byte after the backslash or the double quote
  placeholder_handler handle;
};

constexpr placeholder backslash_placeholders[] = {{'y', year_name}, {'w', weekday_name}};

// The day of grid cell RC, the digits at q + 3 and q + 4: cell 7 x R + C counted row by row, so a
// column digit of 7 to 9 reaches into the next row; 0 for an empty cell and a cell past the 42nd.
int grid_cell_day(const cal_state& st, std::string_view rec, std::size_t q) {
  int cell = 7 * digit_at(rec, q + 3) + digit_at(rec, q + 4);
  return cell < 42 ? st.w_w[cell / 7][cell % 7] : 0;
}

// "!dRC: the day in grid cell RC.
void grid_day(const cal_state& st, std::string_view rec, std::size_t q, rewritten& r) {
  int d = grid_cell_day(st, rec, q);
  if (d == 0 || beyond_month(st, d)) return r.clear();
  r.set_pen(pen_of_day(st, d));
  r.cut_number(rec, q + 1, d, true);
}

// "!D: the template's own digits, a space before a one-digit day.
void day_number(const cal_state& st, std::string_view rec, std::size_t q, rewritten& r) {
  int d = number_at(rec, q + 2);
  if (!in_range(d)) return;
  if (beyond_month(st, d)) return r.clear();
  r.set_pen(pen_of_day(st, d));
  r.head = rec.substr(0, q + 1);
  r.middle = d < 10 ? " " : "";
  r.tail = rec.substr(q + 2);
}

void day_placeholder(const cal_state& st, transform_state& ts, std::string_view rec, std::size_t q,
                     rewritten& r) {
  // The drawing format has it so: out of range too, no restoring record (a holiday name has one).
  ts.cnf = false;
  if (byte_at(rec, q + 2) == 'd') return grid_day(st, rec, q, r);
  day_number(st, rec, q, r);
}

// "$: the month, in place of whatever followed the dollar sign.
void month_number(const cal_state& st, transform_state&, std::string_view rec, std::size_t q,
                  rewritten& r) {
  r.cut_number(rec, q + 1, st.ob_month, false);
}

// "hD, "mD, "tD: the day's text from one of the three tables; "hdRC, "mdRC, "tdRC: the text of
// the day in grid cell RC, nothing for an empty cell.
void day_text(const std::array<std::string, day_slots>& table, const cal_state& st,
              std::string_view rec, std::size_t q, rewritten& r) {
  bool in_grid = byte_at(rec, q + 2) == 'd';
  int d = in_grid ? grid_cell_day(st, rec, q) : number_at(rec, q + 2);
  if (!in_grid && !in_range(d)) return;
  if (d == 0 || beyond_month(st, d)) return r.clear();
  r.cut(rec, q + 1, table[d]);
  r.middle_is_text = true;
}

void holiday_name(const cal_state& st, transform_state&, std::string_view rec, std::size_t q,
                  rewritten& r) {
  day_text(st.d_hlday, st, rec, q, r);
}

void event_text(const cal_state& st, transform_state&, std::string_view rec, std::size_t q,
                rewritten& r) {
  day_text(st.d_myevent, st, rec, q, r);
}

void topic_text(const cal_state& st, transform_state&, std::string_view rec, std::size_t q,
                rewritten& r) {
  day_text(st.d_topic, st, rec, q, r);
}

constexpr placeholder quote_placeholders[] = {
    {'!', day_placeholder}, {'$', month_number}, {'h', holiday_name},
    {'m', event_text},      {'t', topic_text},
};

// The placeholder after position at, when the byte there is the key of one in table.
template <std::size_t n>
void placeholder_at(const placeholder (&table)[n], const cal_state& st, transform_state& ts,
                    std::string_view rec, std::size_t at, rewritten& r) {
  char key = byte_at(rec, at + 1);
  for (const placeholder& ph : table) {
    if (ph.key == key) return ph.handle(st, ts, rec, at, r);
  }
}

// A text record: the placeholders after its first backslash; without a backslash, those after
// its first double quote.
void text_record(const cal_state& st, transform_state& ts, std::string_view rec, rewritten& r) {
  backslash_and_quote at = find_backslash_then_quote(rec.data(), rec.size());
  if (at.backslash != rec.size()) {
    return placeholder_at(backslash_placeholders, st, ts, rec, at.backslash, r);
  }
  if (at.quote != rec.size()) placeholder_at(quote_placeholders, st, ts, rec, at.quote, r);
}

// Bytes of a record, which hold a line end at most as their last, in text mode.
void put_record(record_writer& out, std::string_view s) {
  if (s.size() > longest_record) return out.write(s);
  out.advance(put_record_bytes(out.room(), s));
}

}  // namespace

void transform_record(const cal_state& st, transform_state& ts, std::string_view rec,
                      record_writer& out) {
  ts.cnf = true;
  unsigned kind = kind_of(rec);
  if (kind == dropped) return;
  if (kind == text_type) {
    // The drawing format has it so: a bare "cn" makes the line end the current text type.
    ts.cn = byte_at(rec, 2);
    return;
  }
  rewritten r;
  r.head = rec;
  if (kind == text) text_record(st, ts, rec, r);
  bool typed = r.has_pen || ts.cnf;
  char type = r.has_pen ? r.pen : ts.cn;
  if (rec.size() <= longest_record && r.middle.size() <= longest_record) {
    // The whole of it at once: head and tail are parts of the record, the middle a number, a
    // weekday name or a text of the calendar state.
    char* o = out.room();
    if (typed) o = put_text_type(o, type);
    o = put_record_bytes(o, r.head);
    if (r.middle_is_text) {
      o += to_text_mode(r.middle.data(), r.middle.size(), o);
    } else {
      o = put_record_bytes(o, r.middle);
    }
    o = put_record_bytes(o, r.tail);
    return out.advance(o);
  }
  if (typed) out.advance(put_text_type(out.room(), type));
  put_record(out, r.head);
  if (r.middle_is_text) {
    out.write(r.middle);
  } else {
    put_record(out, r.middle);
  }
  put_record(out, r.tail);
}

void transform_records(const cal_state& st, transform_state& ts, record_reader& in,
                       record_writer& out) {
  std::string_view rec;
  while (in.next(rec)) transform_record(st, ts, rec, out);
}

}  // namespace kvcal
