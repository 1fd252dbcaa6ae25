// A run's order, the one both programs take: the month search of the drawing, the month grid
// (set_cal), the month's sky where the drawing may show it (set_sky), the data files with the
// months beside read at their place (read_data_files, each file opened once), then the drawing
// transformed. kvcal writes the output; kvcheck watches each step and is handed the drawing's
// records where kvcal writes them, so that it reads the files as kvcal does and in no other order.
//
// The month is searched for from the drawing's end first (last_ym), and that search stays
// provisional until the bytes it decided on have been read: where the drawing ends (a 0x1A)
// before the record it was taken from, the run is made again from a fresh state with the month
// taken from the last lines before that end that hold a dollar sign, which the transformation
// noted as it read (dollar_lines, last_ym_from_lines), or from the last bytes before that end
// (last_ym_before), so that the drawing is read twice; with no dollar sign before that end, the
// drawing asks for no month. Where none of them decides (a year drawn nothing for, no
// specification there that decides alone), the whole drawing is searched (get_ym). A watched run
// searches the whole drawing, record by record, since its watcher is told of every record before
// any is transformed.
#ifndef KVCAL_SEQUENCE_RUN_SEQUENCE_H_
#define KVCAL_SEQUENCE_RUN_SEQUENCE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "annotations/data_reading.h"
#include "calendar/cal_state.h"
#include "calendar/month_grid.h"
#include "exchange/exchange_files.h"
#include "exchange/segment_pipeline.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "text/record_reader.h"

namespace kvcal {

struct run_request {
  std::string dat_path;  // the data-directory prefix
  local_date today;      // the clock-relative month specifications' month
  // The month filled in place of the drawing's (kvcheck's --month), its pens kept.
  std::optional<local_date> month_asked;
  // The month filled when the drawing gives none (kvcheck: today's); without it such a run ends
  // after the search, as kvcal's does.
  std::optional<local_date> month_otherwise;
  pipeline_options output;  // how kvcal's output is made
  // The month searched for in the whole drawing at once (get_ym), not from its end first: the
  // search the one from the end stands in for, which gives the same month.
  bool search_whole = false;
};

enum class run_end {
  done,        // the drawing transformed (kvcal: the output written)
  no_drawing,  // no drawing could be opened: nothing after the search
  no_month,    // the drawing asks for no month (the year 0): nothing after the search
  stopped,     // the watcher stopped the run before the drawing was transformed
};

struct run_outcome {
  run_end end = run_end::done;
  month_search found;  // the month search that decided
};

// What a run tells whoever watches it: the data files' steps (data_unwatched), and these.
// Unwatched, as kvcal runs, it hears nothing and the steps are compiled away. A watcher has the
// same members, with watches true.
struct run_unwatched : data_unwatched {
  static constexpr bool watches = false;
  // The next record of the drawing for the search; false: none left.
  bool next_record(record_reader& in, std::string_view& rec) { return in.next(rec); }
  // Each record of the drawing as the search reads it, before it is searched.
  void searched(std::string_view) {}
  // What the search found, before the month is chosen from it: the watcher may take the drawing
  // for one that could not be read (found.drawing false), whose month is then not drawn.
  void month_found(const cal_state&, month_search&) {}
  // The month filled and its data files read, before the drawing is transformed: false stops
  // the run there.
  bool before_drawing(const cal_state&) { return true; }
  // Each record of the drawing, in order, where kvcal transforms it.
  void drawing_record(std::string_view) {}
};

// Sets st to a fresh state with the data-directory prefix dat_path. Out of line, so that the
// fresh state it is made from takes no room on the stack of the steps after it (the DOS
// program's stack is small).
void start_afresh(cal_state& st, const std::string& dat_path);

// One run on st (reset to a fresh state with rq's data directory) in the run's order; watch
// hears every step. Raises file_error when a file fails, as the steps do.
template <class Watch>
run_outcome run_in_order(cal_state& st, file_system& fs, const run_request& rq, Watch& watch) {
  enum {
    from_end,
    from_dollar_lines,
    no_dollar,
    whole
  } search = Watch::watches || rq.search_whole ? whole : from_end;
  std::uint64_t drawing_size = 0, made_of = 0;
  dollar_lines dollars;  // noted by the transformation after the search from the end
  for (;;) {
    start_afresh(st, rq.dat_path);
    run_outcome r;
    month_search& found = r.found;
    if constexpr (Watch::watches) {
      found = get_ym(st, fs, rq.today, watch);
    } else {
      if (search == no_dollar) {
        // No dollar sign before the drawing's end: no month specification, as get_ym would find.
        found.drawing = true;
        found.year = st.ob_year;
      } else {
        found = search == from_end ? last_ym(st, fs, rq.today)
                : search == from_dollar_lines
                    ? last_ym_from_lines(st, fs, rq.today, drawing_size, dollars, made_of)
                    : get_ym(st, fs, rq.today);
      }
    }
    if (found.decided_within > 0 && !is_drawn_year(found.year)) {
      search = whole;
      continue;
    }
    watch.month_found(st, found);
    bool drawn = found.drawing && is_drawn_year(found.year);
    if (!drawn && !rq.month_otherwise) {
      r.end = found.drawing ? run_end::no_month : run_end::no_drawing;
      return r;
    }
    std::optional<local_date> month = rq.month_asked;
    if (!month && !drawn) month = rq.month_otherwise;
    if (month) {
      st.ob_year = static_cast<std::int16_t>(month->year);
      st.ob_month = static_cast<std::int16_t>(month->month);
    }
    set_cal(st);
    if (found.shows_almanac) set_sky(st);  // for the fill; a solar-term rule asks for it too
    read_data_files(st, fs, watch);
    if (!watch.before_drawing(st)) {
      r.end = run_end::stopped;
      return r;
    }
    if constexpr (Watch::watches) {
      if (found.drawing) {
        std::string error;
        std::unique_ptr<record_reader> in = open_records(fs, exchange_in, &error);
        if (!in) raise_file_error(exchange_in, error);
        std::string_view rec;
        while (in->next(rec)) watch.drawing_record(rec);
      }
      return r;
    } else {
      pipeline_options options = rq.output;
      options.with_almanac = found.shows_almanac;
      if (search == from_end && found.decided_within > 0) options.read_watch = &dollars;
      if (out_put(st, fs, found.decided_within, options, &made_of)) return r;
      drawing_size = found.drawing_size;
      search = search != from_end || drawing_size == 0 ? whole
               : dollars.count() > 0                   ? from_dollar_lines
                                                       : no_dollar;
    }
  }
}

// The same unwatched, as kvcal runs: the output written.
run_outcome run_in_order(cal_state& st, file_system& fs, const run_request& rq);

}  // namespace kvcal

#endif  // KVCAL_SEQUENCE_RUN_SEQUENCE_H_
