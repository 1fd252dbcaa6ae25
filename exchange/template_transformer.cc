#include "exchange/template_transformer.h"

#include <array>
#include <string_view>

#include "exchange/byte_scan.h"
#include "exchange/record_writer.h"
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

// emit: any bytes; emit_record: bytes of one record, which hold a line end at most as their last.
void emit(std::string& out, std::string_view s) {
  out.append(s);
}
void emit_record(std::string& out, std::string_view s) {
  out.append(s);
}
void emit(record_writer& out, std::string_view s) {
  out.put(s);
}
void emit_record(record_writer& out, std::string_view s) {
  out.put_record(s);
}
void emit_record(std::string& out, std::string_view a, std::string_view b, std::string_view c) {
  out.append(a).append(b).append(c);
}
void emit_record(record_writer& out, std::string_view a, std::string_view b, std::string_view c) {
  out.put_record(a, b, c);
}

// "cn", the type character (none when it is NUL), a line end.
void write_text_type(std::string& out, char type) {
  out += "cn";
  if (type != '\0') out += type;
  out += '\n';
}
void write_text_type(record_writer& out, char type) {
  out.put_text_type(type);
}

template <class Out>
void transform_into(const cal_state& st, transform_state& ts, std::string_view rec, Out& out) {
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
  if (r.has_pen) {
    write_text_type(out, r.pen);
  } else if (ts.cnf) {
    write_text_type(out, ts.cn);
  }
  if (r.middle_is_text) {
    emit_record(out, r.head);
    emit(out, r.middle);
    emit_record(out, r.tail);
  } else {
    emit_record(out, r.head, r.middle, r.tail);
  }
}

}  // namespace

void transform_record(const cal_state& st, transform_state& ts, std::string_view rec,
                      std::string& out) {
  transform_into(st, ts, rec, out);
}

void transform_record(const cal_state& st, transform_state& ts, std::string_view rec,
                      record_writer& out) {
  transform_into(st, ts, rec, out);
}

}  // namespace kvcal
