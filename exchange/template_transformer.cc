#include "exchange/template_transformer.h"

#include <array>
#include <string_view>

#include "exchange/exchange_files.h"
#include "exchange/record_reader.h"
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

bool starts_with(std::string_view rec, const char (&kind)[3]) {
  return rec.size() >= 2 && rec[0] == kind[0] && rec[1] == kind[1];
}

// "cn", the type character (none when it is NUL), a line end.
void write_text_type(std::string& out, char type) {
  out += "cn";
  if (type != '\0') out += type;
  out += '\n';
}

void cut_and_end(std::string& rec, std::size_t at, std::string_view with) {
  rec.resize(at);
  rec += with;
  rec += '\n';
}

// \y: the year.
void year_name(const cal_state& st, std::string& rec, std::size_t p) {
  rec.resize(p);
  append_decimal(rec, st.ob_year);
  rec += '\n';
}

// \wD: the weekday name of day D in that day's pen.
void weekday_name(const cal_state& st, transform_state& ts, std::string& rec, std::size_t p,
                  std::string& out) {
  int d = number_at(rec, p + 2);
  ts.cnf = false;
  if (!in_range(d)) return;
  if (beyond_month(st, d)) return rec.clear();
  write_text_type(out, pen_of_day(st, d));
  cut_and_end(rec, p, out_w_d[st.w_day[d]]);
}

void backslash_placeholder(const cal_state& st, transform_state& ts, std::string& rec,
                           std::size_t p, std::string& out) {
  char next = byte_at(rec, p + 1);
  if (next == 'y') year_name(st, rec, p);
  if (next == 'w') weekday_name(st, ts, rec, p, out);
}

// "!dRC: the day in cell 7 x R + C of the grid, counted row by row.
void grid_day(const cal_state& st, std::string& rec, std::size_t q, std::string& out) {
  int cell = 7 * digit_at(rec, q + 3) + digit_at(rec, q + 4);
  int d = cell < 42 ? st.w_w[cell / 7][cell % 7] : 0;
  if (d == 0 || beyond_month(st, d)) return rec.clear();
  write_text_type(out, pen_of_day(st, d));
  rec.resize(q + 1);
  if (d < 10) rec += ' ';
  append_decimal(rec, d);
  rec += '\n';
}

// "!D: the template's own digits, a space before a one-digit day.
void day_number(const cal_state& st, std::string& rec, std::size_t q, std::string& out) {
  int d = number_at(rec, q + 2);
  if (!in_range(d)) return;
  if (beyond_month(st, d)) return rec.clear();
  write_text_type(out, pen_of_day(st, d));
  if (d < 10) {
    rec[q + 1] = ' ';
  } else {
    rec.erase(q + 1, 1);
  }
}

void day_placeholder(const cal_state& st, transform_state& ts, std::string& rec, std::size_t q,
                     std::string& out) {
  ts.cnf = false;
  if (byte_at(rec, q + 2) == 'd') return grid_day(st, rec, q, out);
  day_number(st, rec, q, out);
}

// "$: the month, in place of whatever followed the dollar sign.
void month_number(const cal_state& st, transform_state&, std::string& rec, std::size_t q,
                  std::string&) {
  rec.resize(q + 1);
  append_decimal(rec, st.ob_month);
  rec += '\n';
}

// "hD, "mD, "tD: the day's text from one of the three tables.
void day_text(const std::array<std::string, day_slots>& table, const cal_state& st,
              std::string& rec, std::size_t q) {
  int d = number_at(rec, q + 2);
  if (!in_range(d)) return;
  if (beyond_month(st, d)) return rec.clear();
  cut_and_end(rec, q + 1, table[d]);
}

void holiday_name(const cal_state& st, transform_state&, std::string& rec, std::size_t q,
                  std::string&) {
  day_text(st.d_hlday, st, rec, q);
}

void event_text(const cal_state& st, transform_state&, std::string& rec, std::size_t q,
                std::string&) {
  day_text(st.d_myevent, st, rec, q);
}

void topic_text(const cal_state& st, transform_state&, std::string& rec, std::size_t q,
                std::string&) {
  day_text(st.d_topic, st, rec, q);
}

using quote_handler = void (*)(const cal_state&, transform_state&, std::string&, std::size_t,
                               std::string&);

struct quote_placeholder {
  char key;  // the byte after the first double quote
  quote_handler handle;
};

constexpr quote_placeholder quote_placeholders[] = {
    {'!', day_placeholder}, {'$', month_number}, {'h', holiday_name},
    {'m', event_text},      {'t', topic_text},
};

void quote_placeholder_of(const cal_state& st, transform_state& ts, std::string& rec,
                          std::string& out) {
  std::size_t q = rec.find('"');
  if (q == std::string::npos) return;
  char key = byte_at(rec, q + 1);
  for (const quote_placeholder& ph : quote_placeholders) {
    if (ph.key == key) return ph.handle(st, ts, rec, q, out);
  }
}

void text_record(const cal_state& st, transform_state& ts, std::string& rec, std::string& out) {
  std::size_t p = rec.find('\\');
  if (p != std::string::npos) return backslash_placeholder(st, ts, rec, p, out);
  quote_placeholder_of(st, ts, rec, out);
}

}  // namespace

void transform_record(const cal_state& st, transform_state& ts, std::string& rec,
                      std::string& out) {
  ts.cnf = true;
  if (starts_with(rec, "hq")) return;
  if (starts_with(rec, "cn")) {
    ts.cn = byte_at(rec, 2);
    return;
  }
  if (starts_with(rec, "ch")) text_record(st, ts, rec, out);
  if (ts.cnf) write_text_type(out, ts.cn);
  out += rec;
}

void out_put(const cal_state& st, file_system& fs) {
  std::string error;
  std::unique_ptr<record_reader> in = open_records(fs, exchange_in, &error);
  if (!in) throw file_error(exchange_in, error);
  std::unique_ptr<byte_sink> sink = fs.create(exchange_out, &error);
  if (!sink) throw file_error(exchange_out, error);
  record_writer writer(std::move(sink), exchange_out);
  writer.write("hd\n");
  transform_state ts;
  std::string rec;
  std::string out;
  while (in->next(rec)) {
    out.clear();
    transform_record(st, ts, rec, out);
    writer.write(out);
  }
  writer.finish();
}

}  // namespace kvcal
