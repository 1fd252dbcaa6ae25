#include "check/day_in_grid.h"

#include <algorithm>
#include <cstdlib>

#include "check/check_messages.h"
#include "check/sjis_text.h"
#include "check/words.h"
#include "exchange/placeholders.h"
#include "platform/ascii.h"

namespace kvcal {
namespace {

// The number at i after any spaces, moving i past it; false when there is none.
bool number_at(std::string_view rec, std::size_t& i, long& n) {
  while (i < rec.size() && rec[i] == ' ') ++i;
  std::size_t from = i;
  if (i < rec.size() && rec[i] == '-') ++i;
  std::size_t digits = i;
  while (i < rec.size() && is_digit(rec[i]) && i - digits < 9) ++i;
  if (i == digits) return false;
  n = std::strtol(std::string(rec.substr(from, i - from)).c_str(), nullptr, 10);
  return true;
}

// A text record's position: the two numbers after "ch".
bool position_of(std::string_view rec, long& x, long& y) {
  std::size_t i = 2;
  return rec.substr(0, 2) == "ch" && number_at(rec, i, x) && number_at(rec, i, y);
}

// Which of the grid's rows (or columns) the coordinate v lies in, from where the grid's own
// placeholders stand in each (unknown where none stands); -1 for none.
template <std::size_t n>
int band_of(const std::array<long, n>& at, long unknown, long v) {
  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(n); ++i) {
    if (at[i] == unknown) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0 || first == last) return -1;
  long apart = (at[last] - at[first]) / (last - first);
  if (apart <= 0) return -1;
  for (int i = last; i >= first; --i) {
    if (at[i] == unknown || v < at[i]) continue;
    int next = i + 1;
    while (next <= last && at[next] == unknown) ++next;
    long end = next <= last ? at[next] : at[i] + apart;
    return v < end ? i : -1;
  }
  return -1;
}

// The grid's own placeholder of the kind of day placeholder p (""hdRC" for ""hD"); null for
// none (a weekday name).
const placeholder* grid_form_of(const placeholder& p) {
  for (const placeholder& g : placeholders) {
    if (g.form == placeholder_form::grid && g.from == 0 && g.mark == p.mark &&
        g.letters[0] == p.letters[0] && g.letters[1] == 'd') {
      return &g;
    }
  }
  return nullptr;
}

// The distinct values of v, in order.
std::vector<long> distinct(std::vector<long> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace

bool day_in_grid::drawn_with_day_numbers(std::array<long, grid_cells / grid_columns>& rows,
                                         std::array<long, grid_columns>& columns) const {
  std::vector<const day_record*> numbers;
  std::vector<long> xs, ys;
  for (const day_record& d : days_) {
    const placeholder* p = placeholder_at(d.rec, d.at);
    if (!p || p->kind != placeholder_kind::day_number) continue;
    numbers.push_back(&d);
    xs.push_back(d.x);
    ys.push_back(d.y);
  }
  xs = distinct(xs), ys = distinct(ys);
  if (numbers.size() < 14 || xs.size() != columns.size() || ys.size() < 4 ||
      ys.size() > rows.size()) {
    return false;
  }
  auto rank = [](const std::vector<long>& v, long at) {
    return static_cast<int>(std::lower_bound(v.begin(), v.end(), at) - v.begin());
  };
  // A calendar's grid: each day one column on from the day before, a week a row further down.
  int offset = numbers[0]->day - grid_columns * rank(ys, numbers[0]->y) - rank(xs, numbers[0]->x);
  for (const day_record* d : numbers) {
    if (d->day - grid_columns * rank(ys, d->y) - rank(xs, d->x) != offset) return false;
  }
  for (std::size_t i = 0; i < ys.size(); ++i) rows[i] = ys[i];
  for (std::size_t i = 0; i < xs.size(); ++i) columns[i] = xs[i];
  return true;
}

void day_in_grid::see(std::string_view rec, long line, const record_outcome& o) {
  const placeholder* p = placeholder_at(rec, o.at);
  long x = 0, y = 0;
  if (!p || p->from != 0 || !position_of(rec, x, y)) return;
  if (p->form == placeholder_form::grid && o.cell >= 0 && o.cell < grid_cells) {
    long& row = row_y_[static_cast<std::size_t>(o.row())];
    long& column = column_x_[static_cast<std::size_t>(o.column())];
    if (row == unknown || y < row) row = y;
    if (column == unknown || x < column) column = x;
  } else if (p->form == placeholder_form::day && o.day >= 1 && o.day <= 31) {
    if (days_.size() < kept && rec.size() <= 512) {
      days_.push_back({line, std::string(rec), x, y, o.at, o.day});
    } else if (later_.size() < counted) {
      later_.push_back({x, y});
    } else {
      past_counted_ = true;
    }
  }
}

void day_in_grid::tell(const cal_state& st, const std::string& file,
                       const std::function<void(const finding&)>& emit) const {
  // The grid's rows and columns: where its own placeholders stand, or, without them, where a grid
  // drawn with day numbers alone has its days.
  std::array<long, grid_cells / grid_columns> rows = row_y_;
  std::array<long, grid_columns> columns = column_x_;
  int known_rows = 0;
  for (long y : rows) known_rows += y != unknown;
  if (known_rows < 2 && !drawn_with_day_numbers(rows, columns)) return;
  const day_record* first = nullptr;
  int row = -1, column = -1;
  long more = 0;
  for (const day_record& d : days_) {
    int r = band_of(rows, unknown, d.y), c = band_of(columns, unknown, d.x);
    if (r < 0 || c < 0) continue;
    if (first) {
      ++more;
      continue;
    }
    first = &d, row = r, column = c;
  }
  if (!first) return;
  for (const std::array<long, 2>& at : later_) {
    more += band_of(rows, unknown, at[1]) >= 0 && band_of(columns, unknown, at[0]) >= 0;
  }
  using m = check_msg::id;
  std::string_view rec = first->rec;
  std::string_view typed = rec.substr(first->at);
  while (!typed.empty() && typed.back() == '\n') typed.remove_suffix(1);
  std::string where;
  for (int r = 0; r < grid_cells / grid_columns && where.empty(); ++r) {
    for (int c = 0; c < grid_columns; ++c) {
      if (st.w_w[r][c] == first->day) {
        where = say(m::hint_day_in_grid_now, {std::to_string(r), std::to_string(c)});
      }
    }
  }
  std::string told = say(m::hint_day_in_grid, {shown(typed), std::to_string(row),
                                               std::to_string(column), ordinal(first->day), where});
  if (more > 0) {
    told += say(past_counted_ ? m::hint_day_in_grid_more_than : m::hint_day_in_grid_more,
                {std::to_string(more)});
  }
  if (const placeholder* grid = grid_form_of(*placeholder_at(rec, first->at))) {
    std::string fixed(rec.substr(0, first->at));
    fixed += grid->mark;
    fixed += grid->letters;
    fixed += std::to_string(row) + std::to_string(column);
    told += say(m::hint_day_in_grid_fix, {shown(fixed)});
  }
  emit({level::hint, file, first->line, first->rec, told});
}

}  // namespace kvcal
