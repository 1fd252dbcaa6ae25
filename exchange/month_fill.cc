#include "exchange/month_fill.h"

#include "almanac/day_texts.h"
#include "almanac/month_almanac.h"
#include "almanac/rekichu.h"
#include "almanac/time_scale.h"
#include "text/record_writer.h"
#include "text/text.h"

namespace kvcal {
namespace {

constexpr std::size_t spare = 32;

constexpr text_type_record record_of_type(char type) {
  text_type_record r{{'c', 'n', type, '\r', '\n', 0, 0, 0}, 5};
  if (type == '\0') r = {{'c', 'n', '\r', '\n', 0, 0, 0, 0}, 4};
  if (type == '\n') r = {{'c', 'n', '\r', '\n', '\r', '\n', 0, 0}, 6};
  return r;
}

constexpr std::array<text_type_record, 256> all_text_type_records() {
  std::array<text_type_record, 256> records{};
  for (int c = 0; c < 256; ++c) records[c] = record_of_type(static_cast<char>(c));
  return records;
}

std::string decimal(int n) {
  std::string s;
  append_decimal(s, n);
  return s;
}

// A day number as a placeholder writes it: after a space when it has one digit (" 5", "12").
std::string day_number_text(int d) {
  std::string number = d < 10 ? " " : "";
  append_decimal(number, d);
  return number;
}

}  // namespace

static_assert(month_fill::choku - month_fill::rokuyo + 1 == almanac::day_text_count,
              "the almanac's texts in day_texts' order");
static_assert(int{month_fill::ichiryu_manbai} + int{almanac::senjitsu_count} == month_fill::choku,
              "the 選日 in rekichu.h's order");

constinit const std::array<text_type_record, 256> text_type_records = all_text_type_records();

month_fill::month_fill(const cal_state& st, bool with_almanac) {
  const std::array<std::string, day_slots>* tables[3] = {&st.d_hlday, &st.d_myevent, &st.d_topic};
  // The run's sky when it worked it out; a fill made from a state without one works it out.
  const almanac::month_almanac none_asked{};
  const almanac::month_almanac computed =
      with_almanac && !st.sky_set ? almanac::almanac_of_month(st.ob_year, st.ob_month) : none_asked;
  const almanac::month_almanac& sky = !with_almanac ? none_asked : st.sky_set ? st.sky : computed;
  for (int d = 1; d < day_slots; ++d) {
    day& f = days_[d];
    f.in_month = d <= st.end_day;
    if (!f.in_month) continue;
    f.pen = text_type_records[static_cast<unsigned char>(pen_of_day(st, d))];
    f.number = add_line(day_number_text(d));
    std::uint8_t w = st.w_day[d];
    f.weekday = add_line(w < 7 ? out_w_d[w] : "");
    for (int k = 0; k < 3; ++k) f.texts[k] = add_line((*tables[k])[d]);
    const almanac::almanac_day none{};
    const almanac::almanac_day& a = d <= sky.days ? sky.day[d] : none;
    long day = almanac::day_number(st.ob_year, st.ob_month, d);
    for (int k = 0; k < almanac::day_text_count; ++k) {
      f.texts[rokuyo + k] = add_line(almanac::day_text(a, day, k));
    }
  }
  for (int cell = 0; cell < 42; ++cell) {
    int d = st.w_w[cell / 7][cell % 7];
    // A cell of no day of the month, which a grid made by the month grid never holds, is empty.
    grid_[cell] = d >= 1 && d < day_slots && days_[d].in_month ? static_cast<std::uint8_t>(d) : 0;
  }
  year_ = add_line(decimal(st.ob_year));
  month_ = add_line(decimal(st.ob_month));
  // The month's own texts of the almanac's years, whether the drawing shows its days' or not.
  era_ = add_line(almanac::month_text(st.ob_year, st.ob_month, 0));
  era_number_ = add_line(almanac::month_text(st.ob_year, st.ob_month, 1));
  year_sexagenary_ = add_line(almanac::month_text(st.ob_year, st.ob_month, 2));
  add_neighbours(st);
  bytes_.append(spare, '\0');
}

void month_fill::add_neighbours(const cal_state& st) {
  for (int d = 1; d < day_slots; ++d) numbers_[d] = add_line(day_number_text(d));
  for (int k : {previous_month, next_month}) {
    const neighbour_month& n = st.nb_month[k];
    beside& b = beside_[k];
    b.year = add_line(decimal(n.year));
    b.month = add_line(decimal(n.month));
    b.era = add_line(almanac::month_text(n.year, n.month, 0));
    for (int cell = 0; cell < 42; ++cell) {
      int d = n.grid[cell / 7][cell % 7];
      if (d == 0 || d >= day_slots) continue;
      b.pen[d] = text_type_records[static_cast<unsigned char>(
          pen_of_neighbour_day(st, n, cell / 7, cell % 7))];
      b.grid[cell] = static_cast<std::uint8_t>(d);
    }
  }
  // The target grid's empty cells: before its first day the last days of the month before,
  // after its last day the first days of the month after.
  int first = 0;
  while (first < 42 && grid_[first] != 1) ++first;
  if (first == 42) return;  // a grid without the 1st: nothing to fill around
  int last = first;
  while (last + 1 < 42 && grid_[last + 1] == grid_[last] + 1) ++last;
  const neighbour_month& before = st.nb_month[previous_month];
  const neighbour_month& after = st.nb_month[next_month];
  for (int cell = 0; cell < 42; ++cell) {
    filled_cell& c = filled_[cell];
    if (cell >= first && cell <= last) {
      c = {0, grid_[cell]};
    } else if (cell < first && before.end_day > first - 1 - cell) {
      c = {previous_month + 1, static_cast<std::uint8_t>(before.end_day - (first - 1 - cell))};
    } else if (cell > last && cell - last <= after.end_day) {
      c = {next_month + 1, static_cast<std::uint8_t>(cell - last)};
    }
  }
}

// text, then the line end that ends the record, in text mode.
month_fill::piece month_fill::add_line(std::string_view text) {
  std::string converted;
  append_text_mode(converted, text);
  return add(converted + "\r\n");
}

month_fill::piece month_fill::add(std::string_view text_mode_bytes) {
  piece p{static_cast<std::uint32_t>(bytes_.size()),
          static_cast<std::uint32_t>(text_mode_bytes.size())};
  bytes_.append(text_mode_bytes);
  return p;
}

}  // namespace kvcal
