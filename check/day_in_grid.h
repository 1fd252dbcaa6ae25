// A day placeholder that lies in a cell of the drawing's grid: "h1 written under the grid cell
// that holds this month's 1st. It shows the 1st wherever the month puts it, so in a month that
// begins on another weekday it stands in another day's cell; the grid's own placeholder of that
// cell ("hdRC) follows the month. Valid, and drawn right for the one month it was laid out for:
// a hint that tells both readings, on the first such record, with how many more there are.
//
// The grid's rows and columns are where the drawing puts the grid's own placeholders of the
// target month ("!dRC, "hdRC ...): a row reaches from its placeholders down to the next row's,
// the last row as far as the rows are apart, and so the columns. A drawing without them may draw
// its grid with day numbers alone ("!1 to "!31 in seven columns, a week a row), which then are
// the grid's rows and columns, laid out for one month. A record's position is the two
// numbers after "ch" (x, then y, growing to the right and down). Bounded: the first 64 day
// placeholders of the drawing are kept to be judged once the grid is known, and the positions of
// the next 4096 to be counted.
#ifndef KVCAL_CHECK_DAY_IN_GRID_H_
#define KVCAL_CHECK_DAY_IN_GRID_H_

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/cal_state.h"
#include "check/finding.h"
#include "exchange/template_transformer.h"

namespace kvcal {

class day_in_grid {
 public:
  // A record with a placeholder, as the transformer's outcome tells it.
  void see(std::string_view rec, long line, const record_outcome& o);
  // Once every record is read: the hint on the first day placeholder in the grid's cells, in the
  // file named file.
  void tell(const cal_state& st, const std::string& file,
            const std::function<void(const finding&)>& emit) const;

 private:
  struct day_record {
    long line;
    std::string rec;
    long x, y;
    std::size_t at;  // the placeholder's mark
    int day;
  };
  static constexpr long unknown = -2147483647L;
  static constexpr std::size_t kept = 64, counted = 4096;
  std::array<long, grid_cells / grid_columns> row_y_{unknown, unknown, unknown,
                                                     unknown, unknown, unknown};
  std::array<long, grid_columns> column_x_{unknown, unknown, unknown, unknown,
                                           unknown, unknown, unknown};
  // Where a grid drawn with day numbers alone ("!1 to "!31, seven columns, a week a row) has its
  // rows and columns; false when the day numbers kept are no such grid.
  bool drawn_with_day_numbers(std::array<long, grid_cells / grid_columns>& rows,
                              std::array<long, grid_columns>& columns) const;

  std::vector<day_record> days_;
  std::vector<std::array<long, 2>> later_;  // x and y of those past the first kept
  bool past_counted_ = false;               // and more than those
};

}  // namespace kvcal

#endif  // KVCAL_CHECK_DAY_IN_GRID_H_
